// Packs: a binary form of data the game would otherwise parse from JSON at every start (the
// sprite tables, the item catalogue). The build writes them (tools/pack/), each keyed on the
// bytes of the JSON it was made from; the game uses a pack only while that JSON is unchanged
// and reads the JSON itself otherwise, so a pack can be stale or missing and nothing differs
// but the time. A pack whose bytes are not those written (its payload's hash is in it) is
// refused whole, and everything read from one is bounds-checked.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace qx {

// The folder of the packs the build made from the content: QUELLIX_PACKS when set, else the
// build's own; empty: none are used.
const std::string& PackDir();
void SetPackDir(std::string dir);

// A 64-bit hash of bytes (FNV-1a over 8-byte words), for pack keys.
uint64_t PackHash(std::string_view bytes, uint64_t seed = 1469598103934665603ull);

class PackWriter {
public:
    void u8(uint8_t v) { out_.push_back(static_cast<char>(v)); }
    void u32(uint32_t v) { raw(&v, 4); }
    void u64(uint64_t v) { raw(&v, 8); }
    void i32(int32_t v) { raw(&v, 4); }
    void f32(float v) { raw(&v, 4); }
    void boolean(bool v) { u8(v ? 1 : 0); }
    void str(std::string_view s) {
        u32(static_cast<uint32_t>(s.size()));
        out_.append(s.data(), s.size());
    }
    const std::string& bytes() const { return out_; }

private:
    void raw(const void* p, size_t n) { out_.append(static_cast<const char*>(p), n); }
    std::string out_;
};

class PackReader {
public:
    explicit PackReader(std::string_view bytes) : in_(bytes) {}
    uint8_t u8() {
        uint8_t v = 0;
        raw(&v, 1);
        return v;
    }
    uint32_t u32() {
        uint32_t v = 0;
        raw(&v, 4);
        return v;
    }
    uint64_t u64() {
        uint64_t v = 0;
        raw(&v, 8);
        return v;
    }
    int32_t i32() {
        int32_t v = 0;
        raw(&v, 4);
        return v;
    }
    float f32() {
        float v = 0;
        raw(&v, 4);
        return v;
    }
    bool boolean() {
        const uint8_t v = u8();
        if (v > 1) ok_ = false;
        return v == 1;
    }
    std::string str() {
        const uint32_t n = u32();
        if (!ok_ || n > in_.size() - at_) {
            ok_ = false;
            return {};
        }
        std::string s(in_.substr(at_, n));
        at_ += n;
        return s;
    }
    // A count of things still to come, each at least `minBytes` long: refused (0, and the
    // reader failed) when the pack cannot hold that many.
    uint32_t count(size_t minBytes) {
        const uint32_t n = u32();
        if (ok_ && minBytes && n > (in_.size() - at_) / minBytes) ok_ = false;
        return ok_ ? n : 0;
    }
    bool ok() const { return ok_; }
    bool atEnd() const { return at_ == in_.size(); }
    void fail() { ok_ = false; }

private:
    void raw(void* p, size_t n) {
        if (!ok_ || n > in_.size() - at_) {
            ok_ = false;
            return;
        }
        std::memcpy(p, in_.data() + at_, n);
        at_ += n;
    }
    std::string_view in_;
    size_t at_ = 0;
    bool ok_ = true;
};

// A pack file's whole text: a header (magic, format version, kind, key, the payload's size
// and hash) and the payload.
std::string PackFile(std::string_view kind, uint64_t key, std::string_view payload);
// The payload of the pack `name` in the packs folder, when it is of `kind` and was made from
// the JSON whose key is `key`; nothing otherwise (missing, stale, damaged or of another
// format), and the caller reads the JSON.
std::optional<std::string> ReadPack(std::string_view name, std::string_view kind, uint64_t key);
// The payload of a pack file's text, as ReadPack checks it.
std::optional<std::string_view> PackPayload(std::string_view file, std::string_view kind, uint64_t key);
// Writes a pack into `folder` (in full, then renamed into place, so a game starting meanwhile
// never reads half of one); a pack already holding these bytes is left as it is.
bool WritePack(const std::string& folder, std::string_view name, const std::string& file);

}  // namespace qx
