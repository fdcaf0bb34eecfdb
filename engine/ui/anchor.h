// A screen anchor: keeps its object at a point of the screen (a side, a corner or the centre),
// moved by a share of the screen's size and by UI units. Switching it on puts the object back
// there, so whatever shook or slid it comes to rest where the screen says; by default it then
// switches itself off again, and while it is off the object moves freely.
#pragma once

#include "engine/math.h"
#include "engine/scene.h"

namespace qx {

class ScreenAnchor : public Behaviour {
public:
    enum class Side { Center, Top, Bottom, Left, Right, TopLeft, TopRight, BottomLeft, BottomRight };

    Side side = Side::Center;
    Vec2 relativeOffset;  // shares of the screen's width and height
    Vec2 pixelOffset;     // UI units (logical pixels)
    bool runOnlyOnce = true;

    // The anchored point in world units.
    Vec2 Target() const;
    // Puts the object on its anchored point now.
    void Place();

    void Update() override;
};

}  // namespace qx
