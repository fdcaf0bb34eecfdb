// What the core services ask of the folders above them (see engine/links.h): the lobby's
// shop, action-point popup, settings panel and title hand-over, the lobby music pick, the
// currency icons, the run's roulette, revive and pause countdown, the character screen's
// package popup, and the server calls the login and the ad rewards make.
#pragma once

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/links.h"

namespace qx {
class Object;
}

// A popup that stands now and closes on the back key: the object whose drawing order decides
// which one is on top, and what its close does (its own close button, as a touch would).
struct BackKeyTarget {
    const qx::Object* drawn = nullptr;
    std::function<void()> close;
};

struct CoreLinks {
    // ---- the lobby ---------------------------------------------------------------------------
    // The lobby's shop tab (UIManagerMain.PressTabButton_Shop).
    std::function<void()> PressTabButton_Shop = [] {};
    // Scrolls the shop to its gem bundles (UIManagerMainShop.Shop_Gacha_NontEnough_Dia_Pos).
    std::function<void()> Shop_Gacha_NontEnough_Dia_Pos = [] {};
    // Shows the action-point refill popup (UIManagerMainCharacter.popUpMainActionPoint.Show).
    std::function<void()> ShowActionPointPopup = [] {};
    // Refreshes the lobby's settings panel (UIManagerMainSetting.Init).
    std::function<void()> MainSettingInit = [] {};
    // UIManagerTitle.StartGame(CALLER).
    std::function<void(int caller)> TitleStartGame = [](int) {};
    // UIManagerMainShop.OpenGachaBox(kind), with the shop's own checks.
    std::function<void(int kind)> OpenGachaBox = [](int) {};
    // PopupSupplyTimerReward.PressReward() and the reset of its pending press.
    std::function<void()> SupplyPressReward = [] {};
    std::function<void()> SupplyClearPressGet = [] {};
    // UIManagerMainCharacter.popupDailyPakage.Init().
    std::function<void()> DailyPakageInit = [] {};

    // ---- the server client, below core: calls down, whose defaults are the real thing, kept
    // as seams so the login's and the ads' tests can watch them without a server.
    // HXServerAction.quellix_start_checker_doing(IS_NEED_CLOUD_LOAD).
    std::function<void(bool isNeedCloudLoad)> StartChecker;
    // HXServerAction.quellix_supply_get_doing(times).
    std::function<void(float times)> SupplyGet;

    // ---- the run -----------------------------------------------------------------------------
    // UIManagerPlay.popUpPlayingRouletteRobot.RouletteStartGo().
    std::function<void()> RouletteStartGo = [] {};
    // The revive popup: hide it (after a revive by video) and undo a pending free press.
    std::function<void()> HideResurrectionPopup = [] {};
    std::function<void()> ResetResurrectionFreeButton = [] {};
    // SC_PlayData.AVAILABLE_POPUP_RESURRECTION := USING, then SC_Player.Resurrection().
    std::function<void()> ResurrectHero = [] {};
    // UIManagerPlay.iStageNumber.
    std::function<int()> StageNumber = [] { return 1; };
    // Switches off the resume countdown of the pause (UIManagerPlay.Obj_PauseStart).
    std::function<void()> HidePauseStartCountdown = [] {};
    // A run on screen takes the back key (it pauses the run) instead of the exit question.
    std::function<bool()> RunTakesBackKey = [] { return false; };
    // The popups of the screens above the core that stand now and close on the back key. Every
    // screen's fill keeps the slot it found and calls it too, so each adds its own and none
    // overwrites another's; the UI service closes the one drawn on top.
    std::function<void(std::vector<BackKeyTarget>&)> BackKeyTargets = [](std::vector<BackKeyTarget>&) {};

    CoreLinks();

    // The slots by name, for the start-up check that each is filled (engine/links.h).
    static constexpr auto Slots() {
        return std::tuple{
            qx::SlotOf{"CoreLinks::PressTabButton_Shop", &CoreLinks::PressTabButton_Shop},
            qx::SlotOf{"CoreLinks::Shop_Gacha_NontEnough_Dia_Pos", &CoreLinks::Shop_Gacha_NontEnough_Dia_Pos},
            qx::SlotOf{"CoreLinks::ShowActionPointPopup", &CoreLinks::ShowActionPointPopup},
            qx::SlotOf{"CoreLinks::MainSettingInit", &CoreLinks::MainSettingInit},
            qx::SlotOf{"CoreLinks::TitleStartGame", &CoreLinks::TitleStartGame},
            qx::SlotOf{"CoreLinks::OpenGachaBox", &CoreLinks::OpenGachaBox},
            qx::SlotOf{"CoreLinks::SupplyPressReward", &CoreLinks::SupplyPressReward},
            qx::SlotOf{"CoreLinks::SupplyClearPressGet", &CoreLinks::SupplyClearPressGet},
            qx::SlotOf{"CoreLinks::DailyPakageInit", &CoreLinks::DailyPakageInit},
            qx::DownwardSeam{"CoreLinks::StartChecker", &CoreLinks::StartChecker},
            qx::DownwardSeam{"CoreLinks::SupplyGet", &CoreLinks::SupplyGet},
            qx::SlotOf{"CoreLinks::RouletteStartGo", &CoreLinks::RouletteStartGo},
            qx::SlotOf{"CoreLinks::HideResurrectionPopup", &CoreLinks::HideResurrectionPopup},
            qx::SlotOf{"CoreLinks::ResetResurrectionFreeButton", &CoreLinks::ResetResurrectionFreeButton},
            qx::SlotOf{"CoreLinks::ResurrectHero", &CoreLinks::ResurrectHero},
            qx::SlotOf{"CoreLinks::StageNumber", &CoreLinks::StageNumber},
            qx::SlotOf{"CoreLinks::HidePauseStartCountdown", &CoreLinks::HidePauseStartCountdown},
            qx::SlotOf{"CoreLinks::RunTakesBackKey", &CoreLinks::RunTakesBackKey},
            qx::SlotOf{"CoreLinks::BackKeyTargets", &CoreLinks::BackKeyTargets}
        };
    }
};
