// The game clock: pause, play, game speed and the device wall clock.
#include "core/GControl.h"

#include "base/OS_Support.h"
#include "core_fixture.h"
#include "engine/log.h"
#include "engine/routine.h"
#include "run/UIManagerPlay.h"

namespace {

// Checks how the pause, play and speed calls of GControl change the scene clock, and which waits
// follow real time instead. A step is a sixtieth of a second, so the tests express durations as
// frame counts. UiCountdown is the probe for this: its routine waits in unscaled time and then
// stores the frame number in endedAt, which stays -1 until the wait is over.
struct UiCountdown : qx::Behaviour {
    long endedAt = -1;
    qx::Routine Run(float seconds) {
        co_await qx::WaitSecondsUnscaled(seconds);
        endedAt = static_cast<long>(scene().clock().frameCount());
    }
};

using ClockTest = CoreTest;

TEST_F(ClockTest, PauseSlowsPlayButNotTheUi) {
    GControl::Ins();
    EXPECT_EQ(GControl::getTimeScaleStatus(), GControl::TimeScaleStatus::PLAY);
    Frames(1);
    GControl::TimeScalePause();
    EXPECT_EQ(GControl::getTimeScaleStatus(), GControl::TimeScaleStatus::PLAY_PAUSE);
    auto* ui = scene.CreateObject("ui")->AddComponent<UiCountdown>();
    ui->StartRoutine(ui->Run(3.0f));
    float before = GControl::time();
    Frames(180);
    // One frame ran before the pause, and 3 s at 60 frames a second are 180 more, which makes 181.
    EXPECT_EQ(ui->endedAt, 181);  // three real seconds later
    EXPECT_FLOAT_EQ(GControl::deltaTime_UI(), 1.0f / 60.0f);
    EXPECT_NEAR(GControl::deltaTime(), (1.0f / 60.0f) * 0.00001f, 1e-12f);
    EXPECT_GT(GControl::time(), before);  // creeps on, never stops
    // Three seconds at the pause scale add about 0.00003 s of game time.
    EXPECT_NEAR(GControl::time() - before, 3.0f * 0.00001f, 1e-6f);
}

TEST_F(ClockTest, PlayAlwaysResumesAtFullSpeed) {
    GControl* clock = GControl::Ins();
    clock->SetGameSpeed(0.5f);
    EXPECT_FLOAT_EQ(scene.clock().timeScale(), 0.5f);
    GControl::TimeScalePause();
    GControl::TimeScalePlay();
    // Play sets the clock to 1 and does not return to the 0.5 chosen earlier, which remains only
    // in baseTimeScale.
    EXPECT_FLOAT_EQ(scene.clock().timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(clock->baseTimeScale, 0.5f);
    EXPECT_EQ(GControl::getTimeScaleStatus(), GControl::TimeScaleStatus::PLAY);
}

TEST_F(ClockTest, TimedSpeedChangeCountsRealTime) {
    GControl* clock = GControl::Ins();
    clock->SetGameSpeedDuration(3.0f, 2.0f);
    EXPECT_FLOAT_EQ(scene.clock().timeScale(), 3.0f);
    // At speed 3, a countdown in game time would end after about 40 frames; still running at 119
    // shows that it counts real time.
    Frames(119);
    EXPECT_TRUE(clock->isGameSpeedDurationChange);
    // Two real seconds are 120 frames; the float countdown may need one frame more.
    Frames(2);
    EXPECT_FALSE(clock->isGameSpeedDurationChange);
    EXPECT_FLOAT_EQ(scene.clock().timeScale(), 1.0f);
}

TEST_F(ClockTest, TimedSpeedChangeEndingDuringAPauseKeepsThePause) {
    GControl* clock = GControl::Ins();
    clock->SetGameSpeedDuration(2.0f, 1.0f);
    Frames(10);
    GControl::TimeScalePause();
    // With the 10 frames before the pause this makes 70, past the 60 of the one-second change, so
    // it runs out while paused.
    Frames(60);
    EXPECT_FALSE(clock->isGameSpeedDurationChange);
    EXPECT_FLOAT_EQ(scene.clock().timeScale(), GControl::PAUSE_TIME_SCALE);
    EXPECT_EQ(GControl::getTimeScaleStatus(), GControl::TimeScaleStatus::PLAY_PAUSE);
    GControl::TimeScalePlay();
    EXPECT_FLOAT_EQ(scene.clock().timeScale(), 1.0f);
}

TEST_F(ClockTest, TutorialPauseHidesTheResumeCountdown) {
    auto* play = scene.CreateObject("UIManagerPlay")->AddComponent<UIManagerPlay>();
    qx::Object* countdown = scene.CreateObject("Obj_PauseStart");
    play->BindHudAnchors(countdown, nullptr, {}, nullptr);
    GControl::TutorialTimeScalePause();
    EXPECT_FALSE(countdown->activeSelf());
    EXPECT_EQ(GControl::getTimeScaleStatus(), GControl::TimeScaleStatus::TUTORIAL_PAUSE);
    EXPECT_FLOAT_EQ(scene.clock().timeScale(), 0.00001f);
}

TEST_F(ClockTest, WallClockIsLocalTime) {
    auto fake = std::make_shared<qx::FakeWallClock>(1'700'000'000.25, 9 * 3600);
    platform().wallClock = fake;
    // The offset of 9 hours, 32400 s, is added to the UTC time.
    EXPECT_DOUBLE_EQ(GControl::Ins()->GetTimeNowSec(), 1'700'000'000.25 + 32400);
}

TEST_F(ClockTest, CreationSetsFrameRateAndLogsOnlyWhenAsked) {
    qx::log::Capture quiet;
    GControl::Ins()->SetGameSpeed(1.0f);
    EXPECT_EQ(quiet.lines(), 0);
    EXPECT_EQ(scene.clock().targetFrameRate, 60);
    // vSyncCount is checked only after a step, unlike the frame rate above.
    Frames(1);
    EXPECT_EQ(scene.clock().vSyncCount, 0);

    OS_Support::LOG = true;
    qx::log::Capture loud;
    GControl::Ins()->SetGameSpeed(0.75f);
    // The flag is static, so it is switched off before the checks and does not stay on for later
    // tests.
    OS_Support::LOG = false;
    EXPECT_EQ(loud.lines(), 2);
    EXPECT_NE(loud.text().find("GControl"), std::string::npos);
}

}  // namespace
