// The pages the game opens in the player's browser or store, through the platform's opener:
// the cross-promotion pages behind their question box, by kind and by store, and the terms and
// privacy pages by language, each at the address its setting gives.
#include "core/UI_Controller.h"
#include "core/UI_PopUp.h"
#include "core_services_fixture.h"
#include "engine/ui/events.h"

class PagesTest : public CoreServicesTest {
protected:
    PagesTest() {
        auto& s = qx::Settings::Current();
        for (const char* page : {"developer", "velloran", "sibling"})
            for (const char* os : {"android", "ios"})
                s.Set(std::string("url.") + page + "." + os, std::string("https://pages.test/") + page + "/" + os);
    }
    qx::RecordingUrlOpener& opener() {
        return *std::dynamic_pointer_cast<qx::RecordingUrlOpener>(qx::Platform::Of(scene).urls);
    }
    std::string Opened() {
        const auto& o = opener().opened();
        return o.empty() ? std::string("<none>") : o.back();
    }
    UI_PopUp* Box() {
        UI_PopUp* open = nullptr;
        for (UI_PopUp* b : scene.FindObjectsOfType<UI_PopUp>())
            if (!b->object()->pendingDestroy()) open = b;
        return open;
    }
    UI_Controller& ui() { return *core.ui; }
};

TEST_F(PagesTest, CrossPromotionOpensThePageOfItsKindOnThisPlatformsStore) {
    struct Case {
        int kind;
        qx::PlatformKind platform;
        const char* url;
    };
    const Case cases[] = {
        {1, qx::PlatformKind::Desktop, "https://pages.test/developer/ios"},
        {2, qx::PlatformKind::Desktop, "https://pages.test/velloran/ios"},
        {3, qx::PlatformKind::Desktop, "https://pages.test/sibling/ios"},
        {7, qx::PlatformKind::IPhone, "https://pages.test/sibling/ios"},
        {1, qx::PlatformKind::Android, "https://pages.test/developer/android"},
        {2, qx::PlatformKind::Android, "https://pages.test/velloran/android"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        qx::Platform::Of(scene).kind = c.platform;
        ui().setCrossMarketingType(c.kind);
        ui().OpenCrossMarketingGame();
        EXPECT_EQ(Opened(), c.url);
        // Velloran's own button opens Velloran's page whatever the kind.
        ui().OpenCrossMarketingGame_Velloran();
        EXPECT_EQ(Opened(), c.platform == qx::PlatformKind::Android ? "https://pages.test/velloran/android"
                                                                    : "https://pages.test/velloran/ios");
    }
    // The remote settings' kind is only logged: the constructed kind 3 still decides.
    qx::Platform::Of(scene).kind = qx::PlatformKind::Desktop;
    ui().setCrossMarketingType(3);
    ui().InitCrossMarketing(2);
    ui().OpenCrossMarketingGame();
    EXPECT_EQ(Opened(), "https://pages.test/sibling/ios");
}

TEST_F(PagesTest, CrossPromotionAsksFirstAndOnlyOkOpens) {
    for (bool velloran : {false, true}) {
        SCOPED_TRACE(velloran);
        opener().clear();
        if (velloran) ui().GotoCrossMarketingGame_Velloran();
        else ui().GotoCrossMarketingGame();
        UI_PopUp* box = Box();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->Label_Title()->text(), TD::Ins()->CROSS_MARKETING);
        EXPECT_EQ(box->Label_Message()->text(), TD::Ins()->CROSS_MARKETING_RECOMMENDATION);
        EXPECT_TRUE(opener().opened().empty()) << "nothing opens before the answer";
        ASSERT_TRUE(qx::UI::Click(box->Button_Object_CANCEL().get()));
        Frames(1);
        EXPECT_TRUE(opener().opened().empty());
        if (velloran) ui().GotoCrossMarketingGame_Velloran();
        else ui().GotoCrossMarketingGame();
        ASSERT_TRUE(qx::UI::Click(Box()->Button_Object_OK().get()));
        Frames(1);
        EXPECT_EQ(Opened(), velloran ? "https://pages.test/velloran/ios" : "https://pages.test/sibling/ios");
    }
}

// The same terms and privacy pages as the settings panel opens: the shipped settings' Korean
// page for Korean, their global page for every other language.
TEST_F(PagesTest, TermsAndPrivacyOpenTheConfiguredPageOfTheLanguage) {
    const auto& s = qx::Settings::Current();
    for (TD::LANGUAGE_TYPE lang : {TD::LANGUAGE_TYPE::KOR, TD::LANGUAGE_TYPE::ENG, TD::LANGUAGE_TYPE::JPN}) {
        SCOPED_TRACE(static_cast<int>(lang));
        TD::Ins()->ResetLanguage(lang);
        const bool kor = lang == TD::LANGUAGE_TYPE::KOR;
        ui().ShowTermsOfService();
        EXPECT_EQ(Opened(), s.GetString(kor ? "url.terms.kor" : "url.terms.global"));
        ui().ShowPrivacyPolicy();
        EXPECT_EQ(Opened(), s.GetString(kor ? "url.privacy.kor" : "url.privacy.global"));
    }
    EXPECT_EQ(opener().opened().size(), 6u);
    EXPECT_EQ(opener().opened()[3], "https://quellix.example/privacy/en");
}
