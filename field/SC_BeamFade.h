// Ends a beam after its hit: a beam's own step stops once it has struck (it neither moves nor
// ages), so the template carries this to let the struck beam linger a moment, fade and switch
// itself off. A beam relaunched while still showing starts its showing time again.
#pragma once

#include <algorithm>

#include "engine/scene.h"

class SC_Bullet;

class SC_BeamFade : public qx::Behaviour {
public:
    // Sets the seconds at full strength and of fading (none below 0).
    void SetTimes(float hold, float fade) {
        fHoldTime_ = std::max(0.0f, hold);
        fFadeTime_ = std::max(0.0f, fade);
    }
    float fHoldTime() const { return fHoldTime_; }
    float fFadeTime() const { return fFadeTime_; }

    void Awake() override;
    void OnEnable() override { shown_ = 0.0f; }
    void Update() override;
    void Digest(uint64_t& h) const override { qx::DigestValue(h, shown_); }

private:
    float fHoldTime_ = 0.12f;  // seconds at full strength after the hit
    float fFadeTime_ = 0.18f;  // seconds of fading after that
    float shown_ = 0.0f;       // seconds since the hit

    SC_Bullet* bullet_ = nullptr;  // on the same object, for its whole life
};
