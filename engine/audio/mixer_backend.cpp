#include "engine/audio/mixer_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/mix_limiter.h"
#include "engine/audio/recording_backend.h"
#include "engine/log.h"

namespace qx {
namespace {

// Voices sum with headroom; the limiter over each finished block brings them back to level.
int MixVolume(float volume) { return audio::MixChannelVolume(volume); }

void LimitPostMix(void* limiter, Uint8* stream, int bytes) {
    if (!limiter || !stream || bytes <= 0) return;
    static_cast<audio::MixLimiter*>(limiter)->Process(reinterpret_cast<int16_t*>(stream),
                                                      static_cast<size_t>(bytes) / sizeof(int16_t));
}

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(int channels, std::string* whyNot) {
    auto fail = [&](std::string why) {
        if (whyNot)
            *whyNot = std::move(why);
        else
            log::Warning("audio: " + why);
        return nullptr;
    };
    bool owns = false;
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(std::string("no sound device: ") + SDL_GetError());
        owns = true;
    }
    if (Mix_OpenAudio(kRate, AUDIO_S16SYS, kDeviceChannels, 1024) != 0) {
        std::string why = std::string("cannot open the mixer: ") + Mix_GetError();
        if (owns) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail(std::move(why));
    }
    // Decoders load on first use too; asking early only moves the cost to start-up.
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    channels = std::clamp(channels, 1, kMaxChannels);
    return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend(channels, owns));
}

MixerAudioBackend::MixerAudioBackend(int channels, bool owns)
    // The device was opened for 16-bit samples, which the mixer keeps (only the rate and the
    // channel count may differ from what was asked); the release is timed on what was asked.
    : limiter_(std::make_unique<audio::MixLimiter>(kRate, kDeviceChannels)), ownsAudioSubsystem_(owns) {
    Mix_AllocateChannels(channels);
    owner_.assign(static_cast<size_t>(channels), kNoVoice);
    Mix_SetPostMix(&LimitPostMix, limiter_.get());
}

MixerAudioBackend::~MixerAudioBackend() {
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    for (auto& [key, c] : chunks_) Mix_FreeChunk(c.chunk);
    chunks_.clear();
    voices_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    if (ownsAudioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioBackend::DropStaleChunks() {
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        auto clip = it->second.clip.lock();
        if (!clip || clip->generation() != it->second.generation) {
            Mix_FreeChunk(it->second.chunk);  // halts any channel still playing it
            it = chunks_.erase(it);
        } else {
            ++it;
        }
    }
}

Mix_Chunk* MixerAudioBackend::ChunkFor(const std::shared_ptr<AudioClip>& clip) {
    DropStaleChunks();
    if (auto it = chunks_.find(clip.get()); it != chunks_.end()) return it->second.chunk;
    if (!clip->EnsureLoaded()) {
        log::Warning("audio: clip \"" + clip->id() + "\" was unloaded and cannot be played");
        return nullptr;
    }
    Mix_Chunk* chunk = nullptr;
    if (clip->kind() == AudioClip::Kind::File) {
        chunk = Mix_LoadWAV_RW(SDL_RWFromFile(clip->file().c_str(), "rb"), 1);
    } else {
        // The mixer converts a WAVE image to the device's format and keeps its own copy.
        std::vector<uint8_t> wav = clip->EncodeWav();
        chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    }
    if (!chunk) {
        log::Error("audio: cannot decode \"" + clip->id() + "\": " + Mix_GetError());
        return nullptr;
    }
    chunks_[clip.get()] = Cached{clip, clip->generation(), chunk};
    return chunk;
}

int MixerAudioBackend::FreeChannel() {
    for (size_t ch = 0; ch < owner_.size(); ++ch)
        if (!Mix_Playing(static_cast<int>(ch))) {
            if (owner_[ch] != kNoVoice) voices_.erase(owner_[ch]);
            owner_[ch] = kNoVoice;
            return static_cast<int>(ch);
        }
    if (owner_.size() < static_cast<size_t>(kMaxChannels)) {
        const size_t was = owner_.size();
        const size_t now = std::min<size_t>(was * 2, kMaxChannels);
        Mix_AllocateChannels(static_cast<int>(now));
        owner_.resize(now, kNoVoice);
        return static_cast<int>(was);
    }
    // Every channel busy: the oldest voice gives way.
    size_t oldest = 0;
    for (size_t ch = 1; ch < owner_.size(); ++ch)
        if (owner_[ch] < owner_[oldest]) oldest = ch;
    Mix_HaltChannel(static_cast<int>(oldest));
    voices_.erase(owner_[oldest]);
    owner_[oldest] = kNoVoice;
    return static_cast<int>(oldest);
}

VoiceId MixerAudioBackend::Play(const PlayRequest& r) {
    if (!r.clip) return kNoVoice;
    Mix_Chunk* chunk = ChunkFor(r.clip);
    if (!chunk) return kNoVoice;
    const int ch = FreeChannel();
    Mix_Volume(ch, MixVolume(r.volume));
    if (Mix_PlayChannel(ch, chunk, r.loop ? -1 : 0) < 0) {
        log::Error("audio: cannot play \"" + r.clip->id() + "\": " + Mix_GetError());
        return kNoVoice;
    }
    const VoiceId id = next_++;
    owner_[static_cast<size_t>(ch)] = id;
    voices_[id] = Voice{ch, r.clip};
    return id;
}

void MixerAudioBackend::Stop(VoiceId voice, double) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    const int ch = it->second.channel;
    if (owner_[static_cast<size_t>(ch)] == voice) {
        Mix_HaltChannel(ch);
        owner_[static_cast<size_t>(ch)] = kNoVoice;
    }
    voices_.erase(it);
}

bool MixerAudioBackend::IsPlaying(VoiceId voice, double) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    const int ch = it->second.channel;
    return owner_[static_cast<size_t>(ch)] == voice && Mix_Playing(ch) != 0;
}

void MixerAudioBackend::SetVolume(VoiceId voice, float volume) {
    auto it = voices_.find(voice);
    if (it == voices_.end() || owner_[static_cast<size_t>(it->second.channel)] != voice) return;
    Mix_Volume(it->second.channel, MixVolume(volume));
}

void MixerAudioBackend::StopAll(double) {
    Mix_HaltChannel(-1);
    std::fill(owner_.begin(), owner_.end(), kNoVoice);
    voices_.clear();
}

std::unique_ptr<AudioBackend> OpenAudioBackend(bool wantSound) {
    if (!wantSound) return std::make_unique<RecordingAudioBackend>();
    std::string why;
    if (auto mixer = MixerAudioBackend::Open(MixerAudioBackend::kDefaultChannels, &why)) return mixer;
    log::Warning("audio: " + why + "; sounds are recorded, not played");
    return std::make_unique<RecordingAudioBackend>();
}

}  // namespace qx
