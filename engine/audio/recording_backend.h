// The headless backend: plays nothing, remembers every play, and tells from the clip's length
// on unscaled time whether a voice would still be sounding.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace qx {

struct PlayRecord {
    VoiceId voice = kNoVoice;
    std::string clipId;
    std::string source;
    int sourceIndex = -1;
    float volume = 1.0f;         // at the start
    float currentVolume = 1.0f;  // after later changes
    float volumeScale = 1.0f;
    double startTime = 0.0;
    double length = 0.0;
    bool oneShot = false;
    bool loop = false;
    std::optional<double> stopTime;  // when stopped by code

    // Sounding at `now`: started, not stopped, and a loop or still within the clip.
    bool SoundingAt(double now) const;
};

class RecordingAudioBackend final : public AudioBackend {
public:
    const char* name() const override { return "recorder"; }
    VoiceId Play(const PlayRequest& request) override;
    void Stop(VoiceId voice, double now) override;
    bool IsPlaying(VoiceId voice, double now) override;
    void SetVolume(VoiceId voice, float volume) override;
    void StopAll(double now) override;

    const std::vector<PlayRecord>& plays() const { return plays_; }
    std::vector<PlayRecord> PlaysOf(std::string_view clipId) const;
    const PlayRecord* Find(VoiceId voice) const;
    void Clear() { plays_.clear(); }

private:
    PlayRecord* find(VoiceId voice);
    std::vector<PlayRecord> plays_;
    VoiceId next_ = 1;
};

}  // namespace qx
