// What the title tells the player about the saved data.
#pragma once

#include <string>

namespace qx {
class PrefDatabase;
}

namespace qx::app {

// What the title tells the player about the saved data, empty when all is well: a
// damaged file set aside, entries that did not open (kept, with a copy set aside), or that
// progress will not be saved (a folder that cannot be written, a save of a newer version,
// one that could not be carried forward, or no file at all). One paragraph for each.
std::string SaveNotice(const PrefDatabase& db);

}  // namespace qx::app
