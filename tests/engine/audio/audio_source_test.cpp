// Sources playing through the recorder on the scene's unscaled time, and the mixer backend
// on SDL's dummy sound driver.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/audio/audio_source.h"
#include "engine/audio/mixer_backend.h"
#include "engine/log.h"

using namespace qx;

namespace {

// A clip of exactly `seconds`, so timing checks do not depend on the stand-in synthesis.
std::shared_ptr<AudioClip> Tone(const std::string& id, double seconds) {
    return AudioClip::FromPcm(id, std::vector<int16_t>(static_cast<size_t>(seconds * 8000), 1000), 8000);
}

void StepSeconds(Scene& scene, double seconds) {
    const int frames = static_cast<int>(seconds * 60.0 + 0.5);
    for (int i = 0; i < frames; ++i) scene.Step();
}

struct SourceFixture : ::testing::Test {
    Scene scene;
    AudioSource* source = nullptr;
    RecordingAudioBackend* rec = nullptr;
    void SetUp() override {
        Object* o = scene.CreateObject("Sound_3");
        source = o->AddComponent<AudioSource>();
        source->index = 3;
        rec = AudioSystem::Of(scene).recorder();
        ASSERT_NE(rec, nullptr) << "headless scenes record";
    }
};

TEST_F(SourceFixture, PlayIsRecordedWithClipSourceVolumeAndTime) {
    StepSeconds(scene, 0.5);
    source->clip = Tone("Sound/UI/Click", 0.25);
    source->setVolume(0.6f);
    source->Play();
    ASSERT_EQ(rec->plays().size(), 1u);
    const PlayRecord& p = rec->plays()[0];
    EXPECT_EQ(p.clipId, "Sound/UI/Click");
    EXPECT_EQ(p.source, "Sound_3");
    EXPECT_EQ(p.sourceIndex, 3);
    EXPECT_FLOAT_EQ(p.volume, 0.6f);
    EXPECT_DOUBLE_EQ(p.startTime, 0.5);
    EXPECT_FALSE(p.oneShot);
    EXPECT_FALSE(p.loop);
}

TEST_F(SourceFixture, VolumeIsClampedAndFollowsIntoThePlayingVoice) {
    for (auto [in, out] : {std::pair{-0.5f, 0.0f}, {0.25f, 0.25f}, {1.0f, 1.0f}, {3.0f, 1.0f}}) {
        source->setVolume(in);
        EXPECT_FLOAT_EQ(source->volume(), out) << in;
    }
    source->clip = Tone("a", 1.0);
    source->Play();
    source->PlayOneShot(Tone("b", 1.0), 2.0f);
    source->setVolume(0.5f);
    EXPECT_FLOAT_EQ(rec->plays()[0].currentVolume, 0.5f);
    EXPECT_FLOAT_EQ(rec->plays()[1].currentVolume, 1.0f);  // 0.5 x 2: the scale stays
}

TEST_F(SourceFixture, OneShotsOverlayWithUnclampedScaleAndKeepTheClipPlaying) {
    source->clip = Tone("BGM/loop", 1.0);
    source->setVolume(0.5f);
    source->Play();
    StepSeconds(scene, 0.1);
    source->PlayOneShot(Tone("Sound/hit", 0.2), 1.4f);
    source->PlayOneShot(Tone("Sound/boom", 0.2), 2.0f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->activeOneShots(), 2);
    ASSERT_EQ(rec->plays().size(), 3u);
    EXPECT_FALSE(rec->plays()[0].stopTime.has_value());
    EXPECT_TRUE(rec->plays()[1].oneShot);
    EXPECT_FLOAT_EQ(rec->plays()[1].volume, 0.7f);
    EXPECT_FLOAT_EQ(rec->plays()[2].volume, 1.0f);
    EXPECT_FLOAT_EQ(rec->plays()[2].volumeScale, 2.0f);
    EXPECT_EQ(rec->plays()[2].sourceIndex, 3);
    // The one-shots end on their own; the clip keeps going.
    StepSeconds(scene, 0.3);
    EXPECT_EQ(source->activeOneShots(), 0);
    EXPECT_TRUE(source->isPlaying());
    // Playing the clip again restarts it and leaves a one-shot alone.
    source->PlayOneShot(Tone("Sound/hit", 0.5), 1.0f);
    source->Play();
    EXPECT_TRUE(rec->plays()[0].stopTime.has_value());
    EXPECT_EQ(source->activeOneShots(), 1);
}

TEST_F(SourceFixture, PlayingEndsAfterTheClipUnlessItLoopsEvenInPause) {
    source->clip = Tone("once", 0.5);
    source->Play();
    StepSeconds(scene, 0.4);
    EXPECT_TRUE(source->isPlaying());
    StepSeconds(scene, 0.2);
    EXPECT_FALSE(source->isPlaying());

    // Sounds run on unscaled time: the paused game does not hold them.
    scene.clock().setTimeScale(0.00001f);
    source->Play();
    StepSeconds(scene, 0.6);
    EXPECT_FALSE(source->isPlaying());

    source->loop = true;
    source->Play();
    StepSeconds(scene, 5.0);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(rec->plays().back().loop);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(SourceFixture, StopAndDisableSilenceClipAndOneShots) {
    source->clip = Tone("a", 2.0);
    source->Play();
    source->PlayOneShot(Tone("b", 2.0));
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->activeOneShots(), 0);
    for (const auto& p : rec->plays()) EXPECT_FALSE(p.SoundingAt(AudioSystem::Of(scene).now())) << p.clipId;

    source->Play();
    source->PlayOneShot(Tone("c", 2.0));
    source->object()->SetActive(false);
    StepSeconds(scene, 0.1);
    for (const auto& p : rec->plays()) EXPECT_TRUE(p.stopTime.has_value()) << p.clipId;
}

TEST_F(SourceFixture, NothingToPlayIsLoggedNotRecorded) {
    log::Capture capture;
    source->Play();
    source->PlayOneShot(nullptr, 1.0f);
    auto pcm = Tone("gone", 0.5);
    pcm->Unload();
    source->PlayOneShot(pcm, 1.0f);
    EXPECT_TRUE(rec->plays().empty());
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(capture.lines(), 3);
}

TEST(AudioSystem, ClipsAreSharedPerSceneAndUnloadDropsThem) {
    Scene scene;
    auto& audio = AudioSystem::Of(scene);
    auto a = audio.Clip("Sound/UI/DA - Digital Click - 8");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(audio.Clip("Sound/UI/DA - Digital Click - 8"), a);
    EXPECT_EQ(audio.LoadedClips().size(), 1u);
    audio.Unload("Sound/UI/DA - Digital Click - 8");
    EXPECT_FALSE(a->loaded());
    EXPECT_TRUE(audio.LoadedClips().empty());
    EXPECT_NE(audio.Clip("Sound/UI/DA - Digital Click - 8"), a);

    Scene other;
    EXPECT_NE(&AudioSystem::Of(other), &audio);
}

TEST(AudioSystem, SwappingTheBackendStopsWhatPlayed) {
    Scene scene;
    auto* src = scene.CreateObject("s")->AddComponent<AudioSource>();
    src->clip = Tone("a", 1.0);
    src->Play();
    ASSERT_TRUE(src->isPlaying());
    AudioSystem::Of(scene).UseBackend(std::make_unique<RecordingAudioBackend>());
    EXPECT_TRUE(AudioSystem::Of(scene).recorder()->plays().empty());
    EXPECT_FALSE(src->isPlaying());
    src->Play();
    EXPECT_TRUE(src->isPlaying());
    EXPECT_EQ(AudioSystem::Of(scene).recorder()->plays().size(), 1u);
}

// A long run plays sounds without end: the record keeps what still sounds (the music's loop,
// a long clip) and a window of the last ended plays, so its memory stays bounded; the voices it
// let go answer as ended, as they would have.
TEST(RecordingAudioBackend, KeepsWhatSoundsAndABoundedWindowOfEndedPlays) {
    RecordingAudioBackend rec;
    auto music = Tone("BGM/loop", 2.0), click = Tone("Sound/click", 0.05), jingle = Tone("Sound/jingle", 400.0);
    PlayRequest loop{music, "BGM", 0, 1.0f, 1.0f, true, false, 0.0};
    const VoiceId loopVoice = rec.Play(loop);
    const VoiceId longVoice = rec.Play(PlayRequest{jingle, "Sound_1", 1, 1.0f, 1.0f, false, true, 0.0});
    const VoiceId firstClick = rec.Play(PlayRequest{click, "Sound_2", 2, 1.0f, 1.0f, false, true, 0.0});
    constexpr int kClicks = 20000;  // five minutes of play at one sound a frame
    VoiceId lastClick = kNoVoice;
    for (int i = 1; i <= kClicks; ++i) {
        const double t = i / 60.0;
        lastClick = rec.Play(PlayRequest{click, "Sound_2", 2, 1.0f, 1.0f, false, true, t});
        // The ended ones are let go when the records have doubled: twice the window and what
        // sounds (the loop, the long clip and the few clicks still ringing) at most.
        const size_t bound = 2 * (RecordingAudioBackend::kEndedKept + 8);
        EXPECT_LE(rec.plays().size(), bound) << "after " << i << " plays";
        if (rec.plays().size() > bound) break;
    }
    const double now = kClicks / 60.0;
    EXPECT_EQ(rec.playCount(), static_cast<size_t>(kClicks) + 3);
    EXPECT_TRUE(rec.IsPlaying(loopVoice, now));
    EXPECT_TRUE(rec.IsPlaying(longVoice, now));
    EXPECT_FALSE(rec.IsPlaying(firstClick, now));
    EXPECT_EQ(rec.Find(firstClick), nullptr);
    ASSERT_NE(rec.Find(lastClick), nullptr);
    EXPECT_EQ(rec.plays().back().voice, lastClick);
    EXPECT_GE(rec.PlaysOf("Sound/click").size(), RecordingAudioBackend::kEndedKept);
    // The kept records stay in voice order, so a voice is still found among them.
    for (size_t i = 1; i < rec.plays().size(); ++i) ASSERT_LT(rec.plays()[i - 1].voice, rec.plays()[i].voice);
    rec.Stop(loopVoice, now);
    EXPECT_FALSE(rec.IsPlaying(loopVoice, now));
}

// The mixer on SDL's dummy driver: real channels and decoding, no sound card needed.
class MixerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        mixer = MixerAudioBackend::Open(4);
        if (!mixer) GTEST_SKIP() << "SDL has no dummy audio driver here";
    }
    bool WaitUntilSilent(VoiceId v) {
        for (int i = 0; i < 300; ++i) {
            if (!mixer->IsPlaying(v, 0)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    std::unique_ptr<MixerAudioBackend> mixer;
};

TEST_F(MixerFixture, OneShotsGetTheirOwnChannelsAndChannelsGrow) {
    PlayRequest main;
    main.clip = AudioClip::Synthesized("BGM/BGM Home");
    main.loop = true;
    VoiceId music = mixer->Play(main);
    ASSERT_NE(music, kNoVoice);
    std::vector<VoiceId> shots;
    for (int i = 0; i < 6; ++i) {
        PlayRequest r;
        r.clip = AudioClip::Synthesized("Sound/UI/DA - Digital Click - 8");
        r.oneShot = true;
        r.volume = 2.0f;  // over full scale: played at full scale
        shots.push_back(mixer->Play(r));
        ASSERT_NE(shots.back(), kNoVoice);
    }
    EXPECT_GE(mixer->channels(), 7);  // started with 4
    EXPECT_TRUE(mixer->IsPlaying(music, 0));
    for (VoiceId v : shots) EXPECT_TRUE(mixer->IsPlaying(v, 0));
    mixer->Stop(shots[0], 0);
    EXPECT_FALSE(mixer->IsPlaying(shots[0], 0));
    EXPECT_TRUE(mixer->IsPlaying(music, 0));
    // A short clip ends by itself; the loop does not.
    EXPECT_TRUE(WaitUntilSilent(shots[1]));
    EXPECT_TRUE(mixer->IsPlaying(music, 0));
    mixer->StopAll(0);
    EXPECT_FALSE(mixer->IsPlaying(music, 0));
}

TEST_F(MixerFixture, UnloadedClipIsDecodedAgain) {
    PlayRequest r;
    r.clip = AudioClip::Synthesized("Sound/UI_New/sound_achievement_complete");
    ASSERT_NE(mixer->Play(r), kNoVoice);
    EXPECT_EQ(mixer->cachedChunks(), 1u);
    r.clip->Unload();
    VoiceId again = mixer->Play(r);
    EXPECT_NE(again, kNoVoice);
    EXPECT_EQ(mixer->cachedChunks(), 1u);
    r.clip.reset();
    PlayRequest other;
    other.clip = AudioClip::Synthesized("Sound/b");
    mixer->Stop(again, 0);
    ASSERT_NE(mixer->Play(other), kNoVoice);
    EXPECT_EQ(mixer->cachedChunks(), 1u) << "the chunk of a clip nobody holds is freed";
}

TEST(OpenAudioBackend, FallsBackToTheRecorderWithOneLogLine) {
    ASSERT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    ::setenv("SDL_AUDIODRIVER", "qx-no-such-driver", 1);
    log::Capture capture;
    auto backend = OpenAudioBackend();
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_NE(backend, nullptr);
    EXPECT_STREQ(backend->name(), "recorder");
    EXPECT_EQ(capture.lines(), 1);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

}  // namespace
