// The backend that plays through SDL2_mixer. Every voice gets a mixer channel of its own, so
// one-shots overlay a source's clip instead of cutting it; channels are added when all are busy.
// Voices enter the mix with headroom and a limiter runs over each block (audio/mix_limiter.h),
// so a crowd of sounds is never cut off at full scale.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.h"

struct Mix_Chunk;

namespace qx {
namespace audio {
class MixLimiter;
}

class MixerAudioBackend final : public AudioBackend {
public:
    static constexpr int kDefaultChannels = 32;
    static constexpr int kMaxChannels = 256;
    static constexpr int kRate = 44100;
    static constexpr int kDeviceChannels = 2;

    // Opens the sound device; null when there is none, with the reason in *whyNot when
    // given, else in the log.
    static std::unique_ptr<MixerAudioBackend> Open(int channels = kDefaultChannels, std::string* whyNot = nullptr);
    ~MixerAudioBackend() override;

    const char* name() const override { return "mixer"; }
    VoiceId Play(const PlayRequest& request) override;
    void Stop(VoiceId voice, double now) override;
    bool IsPlaying(VoiceId voice, double now) override;
    void SetVolume(VoiceId voice, float volume) override;
    void StopAll(double now) override;

    int channels() const { return static_cast<int>(owner_.size()); }
    size_t cachedChunks() const { return chunks_.size(); }

private:
    MixerAudioBackend(int channels, bool ownsAudioSubsystem);
    Mix_Chunk* ChunkFor(const std::shared_ptr<AudioClip>& clip);
    int FreeChannel();
    void DropStaleChunks();

    struct Cached {
        std::weak_ptr<AudioClip> clip;
        uint64_t generation = 0;
        Mix_Chunk* chunk = nullptr;
    };
    struct Voice {
        int channel = -1;
        std::shared_ptr<AudioClip> clip;  // kept alive while it may sound
    };
    std::unordered_map<const AudioClip*, Cached> chunks_;
    std::unordered_map<VoiceId, Voice> voices_;
    std::vector<VoiceId> owner_;  // per channel: the voice last started on it
    VoiceId next_ = 1;
    // Run by the device's thread after each block is mixed (and only there once registered).
    std::unique_ptr<audio::MixLimiter> limiter_;
    bool ownsAudioSubsystem_;
};

// The mixer when the device opens, else the recorder with one log line saying so.
std::unique_ptr<AudioBackend> OpenAudioBackend(bool wantSound = true);

}  // namespace qx
