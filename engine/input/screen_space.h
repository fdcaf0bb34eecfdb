// The one mapping between the three spaces the game talks in: screen pixels (the logical
// 720x1280 portrait screen, origin top left, y down), UI units (origin at the screen centre,
// y up, one unit per logical pixel) and world units (640 UI units each, camera at the origin).
#pragma once

#include "engine/math.h"

namespace qx::screen {

constexpr float kWidth = kUiRootWidth;
constexpr float kHeight = kUiRootHeight;

constexpr Vec2 ScreenToUi(Vec2 s) { return {s.x - kWidth * 0.5f, kHeight * 0.5f - s.y}; }
constexpr Vec2 UiToScreen(Vec2 u) { return {u.x + kWidth * 0.5f, kHeight * 0.5f - u.y}; }
constexpr Vec2 UiToWorld(Vec2 u) { return u / kUiUnitsPerWorldUnit; }
constexpr Vec2 WorldToUi(Vec2 w) { return w * kUiUnitsPerWorldUnit; }
constexpr Vec2 ScreenToWorld(Vec2 s) { return UiToWorld(ScreenToUi(s)); }
constexpr Vec2 WorldToScreen(Vec2 w) { return UiToScreen(WorldToUi(w)); }

// UI units to screen pixels as a transform, for drawing.
inline Affine2 ScreenFromUi() {
    Affine2 m;
    m.d = -1;
    m.tx = kWidth * 0.5f;
    m.ty = kHeight * 0.5f;
    return m;
}

}  // namespace qx::screen
