// The input controller of a run: reads keys and touches each frame in the player's chosen
// control type and turns them into the hero's moves, dashes and serves. It also holds what
// the field reads from it: the play field's scale and whether the stage's first serve is due.
#pragma once

#include <map>

#include "engine/math.h"
#include "engine/scene.h"
#include "stage/Run.h"

class SC_Player;
namespace qx {
struct Touch;
}

class PlayController : public qx::Behaviour, public RunBound {
public:
    static PlayController* Ins() { return qx::FindService<PlayController>(); }

    enum class ControllerStatus { AVAILABLE = 0, NOT_AVAILABLE = 1 };
    // The per-frame reader of the active control type (none for the two move buttons, whose
    // presses and releases arrive as events).
    using ButtonType = void (PlayController::*)();

    // 0 two move buttons, 1 one-hand buttons with swipe dash, 2 virtual stick. Taken from the
    // profile each time the controller is enabled; a test or the settings may set it directly.
    int moveButtonType = 0;
    ButtonType ControllerType = nullptr;
    // Picks the reader for `moveButtonType` (the enable step does this with the stored type).
    void ChooseControllerType();

    float RATE_SPEED_BY_MAP_SIZE = 1.0f;
    float LIMITE_SIDE_BULLET_X = 400.0f;
    float LIMITE_SIDE_BULLET_Y = 1000.0f;
    bool isFirstStart = true;
    // Keys and on-screen buttons follow the run's popups too: while one is open nothing moves.
    bool isControllerAvailable = true;
    // Whether the stick reads touches; off until the run first makes the controls available.
    ControllerStatus controllerStatusType2 = ControllerStatus::NOT_AVAILABLE;
    qx::Ref<SC_Player> scPlayer_01;
    // Speed factor of the hero's walk under the one-hand buttons and the stick; always 1 here.
    float dragMoveSpeed = 1.0f;

    // Which on-screen button the finger holds (one-hand buttons and the stick's sides).
    bool leftButtonPress = false, rightButtonPress = false, centerButtonPress = false;
    // Press animation of each one-hand button (0 at rest, 1 fully pressed) and the scale it
    // gives the button.
    float leftButtonLerpTimer = 0.0f, rightButtonLerpTimer = 0.0f, centerButtonLerpTimer = 0.0f;
    float leftTouchScale = 1.1f, rightTouchScale = 1.1f;
    float leftNonTouchScale = 1.0f, rightNonTouchScale = 1.0f;
    float leftButtonScale = 1.0f, rightButtonScale = 1.0f, centerButtonScale = 1.0f;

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
    bool stickHeld = false;   // the gesture has its anchor
    qx::Vec2 stickCenter{};   // the anchor, where the stick base is drawn while held
    qx::Vec2 baseButtonType_2_Pos{0.0f, -580.0f};  // the base's rest position
    float stickDeadZone = 0.05f * 640.0f;
    float stickFull = 0.115f * 640.0f;
    float stickDashDistance = 0.2f * 640.0f;
    float knobOffset = 0.0f;
    // The dash arrows show whether the stick has dashed in this gesture.
    qx::Color dashNonColor = qx::Color::Bytes(26, 101, 0, 255);
    qx::Color dashColor = qx::Color::Bytes(66, 255, 0, 255);
    qx::Color dashArrowLeftColor = dashNonColor, dashArrowRightColor = dashNonColor;
    float minAlpha = 0.25f, maxAlpha = 0.8f;
    float panelAlpha = 0.8f;

    void Controller_Available();
    void Controller_Not_Available();
    // The next serve press starts the stage again (after a clear or a resurrection); only
    // when the current stage has cells.
    void rearmServe();
    // Run start: the chapter's play-field scale and the projectile bounds, then fresh stats.
    void ResetChapterStage();

    // ---- button events (the play screen's widgets, the keys and the readers below) ----
    void PressButtonMove_Left();
    void PressButtonMove_Right();
    void ReleaseButtonMove_Left();
    void ReleaseButtonMove_Right();
    void PressButtonMove_Center();
    void PressButtonServer_Left();
    void PressButtonServer_Right();
    void PressButtonDash_Left();
    void PressButtonDash_Right();
    void TEST_PressButtonFireTestBullet();

    // ---- the per-frame readers and the stick's release ----
    void PressButtonType_01();
    void PressButtonType_02();
    void ReleaseButtonType2();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;

private:
    // What the touch buttons and the keys each ask the hero to keep walking.
    bool heldLeft_ = false, heldRight_ = false;
    bool keyLeft_ = false, keyRight_ = false;
    // Two move buttons: the button each finger pressed, let go when that finger lifts,
    // wherever it has slid to since.
    std::map<int, int> fingerSide_;
    bool movePress(int side);
    void serve(int side);
    float serveAngle(int side) const;
    bool moveServes() const;
    void updateButtonScales();
    const qx::Touch* stripTouch() const;
};
