/*
 * Runs a four-state cycle that stretches, turns and shows or hides an aiming line between two
 * objects. Init supplies the objects and the delays; after that each GuideLineUpdate adds the
 * frame's time to the current state's timer and changes state once its delay is reached. FIRE has
 * no timer: the line stays there until Recharge is called. TurnToward and ShowLine work on the
 * transform and sprite that Awake fills in if they are not already set.
 */
#include "field/SC_GuideLine.h"

#include <cmath>

#include "stage/PrefabLoader.h"

using GS = GuideShot::GUILD_LINE_STATUS;

void SC_GuideLine::Awake() {
    if (!thisTrs_.get()) thisTrs_ = object()->child(0) ? object()->child(0) : object();
    if (!Sprite_GuideLine_.get())
        if (qx::Object* t = thisTrs_.get()) Sprite_GuideLine_.reset(t->GetComponentInChildren<SC_Sprite>(true));
}

void SC_GuideLine::Init(qx::Object* _thisTarget, qx::Object* _aimTarget, int _guideLineWidth, float _fAimDelay,
                        float _fAimWatingDelay, float _fRefireDelay) {
    thisTarget_ = _thisTarget;
    aimTarget_ = _aimTarget;
    guideLineWidth_ = _guideLineWidth;
    fAimDelay_ = _fAimDelay;
    fAimWatingDelay_ = _fAimWatingDelay;
    fRefireDelay_ = _fRefireDelay;
    guideLineStatus_ = GS::AIM;
    if (SC_Sprite* s = Sprite_GuideLine_.get()) s->size.x = static_cast<float>(_guideLineWidth);
}

bool SC_GuideLine::Shown() const {
    const SC_Sprite* s = Sprite_GuideLine_.get();
    return s && s->object()->activeInHierarchy();
}

void SC_GuideLine::ShowLine(bool on) {
    if (SC_Sprite* s = Sprite_GuideLine_.get())
        if (s->object()->activeSelf() != on) s->object()->SetActive(on);
}

void SC_GuideLine::TurnToward(qx::Vec2 p) {
    qx::Object* t = thisTrs_.get();
    qx::Vec2 here = t->localPosition();
    double dx = static_cast<double>(p.x) - here.x, dy = static_cast<double>(p.y) - here.y;
    // Straight above or below the muzzle the slope is infinite; a point on the muzzle itself
    // has no direction, so the line keeps the one it had.
    if (dx == 0.0 && dy == 0.0) return;
    // A point straight below gives 0, to the right 90, straight above 180 and to the left -90. For
    // a point 100 to the right and 100 below, atan(-1) is -45, and adding 90 gives 45.
    double a = std::atan(dy / dx) * 180.0 / 3.14159265358979323846;
    a += here.x - p.x <= 0.0f ? 90.0 : -90.0;
    fGuideAngle_ = static_cast<float>(a);
    t->setLocalRotation(fGuideAngle_);
}

void SC_GuideLine::GuideLineUpdate() {
    qx::Object* muzzle = thisTarget_.get();
    qx::Object* target = aimTarget_.get();
    qx::Object* t = thisTrs_.get();
    if (!muzzle || !target || !t) return;
    const float dt = scene().clock().deltaTime();
    // Moved first, because both the length and the angle below are measured from the line's own
    // local position.
    t->setPosition(muzzle->position());
    // The hero and the line sit under parents placed alike: their local positions compare.
    qx::Vec2 targetLocal = t->parent() ? t->parent()->InverseTransformPoint(target->position()) : target->position();
    switch (guideLineStatus_) {
        case GS::AIM: {
            ShowLine(true);
            // The distance loses its fraction and gains 100, so the line reaches past the target:
            // 250.7 becomes 350.
            if (SC_Sprite* s = Sprite_GuideLine_.get())
                s->size.y = static_cast<float>(static_cast<int>((targetLocal - t->localPosition()).length()) + 100);
            TurnToward(targetLocal);
            fAimTimer_ += dt;
            if (fAimTimer_ >= fAimDelay_) {
                fAimTimer_ = 0.0f;
                // Kept in the parent's local space, as TurnToward expects, so TARGETING can go on
                // turning toward this fixed point while the muzzle moves.
                lastTargetPos_ = targetLocal;
                guideLineStatus_ = GS::TARGETING;
            }
            break;
        }
        case GS::TARGETING:
            fAimWatingTimer_ += dt;
            TurnToward(lastTargetPos_);
            if (fAimWatingTimer_ >= fAimWatingDelay_) {
                ShowLine(false);
                fAimWatingTimer_ = 0.0f;
                guideLineStatus_ = GS::FIRE;
            }
            break;
        case GS::FIRE: break;
        case GS::RECHARGE:
            fFireTimer_ += dt;
            if (fFireTimer_ >= fRefireDelay_) {
                fFireTimer_ = 0.0f;
                guideLineStatus_ = GS::AIM;
            }
            break;
    }
}

void SC_GuideLine::Digest(uint64_t& h) const {
    qx::DigestValue(h, fAimTimer_);
    qx::DigestValue(h, fAimWatingTimer_);
    qx::DigestValue(h, fFireTimer_);
    qx::DigestValue(h, guideLineStatus_);
    qx::DigestValue(h, fGuideAngle_);
}
