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
    // Builds the dialog, hidden, under the UI root.
    static SC_PopupMessage* Build(qx::Scene& scene, qx::Object* root);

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

    const qx::Ref<qx::UILabel>& Label_PopupTitle() const { return Label_PopupTitle_; }
    const qx::Ref<qx::UILabel>& Label_PopupMessage() const { return Label_PopupMessage_; }
    const qx::ObjRef& Obj_ButtonNewGame() const { return Obj_ButtonNewGame_; }
    const qx::ObjRef& Obj_ButtonCancle() const { return Obj_ButtonCancle_; }
    const qx::Ref<qx::UISprite>& Sprite_Ok_ConsumeItem() const { return Sprite_Ok_ConsumeItem_; }
    const qx::Ref<qx::UILabel>& Label_PopUp_NewGame() const { return Label_PopUp_NewGame_; }
    const qx::Ref<qx::UILabel>& Label_PopupOk() const { return Label_PopupOk_; }
    const qx::Ref<qx::UIHitArea>& Collider_Button_NewGame() const { return Collider_Button_NewGame_; }
    const qx::Ref<qx::UIHitArea>& Collider_Button_OK() const { return Collider_Button_OK_; }
    const qx::Ref<qx::UIHitArea>& Collider_Button_Cancel() const { return Collider_Button_Cancel_; }

private:
    qx::Routine RefreshColliders();
    void setColliders(bool on);
    void hide();
    void wait(bool first);
    bool waiting_ = false;
    qx::Ref<qx::UILabel> Label_PopupTitle_, Label_PopupMessage_;
    qx::Ref<qx::UIGrid> Grid_PopupButtonGrid_, Grid_OkButtonGrid_;
    qx::ObjRef Obj_ButtonNewGame_, Obj_ButtonCancle_;
    qx::Ref<qx::UISprite> Sprite_Ok_ConsumeItem_;
    qx::Ref<qx::UILabel> Label_PopUp_NewGame_, Label_PopupOk_, Label_PopupCancle_;
    UNIT::DELE_ACTION newGameMethod_, oKMethod_, cancleMethod_;
    qx::Ref<qx::UIHitArea> Collider_Button_NewGame_, Collider_Button_OK_, Collider_Button_Cancel_;
    std::string sb_;  // the cost text being built
};
