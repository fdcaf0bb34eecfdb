// The shield of the shield skill: hovers 45 units above the hero. What it stops is decided by
// its object's collider and tag ("PlayerInvincibility": enemy bullets vanish on it).
#pragma once

#include "engine/math.h"
#include "engine/scene.h"

class SC_Shield : public qx::Behaviour {
public:
    qx::ObjRef trPlayer;  // what the shield follows
    qx::Vec2 newPos{1.0f, 1.0f};

    void Update() override;
};
