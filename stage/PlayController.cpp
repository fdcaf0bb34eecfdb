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
    if (auto* p = DB_PlayerGameData::Ins()) moveButtonType = p->getUserMoveButtonType();
    ChooseControllerType();
}

void PlayController::ChooseControllerType() {
    ControllerType = moveButtonType == 1   ? &PlayController::PressButtonType_01
                     : moveButtonType == 2 ? &PlayController::PressButtonType_02
                                           : nullptr;
}

void PlayController::Controller_Available() {
    isControllerAvailable = true;
    controllerStatusType2 = ControllerStatus::AVAILABLE;
}

void PlayController::Controller_Not_Available() {
    isControllerAvailable = false;
    controllerStatusType2 = ControllerStatus::NOT_AVAILABLE;
    ReleaseButtonType2();
    heldLeft_ = heldRight_ = keyLeft_ = keyRight_ = false;
    if (auto* p = scPlayer_01.get()) p->SetMove(0);
}

void PlayController::rearmServe() {
    auto* ui = run(scene()).state();
    StageController* sc = ui ? ui->CurrentStage() : nullptr;
    if (sc && !sc->arCells.empty()) isFirstStart = true;
}

void PlayController::ResetChapterStage() {
    isFirstStart = true;
    float s = 1.0f;
    auto* t = DB_Chapter::Ins();
    auto* p = DB_PlayerGameData::Ins();
    int ch = p ? p->getSelectedChapter() : 0;
    // A restored chapter number outside the table keeps the plain scale.
    if (t && ch >= 0 && ch < static_cast<int>(t->CHAPTER().size())) s = t->CHAPTER()[ch].chapterPlayingMapScale();
    else qx::log::Warning("[ PlayController ] no chapter " + std::to_string(ch) + "; the field keeps scale 1");
    object()->setLocalScale({s, s});
    RATE_SPEED_BY_MAP_SIZE = object()->localScale().x;
    LIMITE_SIDE_BULLET_X = (2.0f - RATE_SPEED_BY_MAP_SIZE) * 400.0f;
    LIMITE_SIDE_BULLET_Y = (2.0f - RATE_SPEED_BY_MAP_SIZE) * 1000.0f;
    controllerStatusType2 = ControllerStatus::AVAILABLE;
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
    const SC_Player* hero = scPlayer_01.get();
    if (HXConfig::START_GUIDE_ARROW && hero) return hero->serveArrowAngle;
    return side == 0 ? 135.0f : 45.0f;
}

void PlayController::serve(int side) {
    SC_Player* hero = scPlayer_01.get();
    if (!hero) return;
    isFirstStart = false;
    hero->Serve(side == 0 ? UNIT::SIDE::LEFT : UNIT::SIDE::RIGHT, serveAngle(side));
}

bool PlayController::movePress(int side) {
    SC_Player* hero = scPlayer_01.get();
    if (!hero) return false;
    if (auto* ui = run(scene()).state(); ui && ui->IsElevatorMove()) return false;
    // The stage's first serve waits for the first press; a hero not yet holding the ball
    // keeps the serve due, so the press that follows still starts the stage.
    if (isFirstStart && hero->isServeReady && moveServes()) serve(side);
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
    if (auto* hero = scPlayer_01.get(); hero && !keyLeft_) hero->MoveLeftStop();
}
void PlayController::ReleaseButtonMove_Right() {
    heldRight_ = false;
    if (auto* hero = scPlayer_01.get(); hero && !keyRight_) hero->MoveRightStop();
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
    if (auto* hero = scPlayer_01.get()) hero->DoSlidingSmash_Left();
}
void PlayController::PressButtonDash_Right() {
    if (auto* hero = scPlayer_01.get()) hero->DoSlidingSmash_Right();
}

void PlayController::TEST_PressButtonFireTestBullet() {
    if (auto* hero = scPlayer_01.get()) hero->FireBullet_Normal(UNIT::SIDE::LEFT);
}

void PlayController::updateButtonScales() {
    auto lerp = [](float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); };
    leftButtonScale = lerp(leftNonTouchScale, leftTouchScale, leftButtonLerpTimer);
    rightButtonScale = lerp(rightNonTouchScale, rightTouchScale, rightButtonLerpTimer);
    centerButtonScale = lerp(rightNonTouchScale, rightTouchScale, centerButtonLerpTimer);
}

// The first finger on the control strip, or the finger that holds a one-hand button or the
// stick wherever it has wandered since.
const qx::Touch* PlayController::stripTouch() const {
    qx::Input& in = qx::Input::Of(const_cast<PlayController*>(this)->scene());
    bool holding = (moveButtonType == 2 && stickHeld) ||
                   (moveButtonType == 1 && (leftButtonPress || rightButtonPress || centerButtonPress));
    for (const qx::Touch& t : in.touches())
        if (holding || t.uiPosition.y <= kStripTop) return &t;
    return nullptr;
}

void PlayController::PressButtonType_01() {
    if (UI_TouchBlock::isTouchBlocking()) {
        if (leftButtonPress || rightButtonPress || centerButtonPress) {
            if (leftButtonPress) {
                leftButtonPress = false;
                ReleaseButtonMove_Left();
            }
            if (rightButtonPress) {
                rightButtonPress = false;
                ReleaseButtonMove_Right();
            }
            centerButtonPress = false;
        }
        return;
    }
    float dt = scene().clock().deltaTime();
    SC_Player* hero = scPlayer_01.get();
    if (const qx::Touch* t = stripTouch()) {
        qx::Vec2 p = t->uiPosition;
        dragMoveSpeed = 1.0f;
        if (Down(t->phase)) {
            if (leftButtonPress || rightButtonPress) {
                bool left = leftButtonPress;
                float s = left ? -1.0f : 1.0f;
                float& timer = left ? leftButtonLerpTimer : rightButtonLerpTimer;
                float& flat = left ? fDelayFlatLeft : fDelayFlat_Right;
                if (timer <= 1.0f) timer += 10.0f * dt;
                posNow = p;
                flat += dt;
                // Turning back restarts the swipe where the finger is.
                if ((posNow.x - posStart.x) * s < 0.0f) {
                    fDelayFlatLeft = fDelayFlat_Right = 0.0f;
                    posStart = p;
                }
                if (posNow.x * s >= fTouchPosX_DoDash || (posNow.x - posStart.x) * s >= dragDistance) {
                    if (!isOneHandControl_DashDid && hero) {
                        fDelayFlatLeft = fDelayFlat_Right = 0.0f;
                        posStart = p;
                        if (left) hero->DoSlidingSmash_Left();
                        else hero->DoSlidingSmash_Right();
                        // The hero is not told to stop: it walks on after the slide.
                        (left ? leftButtonPress : rightButtonPress) = false;
                        isOneHandControl_DashDid = true;
                    }
                } else {
                    isOneHandControl_DashDid = false;
                }
                if (flat > dragTime) {
                    flat = 0.0f;
                    posStart = p;
                }
            } else if (centerButtonPress && centerButtonLerpTimer <= 1.0f) {
                centerButtonLerpTimer += 10.0f * dt;
            }
            // The button under the finger: the strip's centre gap, else its left or right half.
            if (std::fabs(p.x) <= centerHalfWidth) {
                if (!centerButtonPress) {
                    leftButtonPress = false;
                    ReleaseButtonMove_Left();
                    rightButtonPress = false;
                    ReleaseButtonMove_Right();
                    centerButtonPress = true;
                }
            } else if (p.x < 0.0f) {
                if (!leftButtonPress) {
                    if (rightButtonPress) ReleaseButtonMove_Right();
                    fDelayFlatLeft = fDelayFlat_Right = 0.0f;
                    posStart = p;
                    PressButtonMove_Left();
                    leftButtonPress = true;
                    rightButtonPress = centerButtonPress = false;
                }
            } else if (!rightButtonPress) {
                if (leftButtonPress) ReleaseButtonMove_Left();
                fDelayFlatLeft = fDelayFlat_Right = 0.0f;
                posStart = p;
                PressButtonMove_Right();
                rightButtonPress = true;
                leftButtonPress = centerButtonPress = false;
            }
        } else {
            leftButtonPress = false;
            ReleaseButtonMove_Left();
            rightButtonPress = false;
            ReleaseButtonMove_Right();
            centerButtonPress = false;
        }
    }
    updateButtonScales();
    if (leftButtonLerpTimer >= 0.0f && !leftButtonPress) leftButtonLerpTimer -= 10.0f * dt;
    if (rightButtonLerpTimer >= 0.0f && !rightButtonPress) rightButtonLerpTimer -= 10.0f * dt;
    if (centerButtonLerpTimer >= 0.0f && !centerButtonPress) centerButtonLerpTimer -= 10.0f * dt;
}

void PlayController::ReleaseButtonType2() {
    if (centerButtonPress && !stickHeld) return;  // already at rest
    stickHeld = false;
    stickCenter = baseButtonType_2_Pos;
    dragMoveSpeed = 1.0f;
    leftButtonPress = rightButtonPress = false;
    centerButtonPress = true;
    isOneHandControl_DashDid = false;
    dashArrowLeftColor = dashArrowRightColor = dashNonColor;
    ReleaseButtonMove_Left();
    ReleaseButtonMove_Right();
    knobOffset = 0.0f;
    panelAlpha = maxAlpha;
}

void PlayController::PressButtonType_02() {
    SC_Player* hero = scPlayer_01.get();
    if (UI_TouchBlock::isTouchBlocking() || controllerStatusType2 == ControllerStatus::NOT_AVAILABLE || !hero ||
        hero->isPlayerDead) {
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
    qx::Vec2 base = stickHeld ? stickCenter : baseButtonType_2_Pos;
    panelAlpha = std::clamp((std::fabs(baseButtonType_2_Pos.y) - std::fabs(base.y)) / -100.0f + 1.0f, minAlpha, maxAlpha);
    if (!stickHeld) {
        stickHeld = true;
        stickCenter = p;
    }
    float a = p.x - stickCenter.x;
    float e = std::fabs(a);
    if (e < stickDeadZone) {
        if (!centerButtonPress) {
            leftButtonPress = rightButtonPress = false;
            centerButtonPress = true;
            dragMoveSpeed = 1.0f;
            ReleaseButtonMove_Left();
            ReleaseButtonMove_Right();
            PressButtonMove_Center();
            knobOffset = 0.0f;
        }
        updateButtonScales();
        return;
    }
    auto rearm = [&] {
        isOneHandControl_DashDid = false;
        dashArrowLeftColor = dashArrowRightColor = dashNonColor;
    };
    // A charged dash re-arms the stick, so a finger held far out dashes again.
    if (hero->isDashable && isOneHandControl_DashDid) rearm();
    if (e < stickFull) {
        rearm();
        knobOffset = a;
    } else {
        if (e >= stickDashDistance && !isOneHandControl_DashDid) {
            if (a > 0.0f) {
                hero->DoSlidingSmash_Right();
                rightButtonPress = false;
                dashArrowRightColor = dashColor;
            } else {
                hero->DoSlidingSmash_Left();
                leftButtonPress = false;
                dashArrowLeftColor = dashColor;
            }
            isOneHandControl_DashDid = true;
        }
        knobOffset = a > 0.0f ? stickFull : -stickFull;
    }
    if (a > 0.0f && !rightButtonPress) {
        leftButtonPress = centerButtonPress = false;
        rightButtonPress = true;
        ReleaseButtonMove_Left();
        PressButtonMove_Right();
    } else if (a <= 0.0f && !leftButtonPress) {
        leftButtonPress = true;
        rightButtonPress = centerButtonPress = false;
        PressButtonMove_Left();
        ReleaseButtonMove_Right();
    }
    updateButtonScales();
}

void PlayController::Update() {
    SC_Player* hero = scPlayer_01.get();
    if (!hero || !isControllerAvailable) return;
    qx::Input& in = qx::Input::Of(scene());

    // Keyboard: arrows or A/D walk (a quick second press dashes), shift dashes the way the
    // hero walks, space serves a ready ball. A key counts as held only from a press the
    // controller took (none during the elevator ride).
    bool left = in.GetKey(qx::Key::Left) || in.GetKey(qx::Key::A);
    bool right = in.GetKey(qx::Key::Right) || in.GetKey(qx::Key::D);
    if ((in.GetKeyDown(qx::Key::Left) || in.GetKeyDown(qx::Key::A)) && movePress(0)) keyLeft_ = true;
    if ((in.GetKeyDown(qx::Key::Right) || in.GetKeyDown(qx::Key::D)) && movePress(1)) keyRight_ = true;
    if (keyLeft_ && !left) {
        keyLeft_ = false;
        if (!heldLeft_) hero->MoveLeftStop();
    }
    if (keyRight_ && !right) {
        keyRight_ = false;
        if (!heldRight_) hero->MoveRightStop();
    }
    int keyDir = keyLeft_ != keyRight_ ? (keyLeft_ ? -1 : 1) : 0;
    if (in.GetKeyDown(qx::Key::Space) && hero->isServeReady) {
        if (hero->GetCharacterDirection() == UNIT::SIDE::LEFT) PressButtonServer_Left();
        else PressButtonServer_Right();
    }
    if ((in.GetKeyDown(qx::Key::LeftShift) || in.GetKeyDown(qx::Key::RightShift)) && keyDir != 0) {
        if (keyDir < 0) PressButtonDash_Left();
        else PressButtonDash_Right();
    }

    // A tap in the field above the control strip serves a ready ball.
    for (const qx::Touch& t : in.touches()) {
        bool held = (moveButtonType == 2 && stickHeld) ||
                    (moveButtonType == 1 && (leftButtonPress || rightButtonPress || centerButtonPress));
        // A tap on a button of the play screen (the pause) is the button's, not a serve.
        if (!held && t.uiPosition.y > kStripTop && t.phase == qx::TouchPhase::Began && hero->isServeReady &&
            !UI_TouchBlock::isTouchBlocking() && !qx::UI::HitTest(scene(), t.uiPosition)) {
            if (t.uiPosition.x < 0.0f) PressButtonServer_Left();
            else PressButtonServer_Right();
        }
    }

    if (moveButtonType == 0) {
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
                    if (leftHalf) PressButtonMove_Left();
                    else PressButtonMove_Right();
                } else if (!Down(t.phase)) {
                    if (leftHalf) ReleaseButtonMove_Left();
                    else ReleaseButtonMove_Right();
                }
            }
        }
    } else if (ControllerType) {
        (this->*ControllerType)();
    }

    int touchDir = heldLeft_ != heldRight_ ? (heldLeft_ ? -1 : 1) : 0;
    hero->SetMove(keyDir != 0 ? keyDir : touchDir);
}
