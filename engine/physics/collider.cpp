#include "engine/physics/collider.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/physics/geometry.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody.h"

namespace qx {

Collider::~Collider() {
    // Scene tear-down skips OnDestroy; drop our contacts quietly if the world outlives us.
    if (Physics2D* w = world_.get()) w->colliderDestroyed(this, live_, false);
}

void Collider::OnEnable() {
    Physics2D* w = world_.get();
    if (!w) {
        w = &Physics2D::Of(scene());
        world_.reset(w);
    }
    if (!live_) {
        ++object()->colliderCount_;
        object()->addSubtreeColliders(1);
    }
    live_ = true;
    ++generation_;
    // Once registered, a collider keeps its place while switched off: switching it back on
    // is then a change to one entry, not a new list.
    if (registered_) w->colliderSwitched(this, true);
    else w->addCollider(this);
}

void Collider::OnDisable() {
    const bool was = live_;
    if (live_) {
        --object()->colliderCount_;
        object()->addSubtreeColliders(-1);
    }
    live_ = false;
    if (Physics2D* w = world_.get(); w && registered_ && was) w->colliderSwitched(this, false);
}

void Collider::OnDestroy() {
    const bool was = live_;
    if (live_) {
        --object()->colliderCount_;
        object()->addSubtreeColliders(-1);
    }
    live_ = false;
    if (Physics2D* w = world_.get()) w->colliderDestroyed(this, was, true);
}

Rigidbody2D* Collider::attachedRigidbody() const {
    for (const Object* o = object(); o; o = o->parent()) {
        if (o->bodyCount() == 0) continue;  // most objects carry none: no need to look
        for (const auto& b : o->behaviours())
            if (b->physicsRole() == PhysicsRole::Body)
                if (auto* rb = static_cast<Rigidbody2D*>(b.get()); rb->live_) return rb;
    }
    return nullptr;
}

bool PolygonCollider::SetPoints(std::vector<Vec2> points) {
    const int n = static_cast<int>(points.size());
    bool convexCcw = n >= 3;
    for (int i = 0; i < n && convexCcw; ++i) {
        Vec2 a = points[i], b = points[(i + 1) % n], c = points[(i + 2) % n];
        if (Cross(b - a, c - b) <= 0.0f) convexCcw = false;
    }
    shapeChanged();
    if (convexCcw) {
        points_ = std::move(points);
        return true;
    }
    points_ = geom::ConvexHull(std::move(points));
    if (points_.size() < 3) {
        log::Error("[Physics2D] polygon collider needs three corners that are not in one line");
        points_.clear();
    } else {
        log::Warning("[Physics2D] polygon collider outline is not convex and counter-clockwise; using its hull");
    }
    return false;
}

}  // namespace qx
