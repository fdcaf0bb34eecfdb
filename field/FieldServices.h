// Small helpers the field shares: sounds through the scene's sound manager when the scene has
// one (tests and the benchmark run without it), angles, and the half-even rounding of the
// damage formulas.
#pragma once

#include <cmath>
#include <string>

#include "engine/math.h"

namespace field {

void PlaySound(const std::string& id, float volume = 1.0f);

// The angle of a vector in degrees, in [0, 360); 0 for a zero vector.
inline float Angle360(qx::Vec2 v) {
    if (v.x == 0.0f && v.y == 0.0f) return 0.0f;
    double a = std::atan2(static_cast<double>(v.y), static_cast<double>(v.x)) * 180.0 / 3.14159265358979323846;
    if (a < 0.0) a += 360.0;
    float f = static_cast<float>(a);
    return f >= 360.0f ? 0.0f : f;
}
// The unit vector at an angle in degrees.
inline qx::Vec2 AngleDir(float deg) {
    double r = static_cast<double>(deg) * 3.14159265358979323846 / 180.0;
    return {static_cast<float>(std::cos(r)), static_cast<float>(std::sin(r))};
}
// Nearest integer, halves to the even neighbour (the default rounding mode).
inline int RoundHalfEven(float v) { return static_cast<int>(std::nearbyint(v)); }

}  // namespace field
