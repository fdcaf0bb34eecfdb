/*
 * Answers cast, overlap and containment questions with closed-form tests that share no state, so
 * each result depends on the arguments alone. The circle and circle-sweep casts first test whether
 * the start already touches the shape, and only then solve for an entry distance. Sweeping a
 * circle is reduced to tracing its centre against a shape grown by the radius. Casts write to the
 * hit record only when they return true. The polygon tests rely on counter-clockwise winding,
 * since it decides which side of an edge is outside.
 */
#include "engine/physics/geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qx::geom {

namespace {

void InsideHit(Vec2 origin, Vec2 dir, CastHit& hit) {
    hit.distance = 0.0f;
    hit.point = origin;
    hit.normal = -dir;
}

bool IsZero(Vec2 v) { return v.x == 0.0f && v.y == 0.0f; }

// Outward normal of the edge a->b of a counter-clockwise polygon (not normalised).
Vec2 OutwardNormal(Vec2 a, Vec2 b) {
    Vec2 e = b - a;
    return {e.y, -e.x};
}

// Entry distance of a ray into a circle it starts outside of; negative when it misses.
float RayCircleEntry(Vec2 origin, Vec2 dir, Vec2 center, float radius) {
    // Solves |m + dir * t| = radius for t. The quadratic's leading coefficient is left out because
    // dir has unit length. From (-5,0) along (1,0) towards radius 3 at the origin, b = -5, c = 16
    // and disc = 9, so t = 5 - 3 = 2.
    Vec2 m = origin - center;
    float b = Dot(m, dir);
    float c = m.lengthSq() - radius * radius;
    if (b > 0.0f) return -1.0f;  // outside and heading away
    float disc = b * b - c;
    if (disc < 0.0f) return -1.0f;
    float t = -b - std::sqrt(disc);
    // Rounding can put a start near the rim slightly below zero, which callers would read as a
    // miss.
    return t < 0.0f ? 0.0f : t;
}

}  // namespace

bool RayCircle(Vec2 origin, Vec2 dir, float maxDistance, Vec2 center, float radius, CastHit& hit) {
    Vec2 m = origin - center;
    if (m.lengthSq() <= radius * radius) {
        InsideHit(origin, dir, hit);
        return true;
    }
    // Comes after the containment test, so a zero direction still works as a point test.
    if (IsZero(dir)) return false;
    float t = RayCircleEntry(origin, dir, center, radius);
    if (t < 0.0f || t > maxDistance) return false;
    hit.distance = t;
    hit.point = origin + dir * t;
    hit.normal = (hit.point - center).normalized();
    return true;
}

bool RayPolygon(Vec2 origin, Vec2 dir, float maxDistance, const Vec2* v, int n, CastHit& hit) {
    // Clip the ray against each edge's half-plane; the last entering edge is the one hit.
    float lower = 0.0f;
    float upper = maxDistance;
    int entering = -1;
    for (int i = 0; i < n; ++i) {
        Vec2 a = v[i];
        Vec2 b = v[i + 1 == n ? 0 : i + 1];
        Vec2 nrm = OutwardNormal(a, b);
        // The ray meets the edge's line at t = num / den; the normal's length cancels, so it needs
        // no normalising here. For the square (0,0) to (2,2) and a ray from (-1,1) along (1,0),
        // the right edge sets upper to 3 and the left sets lower to 1, giving distance 1.
        float num = Dot(nrm, a - origin);
        float den = Dot(nrm, dir);
        if (den == 0.0f) {
            if (num < 0.0f) return false;  // parallel to this edge and outside it
            continue;
        }
        float t = num / den;
        if (den < 0.0f) {
            if (t > lower) {
                lower = t;
                entering = i;
            }
        } else if (t < upper) {
            upper = t;
        }
        if (upper < lower) return false;
    }
    // No edge was entered beyond distance 0, so the origin is inside or on the boundary. A zero
    // direction also ends here, as every den is 0.
    if (entering < 0) {
        InsideHit(origin, dir, hit);
        return true;
    }
    hit.distance = lower;
    hit.point = origin + dir * lower;
    hit.normal = OutwardNormal(v[entering], v[entering + 1 == n ? 0 : entering + 1]).normalized();
    return true;
}

bool CircleCastCircle(Vec2 origin, float radius, Vec2 dir, float maxDistance, Vec2 center, float r,
                      CastHit& hit) {
    float sum = radius + r;
    if ((origin - center).lengthSq() <= sum * sum) {
        InsideHit(origin, dir, hit);
        return true;
    }
    if (IsZero(dir)) return false;
    float t = RayCircleEntry(origin, dir, center, sum);
    if (t < 0.0f || t > maxDistance) return false;
    Vec2 at = origin + dir * t;
    hit.distance = t;
    hit.normal = (at - center).normalized();
    // The distance is the centre's travel, but the point lies on the target's rim. With radius 1
    // from (-10,0) and r = 2 at the origin, t is 7 and the point is (-2,0).
    hit.point = center + hit.normal * r;
    return true;
}

bool CircleCastPolygon(Vec2 origin, float radius, Vec2 dir, float maxDistance, const Vec2* v, int n,
                       CastHit& hit) {
    if (CircleOverlapsPolygon(origin, radius, v, n)) {
        InsideHit(origin, dir, hit);
        return true;
    }
    if (IsZero(dir)) return false;
    // The swept circle's centre traces a ray against the polygon grown by the radius: each
    // edge pushed out along its normal, joined by a circle of the radius at every vertex.
    float best = std::numeric_limits<float>::infinity();
    Vec2 bestNormal, bestPoint;
    for (int i = 0; i < n; ++i) {
        Vec2 a = v[i];
        Vec2 b = v[i + 1 == n ? 0 : i + 1];
        Vec2 e = b - a;
        Vec2 nrm = OutwardNormal(a, b).normalized();
        // Only edges facing the sweep can be touched first.
        if (Dot(dir, nrm) < 0.0f) {
            Vec2 a2 = a + nrm * radius;
            float den = Cross(dir, e);
            if (den != 0.0f) {
                // Solves origin + dir * t = a2 + e * s. An s outside 0 to 1 passes beyond the
                // pushed-out edge, where the vertex circles take over.
                float t = Cross(a2 - origin, e) / den;
                float s = Cross(a2 - origin, dir) / den;
                if (s >= 0.0f && s <= 1.0f && t >= 0.0f && t < best) {
                    best = t;
                    bestNormal = nrm;
                    bestPoint = origin + dir * t - nrm * radius;
                }
            }
        }
        // The overlap test above guarantees the start is outside this circle, as RayCircleEntry
        // requires.
        float t = RayCircleEntry(origin, dir, a, radius);
        if (t >= 0.0f && t < best) {
            best = t;
            bestNormal = (origin + dir * t - a).normalized();
            bestPoint = a;
        }
    }
    if (!(best <= maxDistance)) return false;
    hit.distance = best;
    hit.point = bestPoint;
    hit.normal = bestNormal;
    return true;
}

bool PointInPolygon(Vec2 p, const Vec2* v, int n) {
    for (int i = 0; i < n; ++i) {
        Vec2 a = v[i];
        Vec2 b = v[i + 1 == n ? 0 : i + 1];
        // A negative cross product puts p to the right of the edge, which is outside; zero is on
        // its line and passes.
        if (Cross(b - a, p - a) < 0.0f) return false;
    }
    return true;
}

float PointSegmentDistanceSq(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 e = b - a;
    float len2 = e.lengthSq();
    // Projects p onto the segment as a fraction of its length; a zero-length segment falls back to
    // a. For p = (3,4) and the segment (0,0) to (2,0), s = 1.5 is clamped to 1, giving 1 + 16 =
    // 17.
    float s = len2 > 0.0f ? Dot(p - a, e) / len2 : 0.0f;
    s = std::clamp(s, 0.0f, 1.0f);
    return (p - (a + e * s)).lengthSq();
}

bool CircleOverlapsPolygon(Vec2 center, float radius, const Vec2* v, int n) {
    // Needed for a circle wholly inside, whose rim may reach no edge.
    if (PointInPolygon(center, v, n)) return true;
    float r2 = radius * radius;
    for (int i = 0; i < n; ++i)
        if (PointSegmentDistanceSq(center, v[i], v[i + 1 == n ? 0 : i + 1]) <= r2) return true;
    return false;
}

namespace {
// True when some edge of `a` has every vertex of `b` strictly outside it.
bool SeparatedByEdgeOf(const Vec2* a, int na, const Vec2* b, int nb) {
    for (int i = 0; i < na; ++i) {
        Vec2 p = a[i];
        Vec2 nrm = OutwardNormal(p, a[i + 1 == na ? 0 : i + 1]);
        bool allOutside = true;
        for (int j = 0; j < nb && allOutside; ++j)
            if (Dot(nrm, b[j] - p) <= 0.0f) allOutside = false;
        if (allOutside) return true;
    }
    return false;
}
}  // namespace

bool PolygonsOverlap(const Vec2* a, int na, const Vec2* b, int nb) {
    // Both directions are needed, as the separating edge may belong to either polygon.
    return !SeparatedByEdgeOf(a, na, b, nb) && !SeparatedByEdgeOf(b, nb, a, na);
}

float SignedArea(const Vec2* v, int n) {
    float s = 0.0f;
    // Shoelace sum, positive for counter-clockwise order. The square (0,0), (2,0), (2,2), (0,2)
    // sums to 8, giving area 4.
    for (int i = 0; i < n; ++i) s += Cross(v[i], v[i + 1 == n ? 0 : i + 1]);
    return 0.5f * s;
}

std::vector<Vec2> ConvexHull(std::vector<Vec2> pts) {
    // Sorting by x then y brings duplicates together for unique and lets the two passes build the
    // lower and upper chains.
    std::sort(pts.begin(), pts.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
    if (pts.size() < 3) return pts;
    std::vector<Vec2> hull(pts.size() * 2);
    size_t k = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 1] - hull[k - 2], pts[i] - hull[k - 2]) <= 0.0f) --k;
        hull[k++] = pts[i];
    }
    // Starts from the second-last point, since the last already ends the lower chain; the lower
    // bound keeps that end from being popped.
    for (size_t i = pts.size() - 1, lower = k + 1; i > 0; --i) {
        while (k >= lower && Cross(hull[k - 1] - hull[k - 2], pts[i - 1] - hull[k - 2]) <= 0.0f) --k;
        hull[k++] = pts[i - 1];
    }
    // The upper pass finishes on the first point again, so the repeat is dropped. Collinear input
    // leaves just its two end points.
    hull.resize(k - 1);
    return hull;
}

}  // namespace qx::geom
