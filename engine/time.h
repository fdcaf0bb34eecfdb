// Time: frames at 60 Hz and physics steps of 0.02 s, both counted in one integer tick of
// 1/300 s, so a headless run is exact and a windowed run plays the same steps.
//
// Unscaled time is ticks. Scaled time is the sum of each frame's ticks times the time scale,
// kept in double tick units: at scale 1 it stays an exact integer. A physics step runs
// whenever scaled time has moved a whole step past the last one.
#pragma once

#include <cstdint>

namespace qx {

class Clock {
public:
    static constexpr int kTicksPerSecond = 300;
    static constexpr int kFrameTicks = 5;     // 60 frames per second
    static constexpr int kFixedTicks = 6;     // 0.02 s physics step
    static constexpr int kMaxStepsPerFrame = 8;
    static constexpr float kFrameSeconds = static_cast<float>(kFrameTicks) / kTicksPerSecond;
    static constexpr float kFixedSeconds = static_cast<float>(kFixedTicks) / kTicksPerSecond;

    float timeScale() const { return timeScale_; }
    void setTimeScale(float s) { timeScale_ = s < 0.0f ? 0.0f : s; }

    // Scaled frame length; inside a physics step it is the step length.
    float deltaTime() const { return inFixedStep_ ? kFixedSeconds : scaledDelta_; }
    float unscaledDeltaTime() const { return kFrameSeconds; }
    float fixedDeltaTime() const { return kFixedSeconds; }
    // Scaled seconds since start; inside a physics step, the step's own time.
    float time() const {
        return static_cast<float>((inFixedStep_ ? fixedTicks_ : scaledTicks_) / kTicksPerSecond);
    }
    double timeAsDouble() const { return (inFixedStep_ ? fixedTicks_ : scaledTicks_) / kTicksPerSecond; }
    float unscaledTime() const { return static_cast<float>(static_cast<double>(ticks_) / kTicksPerSecond); }
    double scaledTicks() const { return scaledTicks_; }
    int64_t unscaledTicks() const { return ticks_; }
    int64_t frameCount() const { return frameCount_; }
    int64_t fixedStepCount() const { return fixedStepCount_; }
    bool inFixedStep() const { return inFixedStep_; }

    // Recorded for the game's settings; frames are always paced at 60 Hz.
    int targetFrameRate = -1;
    int vSyncCount = 1;

    // Advances one frame; returns how many physics steps are due in it.
    int BeginFrame();
    void BeginFixedStep();
    void EndFixedStep() { inFixedStep_ = false; }

private:
    float timeScale_ = 1.0f;
    int64_t ticks_ = 0;
    double scaledTicks_ = 0.0;
    double fixedTicks_ = 0.0;
    float scaledDelta_ = 0.0f;
    int64_t frameCount_ = 0;
    int64_t fixedStepCount_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace qx
