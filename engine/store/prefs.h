// The two typed views the game reads and writes preferences through. Both live inside one
// PrefDatabase (one file, two namespaces), so Save on either writes both.
//
// Value rules shared by both views:
// - Integers are one family, kept as int64: a long written can be read as int and the
//   reverse; a bool is the integer 0 or 1 and can be read as int. GetInt of a value outside
//   the int32 range saturates to INT32_MIN / INT32_MAX.
// - Floats and doubles are one family, kept as double, so a float comes back bit-exact.
//   GetFloat of a double beyond the float range gives +/-infinity.
// - A value of another family than asked (a string read as int, an int read as float), an
//   absent key, or a sealed value that failed to open all give the caller's default.
// - Setters change memory only; the file follows at the next commit (frame end or Save).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qx {

class PrefDatabase;

class PlainPrefs {
public:
    int32_t GetInt(std::string_view key, int32_t def = 0) const;
    void SetInt(std::string_view key, int32_t value);
    float GetFloat(std::string_view key, float def = 0.0f) const;
    void SetFloat(std::string_view key, float value);
    std::string GetString(std::string_view key, std::string_view def = {}) const;
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    // Gone from memory at once, from the file at the next commit.
    void DeleteKey(std::string_view key);
    // Commits both stores now, durably. False when the write failed (data stays in memory).
    bool Save();

private:
    friend class PrefDatabase;
    explicit PlainPrefs(PrefDatabase& db) : db_(db) {}
    PlainPrefs(const PlainPrefs&) = delete;
    PlainPrefs& operator=(const PlainPrefs&) = delete;
    PrefDatabase& db_;
};

class EncryptedPrefs {
public:
    int32_t GetInt(std::string_view key, int32_t def = 0) const;
    void SetInt(std::string_view key, int32_t value);
    int64_t GetLong(std::string_view key, int64_t def = 0) const;
    void SetLong(std::string_view key, int64_t value);
    float GetFloat(std::string_view key, float def = 0.0f) const;
    void SetFloat(std::string_view key, float value);
    double GetDouble(std::string_view key, double def = 0.0) const;
    void SetDouble(std::string_view key, double value);
    bool GetBool(std::string_view key, bool def = false) const;
    void SetBool(std::string_view key, bool value);
    std::string GetString(std::string_view key, std::string_view def = {}) const;
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    bool Save();

private:
    friend class PrefDatabase;
    explicit EncryptedPrefs(PrefDatabase& db) : db_(db) {}
    EncryptedPrefs(const EncryptedPrefs&) = delete;
    EncryptedPrefs& operator=(const EncryptedPrefs&) = delete;
    PrefDatabase& db_;
};

}  // namespace qx
