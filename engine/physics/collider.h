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

class Collider : public Behaviour {
public:
    Collider() { setPhysicsRole(PhysicsRole::Collider); }
    ~Collider() override;

    // Triggers report contacts (enter/stay/exit) and never block anything; queries hit both.
    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool on) {
        isTrigger_ = on;
        shapeChanged();
    }
    // Centre of the shape in the object's local space.
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 o) {
        offset_ = o;
        shapeChanged();
    }

    virtual ColliderShape shape() const = 0;
    int layer() const { return object()->layer(); }
    const std::string& tag() const { return object()->tag; }
    // The nearest enabled body on the object or an ancestor; null for a static collider.
    Rigidbody2D* attachedRigidbody() const;

    // Lifecycle wiring with the scene's collision world; final so a subclass cannot cut it.
    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;

protected:
    // Every setter of what the world reads from a collider tells the scene's change journal,
    // so the world refreshes only the colliders something happened to.
    void shapeChanged() {
        if (Object* o = object()) o->noteChange();
    }
    bool isTrigger_ = false;
    Vec2 offset_{};

private:
    friend class Physics2D;
    Ref<Physics2D> world_;
    uint32_t cacheIndex_ = 0;  // its entry in the world's tables while they are in step with the list
    bool live_ = false;       // between OnEnable and OnDisable
    bool registered_ = false; // in the world's list: from the first OnEnable until destroyed
    uint32_t generation_ = 0; // bumped on every enable, so a re-enabled collider starts afresh
    bool bodyStale_ = false;  // a body at or above it came or went: the world looks it up again
    // The world keeps this collider's cached world shape and body lookup in a dense table
    // of its own, next to the snapshot: the collider stays small, so the parameters every
    // snapshot reads share a cache line or two with its header.
};

class CircleCollider final : public Collider {
public:
    CircleCollider() = default;
    explicit CircleCollider(float r, Vec2 off = {}) : radius_(r) { offset_ = off; }
    ColliderShape shape() const override { return ColliderShape::Circle; }
    // Local radius; in the world it grows by the larger of the object's two scale axes.
    float radius() const { return radius_; }
    void setRadius(float r) {
        radius_ = r;
        shapeChanged();
    }

private:
    float radius_ = 0.5f;
};

class BoxCollider final : public Collider {
public:
    BoxCollider() = default;
    explicit BoxCollider(Vec2 s, Vec2 off = {}) : size_(s) { offset_ = off; }
    ColliderShape shape() const override { return ColliderShape::Box; }
    // Full width and height in local space; the box turns and shears with the object.
    Vec2 size() const { return size_; }
    void setSize(Vec2 s) {
        size_ = s;
        shapeChanged();
    }

private:
    Vec2 size_{1.0f, 1.0f};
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
