/*
 * Turns typed reads and writes of preferences into lookups and changes on the one value table per
 * namespace that PrefDatabase holds in memory. A getter finds the stored variant and passes it to
 * an As helper, which falls back to the caller's default when the key is absent or the value is of
 * another family. A setter widens its value to int64, double or string before put. Encrypted
 * getters go through findSealed, which also takes the default in stored form.
 */
#include "engine/store/pref_database.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace qx {

namespace {

using Space = PrefDatabase::Space;

// A null pointer (no such key) and a value of another family both give false, and out is then left
// untouched.
bool AsInt64(const PrefValue* v, int64_t& out) {
    const int64_t* i = v ? std::get_if<int64_t>(v) : nullptr;
    if (i) out = *i;
    return i != nullptr;
}

// Clamps instead of wrapping: a stored 3000000000 reads as 2147483647, not as a negative number.
int32_t AsInt32(const PrefValue* v, int32_t def) {
    int64_t i = 0;
    if (!AsInt64(v, i)) return def;
    if (i > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (i < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(i);
}

bool AsDouble(const PrefValue* v, double& out) {
    const double* d = v ? std::get_if<double>(v) : nullptr;
    if (d) out = *d;
    return d != nullptr;
}

// Infinities and NaN skip the range check and go through the cast, which is defined for them.
float AsFloat(const PrefValue* v, float def) {
    double d = 0.0;
    if (!AsDouble(v, d)) return def;
    // Narrowing a finite double beyond the float range is undefined; give what IEEE rounding
    // of such a value would give.
    if (std::isfinite(d) && std::fabs(d) > FLT_MAX) return d > 0 ? HUGE_VALF : -HUGE_VALF;
    return static_cast<float>(d);
}

std::string AsString(const PrefValue* v, std::string_view def) {
    const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : std::string(def);
}

}  // namespace

int32_t PlainPrefs::GetInt(std::string_view key, int32_t def) const { return AsInt32(db_.find(Space::Plain, key), def); }
void PlainPrefs::SetInt(std::string_view key, int32_t value) { db_.put(Space::Plain, key, int64_t{value}); }
float PlainPrefs::GetFloat(std::string_view key, float def) const { return AsFloat(db_.find(Space::Plain, key), def); }
// Every float is exact as a double, so GetFloat gets the same value back.
void PlainPrefs::SetFloat(std::string_view key, float value) { db_.put(Space::Plain, key, double{value}); }
std::string PlainPrefs::GetString(std::string_view key, std::string_view def) const {
    return AsString(db_.find(Space::Plain, key), def);
}
void PlainPrefs::SetString(std::string_view key, std::string_view value) {
    db_.put(Space::Plain, key, std::string(value));
}
// True for a value of any family: a key holding a string exists, yet GetInt on it gives the
// default.
bool PlainPrefs::HasKey(std::string_view key) const { return db_.find(Space::Plain, key) != nullptr; }
void PlainPrefs::DeleteKey(std::string_view key) { db_.erase(Space::Plain, key); }
bool PlainPrefs::Save() { return db_.Save(); }

int32_t EncryptedPrefs::GetInt(std::string_view key, int32_t def) const {
    // The default is built in the form SetInt stores. If an entry did not open, GetInt(key, 5)
    // notes int64 5, and a later SetInt(key, 5) matches it, so put leaves the entry alone.
    return AsInt32(db_.findSealed(key, [def] { return PrefValue(int64_t{def}); }), def);
}
void EncryptedPrefs::SetInt(std::string_view key, int32_t value) { db_.put(Space::Sealed, key, int64_t{value}); }
int64_t EncryptedPrefs::GetLong(std::string_view key, int64_t def) const {
    int64_t i = 0;
    return AsInt64(db_.findSealed(key, [def] { return PrefValue(def); }), i) ? i : def;
}
void EncryptedPrefs::SetLong(std::string_view key, int64_t value) { db_.put(Space::Sealed, key, value); }
float EncryptedPrefs::GetFloat(std::string_view key, float def) const {
    return AsFloat(db_.findSealed(key, [def] { return PrefValue(double{def}); }), def);
}
void EncryptedPrefs::SetFloat(std::string_view key, float value) { db_.put(Space::Sealed, key, double{value}); }
double EncryptedPrefs::GetDouble(std::string_view key, double def) const {
    double d = 0.0;
    return AsDouble(db_.findSealed(key, [def] { return PrefValue(def); }), d) ? d : def;
}
void EncryptedPrefs::SetDouble(std::string_view key, double value) { db_.put(Space::Sealed, key, value); }
bool EncryptedPrefs::GetBool(std::string_view key, bool def) const {
    int64_t i = 0;
    // Any nonzero integer is true, so a 2 written by SetInt reads as true.
    return AsInt64(db_.findSealed(key, [def] { return PrefValue(int64_t{def ? 1 : 0}); }), i) ? i != 0 : def;
}
void EncryptedPrefs::SetBool(std::string_view key, bool value) {
    db_.put(Space::Sealed, key, int64_t{value ? 1 : 0});
}
std::string EncryptedPrefs::GetString(std::string_view key, std::string_view def) const {
    // The noted default outlives this call, so it must own its text rather than keep the view.
    return AsString(db_.findSealed(key, [def] { return PrefValue(std::string(def)); }), def);
}
void EncryptedPrefs::SetString(std::string_view key, std::string_view value) {
    db_.put(Space::Sealed, key, std::string(value));
}
// Uses find, not findSealed: there is no default to note here.
bool EncryptedPrefs::HasKey(std::string_view key) const { return db_.find(Space::Sealed, key) != nullptr; }
void EncryptedPrefs::DeleteKey(std::string_view key) { db_.erase(Space::Sealed, key); }
bool EncryptedPrefs::Save() { return db_.Save(); }

}  // namespace qx
