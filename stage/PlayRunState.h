// The run director's state that the play field shares with it: the stage being played and its
// driver, the panels stages and drops load under, the flags of a run's end and of the figures'
// rewards, and the dash gauge; and the director's Run (stage/Run.h), which the field objects
// hold. The director (UIManagerPlay, run/) is made of it; the field reads and writes it here,
// and asks the director to act through PlayLinks.
#pragma once

#include <array>
#include <string>

#include "engine/scene.h"
#include "engine/tween/tween.h"
#include "stage/Run.h"

class StageController;

class PlayRunState : public qx::Behaviour {
public:
    // The run director as the field sees it; none outside a run.
    static PlayRunState* Ins();

    // The 3-2-1 count shown after the pause popup closes.
    qx::ObjRef Obj_PauseStart;
    // The play screen's anchors that the intro stage switches: the move-button layout of each
    // move type (the current one shown), the tutorial's layout in their place, the pause button.
    std::array<qx::ObjRef, 3> Obj_UserMoveButtonType;
    qx::ObjRef Obj_Tutorial_ButtonType, Trs_Button_Pause;
    // The move controls the screen shows: the player's layout of that type, the tutorial's
    // (-1), none while every layout is hidden (-2), or -3 on a screen built without them.
    int ShownMoveButtonLayout() const;
    // The number of the stage being played in the run's chapter, from 1 (the start room). The
    // run's save at a clear moves it on to the next stage at once, before the offers.
    int iStageNumber = 0;
    // The stage the play screen and the result name: the one on the field, counted as the
    // chapter's stages are everywhere else (its first after the start room is 1; 0 in the start
    // room, which has no number). It moves on only when the next stage is made.
    int stageOnScreen = 0;
    bool isLastStage = false;
    bool isElevatorMove = false;
    int stageEquipmentItemGetCount = 0;
    float lastStageEquipmentItemGetRate = 1.0f;

    qx::Ref<StageController> stageController;
    // Where stages and drops are placed.
    qx::ObjRef Obj_PlayPanel, Obj_PlayingDropItem;

    int getClearChapterStage() const { return clearChapterStage_; }
    void setClearChapterStage(int v) { clearChapterStage_ = v; }

    bool isRunOver = false;
    bool isAllClear = false;
    bool isResurrectionOfferOpen = false;

    // The figure's reward of this stage was taken (set when the hero touches that figure);
    // all three are cleared for each new stage.
    bool IS_STAGE_REWARD_ANGEL = false, IS_STAGE_REWARD_DEVIL = false, IS_STAGE_REWARD_DARK_MERCHANT = false;

    // A first-time player's newbie run (the director answers; none outside a run).
    virtual bool TuTorialNewBie(int /*count*/) { return false; }
    // The play screen's dash gauge: below 0 reads as 0 and from 0.9 on as full.
    float dashGauge = 1.0f;
    void SetDashGauge(float g) { dashGauge = g < 0.0f ? 0.0f : (g >= 0.9f ? 1.0f : g); }
    // The floor crash shakes the play panel (doPanelPlaying) for 0.3 s.
    void ShakePlayPanel();

    // The run played on this screen (begun at every start and continue).
    Run& run() { return run_; }
    const Run& run() const { return run_; }

protected:
    int clearChapterStage_ = 0;

private:
    qx::Tween panelShake_;
    Run run_{*this};
};
