// Sound clips by resource path ("Sound/UI/DA - Digital Click - 8", "BGM/BGM Home"). A clip
// is an .ogg, .wav or .mp3 file in the content folder, or a synthesised stand-in tone for
// an id that has no file yet. Files are decoded by the mixer when first played; the clip
// itself keeps what every backend needs to know: its length, rate and channels.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qx {

class AudioClip {
public:
    static constexpr int kSynthRate = 44100;
    enum class Kind { File, Synthesized, Pcm };

    // The clip of a resource path (extensions .ogg, .wav, .mp3 tried in that order). Null and
    // a log line when no such file exists or it cannot be read.
    static std::shared_ptr<AudioClip> Load(std::string_view path);
    // A short tone whose pitch, timbre and envelope follow from the id's hash: the same id
    // always sounds the same, different ids sound different. Ids below "BGM/" get a longer
    // phrase that loops well.
    static std::shared_ptr<AudioClip> Synthesized(std::string_view id);
    // The file when there is one, else the stand-in tone (no log line: that is expected
    // while the sound set is incomplete).
    static std::shared_ptr<AudioClip> LoadOrSynthesize(std::string_view path);
    // Interleaved 16-bit samples made by code (tests, designed sounds).
    static std::shared_ptr<AudioClip> FromPcm(std::string id, std::vector<int16_t> samples, int frequency,
                                              int channels = 1);

    const std::string& id() const { return id_; }
    Kind kind() const { return kind_; }
    // The file on disk; empty unless kind() is File.
    const std::string& file() const { return file_; }
    double length() const { return length_; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }

    // Samples held in memory (synthesised and PCM clips); empty for files and after Unload.
    const std::vector<int16_t>& samples() const { return samples_; }
    // Releases the sample data and tells the backends to drop their decoded copies. A
    // synthesised clip renders again and a file is decoded again when next played; a PCM
    // clip stays silent.
    void Unload();
    // Makes the samples available again after Unload; false when they cannot be.
    bool EnsureLoaded();
    bool loaded() const { return loaded_; }
    // Changes on every Unload, so a backend can tell that its cached copy is stale.
    uint64_t generation() const { return generation_; }
    // Bytes held in memory by the clip itself (the developer's resource listing).
    size_t memorySize() const { return samples_.size() * sizeof(int16_t); }

    // The samples as a complete RIFF/WAVE file, for handing to a decoder.
    std::vector<uint8_t> EncodeWav() const;

    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

private:
    struct Private {};

public:
    AudioClip(Private, std::string id, Kind kind) : id_(std::move(id)), kind_(kind) {}

private:
    std::string id_;
    Kind kind_;
    std::string file_;
    double length_ = 0.0;
    int frequency_ = kSynthRate;
    int channels_ = 1;
    std::vector<int16_t> samples_;
    bool loaded_ = true;
    uint64_t generation_ = 0;
};

// What a file header says about the sound in it.
struct AudioFileInfo {
    double length = 0.0;
    int frequency = 0;
    int channels = 0;
};
// Reads the length, rate and channels of a WAVE, Ogg (Vorbis or Opus) or MP3 file without
// decoding it; nothing when the file is not one of these or is damaged.
std::optional<AudioFileInfo> ProbeAudioFile(const std::string& file);

}  // namespace qx
