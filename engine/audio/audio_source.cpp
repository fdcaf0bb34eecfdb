/*
 * Plays sounds for scene objects: a source builds a request, the scene's audio service hands it to
 * its backend, and the voice id that comes back is kept for stopping, volume changes and state
 * queries. Voice ids mean something only to the backend that issued them, so a source remembers
 * the service's epoch from its last play. When the two differ, live() yields null and the play
 * methods discard the old ids before starting anything.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/log.h"

namespace qx {

// ---- AudioSystem --------------------------------------------------------------------------

AudioSystem& AudioSystem::Of(Scene& scene) { return *scene.FindOrCreate<AudioSystem>("AudioSystem"); }

AudioBackend& AudioSystem::backend() {
    if (!backend_) backend_ = std::make_unique<RecordingAudioBackend>();
    return *backend_;
}

void AudioSystem::UseBackend(std::unique_ptr<AudioBackend> backend) {
    // Stopped while the old backend still exists; the new epoch then keeps sources from using its
    // ids on the next one.
    if (backend_) backend_->StopAll(now());
    backend_ = std::move(backend);
    ++epoch_;
}

// Goes through backend(), so it creates the recorder when no backend was set.
RecordingAudioBackend* AudioSystem::recorder() { return dynamic_cast<RecordingAudioBackend*>(&backend()); }

std::shared_ptr<AudioClip> AudioSystem::Clip(std::string_view path) {
    if (auto it = clips_.find(path); it != clips_.end()) return it->second;
    auto clip = AudioClip::LoadOrSynthesize(path);
    clips_.emplace(std::string(path), clip);
    return clip;
}

void AudioSystem::Unload(std::string_view path) {
    auto it = clips_.find(path);
    if (it == clips_.end()) return;
    // Sources may still share this clip, so its data is released explicitly; erasing alone would
    // only drop the cache's reference.
    it->second->Unload();
    clips_.erase(it);
}

std::vector<std::shared_ptr<AudioClip>> AudioSystem::LoadedClips() const {
    std::vector<std::shared_ptr<AudioClip>> out;
    for (const auto& [path, clip] : clips_) out.push_back(clip);
    return out;
}

double AudioSystem::now() const {
    return static_cast<double>(scene().clock().unscaledTicks()) / Clock::kTicksPerSecond;
}

void AudioSystem::OnDestroy() {
    // Tests the member instead of calling backend(), which would create one just to stop it.
    if (backend_) backend_->StopAll(now());
}

// ---- AudioSource --------------------------------------------------------------------------

AudioSystem* AudioSource::live() const {
    if (!object() || epoch_ == 0) return nullptr;
    AudioSystem* audio = AudioSystem::Find(scene());
    return audio && audio->epoch() == epoch_ ? audio : nullptr;
}

void AudioSource::setVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    AudioSystem* audio = live();
    if (!audio) return;
    if (voice_ != kNoVoice) audio->backend().SetVolume(voice_, volume_);
    // Each one-shot keeps its own scale: volume 0.5 with scale 1.4 sets 0.7.
    for (const auto& s : oneShots_) audio->backend().SetVolume(s.voice, volume_ * s.scale);
}

PlayRequest AudioSource::Request(const std::shared_ptr<AudioClip>& c) const {
    PlayRequest r;
    r.clip = c;
    r.source = object()->name();
    r.sourceIndex = index;
    r.time = AudioSystem::Of(scene()).now();
    return r;
}

void AudioSource::Play() {
    if (!object()) return;
    auto& audio = AudioSystem::Of(scene());
    if (epoch_ != audio.epoch()) {
        voice_ = kNoVoice;
        oneShots_.clear();
        epoch_ = audio.epoch();
    }
    // Comes before the clip check, so a source whose clip was removed falls silent too.
    if (voice_ != kNoVoice) audio.backend().Stop(voice_, audio.now());
    voice_ = kNoVoice;
    if (!clip) {
        log::Warning("audio: " + object()->name() + " has no clip to play");
        return;
    }
    PlayRequest r = Request(clip);
    r.volume = volume_;
    r.loop = loop;
    voice_ = audio.backend().Play(r);
}

void AudioSource::Stop() {
    if (AudioSystem* audio = live()) {
        const double t = audio->now();
        if (voice_ != kNoVoice) audio->backend().Stop(voice_, t);
        for (const auto& s : oneShots_) audio->backend().Stop(s.voice, t);
    }
    // Cleared even when live() is null. A second Stop, as from OnDisable and then OnDestroy, finds
    // nothing left to stop.
    voice_ = kNoVoice;
    oneShots_.clear();
}

bool AudioSource::isPlaying() const {
    AudioSystem* audio = live();
    return audio && voice_ != kNoVoice && audio->backend().IsPlaying(voice_, audio->now());
}

void AudioSource::Prune(AudioSystem& audio) const {
    const double t = audio.now();
    std::erase_if(oneShots_, [&](const OneShot& s) { return !audio.backend().IsPlaying(s.voice, t); });
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!object()) return;
    if (!oneShot) {
        log::Warning("audio: " + object()->name() + " was given no clip for a one-shot");
        return;
    }
    auto& audio = AudioSystem::Of(scene());
    if (epoch_ != audio.epoch()) {
        voice_ = kNoVoice;
        oneShots_.clear();
        epoch_ = audio.epoch();
    }
    // Pruning on each play keeps finished ids from piling up when nobody asks for the count.
    Prune(audio);
    PlayRequest r = Request(oneShot);
    r.volume = volume_ * volumeScale;
    r.volumeScale = volumeScale;
    r.oneShot = true;
    if (VoiceId v = audio.backend().Play(r); v != kNoVoice) oneShots_.push_back({v, volumeScale});
}

int AudioSource::activeOneShots() const {
    AudioSystem* audio = live();
    if (!audio) return 0;
    Prune(*audio);
    return static_cast<int>(oneShots_.size());
}

}  // namespace qx
