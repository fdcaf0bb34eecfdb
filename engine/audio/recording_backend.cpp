/*
 * Keeps records of plays in place of sounding them, and answers whether a voice is playing by
 * comparing times with its record. Play appends in rising voice order, which trim preserves and
 * find needs for its binary search. No clock is read here, so the times given to the calls must
 * come from one clock.
 */
#include "engine/audio/recording_backend.h"

#include <algorithm>

#include "engine/log.h"

namespace qx {

// The end is exclusive: a 2 s clip started at 10 sounds at 10 but not at 12, and one stopped at 11
// is silent from 11 on. A loop of zero length never sounds.
bool PlayRecord::SoundingAt(double now) const {
    if (now < startTime) return false;
    if (stopTime && now >= *stopTime) return false;
    return loop ? length > 0.0 : now < startTime + length;
}

VoiceId RecordingAudioBackend::Play(const PlayRequest& r) {
    if (!r.clip) return kNoVoice;
    if (!r.clip->EnsureLoaded()) {
        log::Warning("audio: clip \"" + r.clip->id() + "\" was unloaded and cannot be played");
        return kNoVoice;
    }
    PlayRecord rec;
    rec.voice = next_++;
    rec.clipId = r.clip->id();
    rec.source = r.source;
    rec.sourceIndex = r.sourceIndex;
    rec.volume = rec.currentVolume = r.volume;
    rec.volumeScale = r.volumeScale;
    rec.startTime = r.time;
    rec.length = r.clip->length();
    rec.oneShot = r.oneShot;
    rec.loop = r.loop;
    // Trimmed when the records have doubled since the last trim, so a play costs O(1) on average.
    if (plays_.size() >= trimAt_) trim(r.time);
    plays_.push_back(std::move(rec));
    ++playCount_;
    return plays_.back().voice;
}

void RecordingAudioBackend::trim(double now) {
    size_t ended = 0;
    for (const PlayRecord& p : plays_)
        if (!p.SoundingAt(now)) ++ended;
    // With 5000 ended records, 904 are dropped and 4096 stay.
    size_t drop = ended > kEndedKept ? ended - kEndedKept : 0;
    // In place and in order (the records stay sorted by voice): the oldest ended ones go.
    std::erase_if(plays_, [&](const PlayRecord& p) {
        if (drop == 0 || p.SoundingAt(now)) return false;
        --drop;
        return true;
    });
    // With 6000 sounding and 4096 ended records kept, the next trim waits for 20192; the threshold
    // never falls below 8192.
    trimAt_ = std::max(2 * kEndedKept, 2 * plays_.size());
}

// The pointer leads into plays_, so a later Play or Clear may invalidate it. Null for a voice
// never given out or already let go.
PlayRecord* RecordingAudioBackend::find(VoiceId voice) {
    // Voices are handed out in order, so the records are sorted by voice.
    auto it = std::lower_bound(plays_.begin(), plays_.end(), voice,
                               [](const PlayRecord& p, VoiceId v) { return p.voice < v; });
    return it != plays_.end() && it->voice == voice ? &*it : nullptr;
}

const PlayRecord* RecordingAudioBackend::Find(VoiceId voice) const {
    return const_cast<RecordingAudioBackend*>(this)->find(voice);
}

// Only a sounding voice is stamped, so a second Stop keeps the first stop time.
void RecordingAudioBackend::Stop(VoiceId voice, double now) {
    if (PlayRecord* p = find(voice); p && p->SoundingAt(now)) p->stopTime = now;
}

bool RecordingAudioBackend::IsPlaying(VoiceId voice, double now) {
    const PlayRecord* p = find(voice);
    return p && p->SoundingAt(now);
}

void RecordingAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (PlayRecord* p = find(voice)) p->currentVolume = volume;
}

void RecordingAudioBackend::StopAll(double now) {
    for (auto& p : plays_)
        if (p.SoundingAt(now)) p.stopTime = now;
}

// Returns copies, oldest first, which stay valid after later plays; records already trimmed are
// not found.
std::vector<PlayRecord> RecordingAudioBackend::PlaysOf(std::string_view clipId) const {
    std::vector<PlayRecord> out;
    for (const auto& p : plays_)
        if (p.clipId == clipId) out.push_back(p);
    return out;
}

}  // namespace qx
