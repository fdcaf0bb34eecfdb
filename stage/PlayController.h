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
    int moveButtonType() const { return moveButtonType_; }
    void SetMoveButtonType(int type) { moveButtonType_ = type; }
    // The per-frame reader in use; none stops the readers until the next enable.
    ButtonType ControllerType() const { return ControllerType_; }
    void SetControllerType(ButtonType reader) { ControllerType_ = reader; }
    // Picks the reader for `moveButtonType` (the enable step does this with the stored type).
    void ChooseControllerType();

    // The play field's scale and the bounds projectiles leave the field at (the run start's).
    float RATE_SPEED_BY_MAP_SIZE() const { return RATE_SPEED_BY_MAP_SIZE_; }
    float LIMITE_SIDE_BULLET_X() const { return LIMITE_SIDE_BULLET_X_; }
    float LIMITE_SIDE_BULLET_Y() const { return LIMITE_SIDE_BULLET_Y_; }
    // The stage's first serve is still due.
    bool isFirstStart() const { return isFirstStart_; }
    void SetFirstStart(bool due) { isFirstStart_ = due; }
    bool isControllerAvailable() const { return isControllerAvailable_; }
    SC_Player* scPlayer_01() const { return scPlayer_01_.get(); }
    // The hero registers itself when it wakes.
    void BindHero(SC_Player* hero);
    float dragMoveSpeed() const { return dragMoveSpeed_; }

    // What the HUD draws of the on-screen buttons and the stick.
    bool rightButtonPress() const { return rightButtonPress_; }
    float leftButtonLerpTimer() const { return leftButtonLerpTimer_; }
    float leftButtonScale() const { return leftButtonScale_; }
    float rightButtonScale() const { return rightButtonScale_; }
    // The one-hand buttons come back to rest at once (an elevator ride).
    void ResetButtonPresses() { leftButtonLerpTimer_ = rightButtonLerpTimer_ = 0.0f; }
    bool isOneHandControl_DashDid() const { return isOneHandControl_DashDid_; }
    bool stickHeld() const { return stickHeld_; }
    qx::Vec2 stickCenter() const { return stickCenter_; }
    float knobOffset() const { return knobOffset_; }
    qx::Color dashArrowLeftColor() const { return dashArrowLeftColor_; }
    float panelAlpha() const { return panelAlpha_; }


    static constexpr float leftTouchScale = 1.1f, rightTouchScale = 1.1f;
    static constexpr float leftNonTouchScale = 1.0f, rightNonTouchScale = 1.0f;

    // One-hand buttons: three adjacent buttons across the control strip, the centre one
    // `centerHalfWidth` UI units to each side of the middle (where the two drawn buttons
    // leave their gap). A swipe while a side is held dashes that way: `dragDistance` UI units
    // within `dragTime` seconds, or sliding past `fTouchPosX_DoDash` off the button's outer end.
    static constexpr float centerHalfWidth = 24.0f;
    static constexpr float dragDistance = 90.0f;
    static constexpr float dragTime = 0.1f;
    static constexpr float fTouchPosX_DoDash = 340.0f;
    // The stick: anchored where the finger came down (UI units); inside the dead zone the
    // hero stands, the knob follows up to the full deflection, and a push to the dash
    // distance dashes (again whenever the dash is charged while the finger stays out there).
    static constexpr qx::Vec2 baseButtonType_2_Pos{0.0f, -580.0f};  // the base's rest position
    static constexpr float stickDeadZone = 0.05f * 640.0f;
    static constexpr float stickFull = 0.115f * 640.0f;
    static constexpr float stickDashDistance = 0.2f * 640.0f;
    // The dash arrows' colours: whether the stick has dashed in this gesture.
    static constexpr qx::Color dashNonColor = qx::Color::Bytes(26, 101, 0, 255);
    static constexpr qx::Color dashColor = qx::Color::Bytes(66, 255, 0, 255);
    static constexpr float minAlpha = 0.25f, maxAlpha = 0.8f;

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
    // The controller came back (a box on top closed): a move key still held walks on.
    bool adoptHeldKeys_ = false;
    // Two move buttons: the button each finger pressed, let go when that finger lifts,
    // wherever it has slid to since.
    std::map<int, int> fingerSide_;
    bool movePress(int side);
    void serve(int side);
    float serveAngle(int side) const;
    bool moveServes() const;
    void updateButtonScales();
    const qx::Touch* stripTouch() const;
    int moveButtonType_ = 0;
    ButtonType ControllerType_ = nullptr;
    float RATE_SPEED_BY_MAP_SIZE_ = 1.0f;
    float LIMITE_SIDE_BULLET_X_ = 400.0f;
    float LIMITE_SIDE_BULLET_Y_ = 1000.0f;
    bool isFirstStart_ = true;
    // Keys and on-screen buttons follow the run's popups too: while one is open nothing moves.
    bool isControllerAvailable_ = true;
    // Whether the stick reads touches; off until the run first makes the controls available.
    ControllerStatus controllerStatusType2_ = ControllerStatus::NOT_AVAILABLE;
    qx::Ref<SC_Player> scPlayer_01_;
    // Speed factor of the hero's walk under the one-hand buttons and the stick; always 1 here.
    float dragMoveSpeed_ = 1.0f;
    // Which on-screen button the finger holds (one-hand buttons and the stick's sides).
    bool leftButtonPress_ = false, rightButtonPress_ = false, centerButtonPress_ = false;
    // Press animation of each one-hand button (0 at rest, 1 fully pressed) and the scale it
    // gives the button.
    float leftButtonLerpTimer_ = 0.0f, rightButtonLerpTimer_ = 0.0f, centerButtonLerpTimer_ = 0.0f;
    float leftButtonScale_ = 1.0f, rightButtonScale_ = 1.0f, centerButtonScale_ = 1.0f;
    qx::Vec2 posStart_{}, posNow_{};
    float fDelayFlatLeft_ = 0.0f, fDelayFlat_Right_ = 0.0f;
    // A dash was done in the current gesture; no second one until it is cleared.
    bool isOneHandControl_DashDid_ = false;
    bool stickHeld_ = false;   // the gesture has its anchor
    qx::Vec2 stickCenter_{};   // the anchor, where the stick base is drawn while held
    float knobOffset_ = 0.0f;
    qx::Color dashArrowLeftColor_ = dashNonColor, dashArrowRightColor_ = dashNonColor;
    float panelAlpha_ = 0.8f;
};
