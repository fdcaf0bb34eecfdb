// A fresh scene with the core services, a signed-in player whose server clock is connected and
// whose login has passed, and the shop and reward popups built as the hub builds them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/HXConfig.h"
#include "base/OS_Support.h"
#include "core/CoreLinks.h"
#include "core/CoreScene.h"
#include "core/SCGlobal.h"
#include "core/SC_PopupMessage.h"
#include "core/UI_Feedback.h"
#include "engine/links.h"
#include "engine/log.h"
#include "engine/platform/platform.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "engine/ui/events.h"
#include "engine/ui/widget.h"
#include "lobby/LobbyPanels.h"
#include "profile/DB_PlayerGameData.h"
#include "server/HXServerAction.h"
#include "tables/DB_Item.h"
#include "tables/DB_ItemRewards.h"
#include "texts/TD.h"

class ShopTest : public ::testing::Test {
protected:
    ShopTest() {
        qx::Settings::Current() = qx::Settings();
        qx::Settings::Current().Load(qx::Resources::ContentDir() + "/config/settings.json", "");
        HXConfig::ResetToDefaults();
        qx::Platform p = qx::Platform::Fakes(::testing::TempDir() + "quellix-lobby2-" + std::to_string(::getpid()));
        p.wallClock = clock;
        qx::Platform::Install(scene, p);
        OS_Support::identity().UID = "lobby-tester";
        OS_Support::identity().GAME_SERVICE_LOGINED = true;
        TD::Ins()->ResetLanguage(TD::LANGUAGE_TYPE::ENG);
        core = CoreScene::Build(scene);
        HXServerAction* s = HXServerAction::Ins();
        s->MarkLoginTried();
        s->MarkStartCheckPassed();
        HXServerAction::TIME_SERVER_STATUS() = HXConfig::SERVER_TIME_CONNECTED;
        qx::UIRoot* root = qx::UIRoot::Of(scene);
        if (!root) root = qx::UIRoot::Create(scene);
        holder = scene.CreateObject("LobbyB_Panels", root->object());
        qx::Links<CoreLinks>(scene).PressTabButton_Shop = [this] { ++shopTabPresses; };
        // As the hub builds its panels: the shop, the box-opening panel, the season pass.
        lobby::ShopPanel().Build(scene, holder);
        lobby::BoxOpeningPanel().Build(scene, scene.CreateObject("Panel_Gacha", root->object()));
        lobby::SeasonPassPanel().Build(scene, scene.CreateObject("Panel_BattlePass", root->object()));
        Frames(1);
    }
    ~ShopTest() override { HXConfig::ResetToDefaults(); }

    // The hub shows the shop tab.
    void ShowShop() { lobby::ShopPanel().Show(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Step();
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    DB_PlayerGameData& profile() { return *DB_PlayerGameData::Ins(); }
    int64_t now() { return SCGlobal::Ins()->getTimeNowSec(); }
    SC_PopupMessage& dialog() { return *core.dialog; }
    // Presses OK on the confirmation dialog; false when none is shown.
    bool ConfirmDialog() {
        if (!dialog().isShown()) return false;
        Frames(7);  // the dialog ignores touches for a tenth of a second after it shows
        return qx::UI::Click(dialog().Collider_Button_OK()->object());
    }
    std::string ToastText() {
        SC_ErrorMessage* t = core.errorToast;
        return t && t->showTImer() > 0 && t->Label_ErroMessage() ? t->Label_ErroMessage()->text() : std::string();
    }
    size_t Owned() { return profile().listEquipment().size(); }

    std::shared_ptr<qx::FakeWallClock> clock = std::make_shared<qx::FakeWallClock>(1.7e9, 0);
    std::unique_ptr<qx::Scene> owned = std::make_unique<qx::Scene>();
    qx::Scene& scene = *owned;
    CoreScene core;
    qx::Object* holder = nullptr;
    int shopTabPresses = 0;
};
