/*
 * Plays clips through SDL2_mixer, whose functions are bound at run time, and falls back to a
 * silent recorder when no device opens. Open binds the library, starts SDL's audio subsystem if it
 * is not yet running, opens the device and only then builds the backend, whose constructor hooks
 * the limiter into the mix. Play turns a clip into a cached chunk, picks a channel and ties a new
 * voice id to it. owner_ (channel to voice) and voices_ (voice to channel) must change together,
 * as the later calls act on a voice only when both agree.
 */
#include "engine/audio/mixer_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/mix_limiter.h"
#include "engine/audio/recording_backend.h"
#include "engine/log.h"
#include "engine/shared_library.h"

namespace qx {
namespace {

// Voices sum with headroom; the limiter over each finished block brings them back to level.
void LimitPostMix(void* limiter, Uint8* stream, int bytes) {
    if (!limiter || !stream || bytes <= 0) return;
    // The byte count becomes a count of samples over both channels: 1024 stereo frames arrive as
    // 4096 bytes and make 2048 samples.
    static_cast<audio::MixLimiter*>(limiter)->Process(reinterpret_cast<int16_t*>(stream),
                                                      static_cast<size_t>(bytes) / sizeof(int16_t));
}

// The mixer's functions, from its library opened the first time a sound device is asked for
// (the build names the library file it found, QX_MIXER_LIBRARY).
struct MixerApi {
    // The pointer types are taken from the SDL_mixer header through decltype, so calls are checked
    // against its declarations; each pointer is null until LoadMixer binds it.
    decltype(&::Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&::Mix_Init) Init = nullptr;
    decltype(&::Mix_Quit) Quit = nullptr;
    decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&::Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&::Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&::Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
    decltype(&::Mix_Playing) Playing = nullptr;
    decltype(&::Mix_Volume) Volume = nullptr;
    decltype(&::Mix_SetPostMix) SetPostMix = nullptr;
};

// Binds the library once per process: the statics are set up on the first call and later calls
// return the same outcome. A failure therefore sticks, and the library is not tried again.
const MixerApi* LoadMixer(std::string* why) {
    static SharedLibrary library(QX_MIXER_LIBRARY, "libsdl2-mixer-2.0-0");
    static MixerApi api;
    static std::string error;
    static const bool ok = [] {
        MixerApi& a = api;
        // The chain stops at the first name that fails to bind, leaving the later pointers null;
        // the table is handed out only when every bind succeeded.
        return library.Bind(a.OpenAudio, "Mix_OpenAudio", &error) && library.Bind(a.Init, "Mix_Init", &error) &&
               library.Bind(a.Quit, "Mix_Quit", &error) && library.Bind(a.CloseAudio, "Mix_CloseAudio", &error) &&
               library.Bind(a.AllocateChannels, "Mix_AllocateChannels", &error) &&
               library.Bind(a.HaltChannel, "Mix_HaltChannel", &error) &&
               library.Bind(a.LoadWAV_RW, "Mix_LoadWAV_RW", &error) &&
               library.Bind(a.FreeChunk, "Mix_FreeChunk", &error) &&
               library.Bind(a.PlayChannelTimed, "Mix_PlayChannelTimed", &error) &&
               library.Bind(a.Playing, "Mix_Playing", &error) && library.Bind(a.Volume, "Mix_Volume", &error) &&
               library.Bind(a.SetPostMix, "Mix_SetPostMix", &error);
    }();
    if (!ok && why) *why = error;
    return ok ? &api : nullptr;
}

// Only for a backend that opened: its library is loaded.
const MixerApi& Mix() { return *LoadMixer(nullptr); }

int MixVolume(float volume) { return audio::MixChannelVolume(volume); }

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(int channels, std::string* whyNot) {
    // With whyNot given the reason goes to the caller alone and nothing is logged here, which lets
    // OpenAudioBackend write a single line of its own.
    auto fail = [&](std::string why) {
        if (whyNot)
            *whyNot = std::move(why);
        else
            log::Warning("audio: " + why);
        return nullptr;
    };
    std::string noLibrary;
    if (!LoadMixer(&noLibrary)) return fail("no mixer: " + noLibrary);
    bool owns = false;
    // Remembers whether this call started the audio subsystem, so that the destructor and the
    // failure path below shut it down only then, and audio already started elsewhere keeps
    // running.
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(std::string("no sound device: ") + SDL_GetError());
        owns = true;
    }
    // LimitPostMix reads the stream as int16_t, so the format must stay 16-bit in native byte
    // order. 1024 is the block length in frames, about 23 ms at 44100 Hz.
    if (Mix().OpenAudio(kRate, AUDIO_S16SYS, kDeviceChannels, 1024) != 0) {
        // The message is copied before SDL_QuitSubSystem, as a later SDL call may replace the
        // error text.
        std::string why = std::string("cannot open the mixer: ") + SDL_GetError();
        if (owns) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail(std::move(why));
    }
    // Decoders load on first use too; asking early only moves the cost to start-up.
    Mix().Init(MIX_INIT_OGG | MIX_INIT_MP3);
    // At least one channel is needed: FreeChannel grows the pool by doubling, which gets nowhere
    // from zero, and it would return a channel without a slot in owner_.
    channels = std::clamp(channels, 1, kMaxChannels);
    return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend(channels, owns));
}

MixerAudioBackend::MixerAudioBackend(int channels, bool owns)
    // The device was opened for 16-bit samples, which the mixer keeps (only the rate and the
    // channel count may differ from what was asked); the release is timed on what was asked.
    : limiter_(std::make_unique<audio::MixLimiter>(kRate, kDeviceChannels)), ownsAudioSubsystem_(owns) {
    // The mixer's channel count and the size of owner_ must stay equal, here and when FreeChannel
    // grows them, since channel numbers index owner_ directly.
    Mix().AllocateChannels(channels);
    owner_.assign(static_cast<size_t>(channels), kNoVoice);
    // Hooked in last, when the limiter exists; from here on the device's thread uses this raw
    // pointer, so limiter_ must not be replaced while it is registered.
    Mix().SetPostMix(&LimitPostMix, limiter_.get());
}

// The order matters. The hook goes first, so the device's thread no longer reaches the limiter
// that is destroyed after this body; channels are halted before their chunks are freed, and the
// chunks are freed while the mixer is still open.
MixerAudioBackend::~MixerAudioBackend() {
    Mix().SetPostMix(nullptr, nullptr);
    Mix().HaltChannel(-1);
    for (auto& [key, c] : chunks_) Mix().FreeChunk(c.chunk);
    chunks_.clear();
    voices_.clear();
    Mix().CloseAudio();
    Mix().Quit();
    if (ownsAudioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Frees the chunks whose clip is gone or has changed generation since it was decoded. The map is
// keyed by raw address, so a new clip may land where a dead one lay; the expired weak_ptr gives
// the old entry away before a lookup can match it.
void MixerAudioBackend::DropStaleChunks() {
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        auto clip = it->second.clip.lock();
        if (!clip || clip->generation() != it->second.generation) {
            Mix().FreeChunk(it->second.chunk);  // halts any channel still playing it
            it = chunks_.erase(it);
        } else {
            ++it;
        }
    }
}

// The sweep comes before the lookup, so a hit is current. Returns null when the clip cannot be
// loaded or decoded; a failure is not cached, so the next play tries again.
Mix_Chunk* MixerAudioBackend::ChunkFor(const std::shared_ptr<AudioClip>& clip) {
    DropStaleChunks();
    if (auto it = chunks_.find(clip.get()); it != chunks_.end()) return it->second.chunk;
    if (!clip->EnsureLoaded()) {
        log::Warning("audio: clip \"" + clip->id() + "\" was unloaded and cannot be played");
        return nullptr;
    }
    Mix_Chunk* chunk = nullptr;
    if (clip->kind() == AudioClip::Kind::File) {
        // The closing 1 makes the loader close the SDL_RWops itself.
        chunk = Mix().LoadWAV_RW(SDL_RWFromFile(clip->file().c_str(), "rb"), 1);
    } else {
        // The mixer converts a WAVE image to the device's format and keeps its own copy.
        std::vector<uint8_t> wav = clip->EncodeWav();
        chunk = Mix().LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    }
    if (!chunk) {
        log::Error("audio: cannot decode \"" + clip->id() + "\": " + SDL_GetError());
        return nullptr;
    }
    // The cache holds the clip weakly, so it does not keep an unused clip in memory; the strong
    // reference is the one in voices_.
    chunks_[clip.get()] = Cached{clip, clip->generation(), chunk};
    return chunk;
}

// Tries an idle channel, then a larger pool, then the oldest voice. Whichever it returns has no
// owner and its former voice is erased. A voice that ended by itself stays in voices_, holding its
// clip, until its channel is reused here or it is stopped.
int MixerAudioBackend::FreeChannel() {
    for (size_t ch = 0; ch < owner_.size(); ++ch)
        if (!Mix().Playing(static_cast<int>(ch))) {
            if (owner_[ch] != kNoVoice) voices_.erase(owner_[ch]);
            owner_[ch] = kNoVoice;
            return static_cast<int>(ch);
        }
    if (owner_.size() < static_cast<size_t>(kMaxChannels)) {
        const size_t was = owner_.size();
        // 32 channels grow to 64, 128 and 256; 100 grow to 200 and then to 256. The first of the
        // new ones is returned.
        const size_t now = std::min<size_t>(was * 2, kMaxChannels);
        Mix().AllocateChannels(static_cast<int>(now));
        owner_.resize(now, kNoVoice);
        return static_cast<int>(was);
    }
    // Every channel busy: the oldest voice gives way.
    size_t oldest = 0;
    // Ids only rise, so the smallest one started first. Loops get no exemption, so a long-running
    // loop may be the voice that is cut.
    for (size_t ch = 1; ch < owner_.size(); ++ch)
        if (owner_[ch] < owner_[oldest]) oldest = ch;
    Mix().HaltChannel(static_cast<int>(oldest));
    voices_.erase(owner_[oldest]);
    owner_[oldest] = kNoVoice;
    return static_cast<int>(oldest);
}

VoiceId MixerAudioBackend::Play(const PlayRequest& r) {
    if (!r.clip) return kNoVoice;
    Mix_Chunk* chunk = ChunkFor(r.clip);
    if (!chunk) return kNoVoice;
    const int ch = FreeChannel();
    // Set before the start, as a channel keeps the volume of the voice before it and the first
    // block could otherwise sound at that level.
    Mix().Volume(ch, MixVolume(r.volume));
    // A loop count of -1 repeats without end and 0 plays once; the last -1 sets no time limit.
    if (Mix().PlayChannelTimed(ch, chunk, r.loop ? -1 : 0, -1) < 0) {
        log::Error("audio: cannot play \"" + r.clip->id() + "\": " + SDL_GetError());
        return kNoVoice;
    }
    const VoiceId id = next_++;
    owner_[static_cast<size_t>(ch)] = id;
    voices_[id] = Voice{ch, r.clip};
    return id;
}

// An unknown id does nothing. The channel is halted only while this voice owns it, so an old id
// cannot cut a newer sound. The time is ignored, as the device keeps its own.
void MixerAudioBackend::Stop(VoiceId voice, double) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    const int ch = it->second.channel;
    if (owner_[static_cast<size_t>(ch)] == voice) {
        Mix().HaltChannel(ch);
        owner_[static_cast<size_t>(ch)] = kNoVoice;
    }
    voices_.erase(it);
}

// The entry outlives the sound, so the mixer is asked too: after a clip runs out, owner_ still
// names the voice but the channel is idle.
bool MixerAudioBackend::IsPlaying(VoiceId voice, double) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    const int ch = it->second.channel;
    return owner_[static_cast<size_t>(ch)] == voice && Mix().Playing(ch) != 0;
}

void MixerAudioBackend::SetVolume(VoiceId voice, float volume) {
    auto it = voices_.find(voice);
    if (it == voices_.end() || owner_[static_cast<size_t>(it->second.channel)] != voice) return;
    Mix().Volume(it->second.channel, MixVolume(volume));
}

// Chunks stay cached for later plays, and next_ is not reset, so ids from before the call never
// come to name a new voice.
void MixerAudioBackend::StopAll(double) {
    Mix().HaltChannel(-1);
    std::fill(owner_.begin(), owner_.end(), kNoVoice);
    voices_.clear();
}

// Does not return null: the recorder stands in, silently when no sound is wanted and with a
// warning when the device fails.
std::unique_ptr<AudioBackend> OpenAudioBackend(bool wantSound) {
    if (!wantSound) return std::make_unique<RecordingAudioBackend>();
    std::string why;
    if (auto mixer = MixerAudioBackend::Open(MixerAudioBackend::kDefaultChannels, &why)) return mixer;
    log::Warning("audio: " + why + "; sounds are recorded, not played");
    return std::make_unique<RecordingAudioBackend>();
}

}  // namespace qx
