// Seams between the lobby's hub and its panels, built and tested apart (see engine/links.h).
#pragma once

#include <functional>
#include <tuple>

#include "engine/links.h"
#include "engine/scene.h"

// The hub (UIManagerMain), the title and the chapter map call the panels that other files own
// (the shop and its boxes, the season pass, the attendance, the newbie chest, the character
// tab) through these slots. The side that owns a call fills its slot once at start-up with a
// qx::LinkFill<LobbyHooks>, next to the code it calls; the caller writes
// qx::Links<LobbyHooks>(scene).UIManagerMainShop_Init(scene). Slots are named <Class>_<Method>
// after the call they stand for. Unfilled, a slot does the least: nothing is built or opened,
// nothing is open, no anchor is there.
struct LobbyHooks {
    // ---- the shop tab (UIManagerMainShop) -----------------------------------------------------
    // Builds the shop's content under the hub's shop panel, once, when the hub is built.
    std::function<void(qx::Scene&, qx::Object* panel)> UIManagerMainShop_Build = [](qx::Scene&, qx::Object*) {};
    // Refreshes the shop from the profile (UIManagerMainShop.Init), before the tab shows it.
    std::function<void(qx::Scene&)> UIManagerMainShop_Init = [](qx::Scene&) {};
    // The shop's scrolls to its gem, gold and ten-box sections.
    std::function<void(qx::Scene&)> UIManagerMainShop_Main_Dia_Press = [](qx::Scene&) {};
    std::function<void(qx::Scene&)> UIManagerMainShop_Main_Coin_Press = [](qx::Scene&) {};
    std::function<void(qx::Scene&)> UIManagerMainShop_Main_Gacha10_Press = [](qx::Scene&) {};
    // The normal box's button, where the shop tutorial's arrow waits (Trs_Button_GachaBox_Normal).
    std::function<qx::Object*(qx::Scene&)> UIManagerMainShop_Trs_Button_GachaBox_Normal = [](qx::Scene&) {
        return static_cast<qx::Object*>(nullptr);
    };
    // Builds the box-opening panel's content under the hub's panel for code 2.
    std::function<void(qx::Scene&, qx::Object* panel)> UIManagerMainShop_BuildGachaPanel = [](qx::Scene&, qx::Object*) {};

    // ---- the season pass (panel code 11) --------------------------------------------------
    std::function<void(qx::Scene&, qx::Object* panel)> UIManagerMainBattlePass_Build = [](qx::Scene&, qx::Object*) {};
    std::function<void(qx::Scene&)> UIManagerMainBattlePass_Init = [](qx::Scene&) {};

    // ---- the lobby's popups, held by the character screen (UIManagerMainCharacter) ---------
    // The seven-day attendance popup (Show_Daily_Attendance_Check).
    std::function<void(qx::Scene&)> UIManagerMainCharacter_Show_Daily_Attendance_Check = [](qx::Scene&) {};
    // The newbie chest popup (popupTutorialBaseItem): shown, and whether it is open.
    std::function<void(qx::Scene&)> PopUpTutorialBaseItem_Show = [](qx::Scene&) {};
    std::function<bool(qx::Scene&)> PopUpTutorialBaseItem_isOpen = [](qx::Scene&) { return false; };

    // ---- the character screen (still to come) ---------------------------------------------------
    // Builds the character and talent tabs' content under the hub's panels.
    std::function<void(qx::Scene&, qx::Object* panel)> UIManagerMainCharacter_Build = [](qx::Scene&, qx::Object*) {};
    std::function<void(qx::Scene&, qx::Object* panel)> UIManagerMainCharacter_BuildTalent = [](qx::Scene&, qx::Object*) {};
    // The left column of event buttons (InitLeftButton).
    std::function<void(qx::Scene&)> UIManagerMainCharacter_InitLeftButton = [](qx::Scene&) {};
    // Re-dresses the character tab's figure (SetWeaponSkin).
    std::function<void(qx::Scene&)> UIManagerMainCharacter_SetWeaponSkin = [](qx::Scene&) {};
    // Whether the costume panel is open (panelState = PANEL_CHARACTER_SKIN), and leaving it.
    std::function<bool(qx::Scene&)> UIManagerMainCharacter_isSkinPanelOpen = [](qx::Scene&) { return false; };
    std::function<void(qx::Scene&)> UIManagerMainCharacter_UIManagerSkinBack = [](qx::Scene&) {};
    // The talent panel's relabelling (Init_Talent), called by the language picker.
    std::function<void(qx::Scene&)> UIManagerMainCharacter_Init_Talent = [](qx::Scene&) {};
    // The inventory view of an owned item (by identifier), where the equip tutorial points.
    std::function<qx::Object*(qx::Scene&, int identifier)> UIManagerMainCharacter_InventoryView =
        [](qx::Scene&, int) { return static_cast<qx::Object*>(nullptr); };

    // ---- what the shop and the reward popups ask of the hub, the chapter map and the character
    // screen (the tabs' own presses go through CoreLinks.PressTabButton_Shop and
    // ProfileLinks.PressTabButton_Planet, which the hub serves)
    // Shows lobby panel type 2, the box-opening panel with the bottom bar hidden.
    std::function<void(qx::Scene&)> UIManagerMain_PressButtoninShopGacha = [](qx::Scene&) {};
    // The hub's shop lock (UIManagerMain.isShopLock); unlocked where there is no hub.
    std::function<bool(qx::Scene&)> UIManagerMain_isShopLock = [](qx::Scene&) { return false; };
    std::function<void(qx::Scene&)> UIManagerMainPlanet_Init = [](qx::Scene&) {};
    // The action-point popup's ad-free element, hidden once the ad-free status is owned.
    std::function<void(qx::Scene&)> PopUpMainActionPoint_HideAdFree = [](qx::Scene&) {};
    std::function<void(qx::Scene&)> UIManagerMainCharacter_HideADFreeMark = [](qx::Scene&) {};
    // Opens the costume panel and selects the costume of this kind and number.
    std::function<void(qx::Scene&, int itemType, int skinItemID)> UIManagerMainCharacter_UIManagerSkin =
        [](qx::Scene&, int, int) {};
    // The consumable information popup for a catalogue code and an amount.
    std::function<void(qx::Scene&, int code, int amount)> PopUpMainCharacterEtcItemInfo_ShowPopUp =
        [](qx::Scene&, int, int) {};

    // ---- the reward popups the left column opens (filled by the shop's side)
    std::function<void(qx::Scene&)> PopupSupplyTimerReward_Show = [](qx::Scene&) {};
    // UIManagerMainCharacter.Show_FirstBuyReward: toggles the first-gift popup.
    std::function<void(qx::Scene&)> UIManagerMainCharacter_Show_FirstBuyReward = [](qx::Scene&) {};
    std::function<void(qx::Scene&)> SC_DailyPakage_Show = [](qx::Scene&) {};
    std::function<void(qx::Scene&)> PopUpADFree_Show = [](qx::Scene&) {};

    // ---- Character screen
    // Builds the character tab (UIManagerMainCharacter) under the hub's character panel, once;
    // later calls find the one already built.
    std::function<void(qx::Scene&, qx::Object* parent)> UIManagerMainCharacter_Init = [](qx::Scene&, qx::Object*) {};
    // The hub shows the character panel: the equipment sub-panel, the lobby figure re-dressed.
    std::function<void(qx::Scene&)> UIManagerMainCharacter_Show = [](qx::Scene&) {};
    // The hub's talent tab shows (true) or hides the talent panel; showing rebuilds it.
    std::function<void(qx::Scene&, bool shown)> UIManagerMainCharacter_ShowTalent = [](qx::Scene&, bool) {};
    // The hub's merge panel opens the merge popup.
    std::function<void(qx::Scene&)> PopUpMainCharacterEquipmentMix_Show = [](qx::Scene&) {};
    // Whether some slot could be upgraded now (the hub's tab mark).
    std::function<bool(qx::Scene&)> UIManagerMainCharacter_IsEquipmentItemUpgrade = [](qx::Scene&) { return false; };
    // What the character screen asks of the hub's panels (filled by their owners): the
    // attendance popup, the package and first-gift popups. (The hub's tabs, bars and arrow it
    // calls directly.)
    std::function<void(qx::Scene&)> PopupDailyAttendance_Show = [](qx::Scene&) {};
    std::function<void(qx::Scene&, bool shown)> PakagePopup_SetShown = [](qx::Scene&, bool) {};
    std::function<void(qx::Scene&, bool shown)> PopupFirstBuyReward_SetShown = [](qx::Scene&, bool) {};

    // The slots by name, for the start-up check that each is filled (engine/links.h).
    static constexpr auto Slots() {
        return std::tuple{
            qx::SlotOf{"LobbyHooks::UIManagerMainShop_Build", &LobbyHooks::UIManagerMainShop_Build},
            qx::SlotOf{"LobbyHooks::UIManagerMainShop_Init", &LobbyHooks::UIManagerMainShop_Init},
            qx::SlotOf{"LobbyHooks::UIManagerMainShop_Main_Dia_Press", &LobbyHooks::UIManagerMainShop_Main_Dia_Press},
            qx::SlotOf{"LobbyHooks::UIManagerMainShop_Main_Coin_Press", &LobbyHooks::UIManagerMainShop_Main_Coin_Press},
            qx::SlotOf{"LobbyHooks::UIManagerMainShop_Main_Gacha10_Press", &LobbyHooks::UIManagerMainShop_Main_Gacha10_Press},
            qx::SlotOf{"LobbyHooks::UIManagerMainShop_Trs_Button_GachaBox_Normal", &LobbyHooks::UIManagerMainShop_Trs_Button_GachaBox_Normal},
            qx::SlotOf{"LobbyHooks::UIManagerMainShop_BuildGachaPanel", &LobbyHooks::UIManagerMainShop_BuildGachaPanel},
            qx::SlotOf{"LobbyHooks::UIManagerMainBattlePass_Build", &LobbyHooks::UIManagerMainBattlePass_Build},
            qx::SlotOf{"LobbyHooks::UIManagerMainBattlePass_Init", &LobbyHooks::UIManagerMainBattlePass_Init},
            qx::SlotOf{"LobbyHooks::UIManagerMainCharacter_Show_Daily_Attendance_Check", &LobbyHooks::UIManagerMainCharacter_Show_Daily_Attendance_Check},
            qx::SlotOf{"LobbyHooks::PopUpTutorialBaseItem_Show", &LobbyHooks::PopUpTutorialBaseItem_Show},
            qx::SlotOf{"LobbyHooks::PopUpTutorialBaseItem_isOpen", &LobbyHooks::PopUpTutorialBaseItem_isOpen},
            qx::SlotOf{"LobbyHooks::UIManagerMainCharacter_Build", &LobbyHooks::UIManagerMainCharacter_Build},
            qx::SlotOf{"LobbyHooks::UIManagerMainCharacter_BuildTalent", &LobbyHooks::UIManagerMainCharacter_BuildTalent},
            qx::SlotOf{"LobbyHooks::UIManagerMainCharacter_InitLeftButton", &LobbyHooks::UIManagerMainCharacter_InitLeftButton},
            qx::SlotOf{"LobbyHooks::UIManagerMainCharacter_SetWeaponSkin", &LobbyHooks::UIManagerMainCharacter_SetWeaponSkin},
            qx::SlotOf{"LobbyHooks::UIManagerMainCharacter_isSkinPanelOpen", &LobbyHooks::UIManagerMainCharacter_isSkinPanelOpen},
            qx::SlotOf{"LobbyHooks::UIManagerMainCharacter_UIManagerSkinBack", &LobbyHooks::UIManagerMainCharacter_UIManagerSkinBack},
            qx::SlotOf{"LobbyHooks::UIManagerMainCharacter_Init_Talent", &LobbyHooks::UIManagerMainCharacter_Init_Talent},
            qx::SlotOf{"LobbyHooks::UIManagerMainCharacter_InventoryView", &LobbyHooks::UIManagerMainCharacter_InventoryView},
            qx::SlotOf{"LobbyHooks::UIManagerMain_PressButtoninShopGacha", &LobbyHooks::UIManagerMain_PressButtoninShopGacha},
            qx::SlotOf{"LobbyHooks::UIManagerMain_isShopLock", &LobbyHooks::UIManagerMain_isShopLock},
            qx::SlotOf{"LobbyHooks::UIManagerMainPlanet_Init", &LobbyHooks::UIManagerMainPlanet_Init},
            qx::SlotOf{"LobbyHooks::PopUpMainActionPoint_HideAdFree", &LobbyHooks::PopUpMainActionPoint_HideAdFree},
            qx::SlotOf{"LobbyHooks::UIManagerMainCharacter_HideADFreeMark", &LobbyHooks::UIManagerMainCharacter_HideADFreeMark},
            qx::SlotOf{"LobbyHooks::UIManagerMainCharacter_UIManagerSkin", &LobbyHooks::UIManagerMainCharacter_UIManagerSkin},
            qx::SlotOf{"LobbyHooks::PopUpMainCharacterEtcItemInfo_ShowPopUp", &LobbyHooks::PopUpMainCharacterEtcItemInfo_ShowPopUp},
            qx::SlotOf{"LobbyHooks::PopupSupplyTimerReward_Show", &LobbyHooks::PopupSupplyTimerReward_Show},
            qx::SlotOf{"LobbyHooks::UIManagerMainCharacter_Show_FirstBuyReward", &LobbyHooks::UIManagerMainCharacter_Show_FirstBuyReward},
            qx::SlotOf{"LobbyHooks::SC_DailyPakage_Show", &LobbyHooks::SC_DailyPakage_Show},
            qx::SlotOf{"LobbyHooks::PopUpADFree_Show", &LobbyHooks::PopUpADFree_Show},
            qx::SlotOf{"LobbyHooks::UIManagerMainCharacter_Init", &LobbyHooks::UIManagerMainCharacter_Init},
            qx::SlotOf{"LobbyHooks::UIManagerMainCharacter_Show", &LobbyHooks::UIManagerMainCharacter_Show},
            qx::SlotOf{"LobbyHooks::UIManagerMainCharacter_ShowTalent", &LobbyHooks::UIManagerMainCharacter_ShowTalent},
            qx::SlotOf{"LobbyHooks::PopUpMainCharacterEquipmentMix_Show", &LobbyHooks::PopUpMainCharacterEquipmentMix_Show},
            qx::SlotOf{"LobbyHooks::UIManagerMainCharacter_IsEquipmentItemUpgrade", &LobbyHooks::UIManagerMainCharacter_IsEquipmentItemUpgrade},
            qx::SlotOf{"LobbyHooks::PopupDailyAttendance_Show", &LobbyHooks::PopupDailyAttendance_Show},
            qx::SlotOf{"LobbyHooks::PakagePopup_SetShown", &LobbyHooks::PakagePopup_SetShown},
            qx::SlotOf{"LobbyHooks::PopupFirstBuyReward_SetShown", &LobbyHooks::PopupFirstBuyReward_SetShown}
        };
    }
};
