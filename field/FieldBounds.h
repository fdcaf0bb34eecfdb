// The rules that keep the star ball (and the ghosts that trace its path) inside the play field:
// the bounce off a surface, the field limits applied after every move and the push off a wall
// met twice in a row. Pure functions on positions in the field's own units.
#pragma once

#include "engine/math.h"

namespace field {

// The walls' identifiers (their HX_ID): left, right, top and the floor side.
constexpr int kWallLeft = 1, kWallRight = 2, kWallTop = 3, kWallBottom = 4;

// d mirrored about the unit normal n: d - 2 (d . n) n.
inline qx::Vec2 Reflect(qx::Vec2 d, qx::Vec2 n) {
    const float k = 2.0f * (d.x * n.x + d.y * n.y);
    return {d.x - k * n.x, d.y - k * n.y};
}

// The field around its centre: the side walls' inner faces at -side and +side, the top wall's
// at top (an infinite top: no top limit). The floor is a collider of its own and has no limit.
struct FieldLimits {
    float side = 0.0f;
    float top = 0.0f;
};

struct KeptInField {
    qx::Vec2 pos;
    qx::Vec2 dir;
    bool changed = false;  // a limit put the ball back
};

// The limits after a move: past a side limit the ball goes back 5 units inside it, above the
// top 1 unit under it (not onto it: a cast that starts on the wall's face meets the wall
// whichever way it points, and would send the ball back up). A limit that puts the ball back
// also turns a heading that still points out of the field inward (that component mirrored),
// so nothing flies on along a limit: without the turn, a ball held on a limit that lies short
// of its wall never meets the wall again.
KeptInField KeepInField(qx::Vec2 pos, qx::Vec2 dir, const FieldLimits& lim);

// The push off a wall met twice in a row with nothing else between: 10 units inside a side
// wall, onto the top limit at the top wall; the floor side and other identifiers leave the
// position alone.
qx::Vec2 PushOffWall(int wallId, qx::Vec2 pos, const FieldLimits& lim);

}  // namespace field
