// The application shell: flags, and headless runs that repeat exactly.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/app.h"

namespace {

qx::app::Options Parse(std::vector<std::string> args) {
    std::vector<char*> argv;
    static std::string prog = "quellix";
    argv.push_back(prog.data());
    for (auto& a : args) argv.push_back(a.data());
    return qx::app::ParseOptions(static_cast<int>(argv.size()), argv.data());
}

TEST(AppFlags, ReadsEveryFlagAndRefusesBadOnes) {
    auto o = Parse({"--headless", "--frames", "120", "--seed", "-7", "--screenshot", "a.png", "--data-dir", "/tmp/x",
                    "--log", "LOG_UI", "--server", "http://127.0.0.1:8080"});
    EXPECT_TRUE(o.error.empty());
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 120);
    EXPECT_EQ(o.seed, -7);
    EXPECT_TRUE(o.seedGiven);
    EXPECT_EQ(o.screenshot, "a.png");
    EXPECT_EQ(o.dataDir, "/tmp/x");
    EXPECT_EQ(o.logTopics, std::vector<std::string>{"LOG_UI"});
    EXPECT_EQ(o.server, "http://127.0.0.1:8080");
    EXPECT_EQ(Parse({"--headless"}).frames, 600);  // a headless run always ends
    EXPECT_FALSE(o.autoplay);
    EXPECT_TRUE(Parse({"--autoplay"}).autoplay);

    // The edges of what each flag takes are read as given.
    EXPECT_EQ(Parse({"--frames", "0"}).frames, 0);
    EXPECT_EQ(Parse({"--headless", "--frames", "0"}).frames, 0);  // zero frames is not "unset"
    EXPECT_EQ(Parse({"--frames", "9223372036854775807"}).frames, 9223372036854775807L);
    EXPECT_EQ(Parse({"--seed", "2147483647"}).seed, 2147483647);
    EXPECT_EQ(Parse({"--seed", "-2147483648"}).seed, -2147483647 - 1);
    EXPECT_EQ(Parse({"--seed", "0"}).seed, 0);
    EXPECT_TRUE(Parse({"--seed", "0"}).seedGiven);
    for (std::string url : {"https://example.org", "http://localhost:8080/api/", "http://[::1]:9000",
                            "HTTP://10.0.0.1?x=1", "http://u@host:1", "http://host:65535#top"}) {
        auto parsed = Parse({"--server", url});
        EXPECT_TRUE(parsed.error.empty()) << url << ": " << parsed.error;
        EXPECT_EQ(parsed.server, url);
    }
    std::string longestUrl = "http://h/" + std::string(2048 - 9, 'a');
    EXPECT_EQ(Parse({"--server", longestUrl}).server, longestUrl);

    // Each bad value is refused with a line that names its flag, never cut, clamped or
    // replaced by a default.
    std::string tooLongUrl = longestUrl + "a";
    std::string hugeUrl = "http://h/" + std::string(100 * 1024, 'a');
    for (auto bad : std::vector<std::vector<std::string>>{
             {"--frames"},
             {"--autoplay", "3"},
             {"--frames", "ten"},
             {"--frames", "-3"},
             {"--frames", ""},
             {"--frames", " 5"},
             {"--frames", "5 "},
             {"--frames", "+5"},
             {"--frames", "9223372036854775808"},  // one past the largest
             {"--frames", "99999999999999999999999"},
             {"--seed", "1.5"},
             {"--seed", "2147483648"},
             {"--seed", "-2147483649"},
             {"--seed", "4294967297"},  // would alias seed 1
             {"--seed", "4294967289"},  // would alias seed -7
             {"--seed", "0x10"},
             {"--seed", ""},
             {"--screenshot", ""},
             {"--data-dir", ""},
             {"--server", ""},
             {"--server", "file:///etc/passwd"},
             {"--server", "127.0.0.1:8080"},
             {"--server", "ftp://host"},
             {"--server", "http://"},
             {"--server", "https:///path"},
             {"--server", "http://:8080"},
             {"--server", "http://host:"},
             {"--server", "http://host:0"},
             {"--server", "http://host:65536"},
             {"--server", "http://host:80x"},
             {"--server", "http://[::1"},
             {"--server", "http://host/a b"},
             {"--server", "http://host/\ta"},
             {"--server", "http://host/\r\nX-Evil: 1"},
             {"--server", "http://host/\x7f"},
             {"--server", tooLongUrl},
             {"--server", hugeUrl},
             {"--windowed"}}) {
        auto parsed = Parse(bad);
        std::string what = bad[0] + (bad.size() > 1 ? " \"" + bad[1].substr(0, 40) + "\"" : "");
        EXPECT_FALSE(parsed.error.empty()) << what;
        EXPECT_EQ(parsed.error.find('\n'), std::string::npos) << what;
        if (bad[0] != "--autoplay" && bad[0] != "--windowed") {
            EXPECT_EQ(parsed.error.rfind(bad[0], 0), 0u) << what << ": " << parsed.error;
        }
        EXPECT_TRUE(parsed.server.empty() && parsed.screenshot.empty() && parsed.dataDir.empty()) << what;
        EXPECT_FALSE(parsed.seedGiven) << what;
    }
}

class HeadlessRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("quellix-app-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    qx::app::RunResult Play(int seed, long frames, std::string screenshot = "", bool autoplay = false,
                            int exitCode = 0) {
        qx::app::Options o;
        o.autoplay = autoplay;
        o.headless = true;
        o.frames = frames;
        o.seed = seed;
        o.seedGiven = true;
        // An autoplay run makes a fresh folder of its own when given none.
        if (!autoplay) o.dataDir = dir.string();
        o.screenshot = std::move(screenshot);
        qx::app::RunResult r;
        EXPECT_EQ(qx::app::Run(o, &r), exitCode);
        return r;
    }
    std::filesystem::path dir;
};

TEST_F(HeadlessRun, SameSeedSameDigestOtherSeedOtherDigest) {
    auto a = Play(7, 240);
    auto b = Play(7, 240);
    auto c = Play(8, 240);
    EXPECT_EQ(a.frames, 240);
    EXPECT_EQ(a.digest, b.digest);
    EXPECT_NE(a.digest, c.digest);
    // The profile store was made in the data folder.
    EXPECT_TRUE(std::filesystem::exists(dir / "prefs.db"));
}

TEST_F(HeadlessRun, WritesAScreenshotOfTheLastFrame) {
    auto png = dir / "start.png";
    std::filesystem::create_directories(dir);
    Play(3, 30, png.string());
    ASSERT_TRUE(std::filesystem::exists(png));
    EXPECT_GT(std::filesystem::file_size(png), 1000u);
    // A screenshot that cannot be written (its folder is missing), or whose frame is never
    // drawn, fails the run; the run itself still plays its frames.
    auto nowhere = dir / "missing" / "shot.png";
    EXPECT_EQ(Play(3, 30, nowhere.string(), false, 1).frames, 30);
    EXPECT_FALSE(std::filesystem::exists(nowhere));
    Play(3, 0, (dir / "never.png").string(), false, 1);
}

TEST_F(HeadlessRun, TheBotClearsStagesAndTwoRunsAgree) {
    auto a = Play(3, 6000, "", true);
    auto b = Play(3, 6000, "", true);
    EXPECT_EQ(a.frames, 6000);
    EXPECT_GE(a.cleared, 2);
    EXPECT_EQ(a.cleared, b.cleared);
    EXPECT_EQ(a.digest, b.digest);
    // Without the bot no run starts: the start screen waits for its button.
    EXPECT_EQ(Play(3, 60).cleared, -1);
}

TEST_F(HeadlessRun, TheBotClearsTheFirstFiveStagesByPlayAndSaysSoInOneLine) {
    ::testing::internal::CaptureStdout();
    auto r = Play(3, 20000, "", true);
    std::string out = ::testing::internal::GetCapturedStdout();
    // The angel slot among them is passed over, not cleared: these are five played clears.
    EXPECT_GE(r.cleared, 5);
    char digest[17];
    std::snprintf(digest, sizeof digest, "%016" PRIx64, r.digest);
    EXPECT_EQ(out, "frames=20000 cleared=" + std::to_string(r.cleared) + " digest=" + digest + "\n");
}

TEST_F(HeadlessRun, AScreenshotDuringPlayShowsTheField) {
    // The same frame with and without a run: the field replaces the start screen. (What the
    // field's picture holds is checked pixel by pixel with the field drawing.)
    auto field = dir / "field.png", start = dir / "start.png";
    std::filesystem::create_directories(dir);
    Play(3, 900, field.string(), true);
    Play(3, 900, start.string());
    ASSERT_TRUE(std::filesystem::exists(field));
    ASSERT_TRUE(std::filesystem::exists(start));
    auto read = [](const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    std::string a = read(field), b = read(start);
    EXPECT_GT(a.size(), 1000u);
    EXPECT_NE(a, b);
}

}  // namespace

#include "app/start_screen.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/recording_backend.h"
#include "engine/ui/events.h"
#include "engine/ui/label.h"

namespace {

TEST(StartScreen, TheButtonAnswersAClick) {
    qx::Scene scene;
    qx::Random cosmetic(5);
    auto* screen = qx::app::StartScreen::Build(scene, cosmetic, "");
    scene.Step();
    ASSERT_TRUE(qx::UI::PressByName(scene, "Button_Start"));
    for (int i = 0; i < 3; ++i) scene.Step();
    EXPECT_EQ(screen->clicks(), 1);
    auto* status = scene.Find("Label_Status")->GetComponent<qx::UILabel>();
    EXPECT_NE(status->text().find("Ready"), std::string::npos);
    auto* rec = qx::AudioSystem::Of(scene).recorder();
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->plays().size(), 1u);
}

TEST(StartScreen, TheButtonStartsWhatItIsGiven) {
    qx::Scene scene;
    qx::Random cosmetic(5);
    auto* screen = qx::app::StartScreen::Build(scene, cosmetic, "");
    int started = 0;
    // Starting hides the screen, as the app does when the run begins.
    screen->onStart = [&] {
        ++started;
        screen->object()->SetActive(false);
    };
    scene.Step();
    ASSERT_TRUE(qx::UI::PressByName(scene, "Button_Start"));
    for (int i = 0; i < 3; ++i) scene.Step();
    EXPECT_EQ(started, 1);
    EXPECT_FALSE(screen->object()->activeSelf());
}

TEST(StartScreen, ADamagedSaveIsShown) {
    qx::Scene scene;
    qx::Random cosmetic(5);
    qx::app::StartScreen::Build(scene, cosmetic, "not a database");
    qx::Object* notice = scene.Find("Label_Notice");
    ASSERT_NE(notice, nullptr);
    EXPECT_NE(notice->GetComponent<qx::UILabel>()->text().find("not a database"), std::string::npos);
}

}  // namespace
