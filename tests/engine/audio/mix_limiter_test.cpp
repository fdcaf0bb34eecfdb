// The mix's headroom and limiter, on the path the mixer backend gives a block: it starts silent,
// each playing voice is added at its channel volume with the mixer's own saturating sum
// (SDL_MixAudioFormat, as the mixer adds its channels), then the post-mix limiter runs. A crowd
// of loud overlapping clips never reaches full scale, quiet sound comes out as it went in, and a
// single loud effect keeps about its loudness.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/audio/mix_limiter.h"

namespace {

using qx::audio::MixLimiter;

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr size_t kBlock = 1024 * kChannels;  // the device's block of 1024 frames
constexpr size_t kSecond = static_cast<size_t>(kRate) * kChannels;
constexpr double kPi = 3.14159265358979323846;

struct Voice {
    std::vector<int16_t> pcm;  // interleaved stereo
    size_t start = 0;          // in samples of the mix
    float volume = 1.0f;
};

// A struck sound: a tone with some noise, decaying over its length, its first peak at `peak`
// of full scale.
std::vector<int16_t> Hit(double freq, double seconds, double peak, uint32_t seed) {
    const size_t frames = static_cast<size_t>(seconds * kRate);
    std::vector<int16_t> pcm(frames * kChannels);
    for (size_t f = 0; f < frames; ++f) {
        seed = seed * 1664525u + 1013904223u;
        const double noise = (static_cast<double>(seed >> 8) / 16777216.0) * 2.0 - 1.0;
        const double t = static_cast<double>(f) / kRate;
        const double v = peak * std::exp(-4.0 * t / seconds) * (0.8 * std::sin(2.0 * kPi * freq * t) + 0.2 * noise);
        const auto s = static_cast<int16_t>(std::clamp(std::lround(v * 32767.0), -32767L, 32767L));
        for (int c = 0; c < kChannels; ++c) pcm[f * kChannels + static_cast<size_t>(c)] = s;
    }
    return pcm;
}

// What the device plays; `limited` false is a plain mix at full channel volume, no post-mix.
std::vector<int16_t> Play(const std::vector<Voice>& voices, size_t length, bool limited = true) {
    MixLimiter limiter(kRate, kChannels);
    std::vector<int16_t> out(length, 0);
    for (size_t at = 0; at < length; at += kBlock) {
        const size_t n = std::min(kBlock, length - at);
        for (const Voice& v : voices) {
            const size_t from = std::max(at, v.start), to = std::min(at + n, v.start + v.pcm.size());
            if (from >= to) continue;
            const int volume = limited ? qx::audio::MixChannelVolume(v.volume)
                                       : std::min(SDL_MIX_MAXVOLUME, static_cast<int>(std::lround(v.volume * 128)));
            SDL_MixAudioFormat(reinterpret_cast<Uint8*>(out.data() + from),
                               reinterpret_cast<const Uint8*>(v.pcm.data() + (from - v.start)), AUDIO_S16SYS,
                               static_cast<Uint32>((to - from) * sizeof(int16_t)), volume);
        }
        if (limited) limiter.Process(out.data() + at, n);
    }
    return out;
}

size_t AtFullScale(const std::vector<int16_t>& pcm) {
    return static_cast<size_t>(std::count_if(pcm.begin(), pcm.end(), [](int16_t s) { return s >= 32767 || s <= -32767; }));
}
int Peak(const std::vector<int16_t>& pcm, size_t from = 0, size_t to = SIZE_MAX) {
    int peak = 0;
    for (size_t i = from; i < std::min(to, pcm.size()); ++i) peak = std::max(peak, std::abs(static_cast<int>(pcm[i])));
    return peak;
}
double Rms(const std::vector<int16_t>& pcm) {
    double sum = 0.0;
    for (int16_t s : pcm) sum += static_cast<double>(s) * s;
    return std::sqrt(sum / static_cast<double>(pcm.size()));
}
// The largest difference between two stretches of samples.
int MostApart(const std::vector<int16_t>& a, size_t aFrom, const std::vector<int16_t>& b, size_t bFrom, size_t n) {
    int most = 0;
    for (size_t i = 0; i < n; ++i) most = std::max(most, std::abs(a[aFrom + i] - b[bFrom + i]));
    return most;
}

// A busy second: two dozen loud hits, many at once, some asked for above full volume.
std::vector<Voice> Crowd(size_t within, uint32_t seed) {
    std::vector<Voice> voices;
    for (int i = 0; i < 24; ++i) {
        seed = seed * 1664525u + 1013904223u;
        Voice v;
        v.pcm = Hit(180.0 + 37.0 * i, 0.25, 0.8 + 0.2 * ((i * 7) % 5) / 4.0, seed);
        v.start = (static_cast<size_t>(seed >> 8) % (within / kChannels)) * kChannels;
        v.volume = i % 4 == 0 ? 1.5f : 0.6f + 0.1f * static_cast<float>(i % 5);
        voices.push_back(std::move(v));
    }
    return voices;
}

TEST(MixLimiter, ABusySecondOfOverlappingClipsNeverReachesFullScale) {
    for (uint32_t seed : {1u, 7u, 42u}) {
        SCOPED_TRACE(seed);
        const auto voices = Crowd(kSecond * 3 / 4, seed);
        const auto plain = Play(voices, kSecond, false);
        ASSERT_GT(AtFullScale(plain), plain.size() / 100) << "the crowd is loud enough to clip a plain mix";
        const auto mixed = Play(voices, kSecond);
        EXPECT_EQ(AtFullScale(mixed), 0u);
        EXPECT_LT(static_cast<float>(Peak(mixed)), MixLimiter::kCeiling * 32768.0f);
        // Still loud: the limiter bends the peaks, it does not bury the crowd.
        EXPECT_GT(Peak(mixed), static_cast<int>(MixLimiter::kKnee * 32768.0f));
    }
}

TEST(MixLimiter, QuietSoundComesOutAsItWentInAlsoAfterALoudBurst) {
    Voice quiet{Hit(440.0, 0.3, 0.3, 5), 0, 1.0f};
    // Alone: the clip itself, but for the headroom's lowest bits.
    const auto alone = Play({quiet}, quiet.pcm.size());
    EXPECT_LE(MostApart(alone, 0, quiet.pcm, 0, quiet.pcm.size()), 3);

    // After a crowd in the first 0.3 s, once the limiter has let go.
    auto voices = Crowd(kSecond * 3 / 10, 9);
    quiet.start = kSecond * 6 / 10;
    voices.push_back(quiet);
    const auto mixed = Play(voices, kSecond);
    size_t crowdEnd = 0;
    for (const Voice& v : voices)
        if (v.start != quiet.start) crowdEnd = std::max(crowdEnd, v.start + v.pcm.size());
    ASSERT_LT(crowdEnd, quiet.start);
    EXPECT_LE(MostApart(mixed, quiet.start, quiet.pcm, 0, quiet.pcm.size()), 3);
}

TEST(MixLimiter, OneLoudEffectKeepsAboutItsLoudness) {
    const Voice loud{Hit(300.0, 0.4, 1.0, 3), 0, 1.0f};
    const auto played = Play({loud}, loud.pcm.size());
    EXPECT_EQ(AtFullScale(played), 0u);
    EXPECT_GT(Rms(played), Rms(loud.pcm) * 0.89) << "within 1 dB";
    EXPECT_GT(Peak(played), static_cast<int>(0.85 * 32768));
}

TEST(MixLimiter, ChannelVolumesKeepTheHeadroomAndNeverExceedTheClip) {
    const struct {
        float volume;
        int channel;
    } cases[] = {{0.0f, 0}, {-1.0f, 0}, {NAN, 0}, {0.5f, 16}, {1.0f, 32}, {1.5f, 32}, {1e9f, 32}};
    for (const auto& c : cases) EXPECT_EQ(qx::audio::MixChannelVolume(c.volume), c.channel) << c.volume;
    // The curve: unchanged to the knee, then rising and always below the ceiling.
    EXPECT_FLOAT_EQ(MixLimiter::Curve(0.5f), 0.5f);
    float last = MixLimiter::Curve(MixLimiter::kKnee);
    for (float level = 0.75f; level <= 4.0f; level += 0.05f) {
        const float y = MixLimiter::Curve(level);
        EXPECT_GE(y, last);
        EXPECT_LT(y, MixLimiter::kCeiling);
        last = y;
    }
}

}  // namespace
