// The notice popup: its texts, the default notice, and the community button.
#include "server/PopUpNotice.h"

#include <gtest/gtest.h>

#include "base/OS_Support.h"
#include "engine/platform/platform.h"
#include "engine/resources.h"
#include "engine/settings.h"
#include "engine/ui/events.h"
#include "engine/ui/label.h"
#include "texts/TD.h"

namespace {

class NoticeTest : public ::testing::Test {
protected:
    NoticeTest() {
        qx::Settings::Current() = qx::Settings();
        qx::Settings::Current().Load(qx::Resources::ContentDir() + "/config/settings.json", "");
        urls = std::make_shared<qx::RecordingUrlOpener>();
        qx::Platform::Of(scene).urls = urls;
    }
    qx::Scene scene;
    std::shared_ptr<qx::RecordingUrlOpener> urls;
};

TEST_F(NoticeTest, FillsItsLabelsAndFallsBackToTheDefaultNotice) {
    PopUpNotice* notice = PopUpNotice::Ins();
    EXPECT_FALSE(notice->object()->activeSelf());
    TD* td = TD::Ins();
    notice->Init(std::string("Maintenance tonight at 2 a.m."));
    EXPECT_EQ(notice->Label_Title()->text(), td->EARLY_ACCESS_NOTICE_TITLE);
    EXPECT_EQ(notice->Label_Text()->text(), "Maintenance tonight at 2 a.m.");
    EXPECT_EQ(notice->Label_Button_OK()->text(), td->OK);
    EXPECT_EQ(notice->Label_Button_Goto_Cafe()->text(), td->GO_TO_CAFE);
    for (const auto& empty : {std::optional<std::string>{}, std::optional<std::string>{""}}) {
        notice->Init(empty);
        EXPECT_EQ(notice->Label_Text()->text(), td->EARLY_ACCESS_NOTICE);
    }
    EXPECT_FALSE(td->EARLY_ACCESS_NOTICE.empty());
}

TEST_F(NoticeTest, OkClosesAndTheCommunityButtonOpensThePage) {
    PopUpNotice* notice = PopUpNotice::Ins();
    notice->Init(std::nullopt);
    notice->Show();
    scene.Step();
    ASSERT_TRUE(qx::UI::PressByName(scene, "Button_OK"));
    for (int i = 0; i < 3; ++i) scene.Step();
    EXPECT_FALSE(notice->object()->activeSelf());
    EXPECT_TRUE(urls->opened().empty());

    notice->Show();
    scene.Step();
    ASSERT_TRUE(qx::UI::PressByName(scene, "Button_Goto_Cafe"));
    for (int i = 0; i < 3; ++i) scene.Step();
    EXPECT_FALSE(notice->object()->activeSelf());
    ASSERT_EQ(urls->opened().size(), 1u);
    EXPECT_EQ(urls->opened()[0], OS_Support::URL_CAFE());
}

}  // namespace
