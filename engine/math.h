// Small 2D math: vectors, colours and the affine transform the scene graph composes.
#pragma once

#include <cmath>
#include <cstdint>

namespace qx {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

// One world unit is this many local UI units. The UI root is 1280 units tall and the
// play camera shows two world units of height, so both spaces line up on screen.
constexpr float kUiUnitsPerWorldUnit = 640.0f;
constexpr float kUiRootHeight = 1280.0f;
constexpr float kUiRootWidth = 720.0f;

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr bool operator==(const Vec2& o) const = default;

    float length() const { return std::sqrt(x * x + y * y); }
    constexpr float lengthSq() const { return x * x + y * y; }
    Vec2 normalized() const {
        float l = length();
        return l > 1e-12f ? Vec2{x / l, y / l} : Vec2{};
    }
};

constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }
constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
constexpr float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
inline float Distance(Vec2 a, Vec2 b) { return (a - b).length(); }
inline Vec2 Rotate(Vec2 v, float degrees) {
    float r = degrees * kDeg2Rad;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
constexpr Vec2 Perp(Vec2 v) { return {-v.y, v.x}; }

struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    constexpr bool operator==(const Color& o) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Bytes(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
};

// Column-major 2x3 affine transform: p' = M * p + t.
struct Affine2 {
    float a = 1, b = 0;  // first column
    float c = 0, d = 1;  // second column
    float tx = 0, ty = 0;

    static Affine2 TRS(Vec2 t, float rotDeg, Vec2 s) {
        if (rotDeg == 0.0f) {  // the common case: no trigonometry
            Affine2 m;
            m.a = s.x;
            m.d = s.y;
            m.tx = t.x;
            m.ty = t.y;
            return m;
        }
        float r = rotDeg * kDeg2Rad;
        return FromTrig(t, std::cos(r), std::sin(r), s);
    }
    // TRS with the rotation's cosine and sine already known (for callers that keep them).
    static Affine2 FromTrig(Vec2 t, float cs, float sn, Vec2 s) {
        Affine2 m;
        m.a = cs * s.x;
        m.b = sn * s.x;
        m.c = -sn * s.y;
        m.d = cs * s.y;
        m.tx = t.x;
        m.ty = t.y;
        return m;
    }
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine2 operator*(const Affine2& o) const {
        Affine2 m;
        m.a = a * o.a + c * o.b;
        m.b = b * o.a + d * o.b;
        m.c = a * o.c + c * o.d;
        m.d = b * o.c + d * o.d;
        m.tx = a * o.tx + c * o.ty + tx;
        m.ty = b * o.tx + d * o.ty + ty;
        return m;
    }
    float det() const { return a * d - b * c; }
    Affine2 inverse() const {
        float dt = det();
        Affine2 m;
        if (std::fabs(dt) < 1e-20f) return m;
        float id = 1.0f / dt;
        m.a = d * id;
        m.b = -b * id;
        m.c = -c * id;
        m.d = a * id;
        m.tx = -(m.a * tx + m.c * ty);
        m.ty = -(m.b * tx + m.d * ty);
        return m;
    }
    // Rotation of the first axis in degrees, and the length of each axis.
    float rotationDeg() const { return std::atan2(b, a) * kRad2Deg; }
    Vec2 scale() const {
        float sx = std::sqrt(a * a + b * b);
        float sy = std::sqrt(c * c + d * d);
        if (det() < 0) sy = -sy;
        return {sx, sy};
    }
};

}  // namespace qx
