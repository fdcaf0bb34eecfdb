// The revive popup: when the hero's hit points run out while the offer stands and the server
// clock is connected, it offers a revive for gems, for a revive kit or for free by a rewarded
// video, and counts 5 to 0 on play time; at the end of the count (or by the give-up button)
// the run ends in the hero's game over.
#pragma once

#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/ui/grid.h"
#include "engine/ui/label.h"

class PopUpResurrection : public qx::Behaviour {
public:
    static constexpr int RESURRECTION_TYPE_GEM = 0;
    static constexpr int RESURRECTION_TYPE_KIT = 1;
    static constexpr int RESURRECTION_TYPE_FREE = 2;

    // Builds the popup (hidden) under the UI root; null without one.
    static PopUpResurrection* Build(qx::Scene& scene, qx::Object* parent);

    qx::ObjRef Obj_Resurrection_Cash, Obj_Resurrection_Kit, Obj_Resurrection_Free, Obj_GiveUp;
    qx::Ref<qx::UIGrid> btnGrid;
    qx::Ref<qx::UILabel> Label_Resurrection, Label_Resurrection_Shadow, Label_Resurrection_Gem_Price,
        Label_Resurrection_Gem_Price_Shadow, Label_Consumer_Resurrection_Kit, Label_Consumer_Resurrection_Kit_Shadow,
        Label_Resurrection_Free, Label_Resurrection_Free_Shadow, Label_Resurrection_Timer, Label_GiveUp;

    // A press is being handled: further presses are ignored until it is cleared.
    bool isPressResurrecion = false;
    // Any press stops the countdown for the rest of the popup's life.
    bool isPress = false;
    // The kind of the last press (-1 before any): a video press waits for the video.
    int lastPressType = -1;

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
    qx::Routine Countdown();
    void revive();
};
