// The tables' part of the remote game settings: the server client stores the settings under
// their device-wide keys and then applies them at every start, with or without a connection.
// The enemy experience and the chapter records and drop lists (once the chapter table is built)
// are set here from those stored keys; the season-pass lists read their texts themselves when
// first built.
#pragma once

#include <optional>
#include <string_view>

#include "base/RemoteValue.h"

class TablesRemoteSettings {
public:
    // Both parts, enemy experience first. Returns false when the chapter table is not built
    // yet; the enemy values are set anyway, and the caller waits for the table and calls again.
    static bool ApplyStored();
    static void ApplyEnemyExp();
    // False (and nothing set) while the chapter table is not built.
    static bool ApplyChapters();
    // The range a value stored under one of these keys (the enemy experience, the chapter
    // values) must lie in; none for another key.
    static std::optional<RemoteValue::Range> RangeOf(std::string_view key);
};
