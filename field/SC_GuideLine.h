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
    const qx::Ref<SC_Sprite>& Sprite_GuideLine() const { return Sprite_GuideLine_; }
    float fAimTimer() const { return fAimTimer_; }
    // The line's own transform: moved to the muzzle and turned toward the target. The
    // template's first child, or the object itself.
    const qx::ObjRef& thisTrs() const { return thisTrs_; }
    qx::Vec2 lastTargetPos() const { return lastTargetPos_; }
    const GuideShot::GUILD_LINE_STATUS& guideLineStatus() const { return guideLineStatus_; }
    float fGuideAngle() const { return fGuideAngle_; }

    void Awake() override;
    void Init(qx::Object* _thisTarget, qx::Object* _aimTarget, int _guideLineWidth, float _fAimDelay,
              float _fAimWatingDelay, float _fRefireDelay);
    // One step, called by the owner once per owner step.
    void GuideLineUpdate();
    // Whether the line is drawn now.
    bool Shown() const;
    // Its owner fired on it: it waits out its refire delay before it aims again.
    void Recharge() { guideLineStatus_ = GuideShot::GUILD_LINE_STATUS::RECHARGE; }

    void Digest(uint64_t& h) const override;

private:
    // The drawn line: its width is the line width, its height the line's length (field units).
    qx::Ref<SC_Sprite> Sprite_GuideLine_;
    int guideLineWidth_ = 0;
    float fAimTimer_ = 0.0f, fAimDelay_ = 0.0f;
    float fAimWatingTimer_ = 0.0f, fAimWatingDelay_ = 0.0f;
    float fFireTimer_ = 0.0f, fRefireDelay_ = 0.0f;
    // The line's own transform: moved to the muzzle and turned toward the target. The
    // template's first child, or the object itself.
    qx::ObjRef thisTrs_;
    qx::ObjRef thisTarget_;  // the muzzle
    qx::ObjRef aimTarget_;   // the hero
    qx::Vec2 lastTargetPos_{};
    GuideShot::GUILD_LINE_STATUS guideLineStatus_ = GuideShot::GUILD_LINE_STATUS::AIM;
    float fGuideAngle_ = 0.0f;

    void TurnToward(qx::Vec2 p);
    void ShowLine(bool on);
};
