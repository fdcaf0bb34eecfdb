// The tables' part of the remote game settings: the server client stores the settings under
// their device-wide keys and then calls this at every start, with or without a connection.
// It sets the chapter records and drop lists (once the chapter table is built) and the enemy
// experience from those stored keys; the season-pass lists read their texts themselves when
// first built.
#pragma once

class TablesRemoteSettings {
public:
    // Returns false when the chapter table is not built yet; the enemy values are set anyway,
    // and the caller waits for the table and calls again.
    static bool ApplyStored();
};
