// The lobby built in code, as the game would author it: the hub on its object "UIManager
// (Main)" with the lobby screen (top bar, tab bar, the twelve panels, the tutorial overlays),
// the chapter map and selection, the quest panel, the settings panel with the language picker,
// and the action-point refill popup. The shop, the season pass and the character tabs are
// filled by their own files, as the hub's panels (lobby/LobbyPanel.h).
#pragma once

#include <vector>

#include "engine/random/random.h"
#include "engine/scene.h"
#include "engine/ui/label.h"

class UIManagerMain;
class UIManagerMainPlanet;
class UIManagerMainQuest;
class UIManagerMainSetting;
class PopUpMainLanguageSetting;
class PopUpMainActionPoint;

struct LobbyScreen {
    UIManagerMain* hub = nullptr;
    UIManagerMainPlanet* planet = nullptr;
    UIManagerMainQuest* quest = nullptr;
    UIManagerMainSetting* setting = nullptr;
    PopUpMainLanguageSetting* language = nullptr;
    PopUpMainActionPoint* actionPoint = nullptr;

    // A label that carries a text of the language and the box it must print within.
    struct Fit {
        qx::Ref<qx::UILabel> label;
        float width = 0, height = 0;
    };
    std::vector<Fit> fits;

    // Builds the lobby under the scene's UI root, its screen hidden until the title shows it.
    // The cosmetic generator, when given, scatters the lobby sky's stars (else a fixed sky).
    static LobbyScreen Build(qx::Scene& scene, qx::Random* cosmetic = nullptr);
};
