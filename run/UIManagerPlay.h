// The run director and play-screen manager: loads each stage of the run's chapter by its
// template path (variant first, then the base path), keeps the stage being played, takes its
// clear and moves on to the next stage; the revive offer and the result. The state it shares
// with the play field (the stage number and driver, the dash gauge, the coin label, the run's
// end) is its PlayRunState; the field asks it to act through PlayLinks.
#pragma once

#include <functional>
#include <string>

#include "engine/routine.h"
#include "engine/scene.h"
#include "stage/PlayRunState.h"
#include "tables/DB_Skill.h"

class ParticleBurst;
class SC_Cell;
class StageController;

class UIManagerPlay : public PlayRunState {
public:
    // The director in the scene, found on first use (it is part of the play screen).
    static UIManagerPlay* Ins();

    void Awake() override;
    void OnDestroy() override;


    // Loads the chapter's next stage (or, with EXACT_STAGE, the given stage number). Stage 1
    // is the start room and has no template. Returns false when nothing could be loaded.
    bool GenerateNextStage(bool EXACT_STAGE, int STAGE_ORDER);
    // The template path of a stage number in a chapter, before the variant suffix; empty for
    // the start room and for numbers or chapters outside the table.
    static std::string StagePath(int chapter, int stageNumber);
    // Whether a stage number gets a variant suffix in its chapter.
    static bool HasVariant(int chapter, int stageNumber);
    // Loads a template by path under the play panel with the variant fallback: the path as
    // given, else without its "_N" suffix (logged). Null when neither exists.
    StageController* LoadStage(const std::string& path);

    // The post-clear chain; true: a monster stage was cleared.
    void StageClear(bool IS_NEED_TOUCH_LOCK);
    // Stages the player cleared (each stage driver's clear once), and stages the run passed
    // over without play (a template that is missing, a figure stage without its figure). A
    // passed stage is never a clear.
    int stagesCleared = 0;
    int stagesPassed = 0;
    // The stage clears and the next stage follows after this many seconds of play time.
    float fNextStageDelay = 1.0f;

    // The revive offer (a popup of the play screen). Until the revive screen exists it is a
    // message box: confirm pays the revive price in gems, cancel declines.
    static constexpr int kResurrectionGemPrice = 30;
    void ShowResurrectionOffer();
    void ResurrectionOK();
    void ResurrectionExit();
    void ShowRessurrectionLight();
    // The clear's shower of stars over the field.
    void ShowClearStarFalling();
    qx::Ref<ParticleBurst> clearStars;
    // The run is over (cleared or lost): the controls stop and a result box shows the stage
    // reached; its confirm leaves the run through onGotoMain (the app's way back to its first
    // screen), when one is set.
    void ShowButton_GotoMain(bool isAllClearStage);
    std::function<void()> onGotoMain;

    // How many reward offers were due (angel, devil, merchant), for the log and tests.
    int rewardOffersDue = 0;
    // The figures' rewards: each waits 1 s of play time, then opens its offer. The caller owns
    // the routine (the hero's hit box).
    qx::Routine StageReward_Angel(SC_Cell* cell);
    qx::Routine StageReward_Devel();
    qx::Routine StageReward_BlackTrader();

    // The end of a skill pick of the given kind: closes the skill choice and goes on with the
    // post-clear sequence.
    void DismissStageClearPanel(DB_Skill::GetSkillType kind);


    // Starts a run of the selected chapter: resets the run stats and the hero, then loads the
    // start room's successor at once (the start room itself holds nothing to play).
    void StartRun();
    // Starts a run at one named stage template instead of the chapter's first (a boss fight
    // played on its own): the chapter and the stage number are those the chapter table gives
    // the template, else stage 2 of chapter index 0. False when no such template exists.
    bool StartRunAtStage(const std::string& path);
    // The chapter index and stage number whose entry in the chapter table loads `path` (with
    // or without its "_N" suffix); false when the table names it nowhere.
    static bool LocateStage(const std::string& path, int& chapter, int& stageNumber);

private:
    std::string startStagePath_;
    int startStageNumber_ = 0;
    qx::Routine nextStageAfter(float seconds);
    // Moves on from a stage that has nothing to play, without counting it as cleared.
    void passStage();
    // A stage template that holds no cell gives the player nothing to clear.
    static bool HasNothingToPlay(const StageController* sc);
};
