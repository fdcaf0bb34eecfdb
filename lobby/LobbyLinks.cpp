// What the folders below ask of the lobby: the top bar and the action-point recovery, the
// settings and quest refreshes, the chapter map, the run start, the shop tab, the refill popup
// and the update button.
#include "core/CoreLinks.h"
#include "engine/links.h"
#include "lobby/PopUpMainActionPoint.h"
#include "lobby/UIManagerMain.h"
#include "lobby/UIManagerMainQuest.h"
#include "lobby/UIManagerMainSetting.h"
#include "profile/DB_PlayerGameData.h"
#include "profile/ProfileLinks.h"
#include "server/ServerLinks.h"
#include "stage/SC_ElevatorLever.h"

namespace {

const qx::LinkFill<ProfileLinks> kProfileFill([](ProfileLinks& l) {
    l.HideTutorialArrow = [] {
        if (UIManagerMain* hub = UIManagerMain::Ins()) hub->HideTutorialArrow();
    };
    l.UserDataInit = [](int kind, int value) {
        UIManagerMain* hub = UIManagerMain::Ins();
        if (!hub) return;
        switch (kind) {
            case ProfileLinks::MAIN_USER_LEVEL: hub->UserDataInit(UIManagerMain::MAIN_USER_LEVEL, value); break;
            case ProfileLinks::MAIN_USER_ACTIONPOINT: hub->UserDataInit(UIManagerMain::MAIN_USER_ACTIONPOINT, value); break;
            case ProfileLinks::MAIN_USER_COIN: hub->UserDataInit(UIManagerMain::MAIN_USER_COIN, value); break;
            case ProfileLinks::MAIN_USER_GEM: hub->UserDataInit(UIManagerMain::MAIN_USER_GEM, value); break;
            default: break;
        }
    };
    l.UserDataInitExpGauge = [](float) {
        if (UIManagerMain* hub = UIManagerMain::Ins()) hub->UserDataInit(UIManagerMain::MAIN_USER_EXP);
    };
    // The recovery runs on the profile's object, as every change of the points starts it.
    l.StartActionPointTimer = [] {
        UIManagerMain* hub = UIManagerMain::Ins();
        DB_PlayerGameData* p = DB_PlayerGameData::Ins();
        if (hub && p) p->StartRoutine(hub->USER_ACTIONPOINTER_TIMER());
    };
    l.SettingsInit = [] {
        if (UIManagerMainSetting* s = UIManagerMainSetting::Ins()) s->Init();
    };
    l.QuestInit = [] {
        if (UIManagerMainQuest* q = UIManagerMainQuest::Ins()) q->Init();
    };
    l.PressTabButton_Planet = [] {
        if (UIManagerMain* hub = UIManagerMain::Ins()) hub->PressTabButton_Planet();
    };
    l.PlayStart = [](int stage) {
        if (UIManagerMain* hub = UIManagerMain::Ins()) hub->PlayStart(stage);
    };
    l.PressPlayStart_Do = [](int stage, bool pay) {
        if (UIManagerMain* hub = UIManagerMain::Ins()) hub->PressPlayStart_Do(stage, pay);
    };
    l.HideElevatorLever = [] {
        if (SC_ElevatorLever* lever = SC_ElevatorLever::Ins()) lever->object()->SetActive(false);
    };
});

const qx::LinkFill<CoreLinks> kCoreFill([](CoreLinks& l) {
    l.PressTabButton_Shop = [] {
        if (UIManagerMain* hub = UIManagerMain::Ins()) hub->PressTabButton_Shop();
    };
    l.ShowActionPointPopup = [] {
        if (PopUpMainActionPoint* popup = PopUpMainActionPoint::Ins()) popup->Show();
    };
    l.MainSettingInit = [] {
        if (UIManagerMainSetting* s = UIManagerMainSetting::Ins()) s->Init();
    };
});

const qx::LinkFill<ServerLinks> kServerFill([](ServerLinks& l) {
    // Where no lobby stands (a server test's scene), the record of the call is kept.
    auto record = l.ShowNeedClientUpdate;
    l.ShowNeedClientUpdate = [record] {
        if (UIManagerMain* hub = UIManagerMain::Ins()) hub->ShowNeedClientUpdate();
        else if (record) record();
    };
});

}  // namespace
