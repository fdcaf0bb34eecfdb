// Background music by id (the clip's path below "BGM/") on two alternating looping sources:
// a new track starts at once on the source that is not current, at its own volume times the
// music and master volumes, while the previous one fades out by 0.1 per frame.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/random/random.h"
#include "engine/routine.h"
#include "engine/scene.h"

class HXManagerBGM : public qx::Behaviour {
public:
    static constexpr const char* BGM_1 = "BGM Home";
    static constexpr const char* BGM_2 = "BGM Wind";
    static constexpr const char* BGM_3 = "shooting_01_loop";
    static constexpr float kFadeStep = 0.1f;
    static constexpr float kFadeStop = 0.01f;

    // The scene's manager; made on a new object "HX_Manager_BGM" (with its own two sources).
    static HXManagerBGM* Ins();

    const std::string SOUND_ROOT_FOLDER = "BGM/";
    float RECOMMEND_VOLUME_BGM_1 = 0.55f;
    float RECOMMEND_VOLUME_BGM_2 = 0.55f;
    float RECOMMEND_VOLUME_BGM_3 = 0.55f;
    qx::Ref<qx::AudioSource> audio_source_BGM_1, audio_source_BGM_2;
    std::map<std::string, std::shared_ptr<qx::AudioClip>, std::less<>> audioClips;
    float BGM_MAX_VOLUME_BASE = 0.6f;
    float BGM_MAX_VOLUME = 0.6f;
    int iPlay_AudioSource = 2;
    qx::Random random;

    float getBGM_MAX_VOLUME() const { return BGM_MAX_VOLUME; }
    void setBGM_MAX_VOLUME(float value);

    void PlayBGM(const std::string& SOUND_ID) { PlayBGM(SOUND_ID, nullptr, false); }
    void PlayBGM(const std::string& SOUND_ID, std::shared_ptr<qx::AudioClip> AUDIO_CLIP, bool JUST_START);
    void PlayBGM(const std::shared_ptr<qx::AudioClip>& AUDIO_CLIP);
    void Play(const std::shared_ptr<qx::AudioClip>& clip, bool JUST_START);
    void playBGM(const std::string& SOUND_ID, float START_DELAY);
    qx::Routine playBGMCount(std::string SOUND_ID, float START_DELAY, int RANDOM_PLAY_COUNT, float PLAY_TIME_LENGTH);
    void playBGM_ChangeSmoothly(const std::string& /*SOUND_ID*/, float /*CHANGE_TIME*/) {}
    std::shared_ptr<qx::AudioClip> generateAudioClip(const std::string& SOUND_ID);
    void SetMaxVolume();
    void Init() { SetMaxVolume(); }
    void SetOnOff(bool B);
    void unloadBGM(const std::string& AUDIO_CLIP_NAME);
    void unloadBGMAll();
    void unloadSoundLogoScene();

    qx::AudioSource* current() const;
    qx::AudioSource* outgoing() const;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void ensureSources();
    qx::Routine playBGM_WithDelay(std::string SOUND_ID, float START_DELAY);
};
