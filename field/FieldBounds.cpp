/*
 * Turns headings and positions back into the field. TurnFromWall is the shared last step of a
 * bounce and of a passed limit, and it flips a component only while that points outward.
 */
#include "field/FieldBounds.h"

namespace field {

Turned TurnFromWall(int wallId, qx::Vec2 d) {
    bool into = false;
    switch (wallId) {
        case kWallLeft: into = d.x < 0.0f; break;
        case kWallRight: into = d.x > 0.0f; break;
        case kWallTop: into = d.y > 0.0f; break;
        case kWallBottom: into = d.y < 0.0f; break;
        default: break;
    }
    if (into) {
        if (wallId == kWallLeft || wallId == kWallRight) d.x = -d.x;
        else d.y = -d.y;
    }
    return {d, into};
}

qx::Vec2 OffWall(int wallId, qx::Vec2 d, qx::Vec2 n) {
    qx::Vec2 r = Reflect(d, n);
    // Only the sign of the vertical part is put back. At the top wall (0.6, 0.8) reflects to (0.6,
    // -0.8), returns to 0.8 here, and the turn below sends it down again.
    if ((d.y > 0.0f && r.y < 0.0f) || (d.y <= 0.0f && r.y > 0.0f)) r.y = -r.y;
    return TurnFromWall(wallId, r).dir;
}

qx::Vec2 BackInside(qx::Vec2 pos, const FieldLimits& lim, LimitGaps gaps) {
    if (pos.x < -lim.side) pos.x = -lim.side + gaps.side;
    else if (pos.x > lim.side) pos.x = lim.side - gaps.side;
    if (pos.y > lim.top) pos.y = lim.top - gaps.top;
    return pos;
}

KeptInField KeepInField(qx::Vec2 pos, qx::Vec2 dir, const FieldLimits& lim) {
    KeptInField k{BackInside(pos, lim, kBallGaps), dir, false};
    const auto passed = [&k](int wall) {
        k.dir = TurnFromWall(wall, k.dir).dir;
        k.changed = true;
    };
    // Tests the position as it came in, since k.pos is already inside. With side 100, x = 103 goes
    // to 95 and heading (1, 1) becomes (-1, 1).
    if (pos.x < -lim.side) passed(kWallLeft);
    else if (pos.x > lim.side) passed(kWallRight);
    if (pos.y > lim.top) passed(kWallTop);
    return k;
}

qx::Vec2 PushOffWall(int wallId, qx::Vec2 pos, const FieldLimits& lim) {
    if (wallId == kWallLeft) pos.x = -lim.side + 10.0f;
    else if (wallId == kWallRight) pos.x = lim.side - 10.0f;
    else if (wallId == kWallTop) pos.y = lim.top;
    return pos;
}

}  // namespace field
