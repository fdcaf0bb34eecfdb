// The analytics events with one named parameter (each value form as the service receives it,
// nothing before the services are ready) and the share operations: the recommendation text,
// the store link and the image, each on the platform's share sheet.
#include <filesystem>
#include <fstream>

#include "core/HXAnalytics.h"
#include "core/HXMobileServices.h"
#include "engine/platform/analytics_sink.h"
#include "engine/platform/share.h"
#include "services2_fixture.h"

using AnalyticsTest = Services2Test;

TEST_F(AnalyticsTest, OneParameterEventsCarryTheirValueInItsJsonFormOnceTheServicesAreReady) {
    HXAnalytics* a = scene().CreateObject("HXAnalytics")->AddComponent<HXAnalytics>();
    Frames(1);
    auto sendAll = [a] {
        a->LogEvent("EV_INT", "count", 3);
        a->LogEvent("EV_TEXT", "COSTUME_BODY", std::string("7"));
        a->LogEvent("EV_DOUBLE", "rate", 2.5);
        a->LogEvent("EV_LONG", "total", static_cast<int64_t>(1) << 40);
    };
    sendAll();  // the dependency check has not answered: dropped, nothing queued
    EXPECT_TRUE(analytics->events.empty());
    analytics->Answer(qx::AnalyticsStatus::Available);
    Frames(1);  // the answer is taken up on the main thread
    ASSERT_TRUE(a->isAnalyticsInitialized());
    sendAll();
    ASSERT_EQ(analytics->events.size(), 4u);
    const qx::RecordingAnalytics::Entry want[] = {
        {"EV_INT", "count", "3"},
        {"EV_TEXT", "COSTUME_BODY", "\"7\""},
        {"EV_DOUBLE", "rate", "2.5"},
        {"EV_LONG", "total", "1099511627776"},
    };
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(analytics->events[i].name, want[i].name);
        EXPECT_EQ(analytics->events[i].parameter, want[i].parameter);
        EXPECT_EQ(analytics->events[i].value, want[i].value);
    }
    // A failing send is dropped; the game goes on.
    analytics->failSends = true;
    a->LogEvent("EV_TEXT", "p", std::string("x"));
    EXPECT_EQ(analytics->events.size(), 4u);
}

TEST_F(AnalyticsTest, AFailedDependencyCheckSendsNothingEver) {
    HXAnalytics* a = scene().CreateObject("HXAnalytics")->AddComponent<HXAnalytics>();
    Frames(1);
    analytics->Answer(qx::AnalyticsStatus::UnavailableMissing);
    Frames(1);
    a->LogEvent("EV_INT", "count", 1);
    a->LogEvent("EV_TEXT", "p", std::string("x"));
    EXPECT_FALSE(a->isAnalyticsInitialized());
    EXPECT_TRUE(analytics->events.empty());
}

// The desktop's stand-in answers on the game's clock: its file holds the same lines, in the
// same frames, however fast or loaded the machine, and nothing is left running at exit.
TEST_F(AnalyticsTest, TheDesktopServiceBecomesReadyOnTheGameClock) {
    const std::string file = dir + "/events.jsonl";
    auto desktop = std::make_shared<qx::JsonLinesAnalytics>(file);
    qx::GameServices::Of(scene()).analytics = desktop;
    HXAnalytics* a = scene().CreateObject("HXAnalytics")->AddComponent<HXAnalytics>();
    ASSERT_TRUE(desktop->answerPending());
    // The first frame's turn starts the wait; 0.05 s of game time (three frames) later the
    // check answers and the set-up runs in that frame's Update.
    Frames(3);
    EXPECT_FALSE(a->isAnalyticsInitialized());
    a->LogEvent("EARLY");
    Frames(1);
    EXPECT_TRUE(a->isAnalyticsInitialized());
    EXPECT_FALSE(desktop->answerPending());
    a->LogEvent("LATE");
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    const std::vector<std::string> want = {
        R"({"collection":true})", R"({"user_property":"sign_up_method","value":"desktop-game-service"})",
        R"({"session_timeout_s":1800})", R"({"crash_reports":"started"})", R"({"event":"LATE"})"};
    EXPECT_EQ(lines, want);

    // A failing check answers as late, and the flag stays down.
    qx::JsonLinesAnalytics failing(dir + "/other.jsonl", qx::AnalyticsStatus::UnavailableDisabled, 0.5);
    int answers = 0;
    qx::AnalyticsStatus got = qx::AnalyticsStatus::Available;
    failing.CheckDependencies([&](qx::AnalyticsStatus s) {
        ++answers;
        got = s;
    });
    for (double t : {10.0, 10.25, 10.49}) failing.Poll(t);
    EXPECT_EQ(answers, 0);
    failing.Poll(10.5);
    failing.Poll(11.0);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(got, qx::AnalyticsStatus::UnavailableDisabled);
}

namespace {
// The share sheet as a list of what it was handed.
struct RecordingShare final : qx::ShareService {
    struct Call {
        std::string kind, what, message, subject;
    };
    std::vector<Call> calls;
    bool ShareText(const std::string& t, const std::string& s) override {
        calls.push_back({"text", t, "", s});
        return true;
    }
    bool ShareLink(const std::string& l, const std::string& s) override {
        calls.push_back({"link", l, "", s});
        return true;
    }
    bool ShareImage(const std::string& p, const std::string& m, const std::string& s) override {
        calls.push_back({"image", p, m, s});
        return true;
    }
};
struct Runner : qx::Behaviour {};
}  // namespace

class ShareTest : public Services2Test {
protected:
    ShareTest() {
        OS_Support::identity().GPGS_NICKNAME = "Vela";
        mobile = scene().CreateObject("HXMobileServices")->AddComponent<HXMobileServices>();
        runner = scene().CreateObject("Runner")->AddComponent<Runner>();
        Frames(1);
    }
    std::string Setting(const char* key) { return qx::Settings::Current().GetString(key); }
    HXMobileServices* mobile = nullptr;
    Runner* runner = nullptr;
};

TEST_F(ShareTest, TheRecommendationTheLinkAndTheImageReachTheShareSheet) {
    auto sheet = std::make_shared<RecordingShare>();
    qx::GameServices::Of(scene()).share = sheet;
    const std::string android = Setting("url.store.android"), ios = Setting("url.store.ios");
    ASSERT_FALSE(android.empty());
    ASSERT_NE(android, ios);
    EXPECT_EQ(HXMobileServices::GetStoreURL_Android(), android);
    EXPECT_EQ(HXMobileServices::GetStoreURL_iOS(), ios);
    EXPECT_EQ(HXMobileServices::GetStoreURL(), android);

    mobile->SharingText_FriendRecommendation(1);
    mobile->SharingText_FriendRecommendation(2);
    ASSERT_EQ(sheet->calls.size(), 2u);
    EXPECT_EQ(sheet->calls[0].kind, "text");
    EXPECT_EQ(sheet->calls[0].what, android + "\n" + TD::Ins()->NICKNAME + " : Vela");
    EXPECT_EQ(sheet->calls[0].subject, "");
    EXPECT_EQ(sheet->calls[1].what, ios + "\nNickname : Vela");

    // The link and the image wait a tenth of a second.
    runner->StartRoutine(mobile->SharingGame_URL());
    runner->StartRoutine(mobile->SharingGame_Image());
    Frames(5);
    EXPECT_EQ(sheet->calls.size(), 2u);
    Frames(3);
    ASSERT_EQ(sheet->calls.size(), 4u);
    EXPECT_EQ(sheet->calls[2].kind, "link");
    EXPECT_EQ(sheet->calls[2].what, android);
    EXPECT_EQ(sheet->calls[2].subject, "");
    EXPECT_EQ(sheet->calls[3].kind, "image");
    EXPECT_EQ(sheet->calls[3].what, qx::Platform::Of(scene()).dataFolder->File(Setting("share.image_file")));
    EXPECT_EQ(sheet->calls[3].message, TD::Ins()->APP_NAME + " - " + Setting("share.other_game_url"));
}

// This desktop's sheet: text goes to the clipboard, an image that exists is saved beside the
// profile and its message copied; a missing image shares nothing.
TEST_F(ShareTest, TheDesktopSheetCopiesTheTextAndSavesTheImage) {
    auto clip = std::dynamic_pointer_cast<qx::MemoryClipboard>(qx::Platform::Of(scene()).clipboard);
    ASSERT_NE(clip, nullptr);
    mobile->SharingText_FriendRecommendation(1);
    EXPECT_EQ(clip->GetText(), Setting("url.store.android") + "\nNickname : Vela");

    clip->SetText("before");
    runner->StartRoutine(mobile->SharingGame_Image());
    Frames(8);
    EXPECT_EQ(clip->GetText(), "before") << "no image file yet";
    const std::string image = qx::Platform::Of(scene()).dataFolder->File(Setting("share.image_file"));
    std::filesystem::create_directories(std::filesystem::path(image).parent_path());
    std::ofstream(image, std::ios::binary) << "png";
    runner->StartRoutine(mobile->SharingGame_Image());
    Frames(8);
    EXPECT_EQ(clip->GetText(), TD::Ins()->APP_NAME + " - " + Setting("share.other_game_url"));
    auto* sheet = dynamic_cast<qx::DesktopShare*>(qx::GameServices::Of(scene()).share.get());
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(std::filesystem::is_regular_file(sheet->lastSavedImage()));
}
