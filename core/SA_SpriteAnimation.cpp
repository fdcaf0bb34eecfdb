#include "core/SA_SpriteAnimation.h"

#include <cmath>

#include "core/GControl.h"

// ---- frame animation ---------------------------------------------------------------------

void SA_SpriteAnimation::prepare() {
    if (prepared_) return;
    prepared_ = true;
    if (!SpriteTarget) SpriteTarget = object()->GetComponent<qx::UISprite>();
    iSpriteOrderLimit = static_cast<int>(arSpriteAnimationData.size());
    iSpriteOrder = 0;
}

void SA_SpriteAnimation::Start() { prepare(); }

float SA_SpriteAnimation::frameTime() const {
    return timeScaleType == AnimationTimeScaleType::UnScale ? GControl::deltaTime_UI() : GControl::deltaTime();
}

void SA_SpriteAnimation::show(const std::string& name) {
    if (qx::UISprite* s = SpriteTarget.get()) s->setSpriteName(name);
}

void SA_SpriteAnimation::PlayFromBeginning(UNIT::SIDE SIDE) { DoAction(SIDE); }

void SA_SpriteAnimation::PlayFromBeginning(UNIT::SIDE SIDE, qx::Vec2 TARGET_POS) {
    object()->setPosition(TARGET_POS);
    if (isFixPosDiff) {
        qx::Vec2 p = object()->localPosition();
        p.x += SIDE == UNIT::SIDE::LEFT ? -FIX_POS_DIFF_X : FIX_POS_DIFF_X;
        p.y += FIX_POS_DIFF_Y;
        object()->setLocalPosition(p);
    }
    DoAction(SIDE);
}

void SA_SpriteAnimation::DoAction(UNIT::SIDE SIDE) {
    prepare();
    // The frame count follows the list as it stands now, so a list filled after start plays.
    iSpriteOrderLimit = static_cast<int>(arSpriteAnimationData.size());
    iSpriteOrder = 0;
    fAnimationDelay = 0.0f;
    // An empty list has nothing to show: the play is dropped instead of reading frame 0.
    if (arSpriteAnimationData.empty()) {
        finish();
        return;
    }
    show(arSpriteAnimationData[0].strSpriteName);
    if (qx::UISprite* s = SpriteTarget.get()) s->flipHorizontal = SIDE == UNIT::SIDE::LEFT;
    object()->SetActive(true);
    setEnabled(true);
}

void SA_SpriteAnimation::finish() {
    if (bFinish_ActiveFalse) object()->SetActive(false);
    else setEnabled(false);
}

void SA_SpriteAnimation::Update() {
    prepare();
    if (arSpriteAnimationData.empty() || iSpriteOrderLimit <= 0) return;
    const float dt = frameTime();
    fAnimationDelay += dt;
    if (bSameDelay) {
        if (fAnimationDelay < fSameDelayTimeA) return;
        fAnimationDelay -= fSameDelayTimeA;
        if (iSpriteOrder < iSpriteOrderLimit) show(arSpriteAnimationData[iSpriteOrder].strSpriteName);
        ++iSpriteOrder;
        if (iSpriteOrder <= iSpriteOrderLimit) return;
        if (bAfterDelay) {
            fAnimationAfterDelay += dt;
            if (fAnimationAfterDelay < fSameAfterDelayTimeA) {
                show("null");
                return;
            }
            fAnimationAfterDelay -= fSameAfterDelayTimeA;
        }
        if (bLoop) {
            iSpriteOrder = 0;
            return;
        }
        finish();
        return;
    }
    // Per-frame delays: each frame waits its own delay before it shows; after the last frame
    // the animation waits the last frame's delay once more before it loops or finishes, so
    // the last frame is held as long as it was waited for.
    if (iSpriteOrder < iSpriteOrderLimit) {
        const float wait = arSpriteAnimationData[iSpriteOrder].fSpriteAnimationDelay;
        if (fAnimationDelay < wait) return;
        fAnimationDelay -= wait;
        show(arSpriteAnimationData[iSpriteOrder].strSpriteName);
        ++iSpriteOrder;
        return;
    }
    const float hold = arSpriteAnimationData[iSpriteOrderLimit - 1].fSpriteAnimationDelay;
    if (fAnimationDelay < hold) return;
    fAnimationDelay -= hold;
    if (bLoop) {
        iSpriteOrder = 0;
        return;
    }
    finish();
}

// ---- tiled growth ------------------------------------------------------------------------

void SC_SpriteTiledAnimation::Init() {
    animationPlayTime = 0.0f;
    if (!targetSprite) targetSprite = object()->GetComponent<qx::UISprite>();
    qx::UISprite* s = targetSprite.get();
    if (!s) return;
    isAnimationStart = true;
    s->type = qx::SpriteType::Simple;
    s->MakePixelPerfect();
    spirteBasicSize = {static_cast<float>(s->width()), static_cast<float>(s->height())};
    s->type = qx::SpriteType::Tiled;
    if (targetScale.x != 0.0f || targetScale.y != 0.0f) s->object()->setLocalScale(targetScale);
}

void SC_SpriteTiledAnimation::apply(float r) {
    qx::UISprite* s = targetSprite.get();
    if (!s) return;
    const int w = static_cast<int>(spirteBasicSize.x);
    const int h = static_cast<int>(spirteBasicSize.y);
    switch (animationType) {
    case TiledAnimationType::Width: s->setSize(static_cast<int>(r * spirteBasicSize.x), h); break;
    case TiledAnimationType::Height: s->setSize(w, static_cast<int>(r * spirteBasicSize.y)); break;
    case TiledAnimationType::Width_Height:
        s->setSize(static_cast<int>(r * spirteBasicSize.x), static_cast<int>(r * spirteBasicSize.y));
        break;
    }
}

void SC_SpriteTiledAnimation::Update() {
    if (!isAnimationStart) return;
    animationPlayTime += GControl::deltaTime();
    // A growth of no length is complete at once: full size instead of a division by zero.
    const float r = animationPlayTotalTime > 0.0f ? animationPlayTime / animationPlayTotalTime : 1.0f;
    apply(r);
    if (animationPlayTime >= animationPlayTotalTime) {
        if (isLoop) animationPlayTime = 0.0f;
        else isAnimationStart = false;
    }
}

// ---- random trigger and spin ---------------------------------------------------------------

void SA_Animation_Play::Start() {
    iLenObjects = static_cast<int>(m_objects.size());
    fRandomPlayTime = random.Range(fRandomPlayMin, fRandomPlayMax);
}

void SA_Animation_Play::Update() {
    fRandomPlayDelay += GControl::deltaTime();
    if (fRandomPlayDelay <= fRandomPlayTime) return;
    fRandomPlayDelay = 0.0f;
    for (int i = 0; i < iLenObjects && i < static_cast<int>(m_objects.size()); ++i)
        if (qx::Object* o = m_objects[i].get()) o->SetActive(true);
    fRandomPlayTime = random.Range(fRandomPlayMin, fRandomPlayMax);
}

void SA_Rotation::Update() {
    const float dt = GControl::deltaTime();
    qx::Object* o = object();
    o->setLocalRotation(o->localRotation() + speed_z * dt);
    if (speed_x == 0.0f && speed_y == 0.0f && !squashing_) return;
    // A scale set by someone else since the last frame is the new flat scale.
    const qx::Vec2 now = o->localScale();
    if (!squashing_ || now.x != written_.x || now.y != written_.y) flatScale_ = now;
    auto turn = [dt](float angle, float speed) {
        float a = std::fmod(angle + speed * dt, 360.0f);
        return a < 0.0f ? a + 360.0f : a;
    };
    angleX_ = turn(angleX_, speed_x);
    angleY_ = turn(angleY_, speed_y);
    written_ = {flatScale_.x * std::cos(angleY_ * qx::kDeg2Rad), flatScale_.y * std::cos(angleX_ * qx::kDeg2Rad)};
    o->setLocalScale(written_);
    squashing_ = true;
}
