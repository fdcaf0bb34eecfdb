/*
 * Puts static calls over the scene clock, so callers can read time and pause play without holding
 * the component. The pause status lives in the scene's State, not in the component, so those
 * static calls need no instance. A timed speed change begins in SetGameSpeedDuration and ends in
 * Update, which counts it down and then restores baseTimeScale.
 */
#include "core/GControl.h"

#include <string>

#include "base/OS_Support.h"
#include "engine/platform/platform.h"
#include "core/CoreLinks.h"
#include "engine/links.h"

namespace {
qx::Clock& sceneClock() { return qx::Scene::Get().clock(); }
}  // namespace

GControl::State& GControl::state() { return qx::Scene::Get().State<State>(); }

GControl* GControl::Ins() { return qx::FindOrCreateService<GControl>("GControl"); }

float GControl::time() { return sceneClock().time(); }
float GControl::deltaTime() { return sceneClock().deltaTime(); }
float GControl::deltaTime_UI() { return sceneClock().unscaledDeltaTime(); }
GControl::TimeScaleStatus GControl::getTimeScaleStatus() { return state().timeScaleStatus; }

void GControl::TimeScalePause() {
    sceneClock().setTimeScale(PAUSE_TIME_SCALE);
    state().timeScaleStatus = TimeScaleStatus::PLAY_PAUSE;
}

void GControl::TutorialTimeScalePause() {
    sceneClock().setTimeScale(PAUSE_TIME_SCALE);
    state().timeScaleStatus = TimeScaleStatus::TUTORIAL_PAUSE;
    qx::Links<CoreLinks>(qx::Scene::Get()).HidePauseStartCountdown();
}

void GControl::TimeScalePlay() {
    sceneClock().setTimeScale(1.0f);
    state().timeScaleStatus = TimeScaleStatus::PLAY;
}

void GControl::SetGameSpeed(float BASE_TIME_SCALE) {
    if (OS_Support::LOG)
        OS_Support::LogError("[ GControl ] time scale before : " + std::to_string(sceneClock().timeScale()));
    baseTimeScale = BASE_TIME_SCALE;
    sceneClock().setTimeScale(BASE_TIME_SCALE);
    if (OS_Support::LOG)
        OS_Support::LogError("[ GControl ] time scale after : " + std::to_string(sceneClock().timeScale()));
}

// Multiplies baseTimeScale but leaves it unchanged, since Update needs it to go back: with a base
// of 1, SPEED 2 and DURATION 3 run the clock at 2 for three unscaled seconds. A second call
// replaces the time left instead of adding to it.
void GControl::SetGameSpeedDuration(float SPEED, float DURATION) {
    isGameSpeedDurationChange = true;
    fGameSpeedDurationChange = DURATION;
    sceneClock().setTimeScale(baseTimeScale * SPEED);
}

double GControl::GetTimeNowSec() const { return qx::Platform::Ins().wallClock->LocalSecondsSince1970(); }

void GControl::Awake() {
    if (OS_Support::LOG) {
        OS_Support::LogWarning("[ GControl ] created");
        OS_Support::LogPlain("[ GControl ] time scale : " + std::to_string(sceneClock().timeScale()));
    }
    sceneClock().setTimeScale(baseTimeScale);
    sceneClock().targetFrameRate = BASE_GAME_FRAME_RATE;
}

void GControl::Start() {
    sceneClock().vSyncCount = 0;
    state().timeScaleStatus = TimeScaleStatus::PLAY;
}

void GControl::Update() {
    if (!isGameSpeedDurationChange) return;
    // Counted in unscaled time, because the scaled delta shrinks with the very speed set here: at
    // half speed the change would last twice as long.
    fGameSpeedDurationChange -= deltaTime_UI();
    if (fGameSpeedDurationChange > 0.0f) return;
    isGameSpeedDurationChange = false;
    // A change that runs out while play is paused leaves the pause alone; the next
    // TimeScalePlay resumes at full speed as it always does.
    if (state().timeScaleStatus == TimeScaleStatus::PLAY) SetGameSpeed(baseTimeScale);
}

void HXSystem::Awake() {
    object()->DontDestroyOnLoad();
    qx::Platform::Ins().screen->SetKeepScreenOn(true);
}
