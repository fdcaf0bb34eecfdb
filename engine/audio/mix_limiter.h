// The headroom and the limiter of the sound mix. Every voice enters the device's sum at a
// quarter of its level, so a crowd of loud sounds adds up well inside the 16-bit range instead
// of being cut off at full scale; the limiter, run over each finished block, brings the sum back
// to the voices' own level. Below its knee it changes nothing (a single effect sounds as loud as
// it did); above it the level is eased toward a ceiling under full scale that it never reaches,
// with the gain let go again over a short release.
#pragma once

#include <cstddef>
#include <cstdint>

namespace qx::audio {

// Each voice's share of its level in the device's sum: 12 dB of headroom.
inline constexpr float kMixHeadroom = 0.25f;
// The mixer's channel volume (0 to 128) of a voice: its volume, clipped to 0..1 as a voice
// never plays louder than its clip, times the headroom.
int MixChannelVolume(float volume);

class MixLimiter {
public:
    // Levels as shares of full scale.
    static constexpr float kKnee = 0.7f;
    static constexpr float kCeiling = 0.97f;
    static constexpr float kReleaseSeconds = 0.08f;

    // For interleaved samples at this rate and channel count (the release is timed on them).
    MixLimiter(int sampleRate, int channels);

    // Brings a block of interleaved 16-bit samples, mixed at kMixHeadroom, back to the voices'
    // level, limited: no sample leaves at or above the ceiling. The envelope carries over
    // from one block to the next.
    void Process(int16_t* samples, size_t count);

    // The output level for an envelope level (both shares of full scale): the level itself up
    // to the knee, then a smooth bend toward the ceiling.
    static float Curve(float level);

private:
    float envelope_ = 0.0f;
    float release_ = 0.0f;  // the envelope's fall per sample
};

}  // namespace qx::audio
