// Seams between the lobby's hub and its panels, built and tested apart (see run/RunHooks.h).
#pragma once

#include <functional>

#include "engine/links.h"
#include "engine/scene.h"

struct LobbyHooks {
    // ---- Character screen
    // Builds the character tab (UIManagerMainCharacter) under the hub's character panel, once;
    // later calls find the one already built.
    std::function<void(qx::Scene&, qx::Object* parent)> UIManagerMainCharacter_Init = [](qx::Scene&, qx::Object*) {};
    // The hub shows the character panel: the equipment sub-panel, the lobby figure re-dressed.
    std::function<void(qx::Scene&)> UIManagerMainCharacter_Show = [](qx::Scene&) {};
    // The hub switches panels while the costume sub-panel is open.
    std::function<void(qx::Scene&)> UIManagerMainCharacter_UIManagerSkinBack = [](qx::Scene&) {};
    // The dressing of the lobby figure in the worn costumes and the equipped weapon.
    std::function<void(qx::Scene&)> UIManagerMainCharacter_SetWeaponSkin = [](qx::Scene&) {};
    // The left column of event buttons, redrawn after the planet tab and the grants.
    std::function<void(qx::Scene&)> UIManagerMainCharacter_InitLeftButton = [](qx::Scene&) {};
    // The hub's talent tab shows (true) or hides the talent panel; showing rebuilds it.
    std::function<void(qx::Scene&, bool shown)> UIManagerMainCharacter_ShowTalent = [](qx::Scene&, bool) {};
    // The talent panel's rebuild (the language popup relabels the lobby).
    std::function<void(qx::Scene&)> UIManagerMainCharacter_Init_Talent = [](qx::Scene&) {};
    // The hub's merge panel opens the merge popup.
    std::function<void(qx::Scene&)> PopUpMainCharacterEquipmentMix_Show = [](qx::Scene&) {};
    // Whether some slot could be upgraded now (the hub's tab mark).
    std::function<bool(qx::Scene&)> UIManagerMainCharacter_IsEquipmentItemUpgrade = [](qx::Scene&) { return false; };
    // What the character screen asks of the hub and its panels (filled by their owners): the
    // supply and attendance popups, the package and first-gift popups, the planet panel's
    // refresh, the shop tab, the tutorial check of a panel code and the tutorial arrow.
    std::function<void(qx::Scene&)> PopupSupplyTimerReward_Show = [](qx::Scene&) {};
    std::function<void(qx::Scene&)> PopupDailyAttendance_Show = [](qx::Scene&) {};
    std::function<void(qx::Scene&, bool shown)> PakagePopup_SetShown = [](qx::Scene&, bool) {};
    std::function<void(qx::Scene&, bool shown)> PopupFirstBuyReward_SetShown = [](qx::Scene&, bool) {};
    std::function<void(qx::Scene&)> UIManagerMainPlanet_Init = [](qx::Scene&) {};
    std::function<void(qx::Scene&)> UIManagerMain_PressTabButton_Shop = [](qx::Scene&) {};
    std::function<void(qx::Scene&, int panel)> UIManagerMain_TutorialCheck = [](qx::Scene&, int) {};
    // The costume sub-panel opens (true) or closes: the hub's character panel anchor enabled with
    // its clip offset at zero, its bottom bar swapped for the costume bottom bar, and back.
    std::function<void(qx::Scene&, bool skin)> UIManagerMain_ShowSkinBars = [](qx::Scene&, bool) {};
    // Puts the lobby's tutorial arrow under an object and shows it (null hides it).
    std::function<void(qx::Scene&, qx::Object* under)> UIManagerMain_ShowTutorialArrow = [](qx::Scene&, qx::Object*) {};
};
