// The game's haptic feedback: a pattern played at once or after a delay, once or several
// times. The public forms obey the player's vibration setting, read after the delay; the
// tutorial's direct form plays regardless. Lives beside OS_Support on its object.
#pragma once

#include "engine/routine.h"
#include "engine/scene.h"

enum class HapticPattern { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact, None };

class HXHaptics : public qx::Behaviour {
public:
    static HXHaptics* Ins();

    void DoVibration(HapticPattern hapticType) { DoVibration(hapticType, 1, 0.0f, 0.0f); }
    void DoVibration(HapticPattern hapticType, float PRE_WAIT) { DoVibration(hapticType, 1, 0.0f, PRE_WAIT); }
    void DoVibration(HapticPattern hapticType, int LOOP, float LOOP_DELAY, float PRE_WAIT);
    // Plays without looking at the setting; the caller starts it as a routine of its own.
    qx::Routine DoVibration_Do(HapticPattern VIBRATION_TYPE, int LOOP, float LOOP_DELAY);

    // The platform's id of a pattern; every pattern has one, "none" included.
    static int PlatformPattern(HapticPattern p);

private:
    qx::Routine DoVibrationRoutine(HapticPattern hapticType, int LOOP, float LOOP_DELAY, float PRE_WAIT);
};
