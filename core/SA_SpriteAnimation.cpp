/*
 * Steps small sprite effects from Update, on the delta times GControl supplies. A frame run begins
 * in DoAction, which rewinds and shows frame 0; Update then moves it on by at most one frame a
 * call until it loops or finish stops it. The tiled growth is armed by Init, which measures the
 * sprite that apply later resizes in proportion to the elapsed time. The random trigger and the
 * spin need no arming beyond their own fields.
 */
#include "core/SA_SpriteAnimation.h"

#include <cmath>

#include "core/GControl.h"

// ---- frame animation ---------------------------------------------------------------------

void SA_SpriteAnimation::prepare() {
    // The guard lets Start, DoAction and Update call this in any order: a late Start cannot rewind
    // a run that DoAction has begun. It also moves iSpriteOrder_ from -1 to 0 before Update uses
    // it as an index.
    if (prepared_) return;
    prepared_ = true;
    if (!SpriteTarget_) SpriteTarget_ = object()->GetComponent<qx::UISprite>();
    iSpriteOrderLimit_ = static_cast<int>(arSpriteAnimationData_.size());
    iSpriteOrder_ = 0;
}

void SA_SpriteAnimation::Start() { prepare(); }

float SA_SpriteAnimation::frameTime() const {
    return timeScaleType_ == AnimationTimeScaleType::UnScale ? GControl::deltaTime_UI() : GControl::deltaTime();
}

void SA_SpriteAnimation::show(const std::string& name) {
    if (qx::UISprite* s = SpriteTarget_.get()) s->setSpriteName(name);
}

void SA_SpriteAnimation::PlayFromBeginning(UNIT::SIDE SIDE) { DoAction(SIDE); }

void SA_SpriteAnimation::PlayFromBeginning(UNIT::SIDE SIDE, qx::Vec2 TARGET_POS) {
    // The position is set afresh before the local offset is added, so repeated plays do not drift.
    // An offset of (10, 5) adds (-10, 5) on the left side and (10, 5) otherwise.
    object()->setPosition(TARGET_POS);
    if (isFixPosDiff_) {
        qx::Vec2 p = object()->localPosition();
        p.x += SIDE == UNIT::SIDE::LEFT ? -FIX_POS_DIFF_X_ : FIX_POS_DIFF_X_;
        p.y += FIX_POS_DIFF_Y_;
        object()->setLocalPosition(p);
    }
    DoAction(SIDE);
}

void SA_SpriteAnimation::DoAction(UNIT::SIDE SIDE) {
    prepare();
    // The frame count follows the list as it stands now, so a list filled after start plays.
    iSpriteOrderLimit_ = static_cast<int>(arSpriteAnimationData_.size());
    iSpriteOrder_ = 0;
    fAnimationDelay_ = 0.0f;
    // An empty list has nothing to show: the play is dropped instead of reading frame 0.
    if (arSpriteAnimationData_.empty()) {
        finish();
        return;
    }
    show(arSpriteAnimationData_[0].strSpriteName);
    if (qx::UISprite* s = SpriteTarget_.get()) s->flipHorizontal = SIDE == UNIT::SIDE::LEFT;
    // Undoes either ending that finish can leave, a hidden object or a disabled component, so the
    // run can be played again.
    object()->SetActive(true);
    setEnabled(true);
}

void SA_SpriteAnimation::finish() {
    if (bFinish_ActiveFalse_) object()->SetActive(false);
    else setEnabled(false);
}

void SA_SpriteAnimation::Update() {
    prepare();
    if (arSpriteAnimationData_.empty() || iSpriteOrderLimit_ <= 0) return;
    const float dt = frameTime();
    fAnimationDelay_ += dt;
    if (bSameDelay_) {
        if (fAnimationDelay_ < fSameDelayTimeA_) return;
        // Subtracting keeps the excess time for the next step. With three frames at 0.03 s,
        // DoAction shows frame 0 at once, the steps at 0.03, 0.06 and 0.09 show frames 0, 1 and 2,
        // and the step at 0.12 ends or loops the run.
        fAnimationDelay_ -= fSameDelayTimeA_;
        if (iSpriteOrder_ < iSpriteOrderLimit_) show(arSpriteAnimationData_[iSpriteOrder_].strSpriteName);
        ++iSpriteOrder_;
        if (iSpriteOrder_ <= iSpriteOrderLimit_) return;
        if (bAfterDelay_) {
            // The pause is counted in steps: dt is added once per step, not once per Update. With
            // dt 0.02 and a limit of 0.03, the first step after the run shows "null" and the
            // second ends the pause.
            fAnimationAfterDelay_ += dt;
            if (fAnimationAfterDelay_ < fSameAfterDelayTimeA_) {
                show("null");
                return;
            }
            fAnimationAfterDelay_ -= fSameAfterDelayTimeA_;
        }
        if (bLoop_) {
            iSpriteOrder_ = 0;
            return;
        }
        finish();
        return;
    }
    // Per-frame delays: each frame waits its own delay before it shows; after the last frame
    // the animation waits the last frame's delay once more before it loops or finishes, so
    // the last frame is held as long as it was waited for.
    if (iSpriteOrder_ < iSpriteOrderLimit_) {
        const float wait = arSpriteAnimationData_[iSpriteOrder_].fSpriteAnimationDelay;
        if (fAnimationDelay_ < wait) return;
        // With delays 0.1 and 0.2, frame 0 is shown again at 0.1, frame 1 at 0.3, and the run ends
        // or loops at 0.5.
        fAnimationDelay_ -= wait;
        show(arSpriteAnimationData_[iSpriteOrder_].strSpriteName);
        ++iSpriteOrder_;
        return;
    }
    const float hold = arSpriteAnimationData_[iSpriteOrderLimit_ - 1].fSpriteAnimationDelay;
    if (fAnimationDelay_ < hold) return;
    fAnimationDelay_ -= hold;
    if (bLoop_) {
        iSpriteOrder_ = 0;
        return;
    }
    finish();
}

// ---- tiled growth ------------------------------------------------------------------------

void SC_SpriteTiledAnimation::Init() {
    animationPlayTime_ = 0.0f;
    if (!targetSprite_) targetSprite_ = object()->GetComponent<qx::UISprite>();
    qx::UISprite* s = targetSprite_.get();
    if (!s) return;
    // Set only once a sprite is found, so without one Update returns at once.
    isAnimationStart_ = true;
    // The basic size is measured as a simple sprite; the switch to Tiled afterwards makes later
    // sizes repeat the image instead of stretching it.
    s->type = qx::SpriteType::Simple;
    s->MakePixelPerfect();
    spirteBasicSize_ = {static_cast<float>(s->width()), static_cast<float>(s->height())};
    s->type = qx::SpriteType::Tiled;
    if (targetScale_.x != 0.0f || targetScale_.y != 0.0f) s->object()->setLocalScale(targetScale_);
}

void SC_SpriteTiledAnimation::apply(float r) {
    qx::UISprite* s = targetSprite_.get();
    if (!s) return;
    // Sizes are cut to whole numbers: half of a width of 75 is 37. The side that does not grow is
    // written back at its measured size.
    const int w = static_cast<int>(spirteBasicSize_.x);
    const int h = static_cast<int>(spirteBasicSize_.y);
    switch (animationType_) {
    case TiledAnimationType::Width: s->setSize(static_cast<int>(r * spirteBasicSize_.x), h); break;
    case TiledAnimationType::Height: s->setSize(w, static_cast<int>(r * spirteBasicSize_.y)); break;
    case TiledAnimationType::Width_Height:
        s->setSize(static_cast<int>(r * spirteBasicSize_.x), static_cast<int>(r * spirteBasicSize_.y));
        break;
    }
}

void SC_SpriteTiledAnimation::Update() {
    if (!isAnimationStart_) return;
    animationPlayTime_ += GControl::deltaTime();
    // A growth of no length is complete at once: full size instead of a division by zero.
    const float r = animationPlayTotalTime_ > 0.0f ? animationPlayTime_ / animationPlayTotalTime_ : 1.0f;
    apply(r);
    // Tested after apply, so the size for the last ratio is drawn before the growth stops or
    // restarts.
    if (animationPlayTime_ >= animationPlayTotalTime_) {
        if (isLoop_) animationPlayTime_ = 0.0f;
        else isAnimationStart_ = false;
    }
}

// ---- random trigger and spin ---------------------------------------------------------------

void SA_Animation_Play::Start() {
    iLenObjects_ = static_cast<int>(m_objects_.size());
    fRandomPlayTime_ = random_.Range(fRandomPlayMin_, fRandomPlayMax_);
}

void SA_Animation_Play::Update() {
    fRandomPlayDelay_ += GControl::deltaTime();
    if (fRandomPlayDelay_ <= fRandomPlayTime_) return;
    fRandomPlayDelay_ = 0.0f;
    // Covers the objects counted at Start, and the second bound stops the loop early if the list
    // has shrunk since.
    for (int i = 0; i < iLenObjects_ && i < static_cast<int>(m_objects_.size()); ++i)
        if (qx::Object* o = m_objects_[i].get()) o->SetActive(true);
    fRandomPlayTime_ = random_.Range(fRandomPlayMin_, fRandomPlayMax_);
}

void SA_Rotation::Update() {
    const float dt = GControl::deltaTime();
    qx::Object* o = object();
    o->setLocalRotation(o->localRotation() + speed_z_ * dt);
    // Once a squash has been written this no longer returns early, so an object whose x and y
    // speeds drop to zero keeps the angle it reached.
    if (speed_x_ == 0.0f && speed_y_ == 0.0f && !squashing_) return;
    // A scale set by someone else since the last frame is the new flat scale.
    const qx::Vec2 now = o->localScale();
    if (!squashing_ || now.x != written_.x || now.y != written_.y) flatScale_ = now;
    auto turn = [dt](float angle, float speed) {
        // fmod keeps the sign of its argument, so a backward turn from 10 to -10 is lifted to 350.
        float a = std::fmod(angle + speed * dt, 360.0f);
        return a < 0.0f ? a + 360.0f : a;
    };
    angleX_ = turn(angleX_, speed_x_);
    angleY_ = turn(angleY_, speed_y_);
    // A y turn of 60 degrees halves the width and one of 120 gives minus half, the mirrored side.
    // Multiplying flatScale_ rather than the current scale keeps the cosines from compounding
    // frame after frame.
    written_ = {flatScale_.x * std::cos(angleY_ * qx::kDeg2Rad), flatScale_.y * std::cos(angleX_ * qx::kDeg2Rad)};
    o->setLocalScale(written_);
    squashing_ = true;
}
