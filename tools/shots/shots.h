// The screens the picture tools draw, built headless as the game builds them. Each set builds
// its screens one after another on the game's own scenes and hands each, finished, to a
// visitor: the tools write it as a PNG, the layout test checks its labels. So the pictures
// in docs/ and the test see the very same screens.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/scene.h"
#include "texts/TD.h"

namespace qx {
class Renderer;
}

namespace shots {

struct Shot {
    qx::Scene& scene;
    std::string name;  // the picture's name without language or extension ("shop")
    bool field = false;  // a run's play field lies under the UI
    qx::Color clear = qx::Color::Bytes(12, 16, 40);
};

// Looks at one finished screen; false when it could not do its work (a picture not written).
using Visitor = std::function<bool(const Shot&)>;

// Paints a shot: the clear colour, the field when it has one, then the UI.
void Paint(const Shot& shot, qx::Renderer& r);
// Paints a shot off screen and writes it; prints the path.
bool SavePng(const Shot& shot, const std::string& path);

// A screen set: builds every screen of one tool in one language and visits each. `scratch` is
// a folder the set may empty and use for its profile stores. Returns the number of screens
// that could not be built or whose visit failed.
using Set = int (*)(TD::LANGUAGE_TYPE lang, const std::string& scratch, const Visitor& visit);

// The title, the lobby hub's tabs, the chapter map, quests, the refill popup, the day's
// check-in and a day's rewards listed over it, the newbie chest, a toast, a server message box,
// the question to continue a run left off, the settings and the language list.
int LobbyShots(TD::LANGUAGE_TYPE lang, const std::string& scratch, const Visitor& visit);
// The shop, box openings (ten, one), the results, the shop after an opening, the season pass.
int LobbyScreens(TD::LANGUAGE_TYPE lang, const std::string& scratch, const Visitor& visit);
// The character tab, item, merge and costume popups (the costume panel as it opens and with
// another outfit picked), the talent panel, the merchant's buy form.
int CharacterScreens(TD::LANGUAGE_TYPE lang, const std::string& scratch, const Visitor& visit);
// The run's pause, its sound settings, the angel and devil, the learned-skill banner, revive and
// result screens over a run in play.
int RunScreens(TD::LANGUAGE_TYPE lang, const std::string& scratch, const Visitor& visit);
// The run director's flow: the controller tutorial's pages, the elevator ride, the intro HUD, the
// explanation panels and a smash ring.
int RunFlowScreens(TD::LANGUAGE_TYPE lang, const std::string& scratch, const Visitor& visit);
// One screen of long texts.
int TextsScreen(TD::LANGUAGE_TYPE lang, const std::string& scratch, const Visitor& visit);
// A late stage of each openable chapter mid-play (HUD and field).
int StageScreens(TD::LANGUAGE_TYPE lang, const std::string& scratch, const Visitor& visit);
// The same after `frames` frames of play on each stage (StageScreens plays 420).
int StageScreensPlayed(TD::LANGUAGE_TYPE lang, const std::string& scratch, const Visitor& visit, long frames);

struct NamedSet {
    const char* name;
    Set set;
};
// Every set, for the test.
const std::vector<NamedSet>& AllSets();
// The six languages the game carries a table for.
const std::vector<TD::LANGUAGE_TYPE>& AllLanguages();

// A data folder, emptied, whose profile store (opened with `storeKey`) holds the game
// language, so a session started on it builds its screens in that language.
void SeedLanguage(const std::string& dir, TD::LANGUAGE_TYPE lang, const std::string& storeKey);

}  // namespace shots
