#include "stage/PlayRunState.h"

#include "engine/tween/tween.h"
#include "stage/StageController.h"

PlayRunState* PlayRunState::Ins() { return qx::FindService<PlayRunState>(); }

void PlayRunState::ShakePlayPanel() {
    qx::Object* panel = Obj_PlayPanel_.get();
    if (!panel) return;
    // A crash during a shake finishes the running one first, so the panel always comes back
    // to where it rests.
    if (panelShake_ && panelShake_.IsActive()) panelShake_.Kill(true);
    // Strength 10 in the play field's own units, which the panel's scale turns into its parent's.
    const float k = 10.0f * panel->localScale().x;
    panelShake_ = qx::Tween::ShakePosition(panel, 0.3f, {k, k}, 900.0f, 0.0f, false, true);
}

int PlayRunState::ShownMoveButtonLayout() const {
    if (!Obj_UserMoveButtonType_[0].get()) return -3;
    for (int i = 0; i < 3; ++i)
        if (const qx::Object* o = Obj_UserMoveButtonType_[i].get(); o && o->activeSelf()) return i;
    if (const qx::Object* t = Obj_Tutorial_ButtonType_.get(); t && t->activeSelf()) return -1;
    return -2;
}

void PlayRunState::BindHudAnchors(qx::Object* pauseCountdown, qx::Object* pauseButton,
                                  const std::array<qx::Object*, 3>& layouts, qx::Object* tutorialLayout) {
    Obj_PauseStart_ = pauseCountdown;
    Trs_Button_Pause_ = pauseButton;
    for (int i = 0; i < 3; ++i) Obj_UserMoveButtonType_[i] = layouts[i];
    Obj_Tutorial_ButtonType_ = tutorialLayout;
}

void PlayRunState::setCurrentStage(StageController* sc) { stageController_.reset(sc); }
