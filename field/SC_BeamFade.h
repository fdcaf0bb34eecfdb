// Ends a beam after its hit: a beam's own step stops once it has struck (it neither moves nor
// ages), so the template carries this to let the struck beam linger a moment, fade and switch
// itself off. A beam relaunched while still showing starts its showing time again.
#pragma once

#include "engine/scene.h"

class SC_Bullet;

class SC_BeamFade : public qx::Behaviour {
public:
    float fHoldTime = 0.12f;  // seconds at full strength after the hit
    float fFadeTime = 0.18f;  // seconds of fading after that
    float shown = 0.0f;       // seconds since the hit

    void Awake() override;
    void OnEnable() override { shown = 0.0f; }
    void Update() override;
    void Digest(uint64_t& h) const override { qx::DigestValue(h, shown); }

private:
    SC_Bullet* bullet_ = nullptr;  // on the same object, for its whole life
};
