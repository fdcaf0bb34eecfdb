/*
 * Turns a shape and a size into a closed outline, its points listed counter-clockwise.
 * ShapeOutline first clamps the size, then either writes the corners out directly or hands the
 * work to RoundRect or Regular. Nothing is kept between calls.
 */
#include "engine/render/shapes.h"

#include <algorithm>
#include <cmath>

namespace qx {

namespace {

std::vector<Vec2> RoundRect(float w, float h, float r) {
    // Caps the radius at half the shorter side so that corner arcs cannot overlap: 100 by 40 with
    // radius 30 gets 20.
    r = std::clamp(r, 0.0f, std::min(w, h) * 0.5f);
    std::vector<Vec2> pts;
    // The point count depends on the radius: 4 here, 36 with rounded corners.
    if (r <= 0.01f) return {{w / 2, h / 2}, {-w / 2, h / 2}, {-w / 2, -h / 2}, {w / 2, -h / 2}};
    // Listed by quadrant from the top right to match the angles below: q = 1 sweeps 90 to 180
    // degrees around the top-left centre.
    const Vec2 centres[4] = {{w / 2 - r, h / 2 - r}, {-w / 2 + r, h / 2 - r}, {-w / 2 + r, -h / 2 + r}, {w / 2 - r, -h / 2 + r}};
    pts.reserve(4 * (kArcSegments + 1));
    for (int q = 0; q < 4; ++q)
        for (int i = 0; i <= kArcSegments; ++i) {
            float a = (q * 90.0f + 90.0f * i / kArcSegments) * kDeg2Rad;
            pts.push_back({centres[q].x + r * std::cos(a), centres[q].y + r * std::sin(a)});
        }
    return pts;
}

std::vector<Vec2> Regular(int n, float w, float h, float startDeg, float innerRatio = 1.0f) {
    std::vector<Vec2> pts;
    // A star with n = 5 gets 10 points, 36 degrees apart, and the odd ones are pulled in by
    // innerRatio.
    int count = innerRatio < 1.0f ? n * 2 : n;
    for (int i = 0; i < count; ++i) {
        float a = (startDeg + 360.0f * i / count) * kDeg2Rad;
        float k = (innerRatio < 1.0f && (i % 2)) ? innerRatio : 1.0f;
        pts.push_back({std::cos(a) * w * 0.5f * k, std::sin(a) * h * 0.5f * k});
    }
    return pts;
}

}  // namespace

std::vector<Vec2> ShapeOutline(Shape shape, float w, float h, float radius) {
    // A negative side would give std::clamp in RoundRect an upper bound below its lower one, which
    // it does not allow.
    w = std::max(w, 0.0f);
    h = std::max(h, 0.0f);
    switch (shape) {
        case Shape::None: return {};
        case Shape::Rect: return RoundRect(w, h, 0);
        case Shape::Round: return RoundRect(w, h, radius);
        case Shape::Capsule: return RoundRect(w, h, std::min(w, h) * 0.5f);
        case Shape::Circle:
        case Shape::Ring: return Regular(kArcSegments * 6, w, h, 0);
        case Shape::Triangle: return {{0, h / 2}, {-w / 2, -h / 2}, {w / 2, -h / 2}};
        case Shape::Hexagon: return Regular(6, w, h, 90);
        case Shape::Diamond: return {{0, h / 2}, {-w / 2, 0}, {0, -h / 2}, {w / 2, 0}};
        case Shape::Star: return Regular(5, w, h, 90, 0.45f);
        case Shape::Cross: return RoundRect(w, h, 0);  // the bars are drawn separately
        case Shape::Arrow: {
            // Points up: the head fills the upper half, the shaft (half as wide) the lower. The
            // head's base runs through the centre, so the fan from the centre still fills it.
            const float s = w * 0.25f;
            return {{0, h / 2}, {-w / 2, 0}, {-s, 0}, {-s, -h / 2}, {s, -h / 2}, {s, 0}, {w / 2, 0}};
        }
    }
    return {};
}

}  // namespace qx
