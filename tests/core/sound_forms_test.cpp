// The other forms of the effect and music services: the reward burst by its table, the
// random count, a held clip played past the settings, delayed and randomly repeated music,
// and the release of cached and loaded clips.
#include <algorithm>

#include "core/HXManagerBGM.h"
#include "core/HXManagerSound.h"
#include "core_services_fixture.h"

namespace {
// Keeps just the plays the backend marked as one-shots, in the order they were recorded. Music
// started on its own looping source stays out of the effect counts.
std::vector<qx::PlayRecord> OneShots(qx::RecordingAudioBackend& rec) {
    std::vector<qx::PlayRecord> out;
    for (const auto& p : rec.plays())
        if (p.oneShot) out.push_back(p);
    return out;
}
// Matches the whole id against the clips the engine holds. This is a different store from the
// services' audioClips maps, so a clip can be loaded here without having a cache entry there.
bool Loaded(const std::string& path) {
    for (const auto& c : qx::AudioSystem::Ins().LoadedClips())
        if (c->id() == path) return true;
    return false;
}
}  // namespace

class SoundFormsTest : public CoreServicesTest {
protected:
    // Drops whatever was recorded before the test body, so the counts below start from zero.
    SoundFormsTest() { audio().Clear(); }
    HXManagerSound& sound() { return *HXManagerSound::Ins(); }
    HXManagerBGM& music() { return *HXManagerBGM::Ins(); }
    double now() { return qx::AudioSystem::Of(scene).now(); }
};

TEST_F(SoundFormsTest, RewardBurstPlaysItsSoundByTheTable) {
    profile().setUserGameSettingEffectSound(0.5f);
    struct Case {
        int amount, count;
        float spread;
    };
    // Each row gives an amount, the plays expected for it and the seconds they may spread over.
    // The negative amount falls into the lowest row: -5 gives 3 plays within 0.2 s.
    for (Case c : {Case{-5, 3, 0.2f}, {600, 10, 0.4f}, {3001, 30, 0.6f}, {50001, 80, 1.5f}}) {
        SCOPED_TRACE(c.amount);
        audio().Clear();
        // Taken anew for each row, because the audio clock runs on from one row to the next while
        // the records are cleared.
        const double start = now();
        sound().PlaySound_RandomMuliple(HXManagerSound::SOUND_GET_SCROLL, c.amount, 0.4f);
        Seconds(0.35f);
        EXPECT_TRUE(OneShots(audio()).empty()) << "nothing before the start delay";
        // Brings the total to 2.15 s. The widest row ends at 0.4 + 1.5 = 1.9 s, so every play of a
        // row has come before it is counted.
        Seconds(1.8f);
        auto plays = OneShots(audio());
        ASSERT_EQ(static_cast<int>(plays.size()), c.count);
        for (const auto& p : plays) {
            EXPECT_EQ(p.clipId, "Sound/" + std::string(HXManagerSound::SOUND_GET_SCROLL));
            EXPECT_FLOAT_EQ(p.volumeScale, 0.5f);  // relative volume 1 at the player's settings
            EXPECT_GE(p.startTime - start, 0.4 - 1e-6);
            // A routine wakes on a frame, so a play can come up to one frame of 1/60 s after its
            // drawn moment.
            EXPECT_LE(p.startTime - start, 0.4 + c.spread + 1.0 / 60);
        }
    }
}

TEST_F(SoundFormsTest, RandomCountIsBuiltUnstartedAndPlaysItsCountWithinItsLength) {
    profile().setUserGameSettingMasterVolume(0.5f);
    qx::Routine r = sound().PlaySoundCount(HXManagerSound::SOUND_BUTTON_1, 0.5f, 4, 0.3f);
    Seconds(1.0f);
    EXPECT_TRUE(OneShots(audio()).empty()) << "handed back, not started";
    // The times are measured from the start of the routine, not from its building one second
    // earlier. The four plays must fall between 0.5 s and 0.5 + 0.3 = 0.8 s after this point.
    const double start = now();
    sound().StartRoutine(std::move(r));
    // A count of 0 is accepted and plays nothing, which the last check of the test confirms
    // through this sound's own clip.
    sound().StartRoutine(sound().PlaySoundCount(HXManagerSound::SOUND_UI_CANCEL, 0.0f, 0, 0.3f));
    Seconds(1.0f);
    auto plays = audio().PlaysOf("Sound/sound_push_button");
    ASSERT_EQ(plays.size(), 4u);
    for (const auto& p : plays) {
        // The master setting of 0.5 scales the service's own audio_volume, so this form does
        // follow the player's settings.
        EXPECT_FLOAT_EQ(p.volumeScale, 0.5f * sound().audio_volume);
        EXPECT_GE(p.startTime - start, 0.5 - 1e-6);
        EXPECT_LE(p.startTime - start, 0.8 + 1.0 / 60);
    }
    EXPECT_TRUE(audio().PlaysOf("Sound/ui_menu_button_cancel_02").empty());
}

TEST_F(SoundFormsTest, AHeldClipPlaysAtTheServicesOwnVolumeWhateverTheSettings) {
    profile().setUserGameSettingEffectSound(0.25f);
    // 4410 silent samples at 44100 per second make a clip of 0.1 s, built in memory without any
    // asset file.
    auto clip = qx::AudioClip::FromPcm("Sound/held", std::vector<int16_t>(4410, 0), 44100);
    const double start = now();
    sound().PlaySound(clip, 0.5f);
    sound().PlaySound(std::shared_ptr<qx::AudioClip>(), 0.0f);  // an empty clip: nothing
    Seconds(0.4f);
    EXPECT_TRUE(OneShots(audio()).empty());
    Seconds(0.2f);
    auto plays = OneShots(audio());
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].clipId, "Sound/held");
    // With the effect setting applied this would be 0.25. The form that takes a clip leaves the
    // setting out.
    EXPECT_FLOAT_EQ(plays[0].volumeScale, 1.0f);
    EXPECT_NEAR(plays[0].startTime - start, 0.5, 1.0 / 60 + 1e-6);
    EXPECT_EQ(sound().audioClips.count("held"), 0u) << "not put in the cache";
}

TEST_F(SoundFormsTest, UnloadsReleaseTheCacheAndTheLogoJingle) {
    sound().PlaySound(HXManagerSound::SOUND_SMASH_HIT_4);
    sound().PlaySound(HXManagerSound::SOUND_BUTTON_1);
    ASSERT_EQ(sound().audioClips.size(), 2u);
    // A second owner keeps the clip object alive after the cache drops its entry, so its
    // generation can still be read below.
    std::shared_ptr<qx::AudioClip> hit = sound().audioClips.at(HXManagerSound::SOUND_SMASH_HIT_4);
    ASSERT_NE(hit, nullptr);
    // The number changes when the clip's data is released, which lets the test tell a real release
    // from a mere removal out of the map.
    const uint64_t generation = hit->generation();
    sound().unloadSound("not cached");
    EXPECT_EQ(sound().audioClips.size(), 2u);
    sound().unloadSound(HXManagerSound::SOUND_SMASH_HIT_4);
    EXPECT_EQ(sound().audioClips.count(HXManagerSound::SOUND_SMASH_HIT_4), 0u);
    EXPECT_NE(hit->generation(), generation) << "its data released";
    // Asked for again, it is loaded again and plays.
    audio().Clear();
    sound().PlaySound(HXManagerSound::SOUND_SMASH_HIT_4);
    EXPECT_EQ(audio().PlaysOf("Sound/hit_4").size(), 1u);
    sound().unloadSoundAll();
    EXPECT_TRUE(sound().audioClips.empty());

    // The logo jingle lives in the engine's clips, not the cache; only its names go.
    sound().PlaySound(HXManagerSound::SOUND_BUTTON_1);
    // Loaded straight through the engine, so none of the three gets an audioClips entry. The one
    // ending in 3 is the control that must survive the release.
    qx::AudioSystem::Ins().Clip("Sound/snd_logo_morvel_1");
    qx::AudioSystem::Ins().Clip("Sound/snd_logo_morvel_11");
    qx::AudioSystem::Ins().Clip("Sound/snd_logo_morvel_3");
    sound().unloadSoundLogoScene();
    EXPECT_FALSE(Loaded("Sound/snd_logo_morvel_1"));
    EXPECT_FALSE(Loaded("Sound/snd_logo_morvel_11"));
    EXPECT_TRUE(Loaded("Sound/snd_logo_morvel_3")) << "not one of the jingle's names";
    EXPECT_EQ(sound().audioClips.size(), 1u);
    // The music service has its own release of the jingle, so another of its names is loaded to
    // see that one work too.
    qx::AudioSystem::Ins().Clip("Sound/snd_logo_morvel_7");
    music().unloadSoundLogoScene();
    EXPECT_FALSE(Loaded("Sound/snd_logo_morvel_7"));
}

TEST_F(SoundFormsTest, MusicStartsAfterItsDelayAndRandomRepeatsAndReleases) {
    HXManagerBGM& m = music();
    m.playBGM(HXManagerBGM::BGM_1, 1.0f);
    // 0.9 s is still short of the 1 s delay, and the next wait takes it to 1.1 s, just past it.
    Seconds(0.9f);
    EXPECT_TRUE(audio().PlaysOf("BGM/BGM Home").empty());
    Seconds(0.2f);
    ASSERT_EQ(audio().PlaysOf("BGM/BGM Home").size(), 1u);
    EXPECT_EQ(m.iPlay_AudioSource, 1);
    EXPECT_TRUE(m.audio_source_BGM_1->isPlaying());
    EXPECT_FLOAT_EQ(m.audio_source_BGM_1->volume(), 0.55f);

    qx::Routine r = m.playBGMCount(HXManagerBGM::BGM_2, 0.5f, 3, 1.0f);
    Seconds(2.0f);
    EXPECT_TRUE(audio().PlaysOf("BGM/BGM Wind").empty()) << "handed back, not started";
    const double start = now();
    m.StartRoutine(std::move(r));
    // Outlasts the latest possible play at 0.5 + 1.0 = 1.5 s, so the count of three is final.
    Seconds(2.0f);
    auto wind = audio().PlaysOf("BGM/BGM Wind");
    ASSERT_EQ(wind.size(), 3u);
    for (const auto& p : wind) {
        EXPECT_GE(p.startTime - start, 0.5 - 1e-6);
        EXPECT_LE(p.startTime - start, 1.5 + 2.0 / 60);
    }

    // One entry for each track name, however often it played: the second track sounded three times
    // and still has a single entry.
    ASSERT_EQ(m.audioClips.size(), 2u);
    std::shared_ptr<qx::AudioClip> home = m.audioClips.at(HXManagerBGM::BGM_1);
    const uint64_t generation = home->generation();
    m.unloadBGM("not cached");
    EXPECT_EQ(m.audioClips.size(), 2u);
    m.unloadBGM(HXManagerBGM::BGM_1);
    EXPECT_EQ(m.audioClips.count(HXManagerBGM::BGM_1), 0u);
    EXPECT_NE(home->generation(), generation);
    m.unloadBGMAll();
    EXPECT_TRUE(m.audioClips.empty());
}
