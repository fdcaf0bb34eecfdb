// The input controller of a run: reads keys and touches each frame in the player's chosen
// control type and turns them into the hero's moves, dashes and serves. It also holds what
// the field reads from it: the play field's scale and whether the stage's first serve is due.
#pragma once

#include "engine/math.h"
#include "engine/scene.h"

class SC_Player;

class PlayController : public qx::Behaviour {
public:
    static PlayController* Ins();

    // 0 two move buttons, 1 one-hand buttons with swipe dash, 2 virtual stick.
    int moveButtonType = 0;
    float RATE_SPEED_BY_MAP_SIZE = 1.0f;
    float LIMITE_SIDE_BULLET_X = 400.0f;
    float LIMITE_SIDE_BULLET_Y = 700.0f;
    bool isFirstStart = true;
    bool isControllerAvailable = true;
    qx::Ref<SC_Player> scPlayer_01;

    // The stick: its centre in UI units while a finger holds it, and its dead zone and full
    // deflection in UI units.
    bool stickHeld = false;
    qx::Vec2 stickCenter{};
    float stickDeadZone = 0.05f * 640.0f;
    float stickFull = 0.115f * 640.0f;
    // One-hand swipe: a horizontal drag of this many UI units within one touch dashes.
    float dragDistance = 90.0f;

    void Controller_Available() { isControllerAvailable = true; }
    void Controller_Not_Available();
    // The next serve press starts the stage again (after a clear or a resurrection).
    void rearmServe() { isFirstStart = true; }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    qx::Vec2 touchStart_{};
    bool swipeUsed_ = false;
    void press(int side);
};
