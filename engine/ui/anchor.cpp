/*
 * Starts from the screen's centre, moves to the chosen side and adds both offsets, then converts
 * the point to world units and places the object there on update, once or repeatedly.
 */
#include "engine/ui/anchor.h"

#include "engine/input/screen_space.h"

namespace qx {

Vec2 ScreenAnchor::Target() const {
    const float hw = screen::kWidth * 0.5f, hh = screen::kHeight * 0.5f;
    Vec2 p;
    switch (side) {
        case Side::Center: break;
        case Side::Top: p = {0.0f, hh}; break;
        case Side::Bottom: p = {0.0f, -hh}; break;
        case Side::Left: p = {-hw, 0.0f}; break;
        case Side::Right: p = {hw, 0.0f}; break;
        case Side::TopLeft: p = {-hw, hh}; break;
        case Side::TopRight: p = {hw, hh}; break;
        case Side::BottomLeft: p = {-hw, -hh}; break;
        case Side::BottomRight: p = {hw, -hh}; break;
    }
    // A relativeOffset.x of 0.5 adds half the screen's width, so Left ends up at x = 0.
    p.x += relativeOffset.x * screen::kWidth + pixelOffset.x;
    p.y += relativeOffset.y * screen::kHeight + pixelOffset.y;
    return screen::UiToWorld(p);
}

void ScreenAnchor::Place() { object()->setPosition(Target()); }

void ScreenAnchor::Update() {
    Place();
    if (runOnlyOnce) setEnabled(false);
}

}  // namespace qx
