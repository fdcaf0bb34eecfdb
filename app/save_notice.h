// What the game tells the player about the saved data.
#pragma once

#include <memory>
#include <string>

namespace qx {
class PrefDatabase;
class Scene;
}  // namespace qx

namespace qx::app {

// What the title tells the player about the saved data, empty when all is well: a
// damaged file set aside, entries that did not open (with where the save as it was is
// kept), or that progress will not be saved (a folder that cannot be written, a save of a
// newer version, one that could not be carried forward, one that can be read but not
// written now, or no file at all). One paragraph for each, in the current language.
std::string SaveNotice(const PrefDatabase& db);

// Watches the store from the end of every frame (after its commit) and, while its writes
// fail (a full disk), shows over every screen that progress cannot be saved right now; once
// a write works again it says so for a few seconds and goes. Nothing is made while all is
// well, so play is the same with or without it.
void WatchSaving(Scene& scene, std::weak_ptr<PrefDatabase> db);

// The banner's object name, for tests.
inline constexpr const char* kSavingBannerName = "UI_SavingNotice";

}  // namespace qx::app
