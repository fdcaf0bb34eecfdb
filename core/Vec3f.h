// A three-axis value as authored data and a few shared operations give it (scales, positions
// with depth, directions); the 2D scene itself keeps x and y and a depth.
#pragma once

struct Vec3f {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    bool operator==(const Vec3f&) const = default;
};
