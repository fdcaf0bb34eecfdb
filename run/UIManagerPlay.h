// The run director and play-screen manager: starts a run of the selected chapter, numbers its
// stages and loads each by its template path (with its variant or boss-order suffix; the
// variant first, then the base path), plays the elevator ride between two stages, takes each
// clear and walks the offers after it (devil, roulette robot, level-up choice, black merchant)
// or brings in the exit lever; the figures' touch rewards; the revive offer and the result. The
// state it shares with the play field (the stage number and driver, the dash gauge, the coin
// label, the run's end) is its PlayRunState; the field asks it to act through PlayLinks. Its
// screens and offers, in this folder, it calls and is called by directly, and hands itself to
// the screens it builds (DirectorBound). Its state is its own: a run begins only through
// StartRun, ContinueRun or StartRunAtStage, and callers read the rest through accessors.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/ui/label.h"
#include "engine/tween/tween.h"
#include "stage/PlayRunState.h"
#include "tables/DB_Roulette.h"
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
    static UIManagerPlay* Ins() { return qx::FindService<UIManagerPlay>(); }

    void Awake() override;
    void OnDestroy() override;


    // ---- run start and stage sequencing
    void DoReset_FirstStart();
    void DoReset_NewStage();
    // A first-time player (account level 1, no experience) whose newbie marker equals the
    // count; each true answer reports the stage-clear counter with the run's clears.
    bool TuTorialNewBie(int tutorialShowCnt) override;
    // An empty hook of the lobby's run start and the ride's end at stage 2.
    void ShowTutorial() {}
    // Numbers and loads a stage: EXACT_STAGE sets the number to STAGE_ORDER (a run's start),
    // else the next one (the lever's hit). Stage 1 is the start room (no template); past the
    // chapter's end stage the run ends as cleared. False when no stage template was loaded.
    bool GenerateNextStage(bool EXACT_STAGE, int STAGE_ORDER);
    // The template path of a stage number in a chapter, before the variant suffix; empty for
    // the start room and for numbers or chapters outside the table.
    static std::string StagePath(int chapter, int stageNumber);
    // Whether a stage number gets a uniform "_1".."_3" variant in its chapter (chapter
    // indices 0-2 outside the angel positions; chapter 1 from stage 22 on always takes "_1").
    static bool HasVariant(int chapter, int stageNumber);
    // The whole template path of a stage: StagePath with its variant ("_1".."_3" drawn from
    // the plain uniform source), its fixed "_1" or its chapter-7 boss order (which moves the
    // list's read position on). Empty where StagePath is.
    std::string ChooseStagePath(int chapter, int stageNumber);
    // The boss order of chapter index 7: stages {2, 3, 5} read list A, {8, 9, 11, 12} list B,
    // each from its read position on.
    const std::array<int, 3>& BossOrderA() const { return listChapter007_Boss_A_; }
    const std::array<int, 4>& BossOrderB() const { return listChapter007_Boss_B_; }
    int BossOrderPositionA() const { return iChapter007_Boss_A_Order_; }
    int BossOrderPositionB() const { return iChapter007_Boss_B_Order_; }
    // Both lists shuffled (entry i swapped with a uniform j) and read from the start: the start
    // room of an online chapter-7 run.
    void ShuffleChapter007BossOrders();
    // At every run start: each read position is the number of its list's boss stages below the
    // starting stage, so a run that starts without the shuffle never reads past a list.
    void SetBossOrderPositionsFor(int startStage);
    // TuTorialNewBie answers that were true (each one reported the stage-clear counter).
    int NewbieReports() const { return newbieReports_; }
    // The controller tutorial overlay (Prefabs/Tutorial/POPUP_Playing_Manual) under the UI
    // parent, on its basic-operation or its pause-button page. fromStartRoom marks an overlay
    // the start room opened: its end carries the run on in every chapter. False when the
    // overlay's template is missing (logged).
    enum class ControllerTutorialPage { BASIC, PAUSE_BUTTON };
    bool OpenControllerTutorial(ControllerTutorialPage page, bool fromStartRoom);
    // The overlay's end (after its dash page): the blessing check, else the lever (code 6),
    // in chapter index 0 and for an overlay the start room opened.
    void ControllerTutorialEnded(bool fromStartRoom);
    int ControllerTutorialsOpened() const { return controllerTutorialsOpened_; }
    // Where stages load (the ride lifts it and brings it down).
    qx::Object* StagePanel() const { return Obj_PanelStage_.get(); }

    // ---- the elevator ride between two stages
    // Builds the ride's parts under the play screen's root and binds them here.
    void BuildElevatorParts(qx::Object* root, qx::Object* playPanel);
    void StartTweenSequence_ElevatorUp(int STAGE_ORDER);
    // A ride under way ends where it lands at once (its end's work done).
    void FinishElevatorRide() {
        if (sequenceElevatorUp_) sequenceElevatorUp_.Complete();
    }
    // The ride's parts as the field draws them: the shaft's frame, the two gearboxes, their big
    // gears and their six small ones (left top, right, bottom, then the right box's).
    const qx::Object* ElevatorFrame() const { return Elevator_Frame_.get(); }
    std::array<const qx::Object*, 2> ElevatorGearBoxes() const {
        return {Elevator_GearBox_Left_.get(), Elevator_GearBox_Right_.get()};
    }
    std::array<const qx::Object*, 2> ElevatorBigGears() const {
        return {Elevator_GearBox_Left_Big_.get(), Elevator_GearBox_Right_Big_.get()};
    }
    std::array<const qx::Object*, 6> ElevatorSmallGears() const {
        return {Elevator_GearBox_Left_Top_.get(),  Elevator_GearBox_Left_Right_.get(),
                Elevator_GearBox_Left_Bot_.get(),  Elevator_GearBox_Right_Top_.get(),
                Elevator_GearBox_Right_Right_.get(), Elevator_GearBox_Right_Bot_.get()};
    }
    // The ride's left move button of a layout (0: two-button layout; 1: one hand and stick).
    const qx::Object* RideMoveLeftButton(int layout) const {
        return layout == 0 || layout == 1 ? PlayButton_MoveLeft_[layout].get() : nullptr;
    }
    // The developer's test ride: one ride to the next test stage number.
    void ShowElevatorGear();
    // Rides started and ended, for the log and tests.
    int ElevatorRides() const { return elevatorRides_; }
    int ElevatorRidesEnded() const { return elevatorRidesEnded_; }
    // The per-frame test hook (before the resume countdown): while isTestAniDone is false,
    // plays one test ride 2 s into play.
    void ElevatorTestHook(float scaledDelta);
    // Loads a template by path under the play panel with the variant fallback: the path as
    // given, else without its "_N" suffix (logged). Null when neither exists.
    StageController* LoadStage(const std::string& path);

    // ---- the clear and the offers after it
    // A stage's end: IS_NEED_TOUCH_LOCK true counts a clear (a driver's clear, the angel's
    // exit) and walks the offers 0.8 s later; false (the devil's or merchant's exit) hides the
    // ball panel and ends.
    void StageClear(bool IS_NEED_TOUCH_LOCK);
    qx::Routine StageClear_Do(bool IS_MONSTER_STAGE_CLEAR);
    bool ISDevilSpawnCheck();
    bool ISRandomRoulletteCheck();
    bool ISLevelupUpCehck();
    bool ISBlackMerchantCheck();
    bool ISAdsRoulletteCheck();
    bool ISBlessingSkillUpCehck();
    void ShowPopUp_Roulette();
    void ShowPopUp_Roulette_Random();
    void ShowPopUp_Roulette_Ads();
    // The roulette popup opens on the wheel of a kind (the three above).
    void ShowRouletteWheel(DB_Roulette::RouletteType type);
    void TEST_LeverCome();
    // The exit lever comes in; the code names the caller (see the post-clear chain).
    void LeverComeIn(int caller);
    // What the chain did, in order, for the log and tests: "devil", "roulette:1", "levelup",
    // "merchant", "lever:2", "blessing" …; cleared at each run start (and by a test that sets a
    // stage up by hand).
    const std::vector<std::string>& ChainLog() const { return chainLog_; }
    void ClearChainLog() { chainLog_.clear(); }
    // Stages cleared in this run (each counted clear once: a driver's clear or the angel's
    // exit), and stages passed over without play (a template that could not be loaded).
    int StagesCleared() const { return stagesCleared_; }
    int StagesPassed() const { return stagesPassed_; }
    // Every stage end the director was handed (counted or not: the devil's and merchant's
    // figures end their stages uncounted).
    int StageEnds() const { return stageEnds_; }
    // d of the chain: a third of the chapter's stage count (StageMaxCount / 3).
    static int ThirdOfChapter(int chapter);

    // ---- HUD, play time, the resume countdown and the run's end
    // (run/UIManagerPlayHud.cpp; the screens themselves are classes of their own files.)
    // Builds the HUD's pause button, the resume countdown and the screens' host; the play
    // screen calls it once as it is built.
    void BuildPlayScreenHud();
    // The revival's light at the hero (and the controls back on).
    void ShowRessurrectionLight();
    ParticleBurst* ResurrectionLight() const { return resurrectionLight_.get(); }
    // The clear's shower of stars over the field.
    void ShowClearStarFalling();
    ParticleBurst* ClearStars() const { return clearStars_.get(); }
    // The dash is back: the gauges flash (the hero plays the dash sound as it signals it).
    void SetDashGaugeReady();
    // Seconds of the flash left (unscaled).
    float DashGaugeReadyFlash() const { return dashGaugeReadyFlash_; }
    // One frame of the play screen's HUD, after the director's own frame work: the resume
    // countdown, the dash gauges' flash, and the back key (pause, or resume from the pause).
    void UpdatePlayScreenHud();

    // The resume countdown after a pause: 3, 2, 1 on unscaled time at 1.25 times its rate
    // (2.4 s of real time), then play resumes. 0 when idle.
    float PauseStartTermLeft() const { return puaseStartTerm_; }
    qx::UILabel* PauseStartTimerLabel() const { return Label_PauseStartTimer_.get(); }
    void PauseTimerStart();
    // One frame of the countdown, after the director's own frame work.
    void UpdatePauseStartTimer(float unscaledDelta);
    // Opens the pause popup in its normal mode unless it is open already.
    void ShowPopUp_PlayingPauge();
    // The touch-block time set aside while the pause popup is open (the app went away).
    float getTouchBlockTimer() const { return touchBlockTimer_; }
    void setTouchBlockTimer(float v) { touchBlockTimer_ = v; }
    // The app goes to the background (true) or comes back (false).
    void OnAppPause(bool paused);
    // The layouts' anchors as the profile's move type lays them out (firstRead: the getter's
    // first read, which shows layout 0).
    void LayoutMoveButtons(int type, bool firstRead);

    // The screens, built on first use under the UI root (the Built… ones answer null before).
    PopUpPlayingPause* BuiltPausePopUp() const { return PopUp_PlayingPauge_.get(); }
    PopUpResurrection* BuiltResurrectionPopUp() const { return popUpResurrection_.get(); }
    PopUpPlayingResult* BuiltResultPopUp() const { return popUPPlayingResult_.get(); }
    PopUpPlayingPause* PausePopUp();
    PopUpResurrection* ResurrectionPopUp();
    PopUpPlayingResult* ResultPopUp();
    PopUpPlayingLearnSkill* LearnSkillPopUp();

    // The revive offer: the hero's hit points ran out (PopUpResurrection.Show).
    void ShowResurrectionOffer();
    // The run is over (cleared or lost): the result popup opens.
    void ShowButton_GotoMain(bool isAllClearStage);
    // Back to the lobby: with isContinue the continue-run snapshot stays, else the run ends.
    // The way back itself is the one set here (the app's first screen), when one is.
    void PressButton_GotoMain(bool isContinue);
    void SetOnGotoMain(std::function<void()> wayBack) { onGotoMain_ = std::move(wayBack); }
    bool HasGotoMain() const { return static_cast<bool>(onGotoMain_); }
    // Whether the way back keeps the continue-run snapshot (the pause's Home): the lobby's
    // return then leaves the stored run for its offer to continue.
    bool IsReturnKeepingRun() const { return isReturnKeepingRun_; }
    // The lobby screen the return leads to: the rating prompt or the chapter map.
    enum class LobbyReturn { None, RatingPanel, ChapterMap };
    LobbyReturn LastLobbyReturn() const { return lastLobbyReturn_; }
    // The run ended early in a new account (tutorial step 18 or less, level 10 or less): the
    // lobby shows its tutorial reward and newbie chest on the way back.
    bool TutorialRewardDue() const { return tutorialRewardDue_; }
    // The run's ranking as the server answers it (the result popup shows it), and whether an
    // answer has come: offline none does, and the result shows no rating rather than 0 %.
    float PlayRanking() const { return PLAY_RANKING_; }
    bool HasRanking() const { return hasRanking_; }
    void SetRanking(float ranking) {
        PLAY_RANKING_ = ranking;
        hasRanking_ = true;
    }
    // ---- end of the HUD section

    // How many reward offers were due (angel, devil, merchant), for the log and tests.
    int RewardOffersDue() const { return rewardOffersDue_; }
    // The figures' rewards: each waits 1 s of play time, then opens its offer. The caller owns
    // the routine (the hero's hit box).
    qx::Routine StageReward_Angel(SC_Cell* cell);
    qx::Routine StageReward_Devel();
    qx::Routine StageReward_BlackTrader();

    // The end of a skill pick of the given kind: closes the skill choice and goes on with the
    // post-clear sequence.
    void DismissStageClearPanel(DB_Skill::GetSkillType kind);
    // The devil's bargain declined: random roulette, else level-up, else merchant, else lever 2.
    void DevilDeclined();


    // Starts a run of the selected chapter at its start room (or, for a continued run, at the
    // stored stage): resets the run, the run stats and the hero, and generates the stage.
    void StartRun(int STAGE_ORDER = 1);
    // Continues the stored run (the continue offer's answer): the same reset as a start, then
    // the stored run's stats, chapter and stage over it (when the profile holds one; else a
    // fresh run from STAGE_ORDER), and its stage generated.
    void ContinueRun(int STAGE_ORDER);
    // Starts a run at one named stage template instead of the chapter's start room (a boss
    // fight played on its own): the chapter and the stage number are those the chapter table
    // gives the template, else stage 2 of chapter index 0. False when no such template exists.
    bool StartRunAtStage(const std::string& path);
    // The chapter index and stage number whose entry in the chapter table loads `path` (with
    // or without its "_N" suffix); false when the table names it nowhere.
    static bool LocateStage(const std::string& path, int& chapter, int& stageNumber);
    // Leaves the start room for the chapter's first stage at once, its ride played to the end:
    // what the lever's hit and the ride do, without the walk and the wait. For tests and tools
    // that play stages on their own; false when no stage was loaded.
    bool EnterFirstStage();
    // Puts one stage template on the field as stage `stageNumber` of the selected chapter,
    // outside the run's own sequence (the showcase and the benchmarks): a ride under way ends,
    // the stage panel stands at its place and the live stage goes. Null when no such template.
    StageController* PlaceStage(const std::string& path, int stageNumber);

private:
    // ---- run start and stage sequencing
    std::array<int, 3> listChapter007_Boss_A_{1, 2, 3};
    std::array<int, 4> listChapter007_Boss_B_{1, 2, 3, 4};
    int iChapter007_Boss_A_Order_ = 0, iChapter007_Boss_B_Order_ = 0;
    bool isTutorialItemDrop_ = false;
    int newbieReports_ = 0;
    int controllerTutorialsOpened_ = 0;
    // The background of the chosen chapter, kept across runs while the chapter stays.
    qx::ObjRef chapterObj_;
    // Where stages load and where the background lies.
    qx::ObjRef Obj_PanelStage_, Trs_Panel_Field_BG_;
    // Where popups made from templates (the controller tutorial) are placed.
    qx::ObjRef Trs_UIPlaying_;
    std::string startStagePath_;

    // ---- the elevator ride: its parts (index 0: two-button layout; 1: one hand and stick)
    std::array<qx::ObjRef, 2> PlayButton_MoveLeft_, PlayButton_MoveRight_, PlayButton_MoveCenter_;
    qx::ObjRef Elevator_GearBox_Left_, Elevator_GearBox_Right_;
    qx::ObjRef Elevator_GearBox_Left_Big_, Elevator_GearBox_Left_Top_, Elevator_GearBox_Left_Right_,
        Elevator_GearBox_Left_Bot_, Elevator_GearBox_Right_Big_, Elevator_GearBox_Right_Top_,
        Elevator_GearBox_Right_Right_, Elevator_GearBox_Right_Bot_;
    qx::ObjRef Field_Elevator_, Field_Ground_, Field_UI_Play_Bottom_, Elevator_Frame_, PanelPlaying_;
    qx::Sequence sequenceElevatorUp_;
    int TEST_STAGE_ORDER_ = 1;
    bool isTestAniDone_ = true;  // authored true: the test ride never plays in a run
    float fDelayElevator_ = 0.0f;
    int elevatorRides_ = 0, elevatorRidesEnded_ = 0;

    // ---- the clear and the offers after it
    std::vector<std::string> chainLog_;
    int stagesCleared_ = 0;
    int stagesPassed_ = 0;
    int stageEnds_ = 0;
    int rewardOffersDue_ = 0;
    // The angel's choice stands open (from its opening to its dismissal): the angel's own
    // clear then leaves the offers to that dismissal.
    bool isAngelChoiceOpen_ = false;

    // ---- HUD, the resume countdown and the run's end
    qx::Ref<ParticleBurst> resurrectionLight_;
    qx::Ref<ParticleBurst> clearStars_;
    float dashGaugeReadyFlash_ = 0.0f;
    int lastDashSignals_ = 0;  // the hero's dash signals seen by the HUD
    float puaseStartTerm_ = 0.0f;
    qx::Ref<qx::UILabel> Label_PauseStartTimer_;
    float touchBlockTimer_ = 0.0f;
    qx::Ref<PopUpPlayingPause> PopUp_PlayingPauge_;
    qx::Ref<PopUpResurrection> popUpResurrection_;
    qx::Ref<PopUpPlayingResult> popUPPlayingResult_;
    qx::Ref<PopUpPlayingLearnSkill> popUpPlayingLearnSkill_;
    std::function<void()> onGotoMain_;
    bool isReturnKeepingRun_ = false;
    LobbyReturn lastLobbyReturn_ = LobbyReturn::None;
    bool tutorialRewardDue_ = false;
    float PLAY_RANKING_ = 0.0f;
    bool hasRanking_ = false;

    // The one way a run begins, started or continued.
    void beginRun(int STAGE_ORDER, bool continued);
    // Opens the skill choice (a routine on the director); false when no skill choice serves
    // the play screen, so the caller goes on as if nothing opened.
    bool OpenSkillChoice(int chapter, int skillType, int level);
    // A stage that could not be loaded is passed over: the lever comes in as after a clear.
    void passStage();
    qx::Routine leverAfter(float seconds, int caller);
    void startRoom(int chapter, class DB_PlayerGameData* profile);
    void hideBallPanel();
    bool generateRobot(DB_Roulette::RouletteType type);
    void startRide(int STAGE_ORDER);
    void endRide();
    void newbiePauseCheck();
    // Makes a stage from a template path under the stage panel at its origin.
    StageController* MakeStageAt(const std::string& path);
};
