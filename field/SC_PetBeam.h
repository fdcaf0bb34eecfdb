// What ends a pet's beam: a beam stops doing anything once its cast has hit, so the beam's
// template carries this, which shows it for a moment after the hit and then switches it off.
#pragma once

#include "engine/scene.h"

class SC_Bullet;

class SC_PetBeam : public qx::Behaviour {
public:
    // Seconds the beam stays drawn after its hit.
    float fShowTime = 0.3f;
    // Seconds since the hit; 0 while the beam is still armed.
    float fShownFor = 0.0f;

    void Awake() override;
    void Update() override;
    void Digest(uint64_t& h) const override;

private:
    qx::Ref<SC_Bullet> bullet_;
};
