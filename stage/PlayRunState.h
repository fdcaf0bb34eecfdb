// The run director's state that the play field shares with it: the stage being played and its
// driver, the panels stages and drops load under, the flags of a run's end and of the figures'
// rewards, and the dash gauge; and the director's Run (stage/Run.h), which the field objects
// hold. The director (UIManagerPlay, run/) is made of it and is its only writer, through the
// protected operations below; the field reads it here, takes a figure's reward and counts its
// drops through the public ones, and asks the director to act through PlayLinks.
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

    // ---- the play screen's anchors (bound as the screen is built)
    // The 3-2-1 count shown after the pause popup closes.
    const qx::ObjRef& PauseStartCountdown() const { return Obj_PauseStart_; }
    // The anchors that the intro stage switches: the move-button layout of each move type (the
    // current one shown), the tutorial's layout in their place, the pause button.
    const std::array<qx::ObjRef, 3>& MoveButtonLayouts() const { return Obj_UserMoveButtonType_; }
    const qx::ObjRef& TutorialButtonLayout() const { return Obj_Tutorial_ButtonType_; }
    const qx::ObjRef& PauseButton() const { return Trs_Button_Pause_; }
    // The move controls the screen shows: the player's layout of that type, the tutorial's
    // (-1), none while every layout is hidden (-2), or -3 on a screen built without them.
    int ShownMoveButtonLayout() const;
    // Where stages and drops are placed.
    qx::Object* PlayPanel() const { return Obj_PlayPanel_.get(); }
    qx::Object* DropItemPanel() const { return Obj_PlayingDropItem_.get(); }
    void BindPlayPanels(qx::Object* playPanel, qx::Object* dropItems) {
        Obj_PlayPanel_ = playPanel;
        Obj_PlayingDropItem_ = dropItems;
    }
    // The HUD's anchors (the director's HUD, or a test's own).
    void BindHudAnchors(qx::Object* pauseCountdown, qx::Object* pauseButton, const std::array<qx::Object*, 3>& layouts,
                        qx::Object* tutorialLayout);

    // ---- the stage
    // The number of the stage being played in the run's chapter, from 1 (the start room). The
    // run's save at a clear moves it on to the next stage at once, before the offers; a restored
    // run sets it to the stored one.
    int StageNumber() const { return iStageNumber_; }
    void SetStageNumber(int n) { iStageNumber_ = n; }
    // The stage the play screen and the result name: the one on the field, counted as the
    // chapter's stages are everywhere else (its first after the start room is 1; 0 in the start
    // room, which has no number). It moves on only when the next stage is made.
    int StageOnScreen() const { return stageOnScreen_; }
    // The stage is the chapter's last.
    bool IsLastStage() const { return isLastStage_; }
    // The elevator ride between two stages is under way.
    bool IsElevatorMove() const { return isElevatorMove_; }
    void SetElevatorMove(bool moving) { isElevatorMove_ = moving; }
    // The driver of the stage on the field; none between two stages.
    StageController* CurrentStage() const { return stageController_.get(); }
    // The equipment dropped in the run's stages, and the last stage's chance of one when none
    // has dropped yet; reset at every run start, counted at each pick-up, restored with a run.
    int StageEquipmentItemGetCount() const { return stageEquipmentItemGetCount_; }
    float LastStageEquipmentItemGetRate() const { return lastStageEquipmentItemGetRate_; }
    void ResetStageEquipmentItems(float lastStageRate) {
        stageEquipmentItemGetCount_ = 0;
        lastStageEquipmentItemGetRate_ = lastStageRate;
    }
    void CountStageEquipmentItemGot() { ++stageEquipmentItemGetCount_; }
    void RestoreStageEquipmentItemGetCount(int n) { stageEquipmentItemGetCount_ = n < 0 ? 0 : n; }

    // The chapter's stages cleared in this run.
    int getClearChapterStage() const { return clearChapterStage_; }
    void setClearChapterStage(int v) { clearChapterStage_ = v; }

    // ---- the run's end and the revive offer
    bool IsRunOver() const { return isRunOver_; }
    bool IsAllClear() const { return isAllClear_; }
    bool IsResurrectionOfferOpen() const { return isResurrectionOfferOpen_; }
    void SetResurrectionOfferOpen(bool open) { isResurrectionOfferOpen_ = open; }

    // ---- the figures' rewards: each is taken once per stage (when the hero touches that
    // figure); all three are cleared for each new stage.
    enum class StageReward { ANGEL, DEVIL, DARK_MERCHANT };
    bool StageRewardTaken(StageReward r) const { return stageRewardTaken_[static_cast<int>(r)]; }
    // True the first time in a stage: the reward is taken now.
    bool TakeStageReward(StageReward r) {
        bool& taken = stageRewardTaken_[static_cast<int>(r)];
        if (taken) return false;
        taken = true;
        return true;
    }

    // A first-time player's newbie run (the director answers; none outside a run).
    virtual bool TuTorialNewBie(int /*count*/) { return false; }
    // The play screen's dash gauge: below 0 reads as 0 and from 0.9 on as full.
    float DashGauge() const { return dashGauge_; }
    void SetDashGauge(float g) { dashGauge_ = g < 0.0f ? 0.0f : (g >= 0.9f ? 1.0f : g); }
    // The floor crash shakes the play panel (doPanelPlaying) for 0.3 s.
    void ShakePlayPanel();

    // The run played on this screen (begun at every start and continue).
    Run& run() { return run_; }
    const Run& run() const { return run_; }

    // ---- set-up for tests and tools that stage a state without playing up to it (in play,
    // only the director sets these, as it makes stages and ends the run)
    void SetCurrentStage(StageController* sc) { setCurrentStage(sc); }
    void SetUpStageOnScreen(int n) { stageOnScreen_ = n; }
    void SetUpRunOver() { isRunOver_ = true; }

protected:
    // ---- the director's writes
    // A run's start: not over, nothing cleared.
    void resetRunEnd() {
        isRunOver_ = isAllClear_ = false;
        clearChapterStage_ = 0;
    }
    void setStageOnScreen(int n) { stageOnScreen_ = n; }
    void setLastStage(bool last) { isLastStage_ = last; }
    void setCurrentStage(StageController* sc);
    // The run is over (cleared when allClear; a clear once seen stays).
    void endRun(bool allClear) {
        isRunOver_ = true;
        isAllClear_ = isAllClear_ || allClear;
    }
    void setAllClear() { isAllClear_ = true; }
    void setStageRewardTaken(StageReward r, bool taken) { stageRewardTaken_[static_cast<int>(r)] = taken; }
    void clearStageRewards() { stageRewardTaken_ = {}; }
    // Counts one clear of the chapter's stages and answers the new count.
    int countChapterStageClear() { return ++clearChapterStage_; }

private:
    qx::ObjRef Obj_PauseStart_;
    std::array<qx::ObjRef, 3> Obj_UserMoveButtonType_;
    qx::ObjRef Obj_Tutorial_ButtonType_, Trs_Button_Pause_;
    qx::ObjRef Obj_PlayPanel_, Obj_PlayingDropItem_;
    int iStageNumber_ = 0;
    int stageOnScreen_ = 0;
    bool isLastStage_ = false;
    bool isElevatorMove_ = false;
    int stageEquipmentItemGetCount_ = 0;
    float lastStageEquipmentItemGetRate_ = 1.0f;
    qx::Ref<StageController> stageController_;
    int clearChapterStage_ = 0;
    bool isRunOver_ = false;
    bool isAllClear_ = false;
    bool isResurrectionOfferOpen_ = false;
    // IS_STAGE_REWARD_ANGEL, _DEVIL and _DARK_MERCHANT, in StageReward's order.
    std::array<bool, 3> stageRewardTaken_{};
    float dashGauge_ = 1.0f;
    qx::Tween panelShake_;
    Run run_{*this};
};
