// The shield of the shield skill: hovers 45 units above the hero. What it stops is decided by
// its object's collider and tag ("PlayerInvincibility": enemy bullets vanish on it).
#pragma once

#include "engine/math.h"
#include "engine/scene.h"

class SC_Shield : public qx::Behaviour {
public:

    void Update() override;
    // The hero's object the shield hovers over.
    void Follow(qx::Object* hero) { trPlayer_ = hero; }
private:
    qx::ObjRef trPlayer_;  // what the shield follows
    qx::Vec2 newPos_{1.0f, 1.0f};
};
