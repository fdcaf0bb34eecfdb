/*
 * Each getter reads the encrypted store with the caller's default and has Accept judge only a
 * value that differs from it.
 */
#include "base/RemoteValue.h"

#include <cstdio>
#include <string>

#include "base/PlayerPrefs.h"
#include "engine/log.h"

namespace RemoteValue {

bool Accept(std::string_view what, double value, Range range) {
    if (range.Holds(value)) return true;
    char shown[96];
    // Each number takes at most 24 characters, so with 21 of fixed text and the terminator this
    // needs 94 bytes.
    std::snprintf(shown, sizeof shown, " = %.17g lies outside %.17g to %.17g", value, range.lo(), range.hi());
    qx::log::Error("[ RemoteValue ] " + std::string(what) + shown + "; refused, the value in force stays");
    return false;
}

int32_t GetInt(std::string_view key, int32_t def, Range range) {
    const int32_t v = EncryptedPlayerPrefs::GetInt(key, def);
    // With kCount and a default of -1, a cached -1 passes unlogged; -3 is logged and gives -1.
    return v == def || Accept(key, v, range) ? v : def;
}

int64_t GetLong(std::string_view key, int64_t def, Range range) {
    const int64_t v = EncryptedPlayerPrefs::GetLong(key, def);
    return v == def || Accept(key, static_cast<double>(v), range) ? v : def;
}

float GetFloat(std::string_view key, float def, Range range) {
    const float v = EncryptedPlayerPrefs::GetFloat(key, def);
    return v == def || Accept(key, v, range) ? v : def;
}

}  // namespace RemoteValue
