// The ranges that values from outside the game (the server's remote settings, a restored cloud
// snapshot) must lie in before they are stored or applied. A value outside its range is refused
// with a log line and the value in force stays: a count the game would allocate, loop or add
// over, or a rate that would stop the ball, never reaches play.
#pragma once

#include <cmath>
#include <cstdint>
#include <string_view>

namespace RemoteValue {

class Range {
public:
    constexpr Range() = default;
    constexpr Range(double lo, double hi) : lo_(lo), hi_(hi) {}
    constexpr double lo() const { return lo_; }
    constexpr double hi() const { return hi_; }
    // NaN and the infinities lie in no range.
    constexpr bool Holds(double v) const { return v >= lo_ && v <= hi_ && v - v == 0.0; }

private:
    double lo_ = 0.0;
    double hi_ = 0.0;
};

// Whole-number ranges that recur: any 32-bit value (a seed, a switch), and the counts and
// balances the game adds to, kept clear of the 32-bit edge so that a reward added to them
// cannot overflow.
inline constexpr Range kAnyInt{-2147483648.0, 2147483647.0};
inline constexpr Range kCount{0.0, 1.0e9};
// Seconds since 1970, within about a thousand years of it either way (a timer that is not
// running is -1, and one set a day before a clock that starts at 0 lies before 1970): far from
// the 64-bit edge, so the time left to a timer can be worked out without overflow.
inline constexpr Range kTime{-32503680000.0, 32503680000.0};

// True when the value lies in the range; otherwise logs that the value named `what` was refused.
bool Accept(std::string_view what, double value, Range range);

// The cached setting under `key` when it lies in the range (an absent one gives `def`, which is
// the value in force and needs no check); a cached value outside it is refused with a log line
// and `def` stays.
int32_t GetInt(std::string_view key, int32_t def, Range range);
int64_t GetLong(std::string_view key, int64_t def, Range range);
float GetFloat(std::string_view key, float def, Range range);

}  // namespace RemoteValue
