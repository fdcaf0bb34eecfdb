// A boss's figure drawn alone: the field's boss pass draws every boss with it, and a test draws
// each class's figure off-screen to hold the pictures to the pixel.
#pragma once

#include "bosses/BossForms.h"
#include "engine/math.h"

namespace qx {
class Renderer;
}

namespace bossdraw {

struct Pose {
    bool attacking = false;
    bool angry = false;
    float look = 0.0f;  // -1..1: where the eyes turn (towards the hero)
    float bob = 0.0f;   // a slow breathing offset in pixels
};

// The figure's colours: its own, or one flat colour for the rage copy.
struct Paint {
    qx::Color body, accent, dark, light;
    static Paint Of(qx::Color body, qx::Color accent, float alpha);
    static Paint Flat(qx::Color c) { return {c, c, c, c}; }
};

// The figure of class `cls` centred at `c` (screen pixels), `s` pixels large.
void DrawFigure(qx::Renderer& r, BossClass cls, qx::Vec2 c, float s, const Pose& p, const Paint& k);

}  // namespace bossdraw
