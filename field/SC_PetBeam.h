// What ends a pet's beam: a beam stops doing anything once its cast has hit, so the beam's
// template carries this, which shows it for a moment after the hit and then switches it off.
#pragma once

#include "engine/scene.h"

class SC_Bullet;

class SC_PetBeam : public qx::Behaviour {
public:
    // Seconds the beam stays drawn after its hit.
    float fShowTime() const { return fShowTime_; }
    void SetShowTime(float seconds) { fShowTime_ = seconds; }
    // Seconds since the hit; 0 while the beam is still armed.
    float fShownFor() const { return fShownFor_; }

    void Awake() override;
    void Update() override;
    void Digest(uint64_t& h) const override;

private:
    // Seconds the beam stays drawn after its hit.
    float fShowTime_ = 0.3f;
    // Seconds since the hit; 0 while the beam is still armed.
    float fShownFor_ = 0.0f;

    qx::Ref<SC_Bullet> bullet_;
};
