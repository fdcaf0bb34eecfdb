// Angles of the play field: the direction from one point to another in degrees, and
// directions and rotations from Euler angles (the ball, the aiming guides, projectiles).
#pragma once

#include "core/Vec3f.h"

struct HXQuaternion {
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;
};

struct HXAngle {
    static constexpr float kRad2Deg = 57.29578f;

    // Degrees counterclockwise from +x, -180..180; only x and y count.
    static float GetAngle(Vec3f from, Vec3f to);
    // The same angle in 0..360 (360 excluded).
    static float GetAngle360(Vec3f from, Vec3f to);
    // The unit x axis rotated by Euler angles in degrees (z first, then x, then y); a z angle
    // a alone gives (cos a, sin a, 0).
    static Vec3f GetAngle(float AngleX, float AngleY, float AngleZ);
    // The rotation of those Euler angles, in the same order.
    static HXQuaternion GetAngleQuaternion(float AngleX, float AngleY, float AngleZ);
    // The direction rotated by 30 degrees about the y axis.
    static Vec3f ChangeAngle(Vec3f DIRECTION);
    // A vector turned by a rotation.
    static Vec3f Rotate(const HXQuaternion& q, Vec3f v);
};
