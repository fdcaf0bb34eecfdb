/*
 * Supplies the per-device id, reading it from the data folder or making and storing a new one.
 * UniqueId answers from memory after its first success; before that it tries the file, then
 * NewRandomDeviceId. The id is put in memory before it is stored, so a failed write changes
 * nothing for the current run.
 */
#include "engine/platform/device_id.h"

#include <openssl/rand.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/log.h"

namespace qx {
namespace {

// A short read counts as failure, so the caller never gets a partly filled buffer.
bool ReadUrandom(unsigned char* out, size_t n) {
    std::FILE* f = std::fopen("/dev/urandom", "rb");
    if (!f) return false;
    size_t got = std::fread(out, 1, n, f);
    std::fclose(f);
    return got == n;
}

}  // namespace

std::string NewRandomDeviceId() {
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1 && !ReadUrandom(bytes, sizeof bytes)) return {};
    static const char* kHex = "0123456789abcdef";
    std::string id;
    id.reserve(32);
    for (unsigned char b : bytes) {
        // High half first: byte 0xA7 becomes "a7", so 16 bytes give the 32 digits IsValidDeviceId
        // asks for.
        id.push_back(kHex[b >> 4]);
        id.push_back(kHex[b & 15]);
    }
    return id;
}

bool IsValidDeviceId(const std::string& id) {
    if (id.size() != 32) return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string FileDeviceId::UniqueId() {
    if (!cached_.empty()) return cached_;
    const std::string file = filePath();
    {
        std::ifstream in(file);
        std::string text;
        if (in && std::getline(in, text) && IsValidDeviceId(text)) return cached_ = text;
        // A missing or empty file has already failed the stream and passes silently; only a line
        // that was read but is no id is logged.
        if (in) log::Warning("device id: " + file + " is damaged; making a new id");
    }
    std::string id = NewRandomDeviceId();
    if (id.empty()) {
        // Nothing is cached here, so the next call tries again.
        log::Error("device id: no random source");
        return {};
    }
    cached_ = id;
    if (!folder_.EnsureExists()) return cached_;
    // Write beside and rename, so a crash mid-write never leaves half an id behind.
    const std::string tmp = file + ".tmp";
    {
        std::ofstream out(tmp, std::ios::trunc);
        out << id << '\n';
        if (!out.flush()) {
            log::Error("device id: cannot write " + tmp);
            return cached_;
        }
    }
    std::error_code ec;
    // The inner block has closed the stream by now, so the whole line is in the temporary file
    // before it takes the final name.
    std::filesystem::rename(tmp, file, ec);
    if (ec) log::Error("device id: cannot store " + file + ": " + ec.message());
    return cached_;
}

}  // namespace qx
