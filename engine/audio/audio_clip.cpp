/*
 * Builds sound clips from files, from raw samples or from tones worked out of an id, and writes
 * samples out as WAVE bytes. For a tone the id is hashed, the hash seeds a number stream, and that
 * stream fills the tones of a synth, whose rendered samples the clip keeps. The order of the draws
 * is therefore part of each sound: adding, removing or moving one alters whatever is drawn after
 * it. File clips hold only header facts and no samples.
 */
#include "engine/audio/audio_clip.h"

#include <cmath>
#include <cstring>

#include "engine/audio/synth.h"
#include "engine/log.h"
#include "engine/resources.h"

namespace qx {
namespace {

uint64_t HashId(std::string_view id) {
    uint64_t h = 1469598103934665603ull;
    // Bytes are read as unsigned char because plain char is signed on some platforms, where a
    // non-ASCII id would hash differently.
    for (unsigned char c : id) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// splitmix64 over the id's hash: a stream of parameters that depends on every byte of the id.
class Draw {
public:
    explicit Draw(uint64_t seed) : state_(seed) {}
    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Keeps the top 24 bits, which a float holds exactly, so the result can reach 0 but never 1.
    float unit() { return static_cast<float>(next() >> 40) / static_cast<float>(1ull << 24); }
    float range(float lo, float hi) { return lo + (hi - lo) * unit(); }
    int pick(int n) { return static_cast<int>(next() % static_cast<uint64_t>(n)); }

private:
    uint64_t state_;
};

bool IsMusicId(std::string_view id) { return id.rfind("BGM/", 0) == 0 || id.rfind("BGM ", 0) == 0; }

// An effect: one main tone with a sweep, sometimes a quieter second voice a fifth above.
Synth EffectFor(std::string_view id) {
    Draw d(HashId(id));
    Synth s(AudioClip::kSynthRate);
    Tone t;
    t.wave = static_cast<Wave>(d.pick(4));
    t.startHz = 220.0f * std::pow(2.0f, d.range(0.0f, 3.0f));  // 220 .. 1760 Hz
    // Sweeps at most an octave either way: a 440 Hz start ends between 220 and 880 Hz.
    t.endHz = t.startHz * std::pow(2.0f, d.range(-1.0f, 1.0f));
    t.seconds = d.range(0.06f, 0.3f);
    t.gain = t.wave == Wave::Sine || t.wave == Wave::Triangle ? 0.6f : 0.35f;
    t.duty = d.range(0.2f, 0.5f);
    // A braced list is evaluated left to right, so these draws keep a fixed order; as plain
    // function arguments they would not.
    t.envelope = {d.range(0.002f, 0.02f), d.range(0.02f, 0.1f), d.range(0.3f, 0.8f), d.range(0.03f, 0.15f)};
    t.noiseSeed = static_cast<uint32_t>(d.next()) | 1u;
    s.Add(t);
    if (d.pick(2) == 0) {
        // The copy keeps the envelope and the sweep ratio; scaling both ends by 1.5 holds the
        // interval constant through the sweep.
        Tone u = t;
        u.wave = Wave::Sine;
        u.startHz *= 1.5f;
        u.endHz *= 1.5f;
        u.gain *= 0.4f;
        u.delay = d.range(0.0f, 0.05f);
        s.Add(u);
    }
    return s;
}

// Music: eight notes of a pentatonic phrase over a held root, two seconds long.
Synth MusicFor(std::string_view id) {
    Draw d(HashId(id));
    Synth s(AudioClip::kSynthRate);
    static const int kSteps[] = {0, 2, 4, 7, 9, 12, 14, 16};
    const float root = 110.0f * std::pow(2.0f, static_cast<float>(d.pick(12)) / 12.0f);
    const Wave lead = d.pick(2) == 0 ? Wave::Triangle : Wave::Square;
    for (int i = 0; i < 8; ++i) {
        Tone n;
        n.wave = lead;
        // Steps are semitones counted from an octave above the root: with a root of 110 Hz, step
        // 12 gives 110 * 2 * 2 = 440 Hz.
        n.startHz = n.endHz = root * 2.0f * std::pow(2.0f, static_cast<float>(kSteps[d.pick(8)]) / 12.0f);
        n.delay = 0.25f * static_cast<float>(i);
        n.seconds = 0.18f;
        n.gain = lead == Wave::Square ? 0.15f : 0.3f;
        n.envelope = {0.01f, 0.06f, 0.5f, 0.05f};
        s.Add(n);
    }
    Tone pad;
    pad.wave = Wave::Sine;
    pad.startHz = pad.endHz = root;
    pad.seconds = 1.9f;
    pad.gain = 0.25f;
    pad.envelope = {0.1f, 0.3f, 0.7f, 0.1f};
    s.Add(pad);
    return s;
}

Synth SynthFor(std::string_view id) { return IsMusicId(id) ? MusicFor(id) : EffectFor(id); }

void Put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v & 0xff));
    b.push_back(static_cast<uint8_t>((v >> 8) & 0xff));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    // Low half first, as RIFF is little-endian: 0x12345678 becomes 78 56 34 12 whatever the host's
    // byte order.
    Put16(b, v & 0xffff);
    Put16(b, v >> 16);
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view path) {
    auto file = Resources::FindFile(path, {".ogg", ".wav", ".mp3"});
    if (!file) {
        log::Warning("audio: no clip \"" + std::string(path) + "\"");
        return nullptr;
    }
    auto info = ProbeAudioFile(*file);
    if (!info) {
        log::Error("audio: cannot read " + *file);
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>(Private{}, std::string(path), Kind::File);
    clip->file_ = *file;
    clip->length_ = info->length;
    clip->frequency_ = info->frequency;
    clip->channels_ = info->channels;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Synthesized(std::string_view id) {
    auto clip = std::make_shared<AudioClip>(Private{}, std::string(id), Kind::Synthesized);
    Synth s = SynthFor(id);
    clip->samples_ = s.Render();
    clip->frequency_ = s.sampleRate();
    clip->length_ = static_cast<double>(clip->samples_.size()) / s.sampleRate();
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadOrSynthesize(std::string_view path) {
    // Asking first keeps Load from warning about a missing file; one that exists but cannot be
    // read still logs an error and then falls back to the tone, so the result is never null.
    if (Resources::Exists(path, {".ogg", ".wav", ".mp3"}))
        if (auto clip = Load(path)) return clip;
    return Synthesized(path);
}

std::shared_ptr<AudioClip> AudioClip::FromPcm(std::string id, std::vector<int16_t> samples, int frequency,
                                              int channels) {
    auto clip = std::make_shared<AudioClip>(Private{}, std::move(id), Kind::Pcm);
    clip->frequency_ = frequency > 0 ? frequency : kSynthRate;
    clip->channels_ = channels > 0 ? channels : 1;
    // Has to come before the move below, which takes the samples away. 88200 samples in 2 channels
    // at 44100 Hz last 1 second.
    clip->length_ = static_cast<double>(samples.size()) / clip->channels_ / clip->frequency_;
    clip->samples_ = std::move(samples);
    return clip;
}

void AudioClip::Unload() {
    // Swapping with a temporary gives the memory back; clear() would keep the capacity.
    std::vector<int16_t>().swap(samples_);
    loaded_ = false;
    ++generation_;
}

bool AudioClip::EnsureLoaded() {
    if (loaded_) return true;
    switch (kind_) {
        case Kind::File: loaded_ = true; break;  // the backend decodes the file itself
        case Kind::Synthesized: samples_ = SynthFor(id_).Render(); loaded_ = true; break;
        case Kind::Pcm: break;
    }
    return loaded_;
}

std::vector<uint8_t> AudioClip::EncodeWav() const {
    const uint32_t dataBytes = static_cast<uint32_t>(samples_.size() * 2);
    std::vector<uint8_t> b;
    b.reserve(44 + dataBytes);
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(t[i]));
    };
    tag("RIFF");
    // Counts everything after this field: 44 header bytes less the first 8, plus the data.
    Put32(b, 36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    Put32(b, 16);
    Put16(b, 1);  // PCM
    Put16(b, static_cast<uint32_t>(channels_));
    Put32(b, static_cast<uint32_t>(frequency_));
    Put32(b, static_cast<uint32_t>(frequency_ * channels_ * 2));
    Put16(b, static_cast<uint32_t>(channels_ * 2));
    Put16(b, 16);
    tag("data");
    Put32(b, dataBytes);
    for (int16_t s : samples_) Put16(b, static_cast<uint16_t>(s));
    return b;
}

}  // namespace qx
