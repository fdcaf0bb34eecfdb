// Outlines of the procedural sprite shapes, centred on the origin with y up. Every shape is
// star-shaped around its centre, so a triangle fan from the origin fills it, and the same
// call at an inset size gives a ring of matching vertices for outlines.
#pragma once

#include <vector>

#include "engine/math.h"
#include "engine/render/atlas.h"

namespace qx {

std::vector<Vec2> ShapeOutline(Shape shape, float w, float h, float radius);
// Round-rect corner segments per quarter circle; circles use four times this.
constexpr int kArcSegments = 8;

}  // namespace qx
