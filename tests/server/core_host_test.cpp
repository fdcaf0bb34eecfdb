// The server client's host over core's services: with the core scene built, the host the
// client reaches shows its boxes as real message boxes and shifts SCGlobal's clock.
#include <gtest/gtest.h>

#include <memory>

#include "core/CoreScene.h"
#include "base/HXConfig.h"
#include "base/OS_Support.h"
#include "core/SCGlobal.h"
#include "core/UI_Controller.h"
#include "core/UI_PopUp.h"
#include "engine/platform/platform.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "engine/ui/events.h"
#include "profile/DB_PlayerGameData.h"
#include "engine/links.h"
#include "server/ServerLinks.h"
#include "texts/TD.h"

namespace {

class CoreHostTest : public ::testing::Test {
protected:
    CoreHostTest() {
        qx::Settings::Current() = qx::Settings();
        qx::Settings::Current().Load(qx::Resources::ContentDir() + "/config/settings.json", "");
        HXConfig::ResetToDefaults();
        qx::Platform p = qx::Platform::Fakes(::testing::TempDir() + "quellix-core-host");
        p.wallClock = clock;
        qx::Platform::Install(scene, p);
        OS_Support::identity().UID = "host-tester";
        TD::Ins()->ResetLanguage(TD::LANGUAGE_TYPE::ENG);
    }
    ~CoreHostTest() override { HXConfig::ResetToDefaults(); }

    std::shared_ptr<qx::FakeWallClock> clock = std::make_shared<qx::FakeWallClock>(1.7e9, 0);
    std::unique_ptr<qx::Scene> owned = std::make_unique<qx::Scene>();
    qx::Scene& scene = *owned;
};

TEST_F(CoreHostTest, TheCoreServicesTakeOverOnceTheyExist) {
    ServerLinks& links = qx::Links<ServerLinks>(scene);
    links.ShowToast("before", 1.0f);
    ASSERT_EQ(links.toasts().size(), 1u);  // recorded: nothing to show it on yet
    CoreScene::Build(scene);
    scene.Step();
    links.ShowToast("after", 1.0f);
    EXPECT_EQ(links.toasts().size(), 1u);  // shown by the core's toast, not recorded
    EXPECT_EQ(&qx::Links<ServerLinks>(scene), &links);
}

TEST_F(CoreHostTest, ABoxIsARealMessageBoxWhoseOkRunsTheAction) {
    CoreScene core = CoreScene::Build(scene);
    scene.Step();
    int pressed = 0;
    qx::Links<ServerLinks>(scene).ShowPopupOK("Server", "Try again later", [&] { ++pressed; });
    ASSERT_EQ(UI_PopUp::iPopUpCnt(), 1);
    UI_PopUp* box = scene.FindObjectOfType<UI_PopUp>(true);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->object()->parent(), core.ui->GetUI_Root());
    EXPECT_EQ(box->Label_Title()->text(), "Server");
    EXPECT_EQ(pressed, 0);
    ASSERT_TRUE(qx::UI::Click(box->Button_Object_OK().get()));
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(UI_PopUp::iPopUpCnt(), 0);
}

TEST_F(CoreHostTest, TheClockOffsetAndTheRegisteredMarkReachCoreAndTheProfile) {
    CoreScene core = CoreScene::Build(scene);
    scene.Step();
    ServerLinks& host = qx::Links<ServerLinks>(scene);
    // The server is 100 s behind the device: the synchronised clock reads the server's time.
    host.SetDiffServerClientTimeSec(1.7e9 - 100);
    EXPECT_DOUBLE_EQ(SCGlobal::SERVER_CLIENT_TIME_SEC_DIFF(), 100.0);
    EXPECT_EQ(core.global->getTimeNowSec(), static_cast<int64_t>(1.7e9) - 100);
    // A second check a minute later against a server that kept pace changes nothing.
    clock->advance(60);
    host.SetDiffServerClientTimeSec(1.7e9 - 40);
    EXPECT_DOUBLE_EQ(SCGlobal::SERVER_CLIENT_TIME_SEC_DIFF(), 100.0);

    DB_PlayerGameData::Ins()->SERVER_REGISTERED(0);
    host.SetServerRegistered();
    EXPECT_EQ(DB_PlayerGameData::Ins()->SERVER_REGISTERED(), 1);
    EXPECT_EQ(DB_PlayerGameData::GetPrefInt("SERVER_REGISTERED", 0), 1);
}

}  // namespace
