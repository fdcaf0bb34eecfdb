#include "engine/time.h"

namespace qx {

int Clock::BeginFrame() {
    ++frameCount_;
    ticks_ += kFrameTicks;
    double step = static_cast<double>(kFrameTicks) * static_cast<double>(timeScale_);
    scaledTicks_ += step;
    scaledDelta_ = static_cast<float>(step / kTicksPerSecond);
    int due = 0;
    double t = fixedTicks_;
    while (t + kFixedTicks <= scaledTicks_) {
        t += kFixedTicks;
        ++due;
    }
    if (due > kMaxStepsPerFrame) {
        // Too far behind (a very high game speed): drop the surplus rather than spiral.
        fixedTicks_ += static_cast<double>(due - kMaxStepsPerFrame) * kFixedTicks;
        due = kMaxStepsPerFrame;
    }
    return due;
}

void Clock::BeginFixedStep() {
    fixedTicks_ += kFixedTicks;
    ++fixedStepCount_;
    inFixedStep_ = true;
}

}  // namespace qx
