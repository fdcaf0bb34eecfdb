/*
 * Renders layered tones into one buffer of 16-bit mono samples. Render sizes the buffer from
 * Length, adds each tone's oscillator value times its gain and envelope into a float mix, and
 * looks for the peak only when all are in, so every layer is scaled by the same factor.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>

namespace qx {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// The state must not be zero, which xorshift maps to itself for good; Render therefore turns seed
// 0 into 1.
uint32_t NextNoise(uint32_t& state) {
    // xorshift32: cheap, and the same on every build.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

// With attack 0.1, decay 0.2 and sustain 0.5, t = 0.2 is halfway through the decay and gives 0.75.
// A zero decay skips its branch, so nothing is divided by zero.
float LevelBeforeRelease(const Envelope& e, float t) {
    if (t < e.attack) return e.attack > 0.0f ? t / e.attack : 1.0f;
    t -= e.attack;
    if (t < e.decay) return 1.0f + (e.sustain - 1.0f) * (t / e.decay);
    return e.sustain;
}

}  // namespace

float Synth::EnvelopeAt(const Envelope& e, float held, float t) {
    if (t < 0.0f) return 0.0f;
    if (t < held) return LevelBeforeRelease(e, t);
    // The release starts from the level reached when the hold ends, so a tone let go during its
    // attack fades from there without a jump.
    float level = LevelBeforeRelease(e, held);
    float r = t - held;
    if (e.release <= 0.0f || r >= e.release) return 0.0f;
    return level * (1.0f - r / e.release);
}

float Synth::Length() const {
    float len = 0.0f;
    for (const auto& t : tones_) len = std::max(len, t.delay + t.seconds + std::max(0.0f, t.envelope.release));
    return len;
}

std::vector<int16_t> Synth::Render() const {
    const size_t total = static_cast<size_t>(std::ceil(Length() * static_cast<float>(sampleRate_)));
    std::vector<float> mix(total, 0.0f);
    const double dt = 1.0 / sampleRate_;
    for (const auto& tone : tones_) {
        const size_t first = static_cast<size_t>(std::lround(tone.delay * sampleRate_));
        const float span = tone.seconds + std::max(0.0f, tone.envelope.release);
        const size_t count = static_cast<size_t>(std::ceil(span * static_cast<float>(sampleRate_)));
        // Kept at 1 Hz or more, as the ratio and the power below need positive values.
        const double f0 = std::max(1.0f, tone.startHz);
        const double f1 = std::max(1.0f, tone.endHz);
        double phase = 0.0;
        uint32_t noise = tone.noiseSeed ? tone.noiseSeed : 1u;
        // Noise is sample-and-hold, a new value every cycle of the tone's pitch.
        float held = static_cast<float>(NextNoise(noise) & 0xffff) / 32767.5f - 1.0f;
        // Start and count are rounded separately and may together pass the end of the buffer,
        // hence the second bound.
        for (size_t i = 0; i < count && first + i < total; ++i) {
            const double t = static_cast<double>(i) * dt;
            const double sweep = tone.seconds > 0.0f ? std::min(1.0, t / tone.seconds) : 1.0;
            // Equal times multiply the pitch by equal factors: 200 to 800 Hz passes 400 Hz
            // halfway. Through the release it stays at the end pitch.
            const double freq = f0 * std::pow(f1 / f0, sweep);
            float v = 0.0f;
            switch (tone.wave) {
                case Wave::Sine: v = static_cast<float>(std::sin(kTwoPi * phase)); break;
                case Wave::Square: v = phase < tone.duty ? 1.0f : -1.0f; break;
                case Wave::Triangle: v = static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase); break;
                case Wave::Noise: v = held; break;
            }
            // Summed step by step, so the wave stays continuous while the pitch moves; it is
            // wrapped into 0..1, the range the square and triangle formulas expect.
            phase += freq * dt;
            if (phase >= 1.0) {
                phase -= std::floor(phase);
                held = static_cast<float>(NextNoise(noise) & 0xffff) / 32767.5f - 1.0f;
            }
            mix[first + i] += v * tone.gain * EnvelopeAt(tone.envelope, tone.seconds, static_cast<float>(t));
        }
    }
    float peak = 0.0f;
    for (float s : mix) peak = std::max(peak, std::fabs(s));
    // A peak of 1.6 gives a scale of 0.625; a quieter mix is not raised.
    const float scale = peak > 1.0f ? 1.0f / peak : 1.0f;
    std::vector<int16_t> out(total);
    for (size_t i = 0; i < total; ++i)
        out[i] = static_cast<int16_t>(std::clamp(std::lround(mix[i] * scale * 32767.0f), -32767l, 32767l));
    return out;
}

}  // namespace qx
