// What the login, the ad rewards and the reminders need of screens and services in other
// folders: the server's start check, the title screen's hand-over, the shop's box opening,
// the run's roulette and revive, and the lobby's package and supply popups. The screens
// install their own; a scene without one gets a recording stand-in that lists every call.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace qx {
class Scene;
}

class ServiceLinks {
public:
    virtual ~ServiceLinks() = default;
    // HXServerAction.quellix_start_checker_doing(IS_NEED_CLOUD_LOAD).
    virtual void StartChecker(bool isNeedCloudLoad) = 0;
    // UIManagerTitle.StartGame(CALLER).
    virtual void TitleStartGame(int caller) = 0;
    // UIManagerMainShop.OpenGachaBox(kind), with the shop's own checks.
    virtual void OpenGachaBox(int kind) = 0;
    // UIManagerPlay.popUpPlayingRouletteRobot.RouletteStartGo().
    virtual void RouletteStartGo() = 0;
    // The revive popup: hide it (after a revive by video) and undo a pending free press.
    virtual void HideResurrectionPopup() = 0;
    virtual void ResetResurrectionFreeButton() = 0;
    // SC_PlayData.AVAILABLE_POPUP_RESURRECTION := USING, then SC_Player.Resurrection().
    virtual void ResurrectHero() = 0;
    // UIManagerPlay.iStageNumber.
    virtual int StageNumber() = 0;
    // UIManagerMainCharacter.popupDailyPakage.Init().
    virtual void DailyPakageInit() = 0;
    // HXServerAction.quellix_supply_get_doing(times).
    virtual void SupplyGet(float times) = 0;
    // PopupSupplyTimerReward.PressReward() and the reset of its pending press.
    virtual void SupplyPressReward() = 0;
    virtual void SupplyClearPressGet() = 0;

    static ServiceLinks& Of(qx::Scene& scene);
    static void Install(qx::Scene& scene, std::shared_ptr<ServiceLinks> links);
};

class RecordingServiceLinks : public ServiceLinks {
public:
    std::vector<std::string> calls;
    int stageNumber = 1;
    void StartChecker(bool newDevice) override { calls.push_back(newDevice ? "StartChecker(1)" : "StartChecker(0)"); }
    void TitleStartGame(int caller) override { calls.push_back("StartGame(" + std::to_string(caller) + ")"); }
    void OpenGachaBox(int kind) override { calls.push_back("OpenGachaBox(" + std::to_string(kind) + ")"); }
    void RouletteStartGo() override { calls.push_back("RouletteStartGo"); }
    void HideResurrectionPopup() override { calls.push_back("HideResurrectionPopup"); }
    void ResetResurrectionFreeButton() override { calls.push_back("ResetResurrectionFreeButton"); }
    void ResurrectHero() override { calls.push_back("ResurrectHero"); }
    int StageNumber() override { return stageNumber; }
    void DailyPakageInit() override { calls.push_back("DailyPakageInit"); }
    void SupplyGet(float times) override { calls.push_back("SupplyGet(" + std::to_string(times).substr(0, 3) + ")"); }
    void SupplyPressReward() override { calls.push_back("SupplyPressReward"); }
    void SupplyClearPressGet() override { calls.push_back("SupplyClearPressGet"); }
    int count(const std::string& c) const {
        int n = 0;
        for (auto& s : calls) n += s == c;
        return n;
    }
};
