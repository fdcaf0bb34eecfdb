/*
 * Moves a body once per step and keeps the world's list of bodies in step with enabling. OnEnable
 * finds the world and registers, OnDisable unregisters, and `live_` ties the two together so the
 * object's body count stays balanced. Forces gather in `force_` between steps, and Integrate
 * spends them.
 */
#include "engine/physics/rigidbody.h"

#include "engine/physics/physics2d.h"

namespace qx {

Rigidbody2D::~Rigidbody2D() {
    // Still registered only at tear-down, when the objects around it may be half gone.
    if (Physics2D* w = world_.get()) w->removeBody(this, false);
}

void Rigidbody2D::OnEnable() {
    Physics2D* w = world_.get();
    if (!w) {
        w = &Physics2D::Of(scene());
        world_.reset(w);
    }
    // Counted only on the change to live, so a second OnEnable in a row leaves the count alone.
    if (!live_) ++object()->bodyCount_;
    live_ = true;
    w->addBody(this);
}

void Rigidbody2D::OnDisable() {
    if (live_) --object()->bodyCount_;
    live_ = false;
    if (Physics2D* w = world_.get()) w->removeBody(this, true);
}

void Rigidbody2D::setBodyType(BodyType t) {
    if (bodyType_ == t) return;
    bodyType_ = t;
    // Whether its colliders count as moving changes with it: the world looks at them again.
    if (Physics2D* w = live_ ? world_.get() : nullptr) w->bodyChanged();
}

void Rigidbody2D::AddForce(Vec2 v, ForceMode mode) {
    if (mode == ForceMode::Force) {
        force_ += v;
        return;
    }
    float m = mass > 0.0f ? mass : 1.0f;
    velocity += v / m;
}

void Rigidbody2D::Integrate(Vec2 gravity, float dt) {
    if (bodyType_ != BodyType::Dynamic) {
        force_ = {};
        return;
    }
    float m = mass > 0.0f ? mass : 1.0f;
    velocity += (gravity * gravityScale + force_ / m) * dt;
    force_ = {};
    // Dividing, unlike subtracting a share, cannot reverse the velocity however large the drag:
    // drag 2 with dt 0.5 halves it.
    if (drag > 0.0f) velocity *= 1.0f / (1.0f + drag * dt);
    Vec2 p = object()->position() + velocity * dt;
    // Decided afresh each step, so a body that has left the floor line stops counting as grounded.
    grounded_ = false;
    if (hasFloor_ && p.y <= floorY_) {
        p.y = floorY_;
        if (velocity.y < 0.0f) velocity.y = 0.0f;
        grounded_ = true;
    }
    object()->setPosition(p);
}

void Rigidbody2D::Digest(uint64_t& hash) const {
    DigestValue(hash, velocity.x);
    DigestValue(hash, velocity.y);
    DigestValue(hash, grounded_);
    DigestValue(hash, static_cast<int>(bodyType_));
}

}  // namespace qx
