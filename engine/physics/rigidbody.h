// A small rigid body: it decides whether the colliders under it count as moving, and a
// Dynamic body falls under gravity with linear drag onto an optional floor line. There is
// no contact response: play objects move by translation and meet through triggers.
#pragma once

#include <cstdint>

#include "engine/math.h"
#include "engine/scene.h"

namespace qx {

class Physics2D;

enum class BodyType { Static, Kinematic, Dynamic };
enum class ForceMode { Force, Impulse };

class Rigidbody2D final : public Behaviour {
public:
    Rigidbody2D() { setPhysicsRole(PhysicsRole::Body); }
    explicit Rigidbody2D(BodyType t) : bodyType_(t) { setPhysicsRole(PhysicsRole::Body); }
    ~Rigidbody2D() override;

    // Static and Kinematic bodies are never integrated; game code moves a Kinematic one.
    BodyType bodyType() const { return bodyType_; }
    void setBodyType(BodyType t);
    Vec2 velocity{};
    float gravityScale = 1.0f;
    // Velocity is divided by (1 + drag * dt) every step.
    float drag = 0.0f;
    // Non-positive masses are treated as 1.
    float mass = 1.0f;

    // Force: accumulated and applied over the next step. Impulse: changes velocity now.
    void AddForce(Vec2 v, ForceMode mode = ForceMode::Force);

    // The body's world y never goes below the floor line; landing stops downward motion.
    void SetFloor(float worldY) {
        hasFloor_ = true;
        floorY_ = worldY;
    }
    void ClearFloor() {
        hasFloor_ = false;
        grounded_ = false;
    }
    bool hasFloor() const { return hasFloor_; }
    float floorY() const { return floorY_; }
    // Resting on the floor line after the last step.
    bool grounded() const { return grounded_; }

    // One semi-implicit Euler step; the world calls it for Dynamic bodies after FixedUpdate.
    void Integrate(Vec2 gravity, float dt);

    void OnEnable() final;
    void OnDisable() final;
    void Digest(uint64_t& hash) const override;

private:
    friend class Physics2D;
    friend class Collider;
    Ref<Physics2D> world_;
    BodyType bodyType_ = BodyType::Dynamic;
    bool live_ = false;
    Vec2 force_{};
    bool hasFloor_ = false;
    float floorY_ = 0.0f;
    bool grounded_ = false;
};

}  // namespace qx
