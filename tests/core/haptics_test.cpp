// Haptics: every pattern reaches the platform as it is, the vibration setting is read after the
// pre-wait, the loop count and spacing, and the tutorial's direct form that plays regardless.
#include "base/HXHaptics.h"

#include <algorithm>

#include "base/HXConfig.h"
#include "base/OS_Support.h"
#include "core/GControl.h"
#include "core_fixture.h"

namespace {

class HapticsTest : public CoreTest {
protected:
    HapticsTest() {
        rec = std::make_shared<qx::RecordingHaptics>();
        platform().haptics = rec;
    }
    HXHaptics& haptics() { return *HXHaptics::Ins(); }
    size_t plays() const { return rec->plays().size(); }
    void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }

    std::shared_ptr<qx::RecordingHaptics> rec;
};

TEST_F(HapticsTest, EveryPatternReachesThePlatformUnchanged) {
    const struct {
        HapticPattern pattern;
        int id;
    } cases[] = {
        {HapticPattern::Selection, qx::haptic::kSelection},     {HapticPattern::Success, qx::haptic::kSuccess},
        {HapticPattern::Warning, qx::haptic::kWarning},         {HapticPattern::Failure, qx::haptic::kFailure},
        {HapticPattern::LightImpact, qx::haptic::kLightImpact}, {HapticPattern::MediumImpact, qx::haptic::kMediumImpact},
        {HapticPattern::HeavyImpact, qx::haptic::kHeavyImpact}, {HapticPattern::None, qx::haptic::kNone},
    };
    std::vector<int> expected;
    for (const auto& c : cases) {
        haptics().DoVibration(c.pattern);
        expected.push_back(c.id);
    }
    EXPECT_EQ(rec->plays(), expected);
    // The ids are distinct, so the platform can tell the failure pattern from the others.
    std::vector<int> sorted = expected;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
    // The desktop rumble plays the failure pattern and keeps still for "none".
    EXPECT_GT(qx::GamepadRumbleHaptics::ForPattern(qx::haptic::kFailure).milliseconds, 0u);
    EXPECT_EQ(qx::GamepadRumbleHaptics::ForPattern(qx::haptic::kNone).milliseconds, 0u);
}

TEST_F(HapticsTest, SettingIsReadAfterThePreWait) {
    // Switched off during the wait: the play is cancelled.
    haptics().DoVibration(HapticPattern::LightImpact, 1.15f);
    Seconds(0.5);
    HXConfig::SETTING_VIBRATION_ON = false;
    Seconds(1.0);
    EXPECT_EQ(plays(), 0u);

    // Switched on during the wait: it plays, once the wait is over and not before.
    haptics().DoVibration(HapticPattern::LightImpact, 1.15f);
    Seconds(0.5);
    HXConfig::SETTING_VIBRATION_ON = true;
    Seconds(0.5);
    EXPECT_EQ(plays(), 0u);
    Seconds(0.3);
    EXPECT_EQ(rec->plays(), (std::vector<int>{qx::haptic::kLightImpact}));

    // The wait is on game time: a pause holds the play back until play resumes.
    rec->clear();
    haptics().DoVibration(HapticPattern::HeavyImpact, 0.5f);
    GControl::TimeScalePause();
    Seconds(2.0);
    EXPECT_EQ(plays(), 0u);
    GControl::TimeScalePlay();
    Seconds(0.6);
    EXPECT_EQ(plays(), 1u);

    // No wait (zero or less) plays in the frame of the call; off, nothing plays at all.
    rec->clear();
    haptics().DoVibration(HapticPattern::MediumImpact, 0.0f);
    haptics().DoVibration(HapticPattern::MediumImpact, -1.0f);
    EXPECT_EQ(plays(), 2u);
    HXConfig::SETTING_VIBRATION_ON = false;
    haptics().DoVibration(HapticPattern::MediumImpact);
    haptics().DoVibration(HapticPattern::MediumImpact, 3, 0.0f, 0.0f);
    Seconds(1.0);
    EXPECT_EQ(plays(), 2u);
}

TEST_F(HapticsTest, LoopCountAndSpacing) {
    const struct {
        int loop;
        float delay;
        double after;  // seconds after the call
        size_t plays;
    } cases[] = {
        {3, 0.0f, 0.0, 3},   // all three in the frame of the call
        {0, 0.0f, 1.0, 0},   // none
        {-2, 0.5f, 1.0, 0},  // none
        {3, 0.5f, 0.0, 1},   // the first at once
        {3, 0.5f, 0.55, 2},  // the second half a second later
        {3, 0.5f, 1.05, 3},  // the third after another half second
        {3, 0.5f, 3.0, 3},   // and no more
    };
    for (const auto& c : cases) {
        rec->clear();
        haptics().DoVibration(HapticPattern::LightImpact, c.loop, c.delay, 0.0f);
        Seconds(c.after);
        EXPECT_EQ(plays(), c.plays) << "loop " << c.loop << " delay " << c.delay << " after " << c.after;
        Seconds(3.0);  // let the routine end before the next case
    }
}

TEST_F(HapticsTest, TutorialFormPlaysWithTheSettingOff) {
    HXConfig::SETTING_VIBRATION_ON = false;
    qx::Object* step = scene.CreateObject("TutorialStep");
    auto* owner = step->AddComponent<qx::Behaviour>();
    owner->StartRoutine(haptics().DoVibration_Do(HapticPattern::MediumImpact, 1, 0.0f));
    EXPECT_EQ(rec->plays(), (std::vector<int>{qx::haptic::kMediumImpact}));
    // The public form, the same moment, plays nothing.
    haptics().DoVibration(HapticPattern::MediumImpact);
    Frames(2);
    EXPECT_EQ(plays(), 1u);
}

}  // namespace
