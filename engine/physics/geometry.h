// Narrow-phase 2D geometry in world space: ray and circle casts against circles and convex
// polygons, overlap and point tests. Pure functions, so the collision world stays thin and
// every formula can be checked on its own.
#pragma once

#include <vector>

#include "engine/math.h"

namespace qx::geom {

struct CastHit {
    float distance = 0.0f;
    Vec2 point;
    Vec2 normal;
};

// Polygons are convex, counter-clockwise, at least three vertices, with positive area.
// A direction is unit length, or zero for a point test. A cast that starts inside (or
// touching) the shape reports distance 0 at the origin with normal -dir; the boundary
// counts as inside so a ray fired from a surface still reports the surface it sits on.
bool RayCircle(Vec2 origin, Vec2 dir, float maxDistance, Vec2 center, float radius, CastHit& hit);
bool RayPolygon(Vec2 origin, Vec2 dir, float maxDistance, const Vec2* v, int n, CastHit& hit);

// A circle of `radius` swept from origin along dir. The point is where it first touches the
// shape; the normal faces back along the sweep.
bool CircleCastCircle(Vec2 origin, float radius, Vec2 dir, float maxDistance, Vec2 center, float r,
                      CastHit& hit);
bool CircleCastPolygon(Vec2 origin, float radius, Vec2 dir, float maxDistance, const Vec2* v, int n,
                       CastHit& hit);

// Touching counts as overlapping.
bool PointInPolygon(Vec2 p, const Vec2* v, int n);
bool CircleOverlapsPolygon(Vec2 center, float radius, const Vec2* v, int n);
bool PolygonsOverlap(const Vec2* a, int na, const Vec2* b, int nb);
float PointSegmentDistanceSq(Vec2 p, Vec2 a, Vec2 b);

// Counter-clockwise convex hull with collinear points dropped.
std::vector<Vec2> ConvexHull(std::vector<Vec2> points);
float SignedArea(const Vec2* v, int n);

}  // namespace qx::geom
