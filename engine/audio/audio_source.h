// Sound in the scene: the AudioSystem service owns the backend and a clip cache; an
// AudioSource behaviour plays one clip at a time (Play, Stop, isPlaying) and any number of
// one-shots on top of it, each on its own voice.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/recording_backend.h"
#include "engine/scene.h"

namespace qx {

class AudioSystem final : public Behaviour {
public:
    // The scene's audio; made on first use with the recording backend, so headless runs and
    // tests are silent unless the app installs the mixer.
    static AudioSystem& Of(Scene& scene);
    static AudioSystem& Ins() { return Of(Scene::Get()); }
    // The scene's audio if it was made; never creates it.
    static AudioSystem* Find(Scene& scene) { return scene.service<AudioSystem>(); }

    AudioBackend& backend();
    // Replaces the backend; everything playing on the old one stops.
    void UseBackend(std::unique_ptr<AudioBackend> backend);
    // The recorder when it is the backend, else null.
    RecordingAudioBackend* recorder();
    // Bumped on every backend change so sources forget voices of the old one.
    uint64_t epoch() const { return epoch_; }

    // A clip by resource path, loaded (or synthesised) once and shared.
    std::shared_ptr<AudioClip> Clip(std::string_view path);
    // Drops a cached clip and releases its data.
    void Unload(std::string_view path);
    std::vector<std::shared_ptr<AudioClip>> LoadedClips() const;

    // The scene's unscaled seconds: sounds run on the player's time, not the game's.
    double now() const;

    void OnDestroy() override;

private:
    std::unique_ptr<AudioBackend> backend_;
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips_;
    uint64_t epoch_ = 1;
};

class AudioSource : public Behaviour {
public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    // The manager's index for this source in its pool; recorded with each play.
    int index = -1;

    float volume() const { return volume_; }
    // Clamped to 0..1; applies at once to what is playing.
    void setVolume(float v);

    // Plays the clip from its start, replacing the clip's earlier play (not the one-shots).
    void Play();
    // Stops the clip and every one-shot of this source.
    void Stop();
    // True while the clip plays; one-shots do not count.
    bool isPlaying() const;
    // Overlays a clip at volume() * volumeScale without touching the source's own clip. The
    // scale is not clamped: the game boosts some effects (1.4, 2).
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);
    // One-shots of this source that are still sounding.
    int activeOneShots() const;

    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }

private:
    struct OneShot {
        VoiceId voice;
        float scale;
    };
    PlayRequest Request(const std::shared_ptr<AudioClip>& c) const;
    void Prune(AudioSystem& audio) const;
    // The scene's audio when this source's voices belong to its present backend.
    AudioSystem* live() const;

    float volume_ = 1.0f;
    VoiceId voice_ = kNoVoice;
    mutable std::vector<OneShot> oneShots_;
    uint64_t epoch_ = 0;
};

}  // namespace qx
