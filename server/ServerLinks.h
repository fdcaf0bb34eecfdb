// What the server client asks of the folders above it (see engine/links.h): the message boxes,
// the error toast, the busy indicator and touch block, the lobby's left column, update question
// and notice, the title's hand-over, the synchronised clock's offset, the profile's registered
// mark, analytics, the reminders, the character screen's talent flag, equipped slots and supply
// popup, the run's ranking value and quitting.
//
// Where nothing above serves a slot (a program without the core services, or a scene that has
// none yet), the slot records the call here for tests to read. The clock offset then shifts the
// profile's own view of the synchronised clock, which is what the client reads "now" from, and
// the equipped slots are read from the profile's inventory.
#pragma once

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/links.h"

struct ServerLinks {
    struct Popup {
        std::string title;
        std::string message;
        std::function<void()> onOk;
        bool withCancel = false;  // an OK/CANCEL box; CANCEL only closes it
    };
    struct Toast {
        std::string text;
        float seconds;
    };

    std::function<void(const std::string& title, const std::string& message, std::function<void()> onOk)> ShowPopupOK;
    std::function<void(const std::string& title, const std::string& message, std::function<void()> onOk)> ShowPopupOKCancel;
    std::function<void(const std::string& text, float seconds)> ShowToast;
    std::function<void(float seconds)> SetTouchBlock;
    std::function<void()> ShowProgressBar_Server;
    std::function<void()> DismissProgressBar_Server;
    // Rebuilds the lobby's left column of event buttons.
    std::function<void()> InitLeftButton;
    // Shifts the synchronised clock so that it reads serverSeconds now.
    std::function<void(double serverSeconds)> SetDiffServerClientTimeSec;
    std::function<void()> SetServerRegistered;
    std::function<void()> Quit;

    // The lobby: marks that a newer client is out (UIManagerMain.ShowNeedClientUpdate).
    std::function<void()> ShowNeedClientUpdate;
    // The title's hand-over to the profile load and the lobby (UIManagerTitle.StartGame).
    std::function<void(int caller)> TitleStartGame;
    // Clears and schedules the local reminders again (HXMobileServices.ResetNormalNotifications).
    std::function<void()> ResetNormalNotifications;
    // The cross-promotion kind the remote settings picked (UI_Controller.InitCrossMarketing).
    std::function<void(int kind)> InitCrossMarketing;
    std::function<void(const std::string& name)> LogEvent;

    // The character screen: releases the talent panel's upgrade button
    // (UIManagerMainCharacter.isTalentUpgrade := false).
    std::function<void()> ClearTalentUpgrade;
    // The supply popup: rebuild its preview, hide the lobby's supply mark, close it.
    std::function<void()> SupplyPopupInit;
    std::function<void()> HideSupplyMark;
    std::function<void()> SupplyPopupExit;

    // The run's result screen: the ranking value it shows (UIManagerPlay.PLAY_RANKING).
    std::function<void(float ranking)> SetPlayRanking;

    ServerLinks() { Record(); }
    // The slots record into this very object, so it stays where it was made.
    ServerLinks(const ServerLinks&) = delete;
    ServerLinks& operator=(const ServerLinks&) = delete;

    // Puts every slot back to recording here (a test that watches the calls).
    void Record();

    // Presses OK on the oldest recorded box (runs its action) and closes it; false when none.
    bool PressOk();
    // The synchronised clock as the client reads it: the profile's "now".
    long long TimeNowSec() const;
    // The zero-based code of the item worn in a slot, from the profile's inventory; -1 when it
    // holds none. Slots in the snapshot's order: weapon, armor, pet 1, pet 2, accessory 1,
    // accessory 2, watch, ball.
    static int EquippedItemCodeFromProfile(int slot);

    // The slots by name, for the start-up check that each is filled (engine/links.h).
    static constexpr auto Slots() {
        return std::tuple{
            qx::SlotOf{"ServerLinks::ShowPopupOK", &ServerLinks::ShowPopupOK},
            qx::SlotOf{"ServerLinks::ShowPopupOKCancel", &ServerLinks::ShowPopupOKCancel},
            qx::SlotOf{"ServerLinks::ShowToast", &ServerLinks::ShowToast},
            qx::SlotOf{"ServerLinks::SetTouchBlock", &ServerLinks::SetTouchBlock},
            qx::SlotOf{"ServerLinks::ShowProgressBar_Server", &ServerLinks::ShowProgressBar_Server},
            qx::SlotOf{"ServerLinks::DismissProgressBar_Server", &ServerLinks::DismissProgressBar_Server},
            qx::SlotOf{"ServerLinks::InitLeftButton", &ServerLinks::InitLeftButton},
            qx::SlotOf{"ServerLinks::SetDiffServerClientTimeSec", &ServerLinks::SetDiffServerClientTimeSec},
            qx::SlotOf{"ServerLinks::SetServerRegistered", &ServerLinks::SetServerRegistered},
            qx::SlotOf{"ServerLinks::Quit", &ServerLinks::Quit},
            qx::SlotOf{"ServerLinks::ShowNeedClientUpdate", &ServerLinks::ShowNeedClientUpdate},
            qx::SlotOf{"ServerLinks::TitleStartGame", &ServerLinks::TitleStartGame},
            qx::SlotOf{"ServerLinks::ResetNormalNotifications", &ServerLinks::ResetNormalNotifications},
            qx::SlotOf{"ServerLinks::InitCrossMarketing", &ServerLinks::InitCrossMarketing},
            qx::SlotOf{"ServerLinks::LogEvent", &ServerLinks::LogEvent},
            qx::SlotOf{"ServerLinks::ClearTalentUpgrade", &ServerLinks::ClearTalentUpgrade},
            qx::SlotOf{"ServerLinks::SupplyPopupInit", &ServerLinks::SupplyPopupInit},
            qx::SlotOf{"ServerLinks::HideSupplyMark", &ServerLinks::HideSupplyMark},
            qx::SlotOf{"ServerLinks::SupplyPopupExit", &ServerLinks::SupplyPopupExit},
            qx::SlotOf{"ServerLinks::SetPlayRanking", &ServerLinks::SetPlayRanking}
        };
    }

    // What the recording slots kept, for tests to read.
    const std::vector<Popup>& popups() const { return popups_; }
    const std::vector<Toast>& toasts() const { return toasts_; }
    const std::vector<float>& touchBlocks() const { return touchBlocks_; }
    bool progressShown() const { return progressShown_; }
    int leftButtonRebuilds() const { return leftButtonRebuilds_; }
    bool serverRegistered() const { return serverRegistered_; }
    bool quitRequested() const { return quitRequested_; }
    int needClientUpdateShown() const { return needClientUpdateShown_; }
    const std::vector<int>& titleStartGames() const { return titleStartGames_; }
    int notificationResets() const { return notificationResets_; }
    const std::vector<int>& crossMarketingKinds() const { return crossMarketingKinds_; }
    const std::vector<std::string>& events() const { return events_; }
    int talentUpgradeClears() const { return talentUpgradeClears_; }
    int supplyPopupInits() const { return supplyPopupInits_; }
    int supplyMarkHides() const { return supplyMarkHides_; }
    int supplyPopupExits() const { return supplyPopupExits_; }
    const std::vector<float>& playRankings() const { return playRankings_; }
    void ClearPopups() { popups_.clear(); }
    void ClearToasts() { toasts_.clear(); }

private:
    std::vector<Popup> popups_;
    std::vector<Toast> toasts_;
    std::vector<float> touchBlocks_;
    bool progressShown_ = false;
    int leftButtonRebuilds_ = 0;
    bool serverRegistered_ = false;
    bool quitRequested_ = false;
    int needClientUpdateShown_ = 0;
    std::vector<int> titleStartGames_;
    int notificationResets_ = 0;
    std::vector<int> crossMarketingKinds_;
    std::vector<std::string> events_;
    int talentUpgradeClears_ = 0;
    int supplyPopupInits_ = 0;
    int supplyMarkHides_ = 0;
    int supplyPopupExits_ = 0;
    std::vector<float> playRankings_;
};
