#include "engine/audio/mix_limiter.h"

#include <algorithm>
#include <cmath>

namespace qx::audio {
namespace {
constexpr int kMaxChannelVolume = 128;  // the mixer's full channel volume
constexpr float kFullScale = 32768.0f;
}  // namespace

int MixChannelVolume(float volume) {
    if (!(volume > 0.0f)) return 0;
    const float level = std::min(volume, 1.0f) * kMixHeadroom;
    return std::clamp(static_cast<int>(std::lround(level * kMaxChannelVolume)), 0, kMaxChannelVolume);
}

MixLimiter::MixLimiter(int sampleRate, int channels) {
    const double perSecond = static_cast<double>(std::max(1, sampleRate)) * std::max(1, channels);
    release_ = static_cast<float>(std::exp(-1.0 / (kReleaseSeconds * perSecond)));
}

float MixLimiter::Curve(float level) {
    if (level <= kKnee) return level;
    constexpr float span = kCeiling - kKnee;
    // Slope 1 at the knee, flattening toward the ceiling; float rounding may land on it for a
    // level far above, so the output is kept a hair below.
    const float bent = kKnee + span * std::tanh((level - kKnee) / span);
    return std::min(bent, kCeiling - 1.0f / kFullScale);
}

void MixLimiter::Process(int16_t* samples, size_t count) {
    constexpr float makeUp = 1.0f / kMixHeadroom;
    for (size_t i = 0; i < count; ++i) {
        const float x = static_cast<float>(samples[i]) * makeUp / kFullScale;
        envelope_ = std::max(std::fabs(x), envelope_ * release_);
        if (envelope_ < 1e-6f) envelope_ = 0.0f;  // long silence: no creeping toward denormals
        // The envelope is never below this sample's level, so the gain brings it under the curve.
        const float gain = envelope_ > kKnee ? Curve(envelope_) / envelope_ : 1.0f;
        const long out = std::lround(x * gain * kFullScale);
        samples[i] = static_cast<int16_t>(std::clamp(out, -32767L, 32767L));
    }
}

}  // namespace qx::audio
