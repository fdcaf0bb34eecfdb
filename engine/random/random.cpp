#include "engine/random/random.h"

#include "engine/log.h"

namespace qx {

namespace {
constexpr uint32_t kSeedMul = 1812433253u;
}

void Random::Seed(int32_t seed) {
    state_.x = static_cast<uint32_t>(seed);
    state_.y = state_.x * kSeedMul + 1u;
    state_.z = state_.y * kSeedMul + 1u;
    state_.w = state_.z * kSeedMul + 1u;
}

uint32_t Random::NextUInt() {
    uint32_t t = state_.x ^ (state_.x << 11);
    state_.x = state_.y;
    state_.y = state_.z;
    state_.z = state_.w;
    state_.w = state_.w ^ (state_.w >> 19) ^ t ^ (t >> 8);
    return state_.w;
}

int Random::Range(int min, int maxExclusive) {
    uint32_t word = NextUInt();
    if (maxExclusive <= min) return min;
    // The span can be up to 2^32 - 1, so it is worked in 64 bits; the product shifted down by
    // 32 is always below the span.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    uint64_t offset = (static_cast<uint64_t>(word) * span) >> 32;
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(offset));
}

float Random::Range(float min, float maxInclusive) {
    uint32_t word = NextUInt();
    if (!(maxInclusive > min)) return min;  // also catches NaN bounds
    double t = static_cast<double>(word) / 4294967295.0;
    double v = static_cast<double>(min) + (static_cast<double>(maxInclusive) - min) * t;
    float f = static_cast<float>(v);
    // Rounding to float can step just outside the ends; the range promises both ends inclusive.
    if (f < min) f = min;
    if (f > maxInclusive) f = maxInclusive;
    return f;
}

void Random::Discard(int64_t n) {
    for (int64_t i = 0; i < n; ++i) NextUInt();
}

bool Random::setState(const RandomState& s) {
    if (s.x == 0 && s.y == 0 && s.z == 0 && s.w == 0) {
        log::Warning("Random: refused an all-zero generator state");
        return false;
    }
    state_ = s;
    return true;
}

}  // namespace qx
