// An aiming line: drawn from a shooter's muzzle toward the hero to warn of an aimed shot. It
// follows the hero, freezes on the last point, hides when the shot is due and recharges. Its
// owner steps it and fires when it finds it in FIRE.
#pragma once

#include "engine/math.h"
#include "engine/scene.h"

class SC_Sprite;

namespace GuideShot {
enum class GUILD_LINE_STATUS { AIM = 0, TARGETING = 1, FIRE = 2, RECHARGE = 3 };
}

class SC_GuideLine : public qx::Behaviour {
public:
    // The drawn line: its width is the line width, its height the line's length (field units).
    qx::Ref<SC_Sprite> Sprite_GuideLine;
    int guideLineWidth = 0;
    float fAimTimer = 0.0f, fAimDelay = 0.0f;
    float fAimWatingTimer = 0.0f, fAimWatingDelay = 0.0f;
    float fFireTimer = 0.0f, fRefireDelay = 0.0f;
    // The line's own transform: moved to the muzzle and turned toward the target. The
    // template's first child, or the object itself.
    qx::ObjRef thisTrs;
    qx::ObjRef thisTarget;  // the muzzle
    qx::ObjRef aimTarget;   // the hero
    qx::Vec2 lastTargetPos{};
    GuideShot::GUILD_LINE_STATUS guideLineStatus = GuideShot::GUILD_LINE_STATUS::AIM;
    float fGuideAngle = 0.0f;

    void Awake() override;
    void Init(qx::Object* _thisTarget, qx::Object* _aimTarget, int _guideLineWidth, float _fAimDelay,
              float _fAimWatingDelay, float _fRefireDelay);
    // One step, called by the owner once per owner step.
    void GuideLineUpdate();
    // Whether the line is drawn now.
    bool Shown() const;

    void Digest(uint64_t& h) const override;

private:
    void TurnToward(qx::Vec2 p);
    void ShowLine(bool on);
};
