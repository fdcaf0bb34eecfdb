/*
 * Turns requests into their wire form and reads answers back without throwing on odd field values.
 * On the way out, Digest hashes an object's values with a salt and Frame wraps base64 text in
 * filler; on the way in, AnswerCipherText finds the payload and Unframe strips that filler. The
 * Read functions accept a field as a number or as text and fall back to zero or empty. The rest
 * converts dates to and from epoch seconds and formats short texts. No state is kept between
 * calls.
 */
#include "server/ServerWire.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/crypto/md5.h"

namespace ServerWire {
namespace {

// The result is a view into the caller's text and lives only as long as that text. The casts keep
// isspace defined for bytes above 127.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// A non-object, a missing key and a JSON null all give nullptr, so the readers treat them alike.
// The pointer refers into the object.
const Json* Member(const Json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return nullptr;
    return &*it;
}

// The whole text must be one number that fits T: " +12 " gives 12, while "12a", "1.5" and an
// overflowing value give nullopt. The plus sign is removed first because from_chars does not
// accept it.
template <class T>
std::optional<T> ParseIntegral(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

template <class T>
T ReadIntegral(const Json& object, std::string_view key) {
    const Json* v = Member(object, key);
    if (!v) return 0;
    if (v->is_string()) return ParseIntegral<T>(v->get_ref<const std::string&>()).value_or(0);
    if (v->is_number_integer()) {
        // Unsigned values are compared as unsigned first; read as long long, a very large one
        // could turn negative. A value that does not fit T becomes 0, not a cut-off number.
        if (v->is_number_unsigned()) {
            const auto u = v->get<unsigned long long>();
            return u <= static_cast<unsigned long long>(std::numeric_limits<T>::max()) ? static_cast<T>(u) : 0;
        }
        const auto i = v->get<long long>();
        if (i < std::numeric_limits<T>::min() || i > std::numeric_limits<T>::max()) return 0;
        return static_cast<T>(i);
    }
    // Fractional numbers, booleans, arrays and objects end here, so even 3.0 reads as 0.
    return 0;
}

}  // namespace

// Joins the values in the object's iteration order, without keys or separators: {"a":"1","b":2}
// gives "12". The chk field is left out, so the result is the same with or without it. Order or
// formatting changes alter the digest.
std::string DigestInput(const Json& object) {
    std::string input;
    if (!object.is_object()) return input;
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.key() == "chk") continue;
        if (it->is_string()) input += it->get_ref<const std::string&>();
        else input += qx::net::DumpCompact(*it);
    }
    return input;
}

std::string Digest(const Json& object, const std::string& salt) { return qx::Md5Hex(DigestInput(object) + salt); }

// Puts kFillerLength characters, drawn from the text itself, before and after it. Text shorter
// than two characters is returned unframed.
std::string Frame(const std::string& base64, const std::function<int(int)>& pick) {
    const int n = static_cast<int>(base64.size());
    if (n < 2) return base64;
    std::string out;
    out.reserve(base64.size() + 2 * kFillerLength);
    auto filler = [&] {
        for (int i = 0; i < kFillerLength; ++i) {
            int r = pick(n - 1);
            // pick is expected to return 0 to n - 2; anything else falls back to the first
            // character, so the index stays in range.
            if (r < 0 || r > n - 2) r = 0;
            out.push_back(base64[static_cast<size_t>(r)]);
        }
    };
    filler();
    out += base64;
    filler();
    return out;
}

// Works by length alone and does not check the filler. Input with nothing between the two fillers
// gives an empty string.
std::string Unframe(std::string_view framed) {
    if (framed.size() <= 2 * kFillerLength) return {};
    return std::string(framed.substr(kFillerLength, framed.size() - 2 * kFillerLength));
}

// Everything up to and including the marker is dropped. Without a marker the first three bytes are
// skipped, and a body of three bytes or fewer gives an empty string.
std::string AnswerCipherText(std::string_view body) {
    const size_t at = body.find(kAnswerMarker);
    std::string_view rest;
    if (at != std::string_view::npos) rest = body.substr(at + kAnswerMarker.size());
    else if (body.size() > 3) rest = body.substr(3);
    return Unframe(rest);
}

// Last means last in iteration order. The pointer refers into the container, and stepping back
// from end is allowed because empty containers are excluded.
const Json* LastElement(const Json& container) {
    if (container.is_array() && !container.empty()) return &container.back();
    if (container.is_object() && !container.empty()) {
        auto it = container.end();
        --it;
        return &*it;
    }
    return nullptr;
}

std::optional<int> ParseInt32(std::string_view text) { return ParseIntegral<int>(text); }
std::optional<long long> ParseInt64(std::string_view text) { return ParseIntegral<long long>(text); }

std::optional<double> ParseNumber(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also accepts "inf" and "nan", so finiteness is tested separately.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

int ReadInt(const Json& object, std::string_view key) { return ReadIntegral<int>(object, key); }
long long ReadLong(const Json& object, std::string_view key) { return ReadIntegral<long long>(object, key); }

float ReadFloat(const Json& object, std::string_view key) {
    const Json* v = Member(object, key);
    if (!v) return 0.0f;
    double d = 0;
    if (v->is_string()) d = ParseNumber(v->get_ref<const std::string&>()).value_or(0.0);
    else if (v->is_number()) d = v->get<double>();
    // A double beyond float's range becomes 0 here, because converting it would be undefined.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return 0.0f;
    return static_cast<float>(d);
}

std::string ReadText(const Json& object, std::string_view key) {
    const Json* v = Member(object, key);
    if (!v) return {};
    if (v->is_string()) return v->get<std::string>();
    return qx::net::DumpCompact(*v);
}

// Only an empty or missing value and "false" in any letter case give false; "0" gives true.
bool ReadBoolText(const Json& object, std::string_view key) {
    std::string text = ReadText(object, key);
    if (text.empty()) return false;
    std::string lower;
    for (char c : text) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    if (lower == "false") return false;
    return true;
}

long long DaysFromCivil(int y, int m, int d) {
    // Howard Hinnant's days_from_civil, proleptic Gregorian.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted by 399 to round down.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    // Years are counted from March, which puts the leap day last. 1970-01-01 becomes year 1969
    // with day 306, and the final sum is 0.
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

namespace {
bool LeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && LeapYear(y) ? 29 : days[m - 1];
}
// Reads exactly `width` digits at pos.
bool Digits(std::string_view s, size_t& pos, size_t width, int& out) {
    // pos and out change only when all digits were read.
    if (pos + width > s.size()) return false;
    int v = 0;
    for (size_t i = 0; i < width; ++i) {
        const char c = s[pos + i];
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    pos += width;
    out = v;
    return true;
}
}  // namespace

// Accepts a date alone, meaning midnight, or with hours and minutes, optional seconds and a
// fraction that is dropped. The fields are taken as UTC: "1970-01-02 00:00:10" gives 86410.
std::optional<long long> ParseDateTime(std::string_view text) {
    std::string_view s = Trim(text);
    size_t p = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    auto sep = [&](char a, char b) {
        if (p < s.size() && (s[p] == a || s[p] == b)) {
            ++p;
            return true;
        }
        return false;
    };
    if (!Digits(s, p, 4, year) || !sep('-', '/') || !Digits(s, p, 2, month) || !sep('-', '/') ||
        !Digits(s, p, 2, day))
        return std::nullopt;
    if (p < s.size()) {
        if (!sep(' ', 'T')) return std::nullopt;
        if (!Digits(s, p, 2, hour) || !sep(':', ':') || !Digits(s, p, 2, minute)) return std::nullopt;
        if (sep(':', ':')) {
            if (!Digits(s, p, 2, second)) return std::nullopt;
            if (sep('.', ',')) {
                size_t start = p;
                while (p < s.size() && s[p] >= '0' && s[p] <= '9') ++p;
                if (p == start) return std::nullopt;
            }
        }
        // The Z is optional, so the result is ignored; an offset such as +09:00 fails the end
        // check below.
        sep('Z', 'z');
        if (p != s.size()) return std::nullopt;
    }
    // The month is checked before DaysInMonth uses it as an index.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 ||
        minute > 59 || second > 59)
        return std::nullopt;
    return DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
}

std::string FormatDateTime(long long t) {
    // Rounds down for negative times, so the remainder stays within 0 to 86399: -1 gives day -1
    // and 23:59:59 on 1969-12-31.
    long long days = t >= 0 ? t / 86400 : -((-t + 86399) / 86400);
    long long rem = t - days * 86400;
    // civil_from_days
    long long z = days + 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long long y = yoe + era * 400;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const long long d = doy - (153 * mp + 2) / 5 + 1;
    // mp counts from March, so 10 and 11 are January and February, which belong to the next
    // calendar year.
    const long long m = mp + (mp < 10 ? 3 : -9);
    y += m <= 2;
    char buf[96];
    std::snprintf(buf, sizeof buf, "%04lld-%02lld-%02lld %02lld:%02lld:%02lld", y, m, d, rem / 3600,
                  (rem / 60) % 60, rem % 60);
    return buf;
}

// Leading units that are zero are left out: 3661 gives "01:01:01s", 75 gives "01:15s" and 9 gives
// "09s".
std::string MaintenanceRemaining(long long s) {
    if (s <= 0) return {};
    const long long m = s / 60, h = m / 60, mm = m - 60 * h, ss = s - 60 * m;
    auto two = [](long long v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    if (s >= 3600) return (s <= 35999 ? two(h) : std::to_string(h)) + ":" + two(mm) + ":" + two(ss) + "s";
    if (s >= 60) return two(mm) + ":" + two(ss) + "s";
    return two(ss) + "s";
}

std::optional<std::string> ScriptName(std::string_view text) {
    if (text.size() < 2) return std::nullopt;
    const std::string_view window = text.substr(1, 100);
    const size_t slashInWindow = window.rfind('/');
    // The window starts one character in, so one step corrects that offset and one passes the
    // slash. In "/srv/api/login.php" the slash is at 7 in the window, the name starts at 9, and
    // the result is "login".
    const size_t start = slashInWindow == std::string_view::npos ? 0 : slashInWindow + 2;
    const size_t php = text.find(".php", start);
    if (php == std::string_view::npos) return std::nullopt;
    return std::string(text.substr(start, php - start));
}

}  // namespace ServerWire
