// What the lobby asks of the character screen, the one folder above it (see engine/links.h).
#pragma once

#include <functional>
#include <tuple>

#include "engine/links.h"
#include "engine/scene.h"

class UIManagerMain;

// The character screen fills these once at start-up with a qx::LinkFill<LobbyLinks>. Its
// panels reach the hub through AddPanels; the rest are what the lobby's own popups ask of the
// tab that holds the left column, the costume panel and the consumable popup.
struct LobbyLinks {
    // Adds the character screen's panels (the character tab, the talents) to the hub, which
    // builds them in the order they come.
    std::function<void(qx::Scene&, UIManagerMain& hub)> AddPanels = [](qx::Scene&, UIManagerMain&) {};
    // Builds the left column of event buttons again (InitLeftButton).
    std::function<void(qx::Scene&)> InitLeftButton = [](qx::Scene&) {};
    // The ad-free offer has been looked at: the left column's mark goes.
    std::function<void(qx::Scene&)> HideADFreeMark = [](qx::Scene&) {};
    // Opens the costume panel and selects the costume of this kind and number (UIManagerSkin).
    std::function<void(qx::Scene&, int itemType, int skinItemID)> UIManagerSkin = [](qx::Scene&, int, int) {};
    // The consumable information popup for a catalogue code and an amount, over what asked.
    std::function<void(qx::Scene&, int code, int amount)> ShowEtcItemInfo = [](qx::Scene&, int, int) {};

    // The slots by name, for the start-up check that each is filled (engine/links.h).
    static constexpr auto Slots() {
        return std::tuple{
            qx::SlotOf{"LobbyLinks::AddPanels", &LobbyLinks::AddPanels},
            qx::SlotOf{"LobbyLinks::InitLeftButton", &LobbyLinks::InitLeftButton},
            qx::SlotOf{"LobbyLinks::HideADFreeMark", &LobbyLinks::HideADFreeMark},
            qx::SlotOf{"LobbyLinks::UIManagerSkin", &LobbyLinks::UIManagerSkin},
            qx::SlotOf{"LobbyLinks::ShowEtcItemInfo", &LobbyLinks::ShowEtcItemInfo},
        };
    }
};
