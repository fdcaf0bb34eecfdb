/*
 * Turns pairs of points into angles with atan2, and Euler angles into directions by way of
 * quaternions: GetAngleQuaternion builds the rotation and Rotate applies it to a vector. Rotate
 * relies on a quaternion of unit length, which Axis and Mul preserve for unit input.
 */
#include "core/HXAngle.h"

#include <cmath>

namespace {
constexpr float kDeg2Rad = 0.017453292f;

// The product applies b first and then a, so swapping the arguments changes the rotation.
HXQuaternion Mul(const HXQuaternion& a, const HXQuaternion& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
// The axis must have unit length; 90 degrees about z gives roughly (0, 0, 0.707, 0.707).
HXQuaternion Axis(float deg, float ax, float ay, float az) {
    const float h = deg * kDeg2Rad * 0.5f;
    const float s = std::sin(h);
    return {ax * s, ay * s, az * s, std::cos(h)};
}
}  // namespace

float HXAngle::GetAngle(Vec3f from, Vec3f to) {
    return std::atan2(to.y - from.y, to.x - from.x) * kRad2Deg;
}

float HXAngle::GetAngle360(Vec3f from, Vec3f to) {
    float a = GetAngle(from, to);
    if (a < 0.0f) a += 360.0f;
    return a;
}

HXQuaternion HXAngle::GetAngleQuaternion(float AngleX, float AngleY, float AngleZ) {
    // Applied z, then x, then y: q = qy * qx * qz.
    return Mul(Mul(Axis(AngleY, 0, 1, 0), Axis(AngleX, 1, 0, 0)), Axis(AngleZ, 0, 0, 1));
}

Vec3f HXAngle::Rotate(const HXQuaternion& q, Vec3f v) {
    // v' = v + 2w(u x v) + 2u x (u x v), u the vector part.
    const float tx = 2.0f * (q.y * v.z - q.z * v.y);
    const float ty = 2.0f * (q.z * v.x - q.x * v.z);
    const float tz = 2.0f * (q.x * v.y - q.y * v.x);
    return {v.x + q.w * tx + (q.y * tz - q.z * ty), v.y + q.w * ty + (q.z * tx - q.x * tz),
            v.z + q.w * tz + (q.x * ty - q.y * tx)};
}

Vec3f HXAngle::GetAngle(float AngleX, float AngleY, float AngleZ) {
    return Rotate(GetAngleQuaternion(AngleX, AngleY, AngleZ), {1.0f, 0.0f, 0.0f});
}

// Turns +x towards -z: (1, 0, 0) becomes about (0.866, 0, -0.5).
Vec3f HXAngle::ChangeAngle(Vec3f DIRECTION) { return Rotate(Axis(30.0f, 0, 1, 0), DIRECTION); }
