// An elemental orb: a small trigger body on the ring that travels with the star ball. Each time
// it enters a cell's hit collider it deals its damage to that cell and puts its element on it.
#pragma once

#include "engine/scene.h"

namespace qx {
class Collider;
}

class SC_Orb : public qx::Behaviour {
public:
    enum class ORB_TYPE { ORB_FIRE = 0, ORB_ICE = 1, ORB_LIGHTNING = 2, ORB_POISON = 3 };

    ORB_TYPE orbType() const { return orbType_; }
    void SetType(ORB_TYPE type) { orbType_ = type; }
    void OnTriggerEnter(qx::Collider& other) override;

private:
    ORB_TYPE orbType_ = ORB_TYPE::ORB_FIRE;
};
