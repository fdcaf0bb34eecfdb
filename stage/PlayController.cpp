#include "stage/PlayController.h"

#include <cmath>

#include "core/HXConfig.h"
#include "core/UI_Feedback.h"
#include "engine/input/input.h"
#include "profile/DB_PlayerGameData.h"
#include "run/UIManagerPlay.h"
#include "stage/SC_Player.h"
#include "stage/StageController.h"

struct TouchView {
    qx::Vec2 p;
    bool down;  // Began, Moved or Stationary
};

PlayController* PlayController::Ins() {
    qx::Scene* s = qx::Scene::Current();
    if (!s) return nullptr;
    if (auto* p = s->service<PlayController>()) return p;
    auto* found = s->FindObjectOfType<PlayController>(true);
    if (found) s->setService(found);
    return found;
}

void PlayController::Awake() { scene().setService(this); }
void PlayController::OnDestroy() { scene().clearService(this); }

void PlayController::Controller_Not_Available() {
    isControllerAvailable = false;
    releaseStick();
    if (auto* p = scPlayer_01.get()) p->SetMove(0);
}

void PlayController::rearmServe() {
    auto* ui = UIManagerPlay::Ins();
    StageController* sc = ui ? ui->stageController.get() : nullptr;
    if (sc && !sc->arCells.empty()) isFirstStart = true;
}

// The start room (stage 1 of a run, or the stored stage it resumes from) is left by the
// exit lever, not by a serve, so a move press there only moves.
bool PlayController::moveServes() const {
    auto* ui = UIManagerPlay::Ins();
    if (!ui) return false;
    auto* profile = DB_PlayerGameData::Ins();
    int stage = ui->iStageNumber - (profile && profile->isStageSave ? 1 : 0);
    return stage >= 2;
}

void PlayController::press(int side) {
    SC_Player* hero = scPlayer_01.get();
    if (!hero) return;
    // The stage's first serve waits for the first press; a hero not yet holding the ball
    // keeps the serve due.
    if (isFirstStart && hero->isServeReady && moveServes()) {
        isFirstStart = false;
        hero->Serve();
    }
    // The hero counts the press toward a double-press dash and takes its first step.
    if (side == 0) hero->MoveLeft();
    else hero->MoveRight();
}

void PlayController::release(int side) {
    if ((side == 0 && heldDir_ < 0) || (side == 1 && heldDir_ > 0)) heldDir_ = 0;
}

void PlayController::hold(int side) {
    heldDir_ = side == 0 ? -1 : 1;
    press(side);
}

void PlayController::pressCenter() { heldDir_ = 0; }

void PlayController::oneHandStep(const TouchView& t, float dt) {
    SC_Player* hero = scPlayer_01.get();
    if (!t.down) {
        leftButtonPress = rightButtonPress = centerButtonPress = false;
        release(0);
        release(1);
        return;
    }
    if (leftButtonPress || rightButtonPress) {
        bool left = leftButtonPress;
        float s = left ? -1.0f : 1.0f;
        float& flat = left ? fDelayFlatLeft : fDelayFlat_Right;
        posNow = t.p;
        flat += dt;
        // Turning back restarts the swipe where the finger is.
        if ((posNow.x - posStart.x) * s < 0.0f) {
            fDelayFlatLeft = fDelayFlat_Right = 0.0f;
            posStart = t.p;
        }
        if (posNow.x * s >= fTouchPosX_DoDash || (posNow.x - posStart.x) * s >= dragDistance) {
            if (!isOneHandControl_DashDid && hero) {
                fDelayFlatLeft = fDelayFlat_Right = 0.0f;
                posStart = t.p;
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
            posStart = t.p;
        }
    }
    // The button under the finger.
    if (std::fabs(t.p.x) <= centerHalfWidth) {
        if (!centerButtonPress) {
            leftButtonPress = rightButtonPress = false;
            release(0);
            release(1);
            centerButtonPress = true;
        }
    } else if (t.p.x < 0.0f) {
        if (!leftButtonPress) {
            if (rightButtonPress) release(1);
            fDelayFlatLeft = fDelayFlat_Right = 0.0f;
            posStart = t.p;
            hold(0);
            leftButtonPress = true;
            rightButtonPress = centerButtonPress = false;
        }
    } else if (!rightButtonPress) {
        if (leftButtonPress) release(0);
        fDelayFlatLeft = fDelayFlat_Right = 0.0f;
        posStart = t.p;
        hold(1);
        rightButtonPress = true;
        leftButtonPress = centerButtonPress = false;
    }
}

void PlayController::releaseStick() {
    if (!stickHeld && centerButtonPress) return;  // already at rest
    stickHeld = false;
    leftButtonPress = rightButtonPress = false;
    centerButtonPress = true;
    isOneHandControl_DashDid = false;
    knobOffset = 0.0f;
    release(0);
    release(1);
}

void PlayController::stickStep(const TouchView& t) {
    SC_Player* hero = scPlayer_01.get();
    if (!t.down) {
        releaseStick();
        return;
    }
    if (!stickHeld) {
        stickHeld = true;
        stickCenter = t.p;
    }
    float a = t.p.x - stickCenter.x;
    float e = std::fabs(a);
    if (e < stickDeadZone) {
        if (!centerButtonPress) {
            leftButtonPress = rightButtonPress = false;
            centerButtonPress = true;
            release(0);
            release(1);
            pressCenter();
            knobOffset = 0.0f;
        }
        return;
    }
    // A charged dash re-arms the stick, so a finger held far out dashes again.
    if (hero && hero->isDashable && isOneHandControl_DashDid) isOneHandControl_DashDid = false;
    if (e < stickFull) {
        isOneHandControl_DashDid = false;
        knobOffset = a;
    } else {
        if (e >= stickDashDistance && !isOneHandControl_DashDid && hero) {
            if (a > 0.0f) {
                hero->DoSlidingSmash_Right();
                rightButtonPress = false;
            } else {
                hero->DoSlidingSmash_Left();
                leftButtonPress = false;
            }
            isOneHandControl_DashDid = true;
        }
        knobOffset = a > 0.0f ? stickFull : -stickFull;
    }
    if (a > 0.0f && !rightButtonPress) {
        leftButtonPress = centerButtonPress = false;
        rightButtonPress = true;
        release(0);
        hold(1);
    } else if (a <= 0.0f && !leftButtonPress) {
        leftButtonPress = true;
        rightButtonPress = centerButtonPress = false;
        hold(0);
        release(1);
    }
}

void PlayController::Update() {
    SC_Player* hero = scPlayer_01.get();
    if (!hero || !isControllerAvailable) return;
    if (auto* ui = UIManagerPlay::Ins(); ui && ui->isElevatorMove) return;
    qx::Input& in = qx::Input::Of(scene());
    float dt = scene().clock().deltaTime();
    int dir = 0;

    // Keyboard: arrows or A/D move, a quick second press or shift dashes, space serves.
    bool left = in.GetKey(qx::Key::Left) || in.GetKey(qx::Key::A);
    bool right = in.GetKey(qx::Key::Right) || in.GetKey(qx::Key::D);
    if (in.GetKeyDown(qx::Key::Left) || in.GetKeyDown(qx::Key::A)) press(0);
    if (in.GetKeyDown(qx::Key::Right) || in.GetKeyDown(qx::Key::D)) press(1);
    if (left != right) dir = left ? -1 : 1;
    if (in.GetKeyDown(qx::Key::Space) && hero->isServeReady) {
        isFirstStart = false;
        hero->Serve();
    }
    if ((in.GetKeyDown(qx::Key::LeftShift) || in.GetKeyDown(qx::Key::RightShift)) && dir != 0) hero->Dash(dir);

    // The touch blocker lets go of whatever the finger held.
    if (UI_TouchBlock::isTouchBlocking()) {
        leftButtonPress = rightButtonPress = centerButtonPress = false;
        releaseStick();
        heldDir_ = 0;
    }
    // A fallen hero puts the stick back at rest.
    if (moveButtonType == 2 && hero->isPlayerDead) releaseStick();

    // Touches. The strip under the field holds the controls; a tap in the field above it
    // serves a ready ball.
    bool stripTouched = false;
    for (const qx::Touch& t : in.touches()) {
        bool held = (moveButtonType == 2 && stickHeld) ||
                    (moveButtonType == 1 && (leftButtonPress || rightButtonPress || centerButtonPress));
        if (t.uiPosition.y > -200.0f && !held) {
            if (t.phase == qx::TouchPhase::Began && hero->isServeReady) {
                isFirstStart = false;
                hero->Serve();
            }
            continue;
        }
        if (UI_TouchBlock::isTouchBlocking()) continue;
        bool down = t.phase != qx::TouchPhase::Ended && t.phase != qx::TouchPhase::Canceled;
        if (moveButtonType == 0) {
            // Two move buttons: the left and right halves of the control strip.
            int side = t.uiPosition.x < 0.0f ? 0 : 1;
            if (t.phase == qx::TouchPhase::Began) press(side);
            if (down) dir = side == 0 ? -1 : 1;
        } else if (!stripTouched) {
            // The one-hand buttons and the stick follow one finger.
            stripTouched = true;
            TouchView v{t.uiPosition, down};
            if (moveButtonType == 1) oneHandStep(v, dt);
            else if (!hero->isPlayerDead) stickStep(v);
        }
    }
    if (moveButtonType != 0 && heldDir_ != 0) dir = heldDir_;
    hero->SetMove(dir);
    if (auto* ui = UIManagerPlay::Ins()) ui->SetDashGauge(hero->dashGauge);
}
