#include "field/SC_GuideLine.h"

#include <cmath>

#include "stage/PrefabLoader.h"

using GS = GuideShot::GUILD_LINE_STATUS;

void SC_GuideLine::Awake() {
    if (!thisTrs.get()) thisTrs = object()->child(0) ? object()->child(0) : object();
    if (!Sprite_GuideLine.get())
        if (qx::Object* t = thisTrs.get()) Sprite_GuideLine.reset(t->GetComponentInChildren<SC_Sprite>(true));
}

void SC_GuideLine::Init(qx::Object* _thisTarget, qx::Object* _aimTarget, int _guideLineWidth, float _fAimDelay,
                        float _fAimWatingDelay, float _fRefireDelay) {
    thisTarget = _thisTarget;
    aimTarget = _aimTarget;
    guideLineWidth = _guideLineWidth;
    fAimDelay = _fAimDelay;
    fAimWatingDelay = _fAimWatingDelay;
    fRefireDelay = _fRefireDelay;
    guideLineStatus = GS::AIM;
    if (SC_Sprite* s = Sprite_GuideLine.get()) s->size.x = static_cast<float>(_guideLineWidth);
}

bool SC_GuideLine::Shown() const {
    const SC_Sprite* s = Sprite_GuideLine.get();
    return s && s->object()->activeInHierarchy();
}

void SC_GuideLine::ShowLine(bool on) {
    if (SC_Sprite* s = Sprite_GuideLine.get())
        if (s->object()->activeSelf() != on) s->object()->SetActive(on);
}

void SC_GuideLine::TurnToward(qx::Vec2 p) {
    qx::Object* t = thisTrs.get();
    qx::Vec2 here = t->localPosition();
    double dx = static_cast<double>(p.x) - here.x, dy = static_cast<double>(p.y) - here.y;
    // Straight above or below the muzzle the slope is infinite; a point on the muzzle itself
    // has no direction, so the line keeps the one it had.
    if (dx == 0.0 && dy == 0.0) return;
    double a = std::atan(dy / dx) * 180.0 / 3.14159265358979323846;
    a += here.x - p.x <= 0.0f ? 90.0 : -90.0;
    fGuideAngle = static_cast<float>(a);
    t->setLocalRotation(fGuideAngle);
}

void SC_GuideLine::GuideLineUpdate() {
    qx::Object* muzzle = thisTarget.get();
    qx::Object* target = aimTarget.get();
    qx::Object* t = thisTrs.get();
    if (!muzzle || !target || !t) return;
    const float dt = scene().clock().deltaTime();
    t->setPosition(muzzle->position());
    // The hero and the line sit under parents placed alike: their local positions compare.
    qx::Vec2 targetLocal = t->parent() ? t->parent()->InverseTransformPoint(target->position()) : target->position();
    switch (guideLineStatus) {
        case GS::AIM: {
            ShowLine(true);
            if (SC_Sprite* s = Sprite_GuideLine.get())
                s->size.y = static_cast<float>(static_cast<int>((targetLocal - t->localPosition()).length()) + 100);
            TurnToward(targetLocal);
            fAimTimer += dt;
            if (fAimTimer >= fAimDelay) {
                fAimTimer = 0.0f;
                lastTargetPos = targetLocal;
                guideLineStatus = GS::TARGETING;
            }
            break;
        }
        case GS::TARGETING:
            fAimWatingTimer += dt;
            TurnToward(lastTargetPos);
            if (fAimWatingTimer >= fAimWatingDelay) {
                ShowLine(false);
                fAimWatingTimer = 0.0f;
                guideLineStatus = GS::FIRE;
            }
            break;
        case GS::FIRE: break;
        case GS::RECHARGE:
            fFireTimer += dt;
            if (fFireTimer >= fRefireDelay) {
                fFireTimer = 0.0f;
                guideLineStatus = GS::AIM;
            }
            break;
    }
}

void SC_GuideLine::Digest(uint64_t& h) const {
    qx::DigestValue(h, fAimTimer);
    qx::DigestValue(h, fAimWatingTimer);
    qx::DigestValue(h, fFireTimer);
    qx::DigestValue(h, guideLineStatus);
    qx::DigestValue(h, fGuideAngle);
}
