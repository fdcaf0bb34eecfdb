// Collider behaviours: circles, boxes and convex polygons in the owner object's local space.
// The collision world reads their world shape through the object's transform; layer and tag
// are the object's own, so moving an object to another layer moves its colliders with it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/scene.h"

namespace qx {

class Physics2D;
class Rigidbody2D;

enum class ColliderShape { Circle, Box, Polygon };

namespace detail {
// The world shape as of the last snapshot. Most colliders do not move between two
// snapshots, so the world keeps this while the full world matrix and the shape's own
// parameters are bit-for-bit what they were, and rebuilds it otherwise.
struct ColliderWorldShape {
    bool keyed = false;
    // The owner's chain transform version when the key was last checked: while it and the
    // body epoch hold, the world matrix and the attached body are known without reading them.
    uint64_t version = 0;
    float matrix[6] = {};
    float params[4] = {};           // offset, then radius or size
    std::vector<Vec2> localPoints;  // polygons: the points the vertices came from
    bool usable = false;            // false: no area, or not finite
    bool circle = false;
    Vec2 center;
    float radius = 0.0f;
    std::vector<Vec2> vertices;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
};
}  // namespace detail

class Collider : public Behaviour {
public:
    ~Collider() override;

    // Triggers report contacts (enter/stay/exit) and never block anything; queries hit both.
    bool isTrigger = false;
    // Centre of the shape in the object's local space.
    Vec2 offset{};

    virtual ColliderShape shape() const = 0;
    int layer() const { return object()->layer; }
    const std::string& tag() const { return object()->tag; }
    // The nearest enabled body on the object or an ancestor; null for a static collider.
    Rigidbody2D* attachedRigidbody() const;

    // Lifecycle wiring with the scene's collision world; final so a subclass cannot cut it.
    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;

private:
    friend class Physics2D;
    Ref<Physics2D> world_;
    bool live_ = false;       // between OnEnable and OnDisable
    uint32_t generation_ = 0; // bumped on every enable, so a re-enabled collider starts afresh
    // The body lookup is cached against the ancestor chain and the world's body epoch.
    Rigidbody2D* cachedBody_ = nullptr;
    uint64_t cachedChain_ = 0;
    uint64_t cachedEpoch_ = ~0ull;

    // The world shape as of the last snapshot, reused while its key is unchanged.
    detail::ColliderWorldShape worldShape_;
    uint8_t gridSlot_ = 0;  // which of the world's grids held it at the last snapshot
};

class CircleCollider final : public Collider {
public:
    CircleCollider() = default;
    explicit CircleCollider(float r, Vec2 off = {}) : radius(r) { offset = off; }
    ColliderShape shape() const override { return ColliderShape::Circle; }
    // Local radius; in the world it grows by the larger of the object's two scale axes.
    float radius = 0.5f;
};

class BoxCollider final : public Collider {
public:
    BoxCollider() = default;
    explicit BoxCollider(Vec2 s, Vec2 off = {}) : size(s) { offset = off; }
    ColliderShape shape() const override { return ColliderShape::Box; }
    // Full width and height in local space; the box turns and shears with the object.
    Vec2 size{1.0f, 1.0f};
};

class PolygonCollider final : public Collider {
public:
    PolygonCollider() = default;
    explicit PolygonCollider(std::vector<Vec2> points) { SetPoints(std::move(points)); }
    ColliderShape shape() const override { return ColliderShape::Polygon; }

    // Local points (before the offset). A non-convex or clockwise outline is replaced by its
    // convex hull with a warning; fewer than three distinct corners is an error and the
    // collider then takes part in nothing. Returns whether the points were used as given.
    bool SetPoints(std::vector<Vec2> points);
    const std::vector<Vec2>& points() const { return points_; }

private:
    std::vector<Vec2> points_;  // convex, counter-clockwise
};

}  // namespace qx
