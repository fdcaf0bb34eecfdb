/*
 * Builds, checks, reads and writes pack files. PackFile puts a header before a payload, and
 * PackPayload takes the same fields back in the same order, so the two must change together.
 * ReadPack loads a file from the folder held in PackRoot and passes it through PackPayload.
 * WritePack stores finished file text in a folder its caller names.
 */
#include "engine/data_pack.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/file_read.h"

namespace qx {
namespace {
constexpr char kMagic[4] = {'Q', 'X', 'P', 'K'};
// Bumped whenever what a pack holds changes shape, so an old pack is never misread.
constexpr uint32_t kFormat = 1;
constexpr size_t kMaxPackBytes = 64u << 20;

// The environment is looked at once, on the first call; after that only SetPackDir changes the
// folder. QUELLIX_PACKS set to an empty text still wins over the build's folder and so turns packs
// off.
std::string& PackRoot() {
    static std::string dir = [] {
        if (const char* env = std::getenv("QUELLIX_PACKS")) return std::string(env);
#ifdef QX_PACK_DIR
        return std::string(QX_PACK_DIR);
#else
        return std::string();
#endif
    }();
    return dir;
}
}  // namespace

const std::string& PackDir() { return PackRoot(); }
void SetPackDir(std::string dir) { PackRoot() = std::move(dir); }

// Whole 8-byte words go first, then the tail byte by byte: 19 bytes make two words and three
// single steps. The words are in the machine's byte order, so the hash depends on it.
uint64_t PackHash(std::string_view bytes, uint64_t h) {
    constexpr uint64_t kPrime = 1099511628211ull;
    size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        uint64_t w;
        std::memcpy(&w, bytes.data() + i, 8);
        h = (h ^ w) * kPrime;
        h ^= h >> 29;
    }
    for (; i < bytes.size(); ++i) h = (h ^ static_cast<unsigned char>(bytes[i])) * kPrime;
    return (h ^ bytes.size()) * kPrime;
}

std::string PackFile(std::string_view kind, uint64_t key, std::string_view payload) {
    PackWriter w;
    for (char c : kMagic) w.u8(static_cast<uint8_t>(c));
    w.u32(kFormat);
    w.str(kind);
    w.u64(key);
    w.u64(payload.size());
    w.u64(PackHash(payload));
    return w.bytes() + std::string(payload);
}

std::optional<std::string_view> PackPayload(std::string_view file, std::string_view kind, uint64_t key) {
    PackReader r(file);
    for (char c : kMagic)
        if (r.u8() != static_cast<uint8_t>(c)) return std::nullopt;
    if (r.u32() != kFormat || r.str() != kind || r.u64() != key) return std::nullopt;
    const uint64_t size = r.u64();
    const uint64_t check = r.u64();
    if (!r.ok()) return std::nullopt;
    // Must match what PackFile writes: magic, format, length of kind, kind, key, size, hash. A
    // five-letter kind gives 41 bytes.
    const size_t header = 4 + 4 + 4 + kind.size() + 8 + 8 + 8;
    if (file.size() < header || file.size() - header != size) return std::nullopt;
    // A pack damaged anywhere is refused, not half believed.
    const std::string_view payload = file.substr(header);
    if (PackHash(payload) != check) return std::nullopt;
    return payload;
}

std::optional<std::string> ReadPack(std::string_view name, std::string_view kind, uint64_t key) {
    const std::string& folder = PackDir();
    if (folder.empty()) return std::nullopt;
    std::string text, why;
    if (ReadRegularFile(folder + "/" + std::string(name), kMaxPackBytes, text, why) != FileRead::Ok) return std::nullopt;
    auto payload = PackPayload(text, kind, key);
    if (!payload) return std::nullopt;
    // The payload is a view into the local text, so it has to be copied out.
    return std::string(*payload);
}

bool WritePack(const std::string& folder, std::string_view name, const std::string& file) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::string path = folder + "/" + std::string(name);
    std::string old, why;
    if (ReadRegularFile(path, kMaxPackBytes, old, why) == FileRead::Ok && old == file) return true;
    const std::string tmp = path + ".tmp" + std::to_string(::getpid());
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return false;
    const bool wrote = std::fwrite(file.data(), 1, file.size(), f) == file.size();
    // fclose flushes what is still buffered, so a full disk may show only here.
    const bool closed = std::fclose(f) == 0;
    if (!wrote || !closed || std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

}  // namespace qx
