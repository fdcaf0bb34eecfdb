// The application shell: flags, and headless runs that repeat exactly.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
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

    for (auto bad : std::vector<std::vector<std::string>>{
             {"--frames"}, {"--frames", "ten"}, {"--frames", "-3"}, {"--seed", "1.5"}, {"--windowed"}}) {
        EXPECT_FALSE(Parse(bad).error.empty()) << bad[0];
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
    qx::app::RunResult Play(int seed, long frames, std::string screenshot = "") {
        qx::app::Options o;
        o.headless = true;
        o.frames = frames;
        o.seed = seed;
        o.seedGiven = true;
        o.dataDir = dir.string();
        o.screenshot = std::move(screenshot);
        qx::app::RunResult r;
        EXPECT_EQ(qx::app::Run(o, &r), 0);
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

TEST(StartScreen, ADamagedSaveIsShown) {
    qx::Scene scene;
    qx::Random cosmetic(5);
    qx::app::StartScreen::Build(scene, cosmetic, "not a database");
    qx::Object* notice = scene.Find("Label_Notice");
    ASSERT_NE(notice, nullptr);
    EXPECT_NE(notice->GetComponent<qx::UILabel>()->text().find("not a database"), std::string::npos);
}

}  // namespace
