// Effects on the pool of ten sources, repeats and bursts, the music's two sources and fade,
// and the sound settings popup, all heard through the recording audio backend; then the other
// forms: the reward burst by its table, the random count, a held clip played past the
// settings, delayed and randomly repeated music, and the release of cached and loaded clips.
#include <algorithm>

#include "core/GControl.h"
#include "core/HXManagerBGM.h"
#include "core/HXManagerSound.h"
#include "base/PlayerPrefs.h"
#include "core/PopUpSoundController.h"
#include "core_services_fixture.h"
#include "engine/log.h"

namespace {
// Music plays come through the same backend, so the records are filtered to one-shots before
// effects are counted. The order of playing is kept, which the source rotation check depends on.
std::vector<qx::PlayRecord> OneShots(qx::RecordingAudioBackend& rec) {
    std::vector<qx::PlayRecord> out;
    for (const auto& p : rec.plays())
        if (p.oneShot) out.push_back(p);
    return out;
}
// Looks in the engine's own clip list, not in a service's audioClips, and needs the full path with
// its folder.
bool Loaded(const std::string& path) {
    for (const auto& c : qx::AudioSystem::Ins().LoadedClips())
        if (c->id() == path) return true;
    return false;
}
}  // namespace

class SoundTest : public CoreServicesTest {
protected:
    // The fixture's set-up may already have played something, so the record is emptied before each
    // test.
    SoundTest() { audio().Clear(); }
    HXManagerSound& sound() { return *HXManagerSound::Ins(); }
    HXManagerBGM& music() { return *HXManagerBGM::Ins(); }
    double now() { return qx::AudioSystem::Of(scene).now(); }
};

TEST_F(SoundTest, PlaysRotateOverTheTenSourcesAtTheSettingsVolume) {
    profile().setUserGameSettingEffectSound(0.5f);
    profile().setUserGameSettingMasterVolume(0.8f);
    // The relative volume multiplies both settings: 2.0 x 0.5 x 0.8 = 0.8, the scale checked
    // below. Eleven plays are one more than the pool, so the last one must come round to source 0.
    for (int i = 0; i < 11; ++i) sound().PlaySound_Volume(HXManagerSound::SOUND_SMASH_HIT_4, 2.0f);
    auto plays = OneShots(audio());
    ASSERT_EQ(plays.size(), 11u);
    for (int i = 0; i < 11; ++i) EXPECT_EQ(plays[i].sourceIndex, i % 10);
    EXPECT_EQ(plays[0].clipId, "Sound/hit_4");
    EXPECT_FLOAT_EQ(plays[0].volumeScale, 0.8f);

    // Either setting at 0 is enough to mute, so each is tried with the other at full.
    for (auto [effect, master] : {std::pair{0.0f, 1.0f}, {1.0f, 0.0f}}) {
        profile().setUserGameSettingEffectSound(effect);
        profile().setUserGameSettingMasterVolume(master);
        sound().PlaySound("never_loaded_while_muted");
    }
    EXPECT_EQ(OneShots(audio()).size(), 11u);
    // No entry under this name means the mute check comes before the clip lookup. A missing clip
    // would otherwise leave a null entry, as the next test shows.
    EXPECT_EQ(sound().audioClips.count("never_loaded_while_muted"), 0u);

    // Nothing plays while the manager's object is off, with or without a delay, and the turn
    // of the sources goes on where it stood.
    profile().setUserGameSettingEffectSound(1.0f);
    profile().setUserGameSettingMasterVolume(1.0f);
    sound().object()->SetActive(false);
    sound().PlaySound_Volume(HXManagerSound::SOUND_SMASH_HIT_4, 1.0f);
    sound().PlaySound(HXManagerSound::SOUND_SMASH_HIT_4, 0.2f, 1.0f);
    sound().object()->SetActive(true);
    EXPECT_EQ(OneShots(audio()).size(), 11u);
    sound().PlaySound_Volume(HXManagerSound::SOUND_SMASH_HIT_4, 1.0f);
    ASSERT_EQ(OneShots(audio()).size(), 12u);
    // The first eleven plays used sources 0 to 9 and then 0 again, so the next is 1. Had the two
    // dropped plays taken a turn each, it would be 3.
    EXPECT_EQ(OneShots(audio()).back().sourceIndex, 1);
}

TEST_F(SoundTest, MissingClipIsLookedUpOnceAndLoggedEveryTime) {
    // The message is written only while this switch is on. It is shared state, so it goes off
    // again right after the two plays.
    OS_Support::LOG_SYSTEM = true;
    qx::log::Capture capture;
    sound().PlaySound("no/such/sound");
    sound().PlaySound("no/such/sound");
    OS_Support::LOG_SYSTEM = false;
    EXPECT_EQ(sound().audioClips.count("no/such/sound"), 1u);
    // The failed lookup is remembered as a null entry. Code that reads audioClips must therefore
    // expect a key whose clip is null.
    EXPECT_EQ(sound().audioClips.at("no/such/sound"), nullptr);
    const std::string& text = capture.text();
    size_t hits = 0;
    // Moving on by one character from each match counts every occurrence in the captured text, so
    // one message for two plays would be noticed.
    for (size_t at = text.find("SOUND_ID : no/such/sound"); at != std::string::npos;
         at = text.find("SOUND_ID : no/such/sound", at + 1))
        ++hits;
    EXPECT_EQ(hits, 2u);
    EXPECT_TRUE(OneShots(audio()).empty());
}

TEST_F(SoundTest, RepeatsByCountAndByDuration) {
    const double t0 = now();
    // The arguments are start delay, interval, count and relative volume. The first play comes one
    // interval after the start delay and there is one play fewer than the count: 3 gives two, at 1
    // + 1.161 = 2.161 s and at 3.322 s.
    sound().PlaySoundLoop(HXManagerSound::SOUND_BOSS_MEET, 1.0f, 1.161f, 3, 2.0f);
    sound().PlaySoundLoop(HXManagerSound::SOUND_BUTTON_1, 0.0f, 1.0f, 1, 1.0f);       // count 1: nothing
    // The type of the fourth argument picks the form: the int 1 above is a count, the float 1.0f
    // here is a duration. Dropping the f suffix and the decimal point would change the meaning of
    // the call.
    sound().PlaySoundLoop(HXManagerSound::SOUND_UI_CANCEL, 0.0f, 1.0f, 1.0f, 1.0f);   // duration = delay: nothing
    // Plays fall on multiples of the interval that lie below the duration: 1 to 7 s for a duration
    // of 8 s, so seven plays and none at 8.
    sound().PlaySoundLoop(HXManagerSound::SOUND_KEYBOARD, 0.0f, 1.0f, 8.0f, 1.0f);
    // 31 x 0.045 = 1.395 is still below 1.4 and 32 x 0.045 = 1.44 is not, hence the 31 plays
    // expected at the end.
    sound().PlaySoundLoop(HXManagerSound::SOUND_GEAR_SPIN, 0.5f, 0.045f, 1.4f, 1.0f);
    Seconds(9.0f);
    auto alarm = audio().PlaysOf("Sound/Stage/ALARM Submarine (loop stereo)");
    ASSERT_EQ(alarm.size(), 2u);
    EXPECT_NEAR(alarm[0].startTime - t0, 2.161, 1.0 / 60);
    EXPECT_NEAR(alarm[1].startTime - t0, 3.322, 1.0 / 60);
    EXPECT_FLOAT_EQ(alarm[0].volumeScale, 2.0f);
    EXPECT_TRUE(audio().PlaysOf("Sound/sound_push_button").empty());
    EXPECT_TRUE(audio().PlaysOf("Sound/ui_menu_button_cancel_02").empty());
    auto keys = audio().PlaysOf("Sound/KeyBoard/keyboard_type");
    ASSERT_EQ(keys.size(), 7u);
    EXPECT_NEAR(keys.back().startTime - t0, 7.0, 1.0 / 60);
    EXPECT_EQ(audio().PlaysOf("Sound/Elevator/3_gear_spin").size(), 31u);
}

TEST_F(SoundTest, CoinStreamAndBurstsFollowTheTable) {
    const double t0 = now();
    sound().PlaySound_CoinGettingSound(HXManagerSound::SOUND_GET_GOLD, 150);
    // An amount of 150 gives 100 plays spaced 0.05 s apart, the first at once. The last is due at
    // 99 x 0.05 = 4.95 s, so 5.1 s hears the whole stream.
    Seconds(5.1f);
    auto coins = audio().PlaysOf("Sound/Stage/Rpg_A5_02035");
    ASSERT_EQ(coins.size(), 100u);
    EXPECT_NEAR(coins[1].startTime - coins[0].startTime, 0.05, 1e-6);
    EXPECT_NEAR(coins.back().startTime - t0, 4.95, 1.0 / 60);

    struct Case {
        int amount, count;
        float spread;
    };
    // The amounts sit on the edges of the table: 100 still belongs to the first row and 101 opens
    // the next, and in the same way 500000 and 500001 part the last two rows.
    for (Case c : {Case{0, 3, 0.2f}, {100, 3, 0.2f}, {101, 6, 0.3f}, {500000, 100, 2.0f}, {500001, 120, 2.5f}}) {
        SCOPED_TRACE(c.amount);
        audio().Clear();
        const double start = now();
        sound().PlaySoundGoldDrop(c.amount, 0.5f);
        // The widest row ends at 0.5 + 2.5 = 3.0 s, so nothing of one row can run over into the
        // next row's count.
        Seconds(3.2f);
        auto plays = OneShots(audio());
        ASSERT_EQ(static_cast<int>(plays.size()), c.count);
        for (const auto& p : plays) {
            // Only the start of the path is compared, so plays of differently numbered coin clips
            // are all accepted.
            EXPECT_EQ(p.clipId.rfind("Sound/coin", 0), 0u) << p.clipId;
            EXPECT_FLOAT_EQ(p.volumeScale, 1.4f);
            EXPECT_GE(p.startTime - start, 0.5 - 1e-6);
            EXPECT_LE(p.startTime - start, 0.5 + c.spread + 1.0 / 60);
        }
    }
}

TEST_F(SoundTest, DelayedPlaysWaitOutAPause) {
    sound().PlaySound(HXManagerSound::SOUND_GET_DIAMOND, 0.3f);
    // Paused before a single frame has run, so the whole 0.3 s is still to wait. The 2 s that
    // follow would be ample if the delay ran on unscaled time.
    GControl::TimeScalePause();
    Seconds(2.0f);
    EXPECT_TRUE(OneShots(audio()).empty());
    GControl::TimeScalePlay();
    Seconds(0.35f);
    EXPECT_EQ(OneShots(audio()).size(), 1u);
}

TEST_F(SoundTest, MusicAlternatesSourcesAndFadesTheOldTrackOut) {
    // Written directly to the stored setting, without the profile's setter, so no volume is pushed
    // to the sources here and the music service reads the value when it starts a track.
    PlayerPrefs::SetFloat(HXConfig::USER_GAME_SETTING_BGM, 0.5f);
    HXManagerBGM& m = music();
    m.PlayBGM(HXManagerBGM::BGM_2);
    EXPECT_EQ(m.iPlay_AudioSource, 1);
    qx::AudioSource* first = m.audio_source_BGM_1.get();
    EXPECT_TRUE(first->isPlaying());
    EXPECT_TRUE(first->loop);
    // A named track plays at 0.55 times the music setting: 0.55 x 0.5 = 0.275.
    EXPECT_FLOAT_EQ(first->volume(), 0.275f);

    // One second of silence made in memory. The form that takes a clip uses the factor 0.6
    // instead, so the volume becomes 0.6 x 0.5 = 0.3.
    m.PlayBGM(qx::AudioClip::FromPcm("BGM/Other", std::vector<int16_t>(22050, 0), 22050));
    EXPECT_EQ(m.iPlay_AudioSource, 2);
    EXPECT_FLOAT_EQ(m.audio_source_BGM_2->volume(), 0.3f);
    EXPECT_FLOAT_EQ(first->volume(), 0.3f);  // the outgoing track fades from the new volume
    Frames(2);
    EXPECT_TRUE(first->isPlaying());
    // The fade takes 0.1 off in each frame: 0.3, 0.2, 0.1. The third frame reaches 0 and stops the
    // source, as checked next.
    EXPECT_NEAR(first->volume(), 0.1f, 1e-5);
    Frames(1);
    EXPECT_FALSE(first->isPlaying());
    EXPECT_TRUE(m.audio_source_BGM_2->isPlaying());

    // A track that cannot be found must change nothing: the turn stays on source 2 and the current
    // music plays on instead of fading into silence.
    m.PlayBGM("no such track");
    EXPECT_EQ(m.iPlay_AudioSource, 2);
    EXPECT_TRUE(m.audio_source_BGM_2->isPlaying());

    // The profile's music setter applies master x 0.6 x music to both sources.
    profile().setUserGameSettingBGM(0.5f);
    EXPECT_FLOAT_EQ(m.audio_source_BGM_1->volume(), 0.3f);
    EXPECT_FLOAT_EQ(m.audio_source_BGM_2->volume(), 0.3f);

    m.SetOnOff(false);
    EXPECT_FALSE(m.audio_source_BGM_1->isPlaying());
    EXPECT_FALSE(m.audio_source_BGM_2->isPlaying());
}

TEST_F(SoundTest, NamedTrackAtDefaultsIsStoppedInTheSixthFrame) {
    HXManagerBGM& m = music();
    m.PlayBGM(HXManagerBGM::BGM_1);
    EXPECT_FLOAT_EQ(m.audio_source_BGM_1->volume(), 0.55f);
    m.PlayBGM(HXManagerBGM::BGM_3);
    // From 0.55 at 0.1 a frame, five frames leave 0.05, so the old track can still be heard. The
    // sixth takes it to the end and stops it.
    Frames(5);
    EXPECT_TRUE(m.audio_source_BGM_1->isPlaying());
    Frames(1);
    EXPECT_FALSE(m.audio_source_BGM_1->isPlaying());
    auto plays = audio().PlaysOf("BGM/shooting_01_loop");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_TRUE(plays[0].loop);
}

TEST_F(SoundTest, MusicManagerMadeOnDemandHasItsOwnTwoSources) {
    // A fresh scene without the services the fixture puts into its own. Asking for the manager
    // here has to make one that is ready to play, with both sources in place.
    qx::Scene other;
    HXManagerBGM* m = HXManagerBGM::Ins();
    ASSERT_NE(m, nullptr);
    m->PlayBGM(HXManagerBGM::BGM_1);
    ASSERT_TRUE(m->audio_source_BGM_1);
    ASSERT_TRUE(m->audio_source_BGM_2);
    EXPECT_TRUE(m->audio_source_BGM_1->isPlaying());
}

TEST_F(SoundTest, VolumePopupMutesAndRestores) {
    PopUpSoundController* popup = core.soundPopup;
    profile().setUserGameSettingEffectSound(0.7f);
    popup->Show();
    EXPECT_EQ(popup->Label_EffectSound()->text(), "Sound Effects");
    EXPECT_FALSE(popup->Obj_Mute_EffectSound()->activeSelf());

    // A press on a row that is not at 0 stores the current value as the one to return to, then
    // sets the row to 0. The next press puts the stored value back.
    popup->PressEffectSound();
    EXPECT_FLOAT_EQ(profile().getUserGameSettingEffectSound(), 0.0f);
    EXPECT_FLOAT_EQ(profile().getUserGameSettingBeforeEffectSound(), 0.7f);
    EXPECT_TRUE(popup->Obj_Mute_EffectSound()->activeSelf());
    popup->PressEffectSound();
    EXPECT_FLOAT_EQ(profile().getUserGameSettingEffectSound(), 0.7f);
    EXPECT_FALSE(popup->Obj_Mute_EffectSound()->activeSelf());

    // Dragged to 0, then the button: back to the last muted value, not the value before the drag.
    popup->Slider_EffectSound()->setValue(0.4f);
    // Dragging does not touch the stored value; only a mute by the button writes it. That is why
    // the press below gives 0.7 and not 0.4.
    popup->Slider_EffectSound()->setValue(0.0f);
    EXPECT_TRUE(popup->Obj_Mute_EffectSound()->activeSelf());
    popup->PressEffectSound();
    EXPECT_FLOAT_EQ(profile().getUserGameSettingEffectSound(), 0.7f);

    // A row at 0 that was never muted by its button comes back at 1.
    profile().setUserGameSettingBGM(0.0f);
    popup->PressBGM();
    EXPECT_FLOAT_EQ(profile().getUserGameSettingBGM(), 1.0f);

    popup->PressMasterVolume();
    EXPECT_FLOAT_EQ(profile().getUserGameSettingMasterVolume(), 0.0f);
    // The effect row is back at 0.7, so the silence here comes from the master volume alone.
    sound().PlaySound(HXManagerSound::SOUND_BUTTON_1);
    EXPECT_TRUE(OneShots(audio()).empty());
    popup->Exit();
    // Leaving the popup calls the settings link exactly once.
    EXPECT_EQ(links->settingInits, 1);
    EXPECT_FALSE(popup->object()->activeSelf());
}

TEST_F(SoundTest, RewardBurstPlaysItsSoundByTheTable) {
    profile().setUserGameSettingEffectSound(0.5f);
    struct Case {
        int amount, count;
        float spread;
    };
    // The three higher amounts each land in a different row: 600 gives 10 plays, 3001 gives 30 and
    // 50001 gives 80, with the spread growing alongside.
    for (Case c : {Case{-5, 3, 0.2f}, {600, 10, 0.4f}, {3001, 30, 0.6f}, {50001, 80, 1.5f}}) {
        SCOPED_TRACE(c.amount);
        audio().Clear();
        const double start = now();
        sound().PlaySound_RandomMuliple(HXManagerSound::SOUND_GET_SCROLL, c.amount, 0.4f);
        // Ends 0.05 s before the 0.4 s delay is over, so an early play would show up here.
        Seconds(0.35f);
        EXPECT_TRUE(OneShots(audio()).empty()) << "nothing before the start delay";
        Seconds(1.8f);
        auto plays = OneShots(audio());
        ASSERT_EQ(static_cast<int>(plays.size()), c.count);
        for (const auto& p : plays) {
            EXPECT_EQ(p.clipId, "Sound/" + std::string(HXManagerSound::SOUND_GET_SCROLL));
            EXPECT_FLOAT_EQ(p.volumeScale, 0.5f);  // relative volume 1 at the player's settings
            EXPECT_GE(p.startTime - start, 0.4 - 1e-6);
            EXPECT_LE(p.startTime - start, 0.4 + c.spread + 1.0 / 60);
        }
    }
}

TEST_F(SoundTest, RandomCountIsBuiltUnstartedAndPlaysItsCountWithinItsLength) {
    profile().setUserGameSettingMasterVolume(0.5f);
    // Calling this only builds the routine. A full second passes below without a sound, although
    // delay and length together are just 0.8 s.
    qx::Routine r = sound().PlaySoundCount(HXManagerSound::SOUND_BUTTON_1, 0.5f, 4, 0.3f);
    Seconds(1.0f);
    EXPECT_TRUE(OneShots(audio()).empty()) << "handed back, not started";
    const double start = now();
    // The routine is moved into the service, so r must not be used after this line.
    sound().StartRoutine(std::move(r));
    sound().StartRoutine(sound().PlaySoundCount(HXManagerSound::SOUND_UI_CANCEL, 0.0f, 0, 0.3f));
    Seconds(1.0f);
    auto plays = audio().PlaysOf("Sound/sound_push_button");
    ASSERT_EQ(plays.size(), 4u);
    for (const auto& p : plays) {
        EXPECT_FLOAT_EQ(p.volumeScale, 0.5f * sound().audio_volume);
        EXPECT_GE(p.startTime - start, 0.5 - 1e-6);
        EXPECT_LE(p.startTime - start, 0.8 + 1.0 / 60);
    }
    EXPECT_TRUE(audio().PlaysOf("Sound/ui_menu_button_cancel_02").empty());
}

TEST_F(SoundTest, AHeldClipPlaysAtTheServicesOwnVolumeWhateverTheSettings) {
    profile().setUserGameSettingEffectSound(0.25f);
    auto clip = qx::AudioClip::FromPcm("Sound/held", std::vector<int16_t>(4410, 0), 44100);
    const double start = now();
    sound().PlaySound(clip, 0.5f);
    // The empty pointer is typed so that the call goes to the form that takes a clip and not to
    // the one that takes a name.
    sound().PlaySound(std::shared_ptr<qx::AudioClip>(), 0.0f);  // an empty clip: nothing
    Seconds(0.4f);
    EXPECT_TRUE(OneShots(audio()).empty());
    Seconds(0.2f);
    auto plays = OneShots(audio());
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].clipId, "Sound/held");
    EXPECT_FLOAT_EQ(plays[0].volumeScale, 1.0f);
    // The clip starts on the first frame at or after 0.5 s, hence a tolerance of one frame.
    EXPECT_NEAR(plays[0].startTime - start, 0.5, 1.0 / 60 + 1e-6);
    EXPECT_EQ(sound().audioClips.count("held"), 0u) << "not put in the cache";
}

TEST_F(SoundTest, UnloadsReleaseTheCacheAndTheLogoJingle) {
    sound().PlaySound(HXManagerSound::SOUND_SMASH_HIT_4);
    sound().PlaySound(HXManagerSound::SOUND_BUTTON_1);
    ASSERT_EQ(sound().audioClips.size(), 2u);
    // The test holds its own share of the clip. Without it the object could be gone once the cache
    // lets go, and its generation could not be compared.
    std::shared_ptr<qx::AudioClip> hit = sound().audioClips.at(HXManagerSound::SOUND_SMASH_HIT_4);
    ASSERT_NE(hit, nullptr);
    const uint64_t generation = hit->generation();
    // A name without an entry is ignored and the other clips stay.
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
    qx::AudioSystem::Ins().Clip("Sound/snd_logo_morvel_1");
    qx::AudioSystem::Ins().Clip("Sound/snd_logo_morvel_11");
    qx::AudioSystem::Ins().Clip("Sound/snd_logo_morvel_3");
    // Only the listed names are released. The button sound cached just above is still there
    // afterwards, which the size of 1 checks.
    sound().unloadSoundLogoScene();
    EXPECT_FALSE(Loaded("Sound/snd_logo_morvel_1"));
    EXPECT_FALSE(Loaded("Sound/snd_logo_morvel_11"));
    EXPECT_TRUE(Loaded("Sound/snd_logo_morvel_3")) << "not one of the jingle's names";
    EXPECT_EQ(sound().audioClips.size(), 1u);
    qx::AudioSystem::Ins().Clip("Sound/snd_logo_morvel_7");
    music().unloadSoundLogoScene();
    EXPECT_FALSE(Loaded("Sound/snd_logo_morvel_7"));
}

TEST_F(SoundTest, MusicStartsAfterItsDelayAndRandomRepeatsAndReleases) {
    HXManagerBGM& m = music();
    m.playBGM(HXManagerBGM::BGM_1, 1.0f);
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
    // Random moments count from here: three plays between 0.5 s and 1.5 s, with two frames of
    // slack for the waits being rounded up to frames.
    m.StartRoutine(std::move(r));
    Seconds(2.0f);
    auto wind = audio().PlaysOf("BGM/BGM Wind");
    ASSERT_EQ(wind.size(), 3u);
    for (const auto& p : wind) {
        EXPECT_GE(p.startTime - start, 0.5 - 1e-6);
        EXPECT_LE(p.startTime - start, 1.5 + 2.0 / 60);
    }

    ASSERT_EQ(m.audioClips.size(), 2u);
    // Shared ownership again, so the released track can be inspected after its entry is gone.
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
