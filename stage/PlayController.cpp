#include "stage/PlayController.h"

#include "engine/ui/events.h"

#include <algorithm>
#include <cmath>

#include "base/HXConfig.h"
#include "core/UI_Feedback.h"
#include "core/UNIT.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "field/FieldServices.h"
#include "profile/DB_PlayerGameData.h"
#include "stage/PlayRunState.h"
#include "stage/SC_PlayData.h"
#include "stage/SC_Player.h"
#include "stage/StageController.h"
#include "tables/DB_Chapter.h"

namespace {
// Touches below this UI height are on the control strip; above it they are in the field.
constexpr float kStripTop = -200.0f;

bool Down(qx::TouchPhase p) { return p != qx::TouchPhase::Ended && p != qx::TouchPhase::Canceled; }
}  // namespace

void PlayController::Awake() { scene().setService(this); }
void PlayController::OnDestroy() { scene().clearService(this); }

void PlayController::OnEnable() {
    if (auto* p = DB_PlayerGameData::Ins()) moveButtonType_ = p->getUserMoveButtonType();
    ChooseControllerType();
}

void PlayController::BindHero(SC_Player* hero) { scPlayer_01_.reset(hero); }

void PlayController::ChooseControllerType() {
    ControllerType_ = moveButtonType_ == 1   ? &PlayController::PressButtonType_01
                     : moveButtonType_ == 2 ? &PlayController::PressButtonType_02
                                           : nullptr;
}

void PlayController::Controller_Available() {
    isControllerAvailable_ = true;
    controllerStatusType2_ = ControllerStatus::AVAILABLE;
    adoptHeldKeys_ = true;
}

void PlayController::Controller_Not_Available() {
    isControllerAvailable_ = false;
    controllerStatusType2_ = ControllerStatus::NOT_AVAILABLE;
    ReleaseButtonType2();
    heldLeft_ = heldRight_ = keyLeft_ = keyRight_ = false;
    adoptHeldKeys_ = false;
    fingerSide_.clear();
    if (auto* p = scPlayer_01_.get()) p->SetMove(0);
}

void PlayController::rearmServe() {
    auto* ui = run(scene()).state();
    StageController* sc = ui ? ui->CurrentStage() : nullptr;
    if (sc && !sc->arCells.empty()) isFirstStart_ = true;
}

void PlayController::ResetChapterStage() {
    isFirstStart_ = true;
    float s = 1.0f;
    auto* t = DB_Chapter::Ins();
    auto* p = DB_PlayerGameData::Ins();
    int ch = p ? p->getSelectedChapter() : 0;
    // A restored chapter number outside the table keeps the plain scale.
    if (t && ch >= 0 && ch < static_cast<int>(t->CHAPTER().size())) s = t->CHAPTER()[ch].chapterPlayingMapScale();
    else qx::log::Warning("[ PlayController ] no chapter " + std::to_string(ch) + "; the field keeps scale 1");
    object()->setLocalScale({s, s});
    RATE_SPEED_BY_MAP_SIZE_ = object()->localScale().x;
    LIMITE_SIDE_BULLET_X_ = (2.0f - RATE_SPEED_BY_MAP_SIZE_) * 400.0f;
    LIMITE_SIDE_BULLET_Y_ = (2.0f - RATE_SPEED_BY_MAP_SIZE_) * 1000.0f;
    controllerStatusType2_ = ControllerStatus::AVAILABLE;
    if (auto* pd = run(scene()).stats()) pd->DoReset_FirstStart(1);
}

// The start room (stage 1 of a run, or the stored stage it resumes from) is left by the
// exit lever, not by a serve, so a move press there only moves.
bool PlayController::moveServes() const {
    auto* ui = run(scene()).state();
    if (!ui) return false;
    auto* profile = DB_PlayerGameData::Ins();
    int stage = ui->StageNumber() - (profile && profile->isStageSave() ? 1 : 0);
    return stage >= 2;
}

float PlayController::serveAngle(int side) const {
    const SC_Player* hero = scPlayer_01_.get();
    if (HXConfig::START_GUIDE_ARROW && hero) return hero->serveArrowAngle();
    return side == 0 ? 135.0f : 45.0f;
}

void PlayController::serve(int side) {
    SC_Player* hero = scPlayer_01_.get();
    if (!hero) return;
    isFirstStart_ = false;
    hero->Serve(side == 0 ? UNIT::SIDE::LEFT : UNIT::SIDE::RIGHT, serveAngle(side));
}

bool PlayController::movePress(int side) {
    SC_Player* hero = scPlayer_01_.get();
    if (!hero) return false;
    if (auto* ui = run(scene()).state(); ui && ui->IsElevatorMove()) return false;
    // The stage's first serve waits for the first press; a hero not yet holding the ball
    // keeps the serve due, so the press that follows still starts the stage.
    if (isFirstStart_ && hero->isServeReady() && moveServes()) serve(side);
    if (side == 0) hero->MoveLeft();
    else hero->MoveRight();
    field::PlaySound("UI/sound_click");
    return true;
}

void PlayController::PressButtonMove_Left() {
    if (movePress(0)) heldLeft_ = true;
}
void PlayController::PressButtonMove_Right() {
    if (movePress(1)) heldRight_ = true;
}

void PlayController::ReleaseButtonMove_Left() {
    heldLeft_ = false;
    if (auto* hero = scPlayer_01_.get(); hero && !keyLeft_) hero->MoveLeftStop();
}
void PlayController::ReleaseButtonMove_Right() {
    heldRight_ = false;
    if (auto* hero = scPlayer_01_.get(); hero && !keyRight_) hero->MoveRightStop();
}

void PlayController::PressButtonMove_Center() { field::PlaySound("UI/sound_click", 1.2f); }

void PlayController::PressButtonServer_Left() {
    if (auto* ui = run(scene()).state(); ui && ui->IsElevatorMove()) return;
    serve(0);
}
void PlayController::PressButtonServer_Right() {
    if (auto* ui = run(scene()).state(); ui && ui->IsElevatorMove()) return;
    serve(1);
}

void PlayController::PressButtonDash_Left() {
    if (auto* hero = scPlayer_01_.get()) hero->DoSlidingSmash_Left();
}
void PlayController::PressButtonDash_Right() {
    if (auto* hero = scPlayer_01_.get()) hero->DoSlidingSmash_Right();
}

void PlayController::TEST_PressButtonFireTestBullet() {
    if (auto* hero = scPlayer_01_.get()) hero->FireBullet_Normal(UNIT::SIDE::LEFT);
}

void PlayController::updateButtonScales() {
    auto lerp = [](float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); };
    leftButtonScale_ = lerp(leftNonTouchScale, leftTouchScale, leftButtonLerpTimer_);
    rightButtonScale_ = lerp(rightNonTouchScale, rightTouchScale, rightButtonLerpTimer_);
    centerButtonScale_ = lerp(rightNonTouchScale, rightTouchScale, centerButtonLerpTimer_);
}

// The first finger on the control strip, or the finger that holds a one-hand button or the
// stick wherever it has wandered since.
const qx::Touch* PlayController::stripTouch() const {
    qx::Input& in = qx::Input::Of(const_cast<PlayController*>(this)->scene());
    bool holding = (moveButtonType_ == 2 && stickHeld_) ||
                   (moveButtonType_ == 1 && (leftButtonPress_ || rightButtonPress_ || centerButtonPress_));
    for (const qx::Touch& t : in.touches())
        if (holding || t.uiPosition.y <= kStripTop) return &t;
    return nullptr;
}

void PlayController::PressButtonType_01() {
    if (UI_TouchBlock::isTouchBlocking()) {
        if (leftButtonPress_ || rightButtonPress_ || centerButtonPress_) {
            if (leftButtonPress_) {
                leftButtonPress_ = false;
                ReleaseButtonMove_Left();
            }
            if (rightButtonPress_) {
                rightButtonPress_ = false;
                ReleaseButtonMove_Right();
            }
            centerButtonPress_ = false;
        }
        return;
    }
    float dt = scene().clock().deltaTime();
    SC_Player* hero = scPlayer_01_.get();
    if (const qx::Touch* t = stripTouch()) {
        qx::Vec2 p = t->uiPosition;
        dragMoveSpeed_ = 1.0f;
        if (Down(t->phase)) {
            if (leftButtonPress_ || rightButtonPress_) {
                bool left = leftButtonPress_;
                float s = left ? -1.0f : 1.0f;
                float& timer = left ? leftButtonLerpTimer_ : rightButtonLerpTimer_;
                float& flat = left ? fDelayFlatLeft_ : fDelayFlat_Right_;
                if (timer <= 1.0f) timer += 10.0f * dt;
                posNow_ = p;
                flat += dt;
                // Turning back restarts the swipe where the finger is.
                if ((posNow_.x - posStart_.x) * s < 0.0f) {
                    fDelayFlatLeft_ = fDelayFlat_Right_ = 0.0f;
                    posStart_ = p;
                }
                if (posNow_.x * s >= fTouchPosX_DoDash || (posNow_.x - posStart_.x) * s >= dragDistance) {
                    if (!isOneHandControl_DashDid_ && hero) {
                        fDelayFlatLeft_ = fDelayFlat_Right_ = 0.0f;
                        posStart_ = p;
                        if (left) hero->DoSlidingSmash_Left();
                        else hero->DoSlidingSmash_Right();
                        // The hero is not told to stop: it walks on after the slide.
                        (left ? leftButtonPress_ : rightButtonPress_) = false;
                        isOneHandControl_DashDid_ = true;
                    }
                } else {
                    isOneHandControl_DashDid_ = false;
                }
                if (flat > dragTime) {
                    flat = 0.0f;
                    posStart_ = p;
                }
            } else if (centerButtonPress_ && centerButtonLerpTimer_ <= 1.0f) {
                centerButtonLerpTimer_ += 10.0f * dt;
            }
            // The button under the finger: the strip's centre gap, else its left or right half.
            if (std::fabs(p.x) <= centerHalfWidth) {
                if (!centerButtonPress_) {
                    leftButtonPress_ = false;
                    ReleaseButtonMove_Left();
                    rightButtonPress_ = false;
                    ReleaseButtonMove_Right();
                    centerButtonPress_ = true;
                }
            } else if (p.x < 0.0f) {
                if (!leftButtonPress_) {
                    if (rightButtonPress_) ReleaseButtonMove_Right();
                    fDelayFlatLeft_ = fDelayFlat_Right_ = 0.0f;
                    posStart_ = p;
                    PressButtonMove_Left();
                    leftButtonPress_ = true;
                    rightButtonPress_ = centerButtonPress_ = false;
                }
            } else if (!rightButtonPress_) {
                if (leftButtonPress_) ReleaseButtonMove_Left();
                fDelayFlatLeft_ = fDelayFlat_Right_ = 0.0f;
                posStart_ = p;
                PressButtonMove_Right();
                rightButtonPress_ = true;
                leftButtonPress_ = centerButtonPress_ = false;
            }
        } else {
            leftButtonPress_ = false;
            ReleaseButtonMove_Left();
            rightButtonPress_ = false;
            ReleaseButtonMove_Right();
            centerButtonPress_ = false;
        }
    }
    updateButtonScales();
    if (leftButtonLerpTimer_ >= 0.0f && !leftButtonPress_) leftButtonLerpTimer_ -= 10.0f * dt;
    if (rightButtonLerpTimer_ >= 0.0f && !rightButtonPress_) rightButtonLerpTimer_ -= 10.0f * dt;
    if (centerButtonLerpTimer_ >= 0.0f && !centerButtonPress_) centerButtonLerpTimer_ -= 10.0f * dt;
}

void PlayController::ReleaseButtonType2() {
    if (centerButtonPress_ && !stickHeld_) return;  // already at rest
    stickHeld_ = false;
    stickCenter_ = baseButtonType_2_Pos;
    dragMoveSpeed_ = 1.0f;
    leftButtonPress_ = rightButtonPress_ = false;
    centerButtonPress_ = true;
    isOneHandControl_DashDid_ = false;
    dashArrowLeftColor_ = dashArrowRightColor_ = dashNonColor;
    ReleaseButtonMove_Left();
    ReleaseButtonMove_Right();
    knobOffset_ = 0.0f;
    panelAlpha_ = maxAlpha;
}

void PlayController::PressButtonType_02() {
    SC_Player* hero = scPlayer_01_.get();
    if (UI_TouchBlock::isTouchBlocking() || controllerStatusType2_ == ControllerStatus::NOT_AVAILABLE || !hero ||
        hero->isPlayerDead()) {
        ReleaseButtonType2();
        return;
    }
    const qx::Touch* t = stripTouch();
    if (!t) return;
    if (!Down(t->phase)) {
        ReleaseButtonType2();
        return;
    }
    qx::Vec2 p = t->uiPosition;
    // The base fades as it sits higher than its rest, measured before it moves this frame.
    qx::Vec2 base = stickHeld_ ? stickCenter_ : baseButtonType_2_Pos;
    panelAlpha_ = std::clamp((std::fabs(baseButtonType_2_Pos.y) - std::fabs(base.y)) / -100.0f + 1.0f, minAlpha, maxAlpha);
    if (!stickHeld_) {
        stickHeld_ = true;
        stickCenter_ = p;
    }
    float a = p.x - stickCenter_.x;
    float e = std::fabs(a);
    if (e < stickDeadZone) {
        if (!centerButtonPress_) {
            leftButtonPress_ = rightButtonPress_ = false;
            centerButtonPress_ = true;
            dragMoveSpeed_ = 1.0f;
            ReleaseButtonMove_Left();
            ReleaseButtonMove_Right();
            PressButtonMove_Center();
            knobOffset_ = 0.0f;
        }
        updateButtonScales();
        return;
    }
    auto rearm = [&] {
        isOneHandControl_DashDid_ = false;
        dashArrowLeftColor_ = dashArrowRightColor_ = dashNonColor;
    };
    // A charged dash re-arms the stick, so a finger held far out dashes again.
    if (hero->isDashable() && isOneHandControl_DashDid_) rearm();
    if (e < stickFull) {
        rearm();
        knobOffset_ = a;
    } else {
        if (e >= stickDashDistance && !isOneHandControl_DashDid_) {
            if (a > 0.0f) {
                hero->DoSlidingSmash_Right();
                rightButtonPress_ = false;
                dashArrowRightColor_ = dashColor;
            } else {
                hero->DoSlidingSmash_Left();
                leftButtonPress_ = false;
                dashArrowLeftColor_ = dashColor;
            }
            isOneHandControl_DashDid_ = true;
        }
        knobOffset_ = a > 0.0f ? stickFull : -stickFull;
    }
    if (a > 0.0f && !rightButtonPress_) {
        leftButtonPress_ = centerButtonPress_ = false;
        rightButtonPress_ = true;
        ReleaseButtonMove_Left();
        PressButtonMove_Right();
    } else if (a <= 0.0f && !leftButtonPress_) {
        leftButtonPress_ = true;
        rightButtonPress_ = centerButtonPress_ = false;
        PressButtonMove_Left();
        ReleaseButtonMove_Right();
    }
    updateButtonScales();
}

void PlayController::Update() {
    SC_Player* hero = scPlayer_01_.get();
    if (!hero || !isControllerAvailable_) return;
    qx::Input& in = qx::Input::Of(scene());

    // Keyboard: arrows or A/D walk (a quick second press dashes), shift dashes the way the
    // hero walks, space serves a ready ball. A key counts as held only from a press the
    // controller took (none during the elevator ride).
    bool left = in.GetKey(qx::Key::Left) || in.GetKey(qx::Key::A);
    bool right = in.GetKey(qx::Key::Right) || in.GetKey(qx::Key::D);
    if ((in.GetKeyDown(qx::Key::Left) || in.GetKeyDown(qx::Key::A)) && movePress(0)) keyLeft_ = true;
    if ((in.GetKeyDown(qx::Key::Right) || in.GetKeyDown(qx::Key::D)) && movePress(1)) keyRight_ = true;
    if (adoptHeldKeys_) {
        // A move key held while a box stood on top (a skill pick, the angel, the merchant)
        // walks on once the box is gone, as if the box had never come; the press that opened
        // the walk went to the box, so it is taken here (once the ride lets it).
        if (left && !keyLeft_ && movePress(0)) keyLeft_ = true;
        if (right && !keyRight_ && movePress(1)) keyRight_ = true;
        if ((!left || keyLeft_) && (!right || keyRight_)) adoptHeldKeys_ = false;
    }
    if (keyLeft_ && !left) {
        keyLeft_ = false;
        if (!heldLeft_) hero->MoveLeftStop();
    }
    if (keyRight_ && !right) {
        keyRight_ = false;
        if (!heldRight_) hero->MoveRightStop();
    }
    int keyDir = keyLeft_ != keyRight_ ? (keyLeft_ ? -1 : 1) : 0;
    if (in.GetKeyDown(qx::Key::Space) && hero->isServeReady()) {
        if (hero->GetCharacterDirection() == UNIT::SIDE::LEFT) PressButtonServer_Left();
        else PressButtonServer_Right();
    }
    if ((in.GetKeyDown(qx::Key::LeftShift) || in.GetKeyDown(qx::Key::RightShift)) && keyDir != 0) {
        if (keyDir < 0) PressButtonDash_Left();
        else PressButtonDash_Right();
    }

    // A tap in the field above the control strip serves a ready ball.
    for (const qx::Touch& t : in.touches()) {
        bool held = (moveButtonType_ == 2 && stickHeld_) ||
                    (moveButtonType_ == 1 && (leftButtonPress_ || rightButtonPress_ || centerButtonPress_));
        // A tap on a button of the play screen (the pause) is the button's, not a serve.
        if (!held && t.uiPosition.y > kStripTop && t.phase == qx::TouchPhase::Began && hero->isServeReady() &&
            !UI_TouchBlock::isTouchBlocking() && !qx::UI::HitTest(scene(), t.uiPosition)) {
            if (t.uiPosition.x < 0.0f) PressButtonServer_Left();
            else PressButtonServer_Right();
        }
    }

    if (moveButtonType_ == 0) {
        // Two move buttons: the left and right halves of the control strip, pressed and
        // released as the finger comes down and lifts.
        if (UI_TouchBlock::isTouchBlocking()) {
            if (heldLeft_) ReleaseButtonMove_Left();
            if (heldRight_) ReleaseButtonMove_Right();
        } else {
            for (const qx::Touch& t : in.touches()) {
                if (t.uiPosition.y > kStripTop && t.phase == qx::TouchPhase::Began) continue;
                bool leftHalf = t.uiPosition.x < 0.0f;
                if (t.phase == qx::TouchPhase::Began) {
                    fingerSide_[t.fingerId] = leftHalf ? 0 : 1;
                    if (leftHalf) PressButtonMove_Left();
                    else PressButtonMove_Right();
                } else if (!Down(t.phase)) {
                    // The button the finger pressed; a finger pressed elsewhere lets go of the
                    // half it lifts on.
                    auto it = fingerSide_.find(t.fingerId);
                    if (it != fingerSide_.end()) {
                        leftHalf = it->second == 0;
                        fingerSide_.erase(it);
                    }
                    if (leftHalf) ReleaseButtonMove_Left();
                    else ReleaseButtonMove_Right();
                }
            }
        }
    } else if (ControllerType_) {
        (this->*ControllerType_)();
    }

    int touchDir = heldLeft_ != heldRight_ ? (heldLeft_ ? -1 : 1) : 0;
    hero->SetMove(keyDir != 0 ? keyDir : touchDir);
}
