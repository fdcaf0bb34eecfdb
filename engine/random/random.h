// The game's random generator: xorshift128 with a fixed seeding and fixed mappings to ranges,
// so a stored seed replays the same draws on any machine and any standard library.
//
// Seeding from an int32 seed s (all arithmetic mod 2^32):
//   x = uint32(s); y = x * 1812433253 + 1; z = y * 1812433253 + 1; w = z * 1812433253 + 1.
// y is never 0 when x is 0, so the state can never be all zeros.
// Step (Marsaglia's xorshift128): t = x ^ (x << 11); x = y; y = z; z = w;
//   w = w ^ (w >> 19) ^ t ^ (t >> 8); the drawn word is the new w.
//
// Every draw (NextUInt, both Range forms, value) consumes exactly one word, also for an empty
// or reversed range, so a stream position is simply the number of draws made.
#pragma once

#include <cstdint>

namespace qx {

struct RandomState {
    uint32_t x = 0, y = 0, z = 0, w = 0;
    constexpr bool operator==(const RandomState&) const = default;
};

class Random {
public:
    Random() { Seed(0); }
    explicit Random(int32_t seed) { Seed(seed); }

    // Replaces the whole state, so the sequence restarts from the seed's first value.
    void Seed(int32_t seed);

    uint32_t NextUInt();

    // [min, maxExclusive): min + floor(word * (max - min) / 2^32). Returns min when
    // maxExclusive <= min.
    int Range(int min, int maxExclusive);
    // [min, maxInclusive], both ends reachable: min + (max - min) * word / (2^32 - 1), worked
    // in double and clamped into the range. Returns min when maxInclusive < min.
    float Range(float min, float maxInclusive);
    // [0, 1], both ends inclusive.
    float value() { return Range(0.0f, 1.0f); }

    // Skips n draws (nothing for n <= 0); the same as drawing n times.
    void Discard(int64_t n);

    RandomState state() const { return state_; }
    // An all-zero state would draw zeros forever; it is refused (returns false, state kept).
    bool setState(const RandomState& s);

private:
    RandomState state_;
};

}  // namespace qx
