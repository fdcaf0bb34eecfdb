// The headless backend: plays nothing, remembers the plays, and tells from the clip's length
// on unscaled time whether a voice would still be sounding. A long run plays sounds without
// end, so it keeps every voice still sounding and, of those that have ended, only the last
// kEndedKept: a voice it has let go is one that has ended, and answers as one.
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

    // Ended plays kept besides the sounding ones; a test reads them in this window.
    static constexpr size_t kEndedKept = 4096;

    // The plays kept, oldest first: every voice still sounding and the last ended ones.
    const std::vector<PlayRecord>& plays() const { return plays_; }
    // Every play since the start (or the last Clear), kept or let go.
    size_t playCount() const { return playCount_; }
    std::vector<PlayRecord> PlaysOf(std::string_view clipId) const;
    const PlayRecord* Find(VoiceId voice) const;
    void Clear() {
        plays_.clear();
        playCount_ = 0;
        trimAt_ = 2 * kEndedKept;
    }

private:
    PlayRecord* find(VoiceId voice);
    // Lets go of the oldest ended plays past kEndedKept, at `now`.
    void trim(double now);
    std::vector<PlayRecord> plays_;
    size_t playCount_ = 0;
    size_t trimAt_ = 2 * kEndedKept;
    VoiceId next_ = 1;
};

}  // namespace qx
