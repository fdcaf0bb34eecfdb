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
#include "engine/ui/label.h"
#include "stage/PlayRunState.h"
#include "tables/DB_Skill.h"

class ParticleBurst;
class PopUpPlayingLearnSkill;
class PopUpPlayingPause;
class PopUpPlayingResult;
class PopUpResurrection;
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

    // ---- HUD, play time, the resume countdown and the run's end
    // (run/UIManagerPlayHud.cpp; the screens themselves are classes of their own files.)
    // Builds the HUD's pause button, the resume countdown and the screens' host; the play
    // screen calls it once as it is built.
    void BuildPlayScreenHud();
    // The revival's light at the hero (and the controls back on).
    void ShowRessurrectionLight();
    qx::Ref<ParticleBurst> resurrectionLight;
    // The clear's shower of stars over the field.
    void ShowClearStarFalling();
    qx::Ref<ParticleBurst> clearStars;
    // The dash is back: the gauges flash (the hero plays the dash sound as it signals it).
    void SetDashGaugeReady();
    float dashGaugeReadyFlash = 0.0f;  // seconds of the flash left (unscaled)

    // The resume countdown after a pause: 3, 2, 1 on unscaled time at 1.25 times its rate
    // (2.4 s of real time), then play resumes. 0 when idle.
    float puaseStartTerm = 0.0f;
    qx::Ref<qx::UILabel> Label_PauseStartTimer;
    void PauseTimerStart();
    // One frame of the countdown, after the director's own frame work.
    void UpdatePauseStartTimer(float unscaledDelta);
    // Opens the pause popup in its normal mode unless it is open already.
    void ShowPopUp_PlayingPauge();
    // The touch-block time set aside while the pause popup is open (the app went away).
    float getTouchBlockTimer() const { return touchBlockTimer; }
    void setTouchBlockTimer(float v) { touchBlockTimer = v; }
    float touchBlockTimer = 0.0f;
    // The app goes to the background (true) or comes back (false).
    void OnAppPause(bool paused);
    qx::ObjRef Trs_Button_Pause;

    // The screens, built on first use under the UI root.
    qx::Ref<PopUpPlayingPause> PopUp_PlayingPauge;
    qx::Ref<PopUpResurrection> popUpResurrection;
    qx::Ref<PopUpPlayingResult> popUPPlayingResult;
    qx::Ref<PopUpPlayingLearnSkill> popUpPlayingLearnSkill;
    PopUpPlayingPause* PausePopUp();
    PopUpResurrection* ResurrectionPopUp();
    PopUpPlayingResult* ResultPopUp();
    PopUpPlayingLearnSkill* LearnSkillPopUp();

    // The revive offer: the hero's hit points ran out (PopUpResurrection.Show).
    void ShowResurrectionOffer();
    // The run is over (cleared or lost): the result popup opens.
    void ShowButton_GotoMain(bool isAllClearStage);
    // Back to the lobby: with isContinue the continue-run snapshot stays, else the run ends.
    // The way back itself is onGotoMain (the app's first screen), when one is set.
    void PressButton_GotoMain(bool isContinue);
    std::function<void()> onGotoMain;
    // The lobby screen the return leads to: the rating prompt or the chapter map.
    enum class LobbyReturn { None, RatingPanel, ChapterMap };
    LobbyReturn lastLobbyReturn = LobbyReturn::None;
    // The run's ranking as the server answers it (the result popup shows it).
    float PLAY_RANKING = 0.0f;
    // ---- end of the HUD section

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

private:
    qx::Routine nextStageAfter(float seconds);
    // Moves on from a stage that has nothing to play, without counting it as cleared.
    void passStage();
    // A stage template that holds no cell gives the player nothing to clear.
    static bool HasNothingToPlay(const StageController* sc);
};
