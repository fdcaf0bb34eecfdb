// A run on the play screen with the core services (UI root, dialogs, toasts) and the server
// clock connected, for the run's own screens: revive, result, pause and banner.
#pragma once

#include <string>

#include "../stage/stage_fixture.h"
#include "base/HXConfig.h"
#include "core/CoreScene.h"
#include "core/SC_PopupMessage.h"
#include "core/UI_PopUp.h"
#include "engine/ui/events.h"
#include "server/HXServerAction.h"
#include "stage/SC_PlayData.h"
#include "stage/SC_Player.h"
#include "texts/TD.h"

class ScreensTest : public StageTest {
protected:
    ScreensTest() {
        TD::Ins()->ResetLanguage(TD::LANGUAGE_TYPE::ENG);
        core = CoreScene::Build(scene());
        HXServerAction::TIME_SERVER_STATUS() = HXConfig::SERVER_TIME_CONNECTED;
        screen.director->StartRun();
        screen.director->EnterFirstStage();
        Frames(2);
        screen.stats->SetHP_MAX(1000);
        screen.stats->setHP(1000);
        screen.stats->SetRATE_ENEMY_DAMAGE_REDUCE(0.0f);
    }
    ~ScreensTest() override { HXServerAction::TIME_SERVER_STATUS() = HXConfig::SERVER_TIME_DISCONNECTED; }

    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    SC_Player& hero() { return *screen.hero; }
    // The hero's hit points run out with the revive offer still standing.
    void Die() {
        screen.stats->SetAVAILABLE_POPUP_RESURRECTION(SC_PlayData::AVAILABLE_RESSURRECTION);
        // A revived hero is invincible for a while; this death comes after it.
        hero().SetInvincible(false);
        hero().SetInvincibilityDuration(0.0f);
        hero().AddDamage(SC_Player::BULLET_EFFECT_TYPE::EFFECT_NORMAL, 5000, 0, 0.0f, nullptr);
    }
    bool Active(const qx::ObjRef& o) { return o.get() && o->activeInHierarchy(); }
    bool Press(const char* name) { return qx::UI::PressByName(scene(), name); }
    // The newest message box still open, or null.
    UI_PopUp* Box() {
        UI_PopUp* last = nullptr;
        for (UI_PopUp* p : scene().FindObjectsOfType<UI_PopUp>())
            if (p->object()->activeInHierarchy() && !p->object()->pendingDestroy()) last = p;
        return last;
    }
    void CloseBoxes() {
        for (int guard = 0; guard < 8 && Box(); ++guard) {
            Box()->CLICK_OK();
            Frames(1);
        }
    }

    CoreScene core;
};
