/*
 * Sends haptic patterns to the device, with the timing done by routines. DoVibration starts one
 * routine that sits out the first wait and checks the player's setting; that one starts a second,
 * which loops over the plays. Each play turns the pattern into the platform's own number.
 */
#include "base/HXHaptics.h"

#include "base/HXConfig.h"
#include "base/OS_Support.h"
#include "engine/platform/platform.h"

// Lives on the platform-services object, as the login does.
HXHaptics* HXHaptics::Ins() {
    return qx::FindOrMakeService<HXHaptics>([](qx::Scene&) { return OS_Support::Ins()->object()->AddComponent<HXHaptics>(); });
}

int HXHaptics::PlatformPattern(HapticPattern p) {
    switch (p) {
        case HapticPattern::Selection: return qx::haptic::kSelection;
        case HapticPattern::Success: return qx::haptic::kSuccess;
        case HapticPattern::Warning: return qx::haptic::kWarning;
        case HapticPattern::LightImpact: return qx::haptic::kLightImpact;
        case HapticPattern::MediumImpact: return qx::haptic::kMediumImpact;
        case HapticPattern::HeavyImpact: return qx::haptic::kHeavyImpact;
        case HapticPattern::Failure: return qx::haptic::kFailure;
        case HapticPattern::None: return qx::haptic::kNone;
    }
    return qx::haptic::kNone;
}

void HXHaptics::DoVibration(HapticPattern hapticType, int LOOP, float LOOP_DELAY, float PRE_WAIT) {
    StartRoutine(DoVibrationRoutine(hapticType, LOOP, LOOP_DELAY, PRE_WAIT));
}

qx::Routine HXHaptics::DoVibrationRoutine(HapticPattern hapticType, int LOOP, float LOOP_DELAY, float PRE_WAIT) {
    if (PRE_WAIT > 0.0f) co_await qx::WaitSeconds(PRE_WAIT);
    // Checked once, before the first play: switching vibration off later doesn't stop a loop that
    // is already running.
    if (HXConfig::SETTING_VIBRATION_ON) StartRoutine(DoVibration_Do(hapticType, LOOP, LOOP_DELAY));
}

qx::Routine HXHaptics::DoVibration_Do(HapticPattern VIBRATION_TYPE, int LOOP, float LOOP_DELAY) {
    for (int i = 0; i < LOOP; ++i) {
        // Passed through as it is; a device without haptic patterns plays nothing (no plain
        // vibration in its place).
        if (auto& h = qx::Platform::Of(scene()).haptics) h->Play(PlatformPattern(VIBRATION_TYPE));
        // The wait follows the last play too: LOOP 3 with a delay of 0.2 plays at about 0, 0.2 and
        // 0.4 seconds and ends at 0.6. Without a delay the plays go out back to back.
        if (LOOP_DELAY > 0.0f) co_await qx::WaitSeconds(LOOP_DELAY);
    }
}
