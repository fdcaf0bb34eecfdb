// The platform-services object: the single instance, links, the version text, log switches
// and the clean exit.
#include "base/OS_Support.h"

#include <filesystem>

#include "core/GControl.h"
#include "base/PlayerPrefs.h"
#include "core_fixture.h"
#include "engine/log.h"
#include "texts/TD.h"

namespace {

using OsSupportTest = CoreTest;

// Replaces the platform's opener with one that only records. The returned pointer shares ownership
// with the platform, so a test can read or clear the list while the code under test adds to it.
std::shared_ptr<qx::RecordingUrlOpener> RecordUrls(qx::Platform& p) {
    auto rec = std::make_shared<qx::RecordingUrlOpener>();
    p.urls = rec;
    return rec;
}

TEST_F(OsSupportTest, InsMakesOneObjectOrTakesTheOneInTheScene) {
    OS_Support* a = OS_Support::Ins();
    OS_Support* b = OS_Support::Ins();
    EXPECT_EQ(a, b);
    int named = 0;
    // Each comparison adds 0 or 1, so a second object made by the second call would give 2.
    for (qx::Object* o : scene.roots()) named += o->name() == "OS_Support";
    EXPECT_EQ(named, 1);
    // Creating it made the server client too.
    EXPECT_NE(a->serverAction().get(), nullptr);

    // A newly built scene becomes the current one, and Ins looks in the current scene. The
    // component sits on an object named "Services", so it has to be found by type, and no
    // "OS_Support" object may appear beside it.
    qx::Scene other;
    qx::Platform::Of(other);
    auto* placed = other.CreateObject("Services")->AddComponent<OS_Support>();
    EXPECT_EQ(OS_Support::Ins(), placed);
    EXPECT_EQ(other.FindIncludingInactive("OS_Support"), nullptr);
    // Later code in the test must not be left with a current scene that is about to be destroyed.
    scene.MakeCurrent();
}

TEST_F(OsSupportTest, StorePageByPlatform) {
    auto urls = RecordUrls(platform());
    const std::string android = qx::Settings::Current().GetString("url.store.android");
    const std::string ios = qx::Settings::Current().GetString("url.store.ios");
    struct Case {
        qx::PlatformKind kind;
        std::string expected;
    };
    // The iPhone alone gets the iOS page; the editor and the desktop share the Android one.
    for (const Case& c : {Case{qx::PlatformKind::Android, android}, Case{qx::PlatformKind::Editor, android},
                          Case{qx::PlatformKind::Desktop, android}, Case{qx::PlatformKind::IPhone, ios}}) {
        platform().kind = c.kind;
        urls->clear();
        OS_Support::Ins()->GoToMarket();
        ASSERT_EQ(urls->opened().size(), 1u);
        EXPECT_EQ(urls->opened()[0], c.expected) << qx::PlatformKindName(c.kind);
    }
    // With equal addresses the loop above could not tell the stores apart.
    EXPECT_NE(android, ios);
}

TEST_F(OsSupportTest, CommunityPageByTextLanguage) {
    const auto& s = qx::Settings::Current();
    using L = TD::LANGUAGE_TYPE;
    EXPECT_EQ(OS_Support::URL_CAFE(), s.GetString("url.community.kor"));  // KOR before any load
    for (L lang : {L::ENG, L::CHN, L::TWN, L::GER, L::FRA}) {
        TD::LANGUAGE() = lang;
        EXPECT_EQ(OS_Support::URL_CAFE(), s.GetString("url.community.global")) << TD::LanguageTypeName(lang);
    }
    TD::LANGUAGE() = L::JPN;
    EXPECT_EQ(OS_Support::URL_CAFE(), s.GetString("url.community.jpn"));
}

TEST_F(OsSupportTest, VersionTextIsDecipheredOnceAndRetriedAfterAFault) {
    EXPECT_EQ(OS_Support::GetGameVersion(), "1.0.0");
    // Cached: a later change of the setting is not seen.
    qx::Settings::Current().Set("client_version_cipher", "not base64!");
    EXPECT_EQ(OS_Support::GetGameVersion(), "1.0.0");

    // The cached text does not carry over to a new scene, so the broken setting is now read and
    // gives an empty text.
    qx::Scene fresh;
    EXPECT_EQ(OS_Support::GetGameVersion(), "");
    std::string good = CS_Crypto::EncryptString("2.3.4", CS_Crypto::SettingKey("game_server"),
                                                CS_Crypto::SettingIV("game_server"));
    qx::Settings::Current().Set("client_version_cipher", good);
    // The empty result was not cached: the same scene deciphers again once the setting is good.
    EXPECT_EQ(OS_Support::GetGameVersion(), "2.3.4");
    scene.MakeCurrent();
}

TEST_F(OsSupportTest, LogSwitchesAreOffAndGateTheirTopicOnly) {
    for (const auto& s : OS_Support::LogSwitches()) EXPECT_FALSE(*s.flag) << s.name;
    EXPECT_TRUE(OS_Support::SetLogSwitch("LOG_NATIVE", true));
    // An unknown switch name is reported by the return value.
    EXPECT_FALSE(OS_Support::SetLogSwitch("LOG_NOTHING", true));
    qx::log::Capture capture;
    OS_Support::Ins()->initOS();              // LOG_NATIVE: two lines
    OS_Support::Ins()->Quit_Ostrivan_AN_QuitHelper();  // LOG_SYSTEM: off
    OS_Support::SetAllLogSwitches(false);
    EXPECT_EQ(capture.lines(), 2);
    EXPECT_NE(capture.text().find("OS 합쳐짐!"), std::string::npos);
}

TEST_F(OsSupportTest, SecretsAreMasked) {
    // The input has 16 characters; the masked text may tell that length but not how the secret
    // begins.
    std::string masked = OS_Support::Mask("qkopkbcsrnpuhrmg");
    EXPECT_EQ(masked.find("qkop"), std::string::npos);
    EXPECT_NE(masked.find("16"), std::string::npos);
}

TEST_F(OsSupportTest, CleanExitWhilePausedSavesAndQuitsAfterHalfASecond) {
    EncryptedPlayerPrefs::SetInt("EXIT_PROBE", 42);
    // Taken before the exit, for reopening the same file at the end.
    const auto file = PlayerPrefs::Database().file();
    GControl::TimeScalePause();
    OS_Support::Ins()->GameExit_Ostrivan();
    // The scale is back at 1 as soon as the call returns, so the pause cannot hold up the exit.
    EXPECT_FLOAT_EQ(scene.clock().timeScale(), 1.0f);
    int frames = 0;
    // The bound of 600 frames ends the loop if the quit never comes.
    while (!platform().screen->quitRequested() && frames < 600) {
        scene.Step();
        ++frames;
    }
    EXPECT_TRUE(platform().screen->quitRequested());
    // Half a second at 60 frames a second is 30 frames; up to three more are allowed.
    EXPECT_GE(frames, 30);
    EXPECT_LE(frames, 33);
    // The value reached the file: another connection sees it.
    qx::PrefDatabase reopened(file, qx::DerivePrefKey("unit-test-store"));
    // The default of 0 differs from 42, so a value that was never saved fails here.
    EXPECT_EQ(reopened.encrypted().GetInt("EXIT_PROBE", 0), 42);
}

}  // namespace
