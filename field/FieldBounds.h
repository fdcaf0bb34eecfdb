// The rules that keep the star ball, its path ghosts, the bouncing bullets and the drops inside
// the play field: the bounce off a surface and off a wall, the field limits applied after a
// move, the push off a wall met twice in a row, the nudge out of a flat path and the angle a
// smash sends the ball off at. Pure functions on positions and headings in the field's own
// units: no scene, no lookups.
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

struct Turned {
    qx::Vec2 dir;
    bool turned = false;  // the heading pointed into the wall
};

// A heading that points into a wall of the field turned back: into a side wall its sideways
// part mirrored, into the top or the floor its vertical part. A heading already leaving the
// wall, or a wall of another identifier, is left as it is.
Turned TurnFromWall(int wallId, qx::Vec2 d);

// The bounce off a wall of the field: d mirrored about the wall's normal n, its climb or fall
// put back as it was (a level heading stays level), then turned from the wall back into the
// field. Off a wall only the part into the wall turns, whatever normal the contact reports
// (a corner's is slanted).
qx::Vec2 OffWall(int wallId, qx::Vec2 d, qx::Vec2 n);

// The field around its centre: the side walls' inner faces at -side and +side, the top wall's
// at top (an infinite top: no top limit). The floor is a collider of its own and has no limit.
struct FieldLimits {
    float side = 0.0f;
    float top = 0.0f;
};

// How far inside a limit a position that passed it goes back: `side` units inside a side
// limit, `top` units under the top.
struct LimitGaps {
    float side = 0.0f;
    float top = 0.0f;
};

// The position put back inside the limits by the gaps. A position inside or exactly on a
// limit stays where it is.
qx::Vec2 BackInside(qx::Vec2 pos, const FieldLimits& lim, LimitGaps gaps);

struct KeptInField {
    qx::Vec2 pos;
    qx::Vec2 dir;
    bool changed = false;  // a limit put the ball back
};

// The star ball's gaps: 5 units inside a side limit, 1 unit under the top (not onto it: a cast
// that starts on the wall's face meets the wall whichever way it points, and would send the
// ball back up).
constexpr LimitGaps kBallGaps{5.0f, 1.0f};

// The ball's limits after a move: back inside by the ball's gaps, and a heading that still
// points out of the field across the limit it passed turned inward (that component mirrored),
// so nothing flies on along a limit: without the turn, a ball held on a limit that lies short
// of its wall never meets the wall again.
KeptInField KeepInField(qx::Vec2 pos, qx::Vec2 dir, const FieldLimits& lim);

// The push off a wall met twice in a row with nothing else between: 10 units inside a side
// wall, onto the top limit at the top wall; the floor side and other identifiers leave the
// position alone.
qx::Vec2 PushOffWall(int wallId, qx::Vec2 pos, const FieldLimits& lim);

// The tilt out of a path caught flat between the side walls: `up` added to a heading that
// climbs by more than `level` (its unit heading's vertical part), `down` to any other.
inline qx::Vec2 Nudge(qx::Vec2 d, qx::Vec2 up, qx::Vec2 down, float level = 0.0f) {
    return d + (d.normalized().y > level ? up : down);
}

// The angle, in degrees in [0, 360), a smash sends the ball off at, held between 15 and 165:
// past 165 on the way down the left side it leaves at 165, below the horizon on the right or
// under 15 at 15.
inline float SmashAngle(float deg) {
    if (deg > 165.0f && deg < 270.0f) return 165.0f;
    if (deg < 15.0f || deg >= 270.0f) return 15.0f;
    return deg;
}

}  // namespace field
