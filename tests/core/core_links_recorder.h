// Watches what the core services ask of the screens above them: every slot of the scene's
// CoreLinks counted and listed, as the lobby, the run and the server client would take them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/CoreLinks.h"
#include "engine/links.h"
#include "engine/scene.h"

struct CoreLinksRecorder {
    std::vector<std::string> calls;
    int shopTabs = 0, gemScrolls = 0, actionPointPopups = 0, settingInits = 0;
    int stageNumber = 1;

    int count(const std::string& c) const {
        int n = 0;
        for (auto& s : calls) n += s == c;
        return n;
    }

    // Fills the scene's slots; the recorder must outlive the scene's use of them.
    static std::shared_ptr<CoreLinksRecorder> Install(qx::Scene& scene) {
        auto r = std::make_shared<CoreLinksRecorder>();
        CoreLinksRecorder* p = r.get();
        CoreLinks& l = qx::Links<CoreLinks>(scene);
        auto call = [p](std::string c) { p->calls.push_back(std::move(c)); };
        l.PressTabButton_Shop = [p] { ++p->shopTabs; };
        l.Shop_Gacha_NontEnough_Dia_Pos = [p] { ++p->gemScrolls; };
        l.ShowActionPointPopup = [p] { ++p->actionPointPopups; };
        l.MainSettingInit = [p] { ++p->settingInits; };
        l.StartChecker = [call](bool newDevice) { call(newDevice ? "StartChecker(1)" : "StartChecker(0)"); };
        l.TitleStartGame = [call](int caller) { call("StartGame(" + std::to_string(caller) + ")"); };
        l.OpenGachaBox = [call](int kind) { call("OpenGachaBox(" + std::to_string(kind) + ")"); };
        l.RouletteStartGo = [call] { call("RouletteStartGo"); };
        l.HideResurrectionPopup = [call] { call("HideResurrectionPopup"); };
        l.ResetResurrectionFreeButton = [call] { call("ResetResurrectionFreeButton"); };
        l.ResurrectHero = [call] { call("ResurrectHero"); };
        l.StageNumber = [p] { return p->stageNumber; };
        l.DailyPakageInit = [call] { call("DailyPakageInit"); };
        l.SupplyGet = [call](float times) { call("SupplyGet(" + std::to_string(times).substr(0, 3) + ")"); };
        l.SupplyPressReward = [call] { call("SupplyPressReward"); };
        l.SupplyClearPressGet = [call] { call("SupplyClearPressGet"); };
        return r;
    }
};
