// Where sounds go: the mixer on a machine with a sound device, or a recorder in headless
// runs and tests. Sources talk to a backend through voices, one per play; times are the
// scene's unscaled seconds, so sounds are timed like the player hears them, even in pause.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"

namespace qx {

using VoiceId = uint64_t;  // 0: no voice
inline constexpr VoiceId kNoVoice = 0;

struct PlayRequest {
    std::shared_ptr<AudioClip> clip;
    std::string source;      // the source's object name
    int sourceIndex = -1;    // the manager's index of the source, -1 when it has none
    float volume = 1.0f;     // may exceed 1 for one-shots; the mixer plays a voice at most at its clip's level
    float volumeScale = 1.0f;
    bool loop = false;
    bool oneShot = false;
    double time = 0.0;       // unscaled seconds at the start
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;
    // Starts a voice; kNoVoice (and a log line) when it cannot.
    virtual VoiceId Play(const PlayRequest& request) = 0;
    virtual void Stop(VoiceId voice, double now) = 0;
    virtual bool IsPlaying(VoiceId voice, double now) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void StopAll(double now) = 0;
};

}  // namespace qx
