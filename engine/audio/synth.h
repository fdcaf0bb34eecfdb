// A small tone synthesiser: oscillators (sine, square, triangle, noise), an ADSR envelope and
// a pitch sweep, layered and rendered into 16-bit mono PCM. It makes the stand-in sounds for
// ids that have no file, and is meant to be reused for designed sounds later.
#pragma once

#include <cstdint>
#include <vector>

namespace qx {

enum class Wave { Sine, Square, Triangle, Noise };

// Times in seconds, sustain as a level 0..1.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.6f;
    float release = 0.08f;
};

struct Tone {
    Wave wave = Wave::Sine;
    float startHz = 440.0f;
    float endHz = 440.0f;    // swept exponentially over the held part
    float seconds = 0.2f;    // held length; the release comes after it
    float delay = 0.0f;      // start within the rendered sound
    float gain = 0.5f;
    float duty = 0.5f;       // square waves only
    Envelope envelope;
    uint32_t noiseSeed = 1;  // noise is a fixed sequence per seed, so renders repeat exactly
};

class Synth {
public:
    explicit Synth(int sampleRate = 44100) : sampleRate_(sampleRate) {}

    Synth& Add(const Tone& tone) {
        tones_.push_back(tone);
        return *this;
    }
    const std::vector<Tone>& tones() const { return tones_; }
    int sampleRate() const { return sampleRate_; }
    // Seconds until the last tone has faded out.
    float Length() const;

    // Mixes every tone; a mix louder than full scale is scaled down rather than clipped.
    std::vector<int16_t> Render() const;

    // The envelope level at time t of a tone held for `held` seconds.
    static float EnvelopeAt(const Envelope& e, float held, float t);

private:
    int sampleRate_;
    std::vector<Tone> tones_;
};

}  // namespace qx
