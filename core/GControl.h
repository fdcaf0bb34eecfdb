// The game clock. Play runs on the engine's scaled time (deltaTime, time); screens, popups
// and UI timers run on unscaled time (deltaTime_UI). Pausing lowers the time scale to
// 0.00001 (never 0), so play stops and the UI goes on. Also the game speed, the target frame
// rate and the device's local wall clock. HXSystem keeps the screen awake.
#pragma once

#include "engine/scene.h"

class GControl : public qx::Behaviour {
public:
    enum class TimeScaleStatus { PLAY = 0, TUTORIAL_PAUSE = 1, PLAY_PAUSE = 2 };

    static constexpr float PAUSE_TIME_SCALE = 0.00001f;

    static GControl* Ins();

    static float time();
    static float deltaTime();
    static float deltaTime_UI();
    static TimeScaleStatus getTimeScaleStatus();

    static void TimeScalePause();
    static void TutorialTimeScalePause();
    static void TimeScalePlay();

    void SetGameSpeed(float BASE_TIME_SCALE);
    void SetGameSpeedDuration(float SPEED, float DURATION);
    // Device local date and time since 1970-01-01 00:00:00 in seconds: UTC plus the offset.
    double GetTimeNowSec() const;

    void Awake() override;
    void Start() override;
    void Update() override;

    int BASE_GAME_FRAME_RATE = 60;
    float baseTimeScale = 1.0f;
    bool isGameSpeedDurationChange = false;
    float fGameSpeedDurationChange = 0.0f;

private:
    struct State {
        TimeScaleStatus timeScaleStatus = TimeScaleStatus::PLAY;
    };
    static State& state();
};

class HXSystem : public qx::Behaviour {
public:
    void Awake() override;
};
