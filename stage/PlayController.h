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

    // Which on-screen button the finger holds (one-hand buttons and the stick's sides).
    bool leftButtonPress = false, rightButtonPress = false, centerButtonPress = false;

    // One-hand buttons: three adjacent buttons across the control strip, the centre one
    // `centerHalfWidth` UI units to each side of the middle (where the two drawn buttons
    // leave their gap). A swipe while a side is held dashes that way: `dragDistance` UI units
    // within `dragTime` seconds, or sliding past `fTouchPosX_DoDash` off the button's outer end.
    float centerHalfWidth = 24.0f;
    float dragDistance = 90.0f;
    float dragTime = 0.1f;
    float fTouchPosX_DoDash = 340.0f;
    qx::Vec2 posStart{}, posNow{};
    float fDelayFlatLeft = 0.0f, fDelayFlat_Right = 0.0f;
    // A dash was done in the current gesture; no second one until it is cleared.
    bool isOneHandControl_DashDid = false;

    // The stick: anchored where the finger came down (UI units); inside the dead zone the
    // hero stands, the knob follows up to the full deflection, and a push to the dash
    // distance dashes (again whenever the dash is charged while the finger stays out there).
    bool stickHeld = false;
    qx::Vec2 stickCenter{};
    float stickDeadZone = 0.05f * 640.0f;
    float stickFull = 0.115f * 640.0f;
    float stickDashDistance = 0.2f * 640.0f;
    float knobOffset = 0.0f;

    void Controller_Available() { isControllerAvailable = true; }
    void Controller_Not_Available();
    // The next serve press starts the stage again (after a clear or a resurrection); only
    // when the current stage has cells.
    void rearmServe();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    int heldDir_ = 0;  // the walk the hero was told to keep
    void press(int side);
    void release(int side);
    void hold(int side);  // a touch button pressed: the hero walks until it is let go
    void pressCenter();
    void oneHandStep(const struct TouchView& t, float dt);
    void stickStep(const struct TouchView& t);
    void releaseStick();
    bool moveServes() const;
};
