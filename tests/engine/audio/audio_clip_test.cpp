// Clips by resource path, the stand-in tones, file header probing and the synthesiser.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/audio/audio_clip.h"
#include "engine/audio/synth.h"
#include "engine/log.h"
#include "engine/resources.h"

namespace fs = std::filesystem;
using namespace qx;

namespace {

// A content folder of our own for the length of a test.
class ContentFixture : public ::testing::Test {
protected:
    // The content folder is global, so the old one is remembered before the switch. Removing the
    // folder first clears what an earlier process with the same id may have left.
    void SetUp() override {
        saved_ = Resources::ContentDir();
        dir_ = fs::temp_directory_path() / ("qx_audio_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        Resources::SetContentDir(dir_.string());
    }
    // Runs after a fatal assertion too, so the next test gets the real content folder back. The
    // error_code form keeps a failed removal from throwing.
    void TearDown() override {
        Resources::SetContentDir(saved_);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // Creates the folders named in rel as needed. Binary mode keeps bytes from being translated as
    // line ends, and the stream closes on return, so a probe that follows sees the whole file.
    void Write(const std::string& rel, const std::vector<uint8_t>& bytes) {
        fs::create_directories((dir_ / rel).parent_path());
        std::ofstream out(dir_ / rel, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::string Path(const std::string& rel) const { return (dir_ / rel).string(); }

    fs::path dir_;
    std::string saved_;
};

// Appends the lowest bytes of v, least significant first: 48000 is 0xBB80, so four bytes come out
// as 80 BB 00 00. The count may be at most 8, the width of v.
void Le(std::vector<uint8_t>& b, uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// An Ogg page header (27 bytes, one empty segment) with the given granule position.
std::vector<uint8_t> OggPage(uint64_t granule) {
    std::vector<uint8_t> b = {'O', 'g', 'g', 'S', 0, 0};
    Le(b, granule, 8);
    Le(b, 1, 4);  // serial
    Le(b, 0, 4);  // sequence
    Le(b, 0, 4);  // checksum (not checked by the probe)
    // The number of segments, which completes the 27 bytes; the zero after it is the length of
    // that one segment.
    b.push_back(1);
    b.push_back(0);
    return b;
}

TEST_F(ContentFixture, MissingClipIsNullAndLogged) {
    log::Capture capture;
    EXPECT_EQ(AudioClip::Load("Sound/UI/No Such Sound"), nullptr);
    // The message has to name the path that was asked for, so a missing sound can be traced from
    // the log.
    EXPECT_NE(capture.text().find("Sound/UI/No Such Sound"), std::string::npos);
    // Paths that leave the content folder are not looked up at all.
    EXPECT_EQ(AudioClip::Load("../etc/passwd"), nullptr);
}

TEST_F(ContentFixture, WaveFileIsFoundByResourcePathWithItsLength) {
    // The samples are interleaved, so 44100 values over 2 channels are 22050 frames, which is 1 s
    // at this rate.
    auto pcm = AudioClip::FromPcm("x", std::vector<int16_t>(22050 * 2, 100), 22050, 2);  // 1 s stereo
    Write("Sound/UI/DA - Digital Click - 8.wav", pcm->EncodeWav());
    auto clip = AudioClip::Load("Sound/UI/DA - Digital Click - 8");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->kind(), AudioClip::Kind::File);
    EXPECT_EQ(clip->id(), "Sound/UI/DA - Digital Click - 8");
    EXPECT_DOUBLE_EQ(clip->length(), 1.0);
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_EQ(clip->channels(), 2);
    // The file wins over the stand-in when both could serve.
    EXPECT_EQ(AudioClip::LoadOrSynthesize("Sound/UI/DA - Digital Click - 8")->kind(), AudioClip::Kind::File);
    // No file has this path, so the call falls back to a tone, where Load would have given null.
    EXPECT_EQ(AudioClip::LoadOrSynthesize("Sound/UI/Other")->kind(), AudioClip::Kind::Synthesized);
}

TEST_F(ContentFixture, OggPreferredOverWavAndDamagedFileIsRefused) {
    std::vector<uint8_t> ogg = OggPage(0);
    const char ident[] = "\x01vorbis";
    // The array also holds the string's closing zero; taking 7 bytes leaves it out.
    ogg.insert(ogg.end(), ident, ident + 7);
    Le(ogg, 0, 4);      // version
    ogg.push_back(2);   // channels
    Le(ogg, 48000, 4);  // rate
    ogg.resize(ogg.size() + 200, 0);
    // The length comes from the granule position of the last page: (144000 + 24000) / 48000 = 3.5.
    // The first page, with its zero, carries the channels and rate.
    auto last = OggPage(48000 * 3 + 24000);  // 3.5 s
    ogg.insert(ogg.end(), last.begin(), last.end());
    Write("BGM/BGM Home.ogg", ogg);
    // Four bytes are too few for a wave file, so a loader that turned to the .wav could not
    // produce the values checked below.
    Write("BGM/BGM Home.wav", {'R', 'I', 'F', 'F'});
    auto clip = AudioClip::Load("BGM/BGM Home");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->file(), Path("BGM/BGM Home.ogg"));
    EXPECT_DOUBLE_EQ(clip->length(), 3.5);
    EXPECT_EQ(clip->channels(), 2);

    // The outer header is right but no format or data chunk follows, so the file is found and then
    // fails to parse. The log text checked below tells this from a file that is missing.
    Write("BGM/Broken.wav", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'j', 'u', 'n', 'k'});
    log::Capture capture;
    EXPECT_EQ(AudioClip::Load("BGM/Broken"), nullptr);
    EXPECT_NE(capture.text().find("cannot read"), std::string::npos);
}

TEST_F(ContentFixture, Mp3LengthCountsFramesAfterTheTag) {
    // A tag header of 10 bytes whose last byte gives a body of 20. The resize below adds just that
    // many, so the first audio frame starts where the tag says it ends.
    std::vector<uint8_t> mp3 = {'I', 'D', '3', 4, 0, 0, 0, 0, 0, 20};
    mp3.resize(mp3.size() + 20, 0);
    // MPEG-1 layer III, 128 kbit/s, 44.1 kHz, no padding: 417 bytes and 1152 samples a frame.
    for (int i = 0; i < 50; ++i) {
        std::vector<uint8_t> frame(417, 0);
        frame[0] = 0xFF, frame[1] = 0xFB, frame[2] = 0x90, frame[3] = 0x00;
        mp3.insert(mp3.end(), frame.begin(), frame.end());
    }
    // The start of a trailing tag, which must not be counted as another frame.
    mp3.insert(mp3.end(), {'T', 'A', 'G'});
    Write("Sound/Roulette/sound_roulette_move.mp3", mp3);
    auto info = ProbeAudioFile(Path("Sound/Roulette/sound_roulette_move.mp3"));
    ASSERT_TRUE(info.has_value());
    // 57600 samples at 44100 Hz, about 1.306 s. The tolerance is far below one frame's 26 ms, so a
    // single frame too many or too few would fail.
    EXPECT_NEAR(info->length, 50 * 1152 / 44100.0, 1e-9);
    EXPECT_EQ(info->frequency, 44100);
    EXPECT_EQ(info->channels, 2);

    // A frame starts with 0xFF, and this filler contains none, so there is nothing to lock on to.
    Write("junk.mp3", std::vector<uint8_t>(5000, 0x42));
    EXPECT_FALSE(ProbeAudioFile(Path("junk.mp3")).has_value());
    EXPECT_FALSE(ProbeAudioFile(Path("absent.ogg")).has_value());
}

TEST(SynthesizedClip, SameIdSameSoundDifferentIdsDiffer) {
    // The first and last ids differ in their final digit alone, so the whole id has to shape the
    // sound, not just its folder or leading words.
    const char* ids[] = {"Sound/UI/DA - Digital Click - 8", "Sound/UI_New/sound_achievement_complete",
                         "Sound/Roulette/sound_roulette_move", "Sound/UI/DA - Digital Click - 9"};
    std::vector<std::shared_ptr<AudioClip>> clips;
    for (const char* id : ids) {
        auto c = AudioClip::Synthesized(id);
        ASSERT_FALSE(c->samples().empty()) << id;
        // Rendered a second time from the id: the result may not depend on chance or on earlier
        // calls.
        EXPECT_EQ(c->samples(), AudioClip::Synthesized(id)->samples()) << id;
        EXPECT_NEAR(c->length(), static_cast<double>(c->samples().size()) / c->frequency(), 1e-12);
        EXPECT_GT(*std::max_element(c->samples().begin(), c->samples().end()), 1000) << id << " is near silent";
        EXPECT_LT(c->length(), 1.0) << id;
        clips.push_back(c);
    }
    // Compares each pair once, six in all for four ids.
    for (size_t i = 0; i < clips.size(); ++i)
        for (size_t j = i + 1; j < clips.size(); ++j)
            EXPECT_NE(clips[i]->samples(), clips[j]->samples()) << ids[i] << " vs " << ids[j];
    auto music = AudioClip::Synthesized("BGM/BGM Wind");
    // Ids under BGM get a longer piece; the effects above must stay below 1 s.
    EXPECT_GE(music->length(), 1.9);
    EXPECT_NE(music->samples(), AudioClip::Synthesized("BGM/BGM Home")->samples());
}

TEST(SynthesizedClip, UnloadReleasesAndReplayRendersTheSameSound) {
    auto clip = AudioClip::Synthesized("Sound/UI/DA - Digital Click - 8");
    // Declared without a reference, so this is a copy that survives the Unload below.
    const auto before = clip->samples();
    const uint64_t gen = clip->generation();
    clip->Unload();
    EXPECT_FALSE(clip->loaded());
    EXPECT_EQ(clip->memorySize(), 0u);
    // A changed generation tells a holder of the old number that the samples it knew are gone.
    EXPECT_NE(clip->generation(), gen);
    EXPECT_GT(clip->length(), 0.0);  // still known without the samples
    EXPECT_TRUE(clip->EnsureLoaded());
    EXPECT_EQ(clip->samples(), before);

    auto pcm = AudioClip::FromPcm("made", {1, 2, 3}, 8000);
    pcm->Unload();
    // Samples handed in from outside have neither a file nor a recipe to be rebuilt from, so once
    // unloaded they stay gone.
    EXPECT_FALSE(pcm->EnsureLoaded());
}

TEST(Synth, EnvelopeRisesDecaysHoldsAndReleases) {
    // Attack, decay, sustain level and release. The second argument below is how long the note is
    // held, the third the moment asked about.
    Envelope e{0.1f, 0.1f, 0.5f, 0.2f};
    EXPECT_FLOAT_EQ(Synth::EnvelopeAt(e, 1.0f, -0.01f), 0.0f);
    EXPECT_FLOAT_EQ(Synth::EnvelopeAt(e, 1.0f, 0.05f), 0.5f);
    EXPECT_NEAR(Synth::EnvelopeAt(e, 1.0f, 0.1f), 1.0f, 1e-6);
    // Half way through the decay from 1 to 0.5.
    EXPECT_NEAR(Synth::EnvelopeAt(e, 1.0f, 0.15f), 0.75f, 1e-6);
    EXPECT_FLOAT_EQ(Synth::EnvelopeAt(e, 1.0f, 0.5f), 0.5f);
    // The note is let go at 1.0, so this is half way through the 0.2 s release: half of 0.5.
    EXPECT_NEAR(Synth::EnvelopeAt(e, 1.0f, 1.1f), 0.25f, 1e-6);
    EXPECT_FLOAT_EQ(Synth::EnvelopeAt(e, 1.0f, 1.2f), 0.0f);
    // Released during the attack: fades from where it got to, with no jump up.
    EXPECT_NEAR(Synth::EnvelopeAt(e, 0.05f, 0.05f), 0.5f, 1e-6);
    // Held for 0.05 s, the attack got to 0.5; 0.1 s into the 0.2 s release leaves half of that.
    EXPECT_NEAR(Synth::EnvelopeAt(e, 0.05f, 0.15f), 0.25f, 1e-6);
}

// Counts sign changes between neighbouring samples, with zero taken as positive. A steady tone
// gives two for each cycle, so the count measures pitch. The range must lie within the samples,
// and one shorter than two samples gives 0.
int ZeroCrossings(const std::vector<int16_t>& s, size_t from, size_t to) {
    int n = 0;
    for (size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0) != (s[i] < 0);
    return n;
}

TEST(Synth, SweepRaisesThePitchAndEveryWaveSounds) {
    Tone t;
    t.startHz = 200.0f;
    t.endHz = 800.0f;
    t.seconds = 1.0f;
    // No attack, decay or release, so the level is flat and the render lasts exactly t.seconds:
    // 8000 samples.
    t.envelope = {0.0f, 0.0f, 1.0f, 0.0f};
    auto s = Synth(8000).Add(t).Render();
    ASSERT_EQ(s.size(), 8000u);
    // Each window is 1000 samples, or 0.125 s. The expected counts take the pitch to rise by a
    // constant ratio: the middle of the first window is 1/16 of the way, and 4 to the power 1/16
    // is about 1.09.
    const int early = ZeroCrossings(s, 0, 1000), late = ZeroCrossings(s, 7000, 8000);
    // About 2 * 200 * 1.09 * 0.125 crossings at the start and 2 * 800 * 0.92 * 0.125 at the end.
    EXPECT_NEAR(early, 54, 6);
    EXPECT_NEAR(late, 184, 10);

    for (Wave w : {Wave::Sine, Wave::Square, Wave::Triangle, Wave::Noise}) {
        Tone u;
        u.wave = w;
        u.seconds = 0.1f;
        auto r = Synth(8000).Add(u).Render();
        int peak = 0;
        // Widened to int first, since the positive of -32768 does not fit in 16 bits.
        for (int16_t v : r) peak = std::max(peak, std::abs(static_cast<int>(v)));
        EXPECT_GT(peak, 5000) << static_cast<int>(w);
        // This covers noise too, so its random values must start from the same state for each
        // render.
        EXPECT_EQ(r, Synth(8000).Add(u).Render()) << "renders repeat exactly";
    }
}

TEST(Synth, LoudLayersAreScaledNotClipped) {
    Tone t;
    t.gain = 1.0f;
    t.envelope = {0.0f, 0.0f, 1.0f, 0.0f};
    Synth s(8000);
    // Three equal layers add up to three times full scale, which cannot be stored without either
    // scaling or clipping.
    s.Add(t).Add(t).Add(t);
    auto r = s.Render();
    auto single = Synth(8000).Add(t).Render();
    // Fatal, because the loop indexes both renders by the same position.
    ASSERT_EQ(r.size(), single.size());
    // Three identical layers scaled to full scale are the single layer, not a flattened square.
    for (size_t i = 0; i < r.size(); i += 97) EXPECT_NEAR(r[i], single[i], 2) << i;
}

}  // namespace
