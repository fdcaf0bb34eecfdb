// Seams between the lobby's hub and its panels, built and tested apart (see run/RunHooks.h).
#pragma once

#include <functional>

#include "engine/links.h"
#include "engine/scene.h"

// Slots are named <Class>_<Method> after the call they stand for; the side that owns a call
// fills its slot once at start-up with a qx::LinkFill next to the code it calls, and the caller
// writes qx::Links<LobbyHooks>(scene).<Slot>(scene, ...). Unfilled, a slot does the least.
struct LobbyHooks {
    // ---- the hub (UIManagerMain) and the chapter map, as the shop and the reward popups call them
    // Shows lobby panel type 2, the box-opening panel with the bottom bar hidden.
    std::function<void(qx::Scene&)> UIManagerMain_PressButtoninShopGacha = [](qx::Scene&) {};
    std::function<void(qx::Scene&)> UIManagerMain_PressTabButton_Shop = [](qx::Scene&) {};
    std::function<void(qx::Scene&)> UIManagerMain_PressTabButton_Planet = [](qx::Scene&) {};
    std::function<void(qx::Scene&)> UIManagerMain_PressTabButton_Character = [](qx::Scene&) {};
    // The hub's shop lock (UIManagerMain.isShopLock); unlocked where there is no hub.
    std::function<bool(qx::Scene&)> UIManagerMain_isShopLock = [](qx::Scene&) { return false; };
    std::function<void(qx::Scene&)> UIManagerMain_MenuLockCheck = [](qx::Scene&) {};
    std::function<void(qx::Scene&, int panel)> UIManagerMain_TutorialCheck = [](qx::Scene&, int) {};
    std::function<void(qx::Scene&)> UIManagerMainPlanet_Init = [](qx::Scene&) {};
    // The action-point popup's ad-free element, hidden once the ad-free status is owned.
    std::function<void(qx::Scene&)> PopUpMainActionPoint_HideAdFree = [](qx::Scene&) {};

    // ---- the character screen (a later screen: these do nothing until it fills them)
    std::function<void(qx::Scene&)> UIManagerMainCharacter_InitLeftButton = [](qx::Scene&) {};
    std::function<void(qx::Scene&)> UIManagerMainCharacter_HideADFreeMark = [](qx::Scene&) {};
    // Opens the costume panel and selects the costume of this kind and number.
    std::function<void(qx::Scene&, int itemType, int skinItemID)> UIManagerMainCharacter_UIManagerSkin =
        [](qx::Scene&, int, int) {};
    // The consumable information popup for a catalogue code and an amount.
    std::function<void(qx::Scene&, int code, int amount)> PopUpMainCharacterEtcItemInfo_ShowPopUp =
        [](qx::Scene&, int, int) {};

    // ---- the shop and the reward popups, as the hub calls them (filled by lobby/ itself)
    // Builds the shop tab under the hub's tab holder and the reward popups under the popup layer.
    std::function<void(qx::Scene&, qx::Object* shopParent, qx::Object* popupParent)> UIManagerMainShop_Build =
        [](qx::Scene&, qx::Object*, qx::Object*) {};
    std::function<void(qx::Scene&)> UIManagerMainShop_Init = [](qx::Scene&) {};
    std::function<void(qx::Scene&)> UIManagerMainShop_Main_Dia_Press = [](qx::Scene&) {};
    std::function<void(qx::Scene&)> UIManagerMainShop_Main_Coin_Press = [](qx::Scene&) {};
    std::function<void(qx::Scene&)> UIManagerMainShop_Main_Gacha10_Press = [](qx::Scene&) {};
    std::function<void(qx::Scene&)> PopupBattlePass_Show = [](qx::Scene&) {};
    std::function<void(qx::Scene&)> PopupDailyAttendance_Show = [](qx::Scene&) {};
    std::function<void(qx::Scene&)> PopupSupplyTimerReward_Show = [](qx::Scene&) {};
    // UIManagerMainCharacter.Show_FirstBuyReward: toggles the first-gift popup.
    std::function<void(qx::Scene&)> UIManagerMainCharacter_Show_FirstBuyReward = [](qx::Scene&) {};
    std::function<void(qx::Scene&)> PopUpTutorialBaseItem_Show = [](qx::Scene&) {};
    std::function<void(qx::Scene&)> SC_DailyPakage_Show = [](qx::Scene&) {};
    std::function<void(qx::Scene&)> PopUpADFree_Show = [](qx::Scene&) {};
};
