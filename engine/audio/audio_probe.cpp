// Reading lengths from sound file headers, so clips know how long they play even where no
// mixer decodes them (headless runs, the recording backend).
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/audio/audio_clip.h"

namespace qx {
namespace {

using Bytes = std::vector<uint8_t>;
constexpr size_t kMaxProbeBytes = 64u << 20;

// Le16, Le32 and Le64 do no bounds check, so callers must first make sure the bytes are there.
uint32_t Le16(const Bytes& b, size_t at) { return b[at] | (b[at + 1] << 8); }
uint32_t Le32(const Bytes& b, size_t at) { return Le16(b, at) | (Le16(b, at + 2) << 16); }
uint64_t Le64(const Bytes& b, size_t at) { return Le32(b, at) | (static_cast<uint64_t>(Le32(b, at + 4)) << 32); }
bool TagAt(const Bytes& b, size_t at, const char* tag) {
    size_t n = std::strlen(tag);
    return at + n <= b.size() && std::memcmp(b.data() + at, tag, n) == 0;
}
size_t Find(const Bytes& b, const char* tag, size_t from, size_t to) {
    size_t n = std::strlen(tag);
    for (size_t i = from; i + n <= b.size() && i < to; ++i)
        if (std::memcmp(b.data() + i, tag, n) == 0) return i;
    return std::string::npos;
}

std::optional<AudioFileInfo> ProbeWav(const Bytes& b) {
    size_t at = 12;
    uint32_t channels = 0, rate = 0, block = 0;
    // Walks the chunks after the 12-byte RIFF header. The format must come before the data,
    // because the length needs its rate and block size; other chunks are skipped.
    while (at + 8 <= b.size()) {
        uint32_t size = Le32(b, at + 4);
        size_t body = at + 8;
        if (TagAt(b, at, "fmt ") && size >= 16 && body + 16 <= b.size()) {
            channels = Le16(b, body + 2);
            rate = Le32(b, body + 4);
            block = Le16(b, body + 12);
        } else if (TagAt(b, at, "data")) {
            if (channels == 0 || rate == 0 || block == 0) return std::nullopt;
            // A writer that never finished leaves the size at its maximum: use what is there.
            size_t bytes = std::min<size_t>(size, b.size() - body);
            // Whole blocks only, so a cut-off last one is dropped: 176400 bytes in blocks of 4 at
            // 44100 Hz make 44100 / 44100 = 1 second.
            return AudioFileInfo{static_cast<double>(bytes / block) / rate, static_cast<int>(rate),
                                 static_cast<int>(channels)};
        }
        // Chunks start at even offsets: a 5-byte body is followed by one pad byte.
        at = body + size + (size & 1u);
    }
    return std::nullopt;
}

std::optional<AudioFileInfo> ProbeOgg(const Bytes& b) {
    AudioFileInfo info;
    double granuleRate = 0.0;
    uint64_t preSkip = 0;
    const size_t head = std::min<size_t>(b.size(), 4096);
    if (size_t v = Find(b, "\x01vorbis", 0, head); v != std::string::npos && v + 16 <= b.size()) {
        info.channels = b[v + 11];
        info.frequency = static_cast<int>(Le32(b, v + 12));
        granuleRate = info.frequency;
    } else if (size_t o = Find(b, "OpusHead", 0, head); o != std::string::npos && o + 16 <= b.size()) {
        info.channels = b[o + 9];
        preSkip = Le16(b, o + 10);
        info.frequency = 48000;  // Opus always counts its granules at 48 kHz
        granuleRate = 48000.0;
    }
    if (info.channels == 0 || granuleRate <= 0.0) return std::nullopt;
    // The last page that ends a packet carries the total sample count.
    for (size_t i = b.size() >= 27 ? b.size() - 27 : 0;; --i) {
        // Scans backward from the last place a 27-byte page header could fit. Byte 4 is the page
        // version and bytes 6 to 13 hold the granule position.
        if (i + 14 <= b.size() && TagAt(b, i, "OggS") && b[i + 4] == 0) {
            uint64_t granule = Le64(b, i + 6);
            // All ones marks a page on which no packet ends, so an earlier page has to supply the
            // count.
            if (granule != ~0ull) {
                // Opus counts include the pre-skip samples, which are not heard: (48312 - 312) /
                // 48000 = 1 second. A count below the pre-skip gives 0 instead of wrapping.
                info.length = static_cast<double>(granule > preSkip ? granule - preSkip : 0) / granuleRate;
                return info;
            }
        }
        if (i == 0) break;
    }
    return std::nullopt;
}

struct Mp3Frame {
    size_t bytes = 0;
    int samples = 0;
    int frequency = 0;
    int channels = 0;
};

std::optional<Mp3Frame> Mp3Header(const Bytes& b, size_t at) {
    if (at + 4 > b.size() || b[at] != 0xFF || (b[at + 1] & 0xE0) != 0xE0) return std::nullopt;
    const int version = (b[at + 1] >> 3) & 3;  // 0: 2.5, 2: 2, 3: 1
    const int layer = (b[at + 1] >> 1) & 3;    // 1: III, 2: II, 3: I
    const int rateIndex = b[at + 2] >> 4;
    const int freqIndex = (b[at + 2] >> 2) & 3;
    // Reserved version, layer and frequency values are refused, as are bit rate indexes 0 (free
    // format) and 15, which have no table entry; 1 to 14 map to columns 0 to 13.
    if (version == 1 || layer == 0 || rateIndex == 0 || rateIndex == 15 || freqIndex == 3) return std::nullopt;
    static const int kRates[5][14] = {
        {32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},  // 1, I
        {32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},     // 1, II
        {32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},      // 1, III
        {32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},     // 2, I
        {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},          // 2, II and III
    };
    static const int kFreqs[3] = {44100, 48000, 32000};
    const bool v1 = version == 3;
    const int table = v1 ? 3 - layer : (layer == 3 ? 3 : 4);
    Mp3Frame f;
    f.frequency = kFreqs[freqIndex] >> (v1 ? 0 : (version == 2 ? 1 : 2));
    const int kbps = kRates[table][rateIndex - 1];
    const int padding = (b[at + 2] >> 1) & 1;
    f.samples = layer == 3 ? 384 : (layer == 2 || v1 ? 1152 : 576);
    // For version 1 layer III at 128 kbps and 44100 Hz without padding: 1152 / 8 * 128000 / 44100
    // = 417 bytes after truncation.
    f.bytes = layer == 3 ? static_cast<size_t>((12 * kbps * 1000 / f.frequency + padding) * 4)
                         : static_cast<size_t>(f.samples / 8 * kbps * 1000 / f.frequency + padding);
    f.channels = (b[at + 3] >> 6) == 3 ? 1 : 2;
    // A size of at least 4 makes sure that ProbeMp3 moves forward with every frame it counts.
    return f.bytes >= 4 ? std::optional<Mp3Frame>(f) : std::nullopt;
}

std::optional<AudioFileInfo> ProbeMp3(const Bytes& b) {
    size_t at = 0;
    if (TagAt(b, 0, "ID3") && b.size() >= 10) {
        // The tag size has 7 bits per byte: 0, 0, 2, 1 means 2 * 128 + 1 = 257, so the search
        // starts at 267, or 277 when the footer flag is set.
        at = 10 + ((b[6] & 0x7f) << 21 | (b[7] & 0x7f) << 14 | (b[8] & 0x7f) << 7 | (b[9] & 0x7f));
        if (b[5] & 0x10) at += 10;
    }
    // The first frame is a header whose successor is a header too; stray 0xFF bytes are not.
    std::optional<Mp3Frame> first;
    for (size_t end = std::min(b.size(), at + 65536); at < end; ++at) {
        first = Mp3Header(b, at);
        if (first && (at + first->bytes == b.size() || Mp3Header(b, at + first->bytes))) break;
        // Without this a rejected candidate from the last step would pass for a real first frame.
        first.reset();
    }
    if (!first) return std::nullopt;
    AudioFileInfo info{0.0, first->frequency, first->channels};
    uint64_t samples = 0;
    // Adds up the frames one by one, so the bit rate may vary between them. It ends at the first
    // bytes that are no frame header, such as a trailing tag.
    while (auto f = Mp3Header(b, at)) {
        if (f->frequency != first->frequency) break;
        samples += static_cast<uint64_t>(f->samples);
        at += f->bytes;
    }
    info.length = static_cast<double>(samples) / info.frequency;
    return info;
}

}  // namespace

std::optional<AudioFileInfo> ProbeAudioFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    Bytes b;
    b.reserve(4096);
    char buf[65536];
    while (in && b.size() < kMaxProbeBytes) {
        in.read(buf, sizeof buf);
        b.insert(b.end(), buf, buf + in.gcount());
    }
    if (b.size() < 12) return std::nullopt;
    if (TagAt(b, 0, "RIFF") && TagAt(b, 8, "WAVE")) return ProbeWav(b);
    if (TagAt(b, 0, "OggS")) return ProbeOgg(b);
    // MP3 has no fixed opening tag, so it is what is tried when the others do not match; the
    // file's extension plays no part.
    return ProbeMp3(b);
}

}  // namespace qx
