// The revive popup: when the hero's hit points run out while the offer stands and the server
// clock is connected, it offers a revive for gems, for a revive kit or for free by a rewarded
// video, and counts 5 to 0 on play time; at the end of the count (or by the give-up button)
// the run ends in the hero's game over.
#pragma once

#include "engine/routine.h"
#include "engine/scene.h"
#include "run/DirectorBound.h"
#include "engine/ui/grid.h"
#include "engine/ui/label.h"

class PopUpResurrection : public qx::Behaviour, public DirectorBound {
public:
    static constexpr int RESURRECTION_TYPE_GEM = 0;
    static constexpr int RESURRECTION_TYPE_KIT = 1;
    static constexpr int RESURRECTION_TYPE_FREE = 2;

    // Builds the popup (hidden) under the UI root; null without one.
    static PopUpResurrection* Build(qx::Scene& scene, qx::Object* parent);

    // The offer's buttons and labels (read by tests).
    const qx::ObjRef& CashButton() const { return Obj_Resurrection_Cash_; }
    const qx::ObjRef& KitButton() const { return Obj_Resurrection_Kit_; }
    const qx::ObjRef& FreeButton() const { return Obj_Resurrection_Free_; }
    const qx::ObjRef& GiveUpButton() const { return Obj_GiveUp_; }
    const qx::UILabel* GemPriceLabel() const { return Label_Resurrection_Gem_Price_.get(); }
    const qx::UILabel* TimerLabel() const { return Label_Resurrection_Timer_.get(); }
    // A press is being handled: further presses are ignored until it is cleared.
    bool IsPressHandled() const { return isPressResurrecion_; }
    // The kind of the last press (-1 before any): a video press waits for the video.
    int LastPressType() const { return lastPressType_; }

    void Show();
    void LC();
    void PressResurrection(int _ressurectionType);
    void ResurrectionOK();
    void ResurrectionCancle();
    // The run ends: the countdown's end and the give-up button.
    void Exit();
    // Hides the popup (after a revive).
    void Hide();
    // The video could not be shown: its button goes and the others take presses again.
    void FailedFreeRevive();

    bool isShown() const { return object()->activeSelf(); }

private:
    // A test's way to take a press back between two cases.
    friend struct PopUpResurrection_TestAccess;

    qx::ObjRef Obj_Resurrection_Cash_, Obj_Resurrection_Kit_, Obj_Resurrection_Free_, Obj_GiveUp_;
    qx::Ref<qx::UIGrid> btnGrid_;
    qx::Ref<qx::UILabel> Label_Resurrection_, Label_Resurrection_Shadow_, Label_Resurrection_Gem_Price_,
        Label_Resurrection_Gem_Price_Shadow_, Label_Consumer_Resurrection_Kit_, Label_Consumer_Resurrection_Kit_Shadow_,
        Label_Resurrection_Free_, Label_Resurrection_Free_Shadow_, Label_Resurrection_Timer_, Label_GiveUp_;

    // A press is being handled: further presses are ignored until it is cleared.
    bool isPressResurrecion_ = false;
    // Any press stops the countdown for the rest of the popup's life.
    bool isPress_ = false;
    // The kind of the last press (-1 before any): a video press waits for the video.
    int lastPressType_ = -1;

    qx::Routine Countdown();
    void revive();
};
