// Sound effects by id (the clip's path below "Sound/"): each clip loaded once and kept, played
// as one-shots on a rotating pool of ten sources at effect volume x master volume x the
// caller's volume; plus delayed plays, repeats by duration or count, the coin stream and the
// randomly spread bursts of coins and rewards.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/random/random.h"
#include "engine/routine.h"
#include "engine/scene.h"

class HXManagerSound : public qx::Behaviour {
public:
#define QX_SOUND(name, id, kind) static constexpr const char* name = id;
#include "core/HXSoundIds.inc"
#undef QX_SOUND

    static constexpr int kPoolSize = 10;
    static constexpr int kCoinStreamMax = 100;
    static constexpr float kCoinStreamSpacing = 0.05f;
    static constexpr float kGoldBurstVolume = 1.4f;

    // The scene's manager; made on a new object "HX_Manager_Sound" when there is none.
    static HXManagerSound* Ins();

    std::array<qx::AudioSource*, kPoolSize> audioSrc_Sound{};
    int iAudioSrcOrder = 0;
    int iAudioSrcOrderMax = kPoolSize;
    // Cache: an entry per id ever requested; null for an id that has no clip.
    std::map<std::string, std::shared_ptr<qx::AudioClip>, std::less<>> audioClips;
    float audio_volume = 1.0f;
    const std::string SOUND_ROOT_FOLDER = "Sound/";
    static constexpr std::array<const char*, 6> arRorazeCoinSound{"coin0", "coin1", "coin2", "coin3", "coin4", "coin5"};
    // The plain uniform source of the bursts (not a seeded play stream); tests may reseed it.
    qx::Random random;

    void PlaySound(const std::string& SOUND_ID) { PlaySound(SOUND_ID, 0.0f, 1.0f); }
    void PlaySound(const std::string& SOUND_ID, float DELAY) { PlaySound(SOUND_ID, DELAY, 1.0f); }
    void PlaySound_Volume(const std::string& SOUND_ID, float VOLUME) { PlaySound(SOUND_ID, 0.0f, VOLUME); }
    void PlaySound(const std::string& SOUND_ID, float DELAY, float VOLUME);
    void PlaySound(const std::shared_ptr<qx::AudioClip>& AUDIO_CLIP, float DELAY);
    // Repeats every DELAY after PRE_DELAY while the summed delays stay below DURATION.
    void PlaySoundLoop(const std::string& SOUND_ID, float PRE_DELAY, float DELAY, float DURATION, float VOLUME);
    void PlaySoundLoop(const std::string& SOUND_ID, float PRE_DELAY, float DELAY, double DURATION, float VOLUME) {
        PlaySoundLoop(SOUND_ID, PRE_DELAY, DELAY, static_cast<float>(DURATION), VOLUME);
    }
    // COUNT - 1 plays, at PRE_DELAY + k x DELAY for k = 1 .. COUNT - 1.
    void PlaySoundLoop(const std::string& SOUND_ID, float PRE_DELAY, float DELAY, int COUNT, float VOLUME);
    void PlaySound_CoinGettingSound(const std::string& SOUND, int COUNT);
    void PlaySoundGoldDrop(int ADD_GOLD, float START_DELAY);
    void PlaySound_RandomMuliple(const std::string& SOUND_ID, int ADD_COUNT, float START_DELAY);
    // Built, not started: the caller starts it on the manager.
    qx::Routine PlaySoundCount(std::string SOUND_ID, float START_DELAY, int RANDOM_PLAY_COUNT, float PLAY_TIME_LENGTH);
    std::shared_ptr<qx::AudioClip> generateAudioClip(const std::string& SOUND_ID);
    void unloadSound(const std::string& AUDIO_CLIP_NAME);
    void unloadSoundAll();
    void unloadSoundLogoScene();

    // The burst size for an amount: copies and the spread in seconds.
    struct Burst {
        int count;
        float length;
    };
    static Burst BurstFor(int amount);

    void Awake() override;

private:
    void Init();
    qx::Routine Play(std::shared_ptr<qx::AudioClip> clip, float DELAY, float VOLUME);
    // Starts a sound on the next source in turn; a play without delay does it at once.
    void playNow(const std::shared_ptr<qx::AudioClip>& clip, float VOLUME);
    void play(std::shared_ptr<qx::AudioClip> clip, float DELAY, float VOLUME);
    qx::Routine DoPlaySoundLoop(std::string id, float PRE_DELAY, float DELAY, float DURATION, float VOLUME);
    qx::Routine DoPlaySoundLoop(std::string id, float PRE_DELAY, float DELAY, int COUNT, float VOLUME);
    qx::Routine Burst_IE(std::string id, int amount, float START_DELAY, bool gold);
};
