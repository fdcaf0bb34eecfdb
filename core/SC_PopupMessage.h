// The confirmation dialog: one scene object shown and hidden (never created per use) that asks
// the player to confirm an action, optionally with its cost on the OK button, or offers to
// continue an interrupted run. A new show replaces its whole content; every show holds the
// buttons off for 0.1 s of real time so a tap meant for the screen below cannot confirm it.
// Shown while a message box stands, it waits its turn hidden, as a box does; a box that comes
// while it stands sends it back to wait for that box (core/UI_PopUp.h).
#pragma once

#include <optional>
#include <string>

#include "core/UNIT.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/ui/events.h"
#include "engine/ui/grid.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "profile/AcheiveItem.h"

class SC_PopupMessage : public qx::Behaviour {
public:
    enum class PopupMessageType { OK = 0, OK_CANCLE = 1, OK_CANCLE_NEWGAME = 2 };
    static constexpr float kTouchGuardSeconds = 0.1f;

    // The scene's dialog, registered by the global-state object when it is created.
    static SC_PopupMessage* Ins();
    static void SetIns(SC_PopupMessage* dialog);

    qx::Ref<qx::UILabel> Label_PopupTitle, Label_PopupMessage;
    qx::Ref<qx::UIGrid> Grid_PopupButtonGrid, Grid_OkButtonGrid;
    qx::ObjRef Obj_ButtonNewGame, Obj_ButtonCancle;
    qx::Ref<qx::UISprite> Sprite_Ok_ConsumeItem;
    qx::Ref<qx::UILabel> Label_PopUp_NewGame, Label_PopupOk, Label_PopupCancle;
    UNIT::DELE_ACTION newGameMethod, oKMethod, cancleMethod;
    qx::Ref<qx::UIHitArea> Collider_Button_NewGame, Collider_Button_OK, Collider_Button_Cancel;
    std::string sb;  // the cost text being built

    void ShowPopup(const std::string& title, const std::string& message, PopupMessageType type,
                   UNIT::DELE_ACTION delegate_OK);
    void ShowPopup(const std::string& title, const std::string& message, PopupMessageType type,
                   UNIT::DELE_ACTION delegate_OK, UNIT::DELE_ACTION delegate_cancle);
    // Note the order: the new-game callback comes first.
    void ShowPopup(const std::string& title, const std::string& message, PopupMessageType type,
                   UNIT::DELE_ACTION delegate_NewGame, UNIT::DELE_ACTION delegate_OK, UNIT::DELE_ACTION delegate_cancle);
    void ShowPopup(const std::string& title, const std::string& message, PopupMessageType type,
                   UNIT::DELE_ACTION delegate_OK, UNIT::DELE_ACTION delegate_cancle,
                   std::optional<AcheiveItem> consumeItem, UNIT::DELE_ACTION delegate_NewGame);

    void Press_Ok();
    void Press_Cancle();
    void PressNewaGame();

    bool isShown() const { return object()->activeSelf(); }
    // Filled and hidden until the message boxes before it are closed.
    bool isWaiting() const { return waiting_; }
    // Hides the standing dialog, content and callbacks kept, until the box in front is closed;
    // it then shows again with a fresh touch guard.
    void StepBack();
    void OnDestroy() override;

private:
    qx::Routine RefreshColliders();
    void setColliders(bool on);
    void hide();
    void wait(bool first);
    bool waiting_ = false;
};
