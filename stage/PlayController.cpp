#include "stage/PlayController.h"

#include <cmath>

#include "core/HXConfig.h"
#include "engine/input/input.h"
#include "run/UIManagerPlay.h"
#include "stage/SC_Player.h"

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
    if (auto* p = scPlayer_01.get()) p->SetMove(0);
}

void PlayController::press(int side) {
    SC_Player* hero = scPlayer_01.get();
    if (!hero) return;
    // The stage's first serve waits for the first press.
    if (isFirstStart && hero->isServeReady) {
        isFirstStart = false;
        hero->Serve();
    }
    // The hero counts the press toward a double-press dash and takes its first step.
    if (side == 0) hero->MoveLeft();
    else hero->MoveRight();
}

void PlayController::Update() {
    SC_Player* hero = scPlayer_01.get();
    if (!hero || !isControllerAvailable) return;
    if (auto* ui = UIManagerPlay::Ins(); ui && ui->isElevatorMove) return;
    qx::Input& in = qx::Input::Of(scene());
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

    // Touches, by control type. UI x of the hero: the play panel draws one UI unit per unit.
    float heroX = hero->object()->localPosition().x;
    for (const qx::Touch& t : in.touches()) {
        if (t.uiPosition.y > -200.0f && !(moveButtonType == 2 && stickHeld)) {
            // A touch in the field above the controls serves a ready ball.
            if (t.phase == qx::TouchPhase::Began && hero->isServeReady) {
                isFirstStart = false;
                hero->Serve();
            }
            continue;
        }
        if (moveButtonType == 0) {
            // Two move buttons: the left and right halves of the control strip.
            int side = t.uiPosition.x < 0.0f ? 0 : 1;
            if (t.phase == qx::TouchPhase::Began) press(side);
            if (t.phase != qx::TouchPhase::Ended && t.phase != qx::TouchPhase::Canceled) dir = side == 0 ? -1 : 1;
        } else if (moveButtonType == 1) {
            // One hand: the hero walks toward the finger; a quick sideways swipe dashes.
            if (t.phase == qx::TouchPhase::Began) {
                touchStart_ = t.uiPosition;
                swipeUsed_ = false;
                press(t.uiPosition.x < heroX ? 0 : 1);
            }
            float dx = t.uiPosition.x - touchStart_.x;
            if (!swipeUsed_ && std::fabs(dx) >= dragDistance) {
                swipeUsed_ = hero->Dash(dx < 0.0f ? -1 : 1);
            }
            if (t.phase != qx::TouchPhase::Ended && t.phase != qx::TouchPhase::Canceled) {
                float gap = t.uiPosition.x - heroX;
                if (std::fabs(gap) > 8.0f) dir = gap < 0.0f ? -1 : 1;
            }
        } else {
            // The stick: centred where the finger came down; beyond the full deflection a
            // flick dashes.
            if (t.phase == qx::TouchPhase::Began) {
                stickHeld = true;
                stickCenter = t.uiPosition;
                swipeUsed_ = false;
                if (isFirstStart && hero->isServeReady) {
                    isFirstStart = false;
                    hero->Serve();
                }
            }
            float dx = t.uiPosition.x - stickCenter.x;
            if (t.phase == qx::TouchPhase::Ended || t.phase == qx::TouchPhase::Canceled) {
                stickHeld = false;
                continue;
            }
            if (std::fabs(dx) > stickDeadZone) dir = dx < 0.0f ? -1 : 1;
            if (!swipeUsed_ && std::fabs(dx) >= stickFull * 2.0f) swipeUsed_ = hero->Dash(dir);
        }
    }
    hero->SetMove(dir);
    if (auto* ui = UIManagerPlay::Ins()) ui->SetDashGauge(hero->dashGauge);
}
