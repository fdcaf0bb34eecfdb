/*
 * Directs a run: it picks and builds each stage, and after a clear it walks the offers until one
 * opens or the elevator lever comes in. beginRun resets the run and calls GenerateNextStage, which
 * settles the stage number, destroys the old stage and loads the next. The field reports a clear
 * through the links at the bottom, and StageClear_Do then tries devil, roulette, level-up and
 * merchant in that order. The end of a choice comes back through DismissStageClearPanel or
 * DevilDeclined, which take the walk up again. The selected chapter, the stage number and the
 * count of cleared stages are the state these steps share.
 */
#include "run/UIManagerPlay.h"

#include <algorithm>
#include <cstdio>

#include "base/HXConfig.h"
#include "base/HXHaptics.h"
#include "base/ServerClock.h"
#include "core/CoreLinks.h"
#include "core/EffectParticles.h"
#include "core/HXAnalytics.h"
#include "core/HXManagerSound.h"
#include "core/SCGlobal.h"
#include "core/UI_Controller.h"
#include "core/UI_Feedback.h"
#include "core/UI_PopUp.h"
#include "engine/links.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/routine.h"
#include "field/SC_Cell.h"
#include "field/SC_GuideBall.h"
#include "profile/DB_PlayerGameData.h"
#include "profile/SharedRandom.h"
#include "run/PopUpPlayingRouletteRobot.h"
#include "run/PopUpPlayingTutorial.h"
#include "run/PopUp_PlayingSkill.h"
#include "run/PopupPlayingBlackMerchant.h"
#include "run/SC_RouletteRobot.h"
#include "server/HXServerAction.h"
#include "stage/PlayController.h"
#include "stage/PlayLinks.h"
#include "stage/SC_ElevatorLever.h"
#include "stage/SC_PlayData.h"
#include "stage/SC_Player.h"
#include "stage/StageController.h"
#include "tables/DB_Chapter.h"
#include "texts/TD.h"

namespace {

// A missing hero counts as inactive, so a true answer also proves the pointer is set.
bool Active(const SC_Player* hero) { return hero && hero->object()->activeInHierarchy(); }
int SelectedChapter() {
    DB_PlayerGameData* p = DB_PlayerGameData::Ins();
    return p ? p->getSelectedChapter() : 0;
}
// Null for an index outside the table as well as for a missing table, so callers test the row
// before reading it.
const ::Chapter* ChapterRow(int c) {
    DB_Chapter* t = DB_Chapter::Ins();
    if (!t || c < 0 || c >= static_cast<int>(t->CHAPTER().size())) return nullptr;
    return &t->CHAPTER()[c];
}
// An unknown chapter ends at stage 0, which puts stage 1 and up past its end.
int EndStage(int c) {
    const ::Chapter* row = ChapterRow(c);
    return row ? row->chpaterEndStage() : 0;
}
bool ServerTimeConnected() { return ServerClock::Status() == HXConfig::SERVER_TIME_CONNECTED; }
void PlaySound(const char* id, float volume) {
    if (HXManagerSound* s = HXManagerSound::Ins()) s->PlaySound(id, 0.0f, volume);
}

// The boss stages of chapter index 7 and the list each reads.
constexpr int kBossStagesA[] = {2, 3, 5};
// The two lists share no stage, so entering a stage moves at most one of the two read positions.
constexpr int kBossStagesB[] = {8, 9, 11, 12};

}  // namespace

// Registered twice, under its own type and as PlayRunState, so code that knows only the run state
// finds the same object. OnDestroy has to clear both entries.
void UIManagerPlay::Awake() {
    scene().setService(this);
    scene().setService<PlayRunState>(this);
}

void UIManagerPlay::OnDestroy() {
    scene().clearService(this);
    scene().clearService<PlayRunState>(this);
}

// ---- run start -----------------------------------------------------------------------------

void UIManagerPlay::DoReset_FirstStart() {
    isTutorialItemDrop_ = false;
    if (qx::Object* o = PauseStartCountdown().get()) o->SetActive(false);
    // 0 stands for no stage yet; beginRun relies on it when it reads the number back after a
    // restore.
    SetStageNumber(0);
    setStageOnScreen(0);
    // A run starts on the player's own buttons with its pause button, whatever an intro left
    // switched when its run was cut short.
    if (qx::Object* t = TutorialButtonLayout().get()) t->SetActive(false);
    if (qx::Object* b = PauseButton().get()) b->SetActive(true);
    if (DB_PlayerGameData::isInited()) LayoutMoveButtons(DB_PlayerGameData::Ins()->getUserMoveButtonType(), false);
}

void UIManagerPlay::DoReset_NewStage() {
    clearStageRewards();
}

// True only for a profile still within the first account level and experience whose stored show
// count equals the argument. A hit is more than an answer: it raises newbieReports_ and sends the
// clear count to the server. GenerateNextStage therefore tests the stage number first and calls
// this last or nearly so.
bool UIManagerPlay::TuTorialNewBie(int tutorialShowCnt) {
    DB_PlayerGameData* p = DB_PlayerGameData::Ins();
    if (!p) return false;
    if (p->getUserLevel() > HXConfig::USER_FIRST_ACCOUNT_LEVEL) return false;
    if (p->USER_EXP() > HXConfig::USER_FIRST_ACCOUNT_EXP) return false;
    if (DB_PlayerGameData::GetPrefInt(HXConfig::TUTORIAL_NEWBIE_SHOW_CNT, 0) != tutorialShowCnt) return false;
    ++newbieReports_;
    if (HXServerAction* server = HXServerAction::Ins()) server->quellix_stage_clear_counter_doing(getClearChapterStage());
    return true;
}

// Counts the listed boss stages before the start, which is how many entries a run from stage 1
// would have read by then. A start at stage 5 gives A = 2 (stages 2 and 3) and B = 0, so stage 5
// reads A's index 2; a start at stage 9 gives A = 3 and B = 1.
void UIManagerPlay::SetBossOrderPositionsFor(int startStage) {
    iChapter007_Boss_A_Order_ = static_cast<int>(std::count_if(std::begin(kBossStagesA), std::end(kBossStagesA),
                                                              [&](int n) { return n < startStage; }));
    iChapter007_Boss_B_Order_ = static_cast<int>(std::count_if(std::begin(kBossStagesB), std::end(kBossStagesB),
                                                              [&](int n) { return n < startStage; }));
}

// The positions return to 0 together with the new order, so each list is read from its first
// entry.
void UIManagerPlay::ShuffleChapter007BossOrders() {
    iChapter007_Boss_A_Order_ = iChapter007_Boss_B_Order_ = 0;
    // One draw for each entry, list A before list B. The generator is shared with ChooseStagePath,
    // so another number of draws here would change the values drawn after it.
    qx::Random& r = SharedRandom();
    auto shuffle = [&](auto& list) {
        const int n = static_cast<int>(list.size());
        for (int i = 0; i < n; ++i) std::swap(list[i], list[r.Range(0, n)]);
    };
    shuffle(listChapter007_Boss_A_);
    shuffle(listChapter007_Boss_B_);
}

void UIManagerPlay::StartRun(int STAGE_ORDER) { beginRun(STAGE_ORDER, false); }

void UIManagerPlay::ContinueRun(int STAGE_ORDER) { beginRun(STAGE_ORDER, true); }

// Both ways into a run share these steps, and `continued` decides what is restored from the
// profile. The counters, the end state and the log are cleared before the first stage is
// generated, because generating it already writes to them.
void UIManagerPlay::beginRun(int STAGE_ORDER, bool continued) {
    run().Begin();
    stagesCleared_ = stagesPassed_ = stageEnds_ = 0;
    resetRunEnd();
    isAngelChoiceOpen_ = false;
    chainLog_.clear();
    DoReset_FirstStart();
    // An order of 0 or less starts at stage 1, the start room.
    if (STAGE_ORDER < 1) STAGE_ORDER = 1;
    DB_PlayerGameData* profile = DB_PlayerGameData::Ins();
    if (profile && profile->isContinueGamePlaying()) {
        if (continued) {
            // The stored run's chapter (and the touch block of a resumed run); its stats come
            // back over the reset when the hero is reset for the chapter below.
            profile->LoadPlayingData(1, true);
        } else if (STAGE_ORDER > 1) {
            // The requested order is not used as given: it is replaced by the stage number as it
            // stands after the load. DoReset_FirstStart has set that to 0, so if the load leaves
            // it alone the run begins at stage 1.
            profile->LoadPlayingData(0, false);
            STAGE_ORDER = std::max(1, StageNumber());
        }
    }
    // Has to follow the restore, which may have changed the order: the positions must fit the
    // stage that is generated below.
    SetBossOrderPositionsFor(STAGE_ORDER);
    // As the lobby starts a run: the input controller's run start scales the field for the
    // chapter and resets the run stats and the hero, then the first stage is generated.
    if (auto* pc = run().controller()) {
        pc->ResetChapterStage();
        pc->Controller_Available();
    } else if (auto* pd = run().stats()) {
        pd->DoReset_FirstStart(1);
    }
    if (SC_Player* hero = run().hero()) SC_GuideBallLine::SetForRun(*hero);
    GenerateNextStage(true, STAGE_ORDER);
    ShowRessurrectionLight();
}

// ---- stage sequencing ------------------------------------------------------------------------

std::string UIManagerPlay::StagePath(int chapter, int n) {
    const ::Chapter* row = ChapterRow(chapter);
    // Restored chapter and stage numbers index the tables: out of range means no stage.
    if (!row || n < 2) return {};
    // The list begins with stage 2, as stage 1 has no entry: stage 2 reads index 0, and a list of
    // 49 entries covers stages 2 to 50. Stage 51 would read index 49 and gets an empty path
    // instead.
    const auto* list = row->chapterStagePath();
    if (!list || n - 2 >= static_cast<int>(list->size())) return {};
    return (*list)[n - 2];
}

// Chapter indexes 0 to 2 have suffixed variants of their stages, except at stage 6 and every fifth
// stage from there up to 41, which load the plain path.
bool UIManagerPlay::HasVariant(int chapter, int n) {
    if (chapter < 0 || chapter > 2) return false;
    for (int k : {6, 11, 16, 21, 26, 31, 36, 41})
        if (n == k) return false;
    return true;
}

// The division drops the remainder: a chapter of 50 stages gives 16, so the offers tied to thirds
// fall due at 16 and 32 clears. 0 stands for an unknown chapter, and a caller that divides by the
// result has to test for it.
int UIManagerPlay::ThirdOfChapter(int chapter) {
    if (chapter < 0 || chapter >= static_cast<int>(DB_Chapter::StageMaxCount.size())) return 0;
    return DB_Chapter::StageMaxCount[chapter] / 3;
}

// Adds the variant's suffix to the table's path where the stage has variants. The call changes
// state: it may draw from the shared generator, and on a boss stage of chapter index 7 it moves a
// read position on. Call it once for each stage entered, not to look a path up; StagePath does
// that.
std::string UIManagerPlay::ChooseStagePath(int c, int n) {
    std::string e = StagePath(c, n);
    if (e.empty()) return e;
    if (c >= 0 && c <= 2) {
        if (!HasVariant(c, n)) return e;
        // From stage 22 on, chapter index 1 takes its first variant without a draw, so the shared
        // generator does not advance.
        if (c == 1 && n >= 22) return e + "_1";
        // Range leaves its upper bound out, as the shuffle's use of Range(0, n) for an index also
        // needs, so the suffix is _1, _2 or _3.
        return e + "_" + std::to_string(SharedRandom().Range(1, 4));
    }
    if (c == 7) {
        // A read position never passes its list: a run that reached the boss stages without
        // the start room's reset reads the last entry again.
        if (std::find(std::begin(kBossStagesA), std::end(kBossStagesA), n) != std::end(kBossStagesA)) {
            // With three entries and a position of 3 the read stays at index 2, while the position
            // itself still moves on. The list must hold at least one entry, since the upper bound
            // is its size less one.
            int i = std::clamp(iChapter007_Boss_A_Order_, 0, static_cast<int>(listChapter007_Boss_A_.size()) - 1);
            ++iChapter007_Boss_A_Order_;
            return e + "_" + std::to_string(listChapter007_Boss_A_[i]);
        }
        if (std::find(std::begin(kBossStagesB), std::end(kBossStagesB), n) != std::end(kBossStagesB)) {
            int i = std::clamp(iChapter007_Boss_B_Order_, 0, static_cast<int>(listChapter007_Boss_B_.size()) - 1);
            ++iChapter007_Boss_B_Order_;
            return e + "_" + std::to_string(listChapter007_Boss_B_[i]);
        }
    }
    // Chapter indexes 3 to 6, and the stages of index 7 in neither boss list, load the table's
    // path as it stands.
    return e;
}

// Builds a template under the stage panel, or under the play panel when no stage panel is bound.
// If the exact template is absent, the part from the last underscore on is cut off and the rest
// tried once: a missing "stage_12_3" is looked for as "stage_12". It does not touch the current
// stage; the callers destroy the old one and register the new one.
StageController* UIManagerPlay::LoadStage(const std::string& path) {
    qx::Object* parent = Obj_PanelStage_.get() ? Obj_PanelStage_.get() : PlayPanel();
    std::string use = path;
    if (!qx::Resources::HasPrefab(use)) {
        size_t cut = use.rfind('_');
        std::string base = cut == std::string::npos ? std::string() : use.substr(0, cut);
        if (!base.empty() && qx::Resources::HasPrefab(base)) {
            qx::log::Warning("[ UIManagerPlay ] no template " + path + ", loading " + base);
            use = base;
        } else {
            qx::log::Error("[ UIManagerPlay ] no stage template at " + path);
            return nullptr;
        }
    }
    qx::Object* o = qx::Resources::Instantiate(use, parent);
    if (!o) return nullptr;
    auto* sc = o->GetComponent<StageController>();
    if (!sc) {
        qx::log::Error("[ UIManagerPlay ] template without a stage driver: " + use);
        // The instance already hangs under the panel and would stay on the field with nothing to
        // drive it.
        scene().Destroy(o);
        return nullptr;
    }
    return sc;
}

// The old stage is gone before the load is tried, so a null result leaves the run with no current
// stage. The stage number is not touched, which lets the devil's and the merchant's stage come in
// between two numbered ones.
StageController* UIManagerPlay::MakeStageAt(const std::string& path) {
    if (StageController* old = CurrentStage()) scene().Destroy(old->object());
    setCurrentStage(nullptr);
    StageController* sc = LoadStage(path);
    if (!sc) return nullptr;
    sc->object()->setLocalPosition({0.0f, 0.0f});
    sc->object()->SetActive(true);
    setCurrentStage(sc);
    return sc;
}

// Puts a named template up under a chosen number without GenerateNextStage, so there is no start
// room, no elevator ride and no passing over. The number is set before the template is built, so
// whatever reads it during the build sees the right stage.
StageController* UIManagerPlay::PlaceStage(const std::string& path, int stageNumber) {
    FinishElevatorRide();
    // GenerateNextStage lifts the panel to height 2048 for a ride; here the stage has to stand at
    // its resting height at once.
    if (qx::Object* panel = Obj_PanelStage_.get()) panel->setLocalPosition({panel->localPosition().x, 0.0f});
    if (StageController* live = CurrentStage()) scene().Destroy(live->object());
    setCurrentStage(nullptr);
    SetStageNumber(stageNumber);
    // The screen shows one less than the run's own number: stage 12 reads as 11, and both 0 and 1
    // read as 0.
    setStageOnScreen(std::max(0, stageNumber - 1));
    // Tested here because LoadStage would fall back to the path without its suffix. A caller that
    // names a template gets that very one or null.
    if (!qx::Resources::HasPrefab(path)) {
        qx::log::Error("[ Showcase ] no stage template " + path);
        return nullptr;
    }
    StageController* sc = LoadStage(path);
    if (!sc) return nullptr;
    setCurrentStage(sc);
    return sc;
}

// With EXACT_STAGE the run goes to STAGE_ORDER and the chapter's background is seen to; otherwise
// it moves one stage on. The result says only whether a template was loaded: it is also false for
// the start room and past the chapter's end, so a caller must not read false as a failure.
bool UIManagerPlay::GenerateNextStage(bool EXACT_STAGE, int STAGE_ORDER) {
    const int c = SelectedChapter();
    DB_PlayerGameData* profile = DB_PlayerGameData::Ins();
    if (EXACT_STAGE) {
        // A change of chapter destroys the old background, and the emptied reference makes the
        // next step build the new one. A further run in the same chapter keeps the background it
        // has.
        if (profile && c != profile->getBeforeSelectedChapter()) {
            if (qx::Object* bg = chapterObj_.get()) scene().Destroy(bg);
            chapterObj_ = nullptr;
            profile->setBeforeSelectedChapter(c);
        }
        if (!chapterObj_.get())
            if (const ::Chapter* row = ChapterRow(c); row && qx::Resources::HasPrefab(row->chapterBackgroundPath()))
                if (qx::Object* bg = qx::Resources::Instantiate(row->chapterBackgroundPath(), Trs_Panel_Field_BG_.get())) {
                    bg->setLocalPosition({0.0f, 593.0f});
                    chapterObj_ = bg;
                }
        if (qx::Object* bgPanel = Trs_Panel_Field_BG_.get()) bgPanel->setLocalPosition({0.0f, 0.0f});
        SetStageNumber(STAGE_ORDER);
    } else if (!DB_PlayerGameData::GetPrefBool(HXConfig::USER_GAME_IS_PLAYING_NOW_STAGE_SAVE, false)) {
        // With the saved-stage flag set, the save has already moved the number on, and adding one
        // again would skip a stage.
        SetStageNumber(StageNumber() + 1);
    }
    // The flag holds for one step. Left set, it would keep the next call on the same stage.
    DB_PlayerGameData::SetPrefBool(HXConfig::USER_GAME_IS_PLAYING_NOW_STAGE_SAVE, false);
    const int end = EndStage(c);
    // The screen names the new stage from here; past the chapter's end it keeps the last one.
    if (StageNumber() <= end) setStageOnScreen(std::max(0, StageNumber() - 1));
    // Stage 1 is entered without a ride. From stage 2 on the panel is raised, its x kept, before
    // the elevator sequence starts, and the new template is then built as its child and moves with
    // it.
    if (StageNumber() > 1) {
        if (qx::Object* panel = Obj_PanelStage_.get()) {
            qx::Vec2 at = panel->localPosition();
            panel->setLocalPosition({at.x, 2048.0f});
        }
        StartTweenSequence_ElevatorUp(StageNumber());
    }
    // Destroyed ahead of the branches below, because the start room and the chapter's end load
    // nothing in its place.
    if (StageController* old = CurrentStage()) scene().Destroy(old->object());
    setCurrentStage(nullptr);

    const bool newbie0 = c == 0 && StageNumber() == 1;
    std::string path;
    bool loadWanted = true;
    // A run started at a named stage (--stage) plays that template first, as it stands.
    std::string startAt = std::move(startStagePath_);
    // A moved-from string has no guaranteed content, so it is emptied by hand; the named template
    // then counts for this one call.
    startStagePath_.clear();
    if (!startAt.empty()) {
        path = startAt;
        setLastStage(StageNumber() == end);
    } else if (newbie0 && TuTorialNewBie(0) && profile && profile->getUserTalentTotalLevel() == 0) {
        // The key of the layout in use is set as the intro begins, so a later start room finds it
        // set and does not open that layout's tutorial.
        const int type = run().controller() ? run().controller()->moveButtonType() : 0;
        if (type >= 0 && type <= 2) {
            const std::string& key = type == 0 ? HXConfig::TUTORIAL_CONTROLLER_TYPE_01
                                     : type == 1 ? HXConfig::TUTORIAL_CONTROLLER_TYPE_02
                                                 : HXConfig::TUTORIAL_CONTROLLER_TYPE_03;
            if (!DB_PlayerGameData::GetPrefBool(key, false)) DB_PlayerGameData::SetPrefBool(key, true);
        }
        path = DB_Chapter::CHAPTER_01 + DB_Chapter::STAGE_TUTORIAL_000;
        // The intro opens the controller tutorial part-way: its first page's text is made
        // ready now, as the run starts.
        PopUpPlayingTutorial::WarmFirstPage(scene());
        if (!qx::Resources::HasPrefab(path)) {
            // Without the intro's template the newbie's first stage is the start room.
            qx::log::Warning("[ UIManagerPlay ] no intro stage at " + path + "; the start room instead");
            path.clear();
            startRoom(c, profile);
        }
    } else if (StageNumber() == 1) {
        startRoom(c, profile);
    } else if (StageNumber() == 2 && TuTorialNewBie(0) && profile && profile->getUserTalentTotalLevel() == 0 &&
               qx::Resources::HasPrefab(DB_Chapter::CHAPTER_01 + DB_Chapter::STAGE_TUTORIAL_001)) {
        path = DB_Chapter::CHAPTER_01 + DB_Chapter::STAGE_TUTORIAL_001;
    } else if (StageNumber() == 3 && TuTorialNewBie(0) &&
               qx::Resources::HasPrefab(DB_Chapter::CHAPTER_01 + DB_Chapter::STAGE_TUTORIAL_002)) {
        path = DB_Chapter::CHAPTER_01 + DB_Chapter::STAGE_TUTORIAL_002;
    } else if (end < StageNumber()) {
        // Past the chapter's end the empty path is intended: with an end stage of 50, stage 51
        // comes here. The run is saved and marked all clear, the button to the main screen is
        // shown, and no lever is called in.
        if (profile) profile->SavePlayingData(false);
        setAllClear();
        ShowButton_GotoMain(true);
        loadWanted = false;
    } else {
        setLastStage(false);
        path = ChooseStagePath(c, StageNumber());
        // Set before MakeStageAt runs below, so the stage can read the right value while it is
        // being built.
        setLastStage(StageNumber() == end);
    }
    if (profile && profile->getPlayRandomBeforeUsingCount() != 0)
        profile->setSavePlayRandomBefroeUsingCount(profile->getPlayRandomBeforeUsingCount());
    bool loaded = false;
    if (!path.empty()) {
        if (MakeStageAt(path)) {
            loaded = true;
            if (SC_Player* hero = run().hero()) hero->SetBossHitCount(0);
        } else if (loadWanted) {
            // A stage that does not load must not stop the run, so it is passed over and the lever
            // comes back for the next one.
            passStage();
        }
    } else if (loadWanted && StageNumber() > 1 && end >= StageNumber()) {
        // The chapter's table has no path for a stage that lies within its end. Stage 1 is left
        // out because startRoom has already opened something or called the lever.
        passStage();
    }
    if (SC_Player* hero = run().hero()) hero->SetDontDie(false);
    DoReset_NewStage();
    if (StageNumber() <= 1 && !loaded) {
        // The start room has no stage to serve into.
    }
    return loaded;
}

// Brings in one thing only: the starting robot, the tutorial of newly changed controls, the
// blessing's choice or the lever, in that order. Each step that opens something ends the walk, so
// two never stand on the screen together. Chapter index 0, or a run without server time, goes past
// the robot.
void UIManagerPlay::startRoom(int c, DB_PlayerGameData* profile) {
    if (c != 0 && ServerTimeConnected() && generateRobot(DB_Roulette::RouletteType::STARTING)) {
        chainLog_.push_back("startRobot");
        // Comes after beginRun has set the read positions, so the shuffle's return to 0 is what
        // the boss stages will find.
        if (c == 7) ShuffleChapter007BossOrders();
        return;
    }
    // The number tells the lever which caller sent for it, 4 after a change of controller and 5
    // otherwise; the chain log shows it as "lever:4" or "lever:5".
    int k = 5;
    if (profile && profile->isSwapController()) {
        k = 4;
        const int type = run().controller() ? run().controller()->moveButtonType() : -1;
        if (type >= 0 && type <= 2) {
            const std::string& key = type == 0 ? HXConfig::TUTORIAL_CONTROLLER_TYPE_01
                                     : type == 1 ? HXConfig::TUTORIAL_CONTROLLER_TYPE_02
                                                 : HXConfig::TUTORIAL_CONTROLLER_TYPE_03;
            if (!DB_PlayerGameData::GetPrefBool(key, false)) {
                // Marked before the tutorial is opened: if it cannot open, it is not tried again
                // and the walk goes on to the blessing and the lever.
                DB_PlayerGameData::SetPrefBool(key, true);
                profile->ClearSwapController();
                if (OpenControllerTutorial(ControllerTutorialPage::BASIC, true)) return;
            }
        }
    }
    if (!ISBlessingSkillUpCehck()) LeverComeIn(k);
}

// ---- the clear and the offers after it -------------------------------------------------------

void UIManagerPlay::LeverComeIn(int caller) {
    // Logged ahead of the tests, so the chain shows the call even when the run is over or no lever
    // is on the screen.
    chainLog_.push_back("lever:" + std::to_string(caller));
    if (IsRunOver()) return;
    if (SC_ElevatorLever* lever = SC_ElevatorLever::Ins()) lever->ComeIn_EvelatorLever(caller);
}

void UIManagerPlay::TEST_LeverCome() { LeverComeIn(100); }

void UIManagerPlay::StageClear(bool IS_NEED_TOUCH_LOCK) { StartRoutine(StageClear_Do(IS_NEED_TOUCH_LOCK)); }

// With true the stage counts as cleared: the counts go up, the hero celebrates and the offers are
// walked. With false only the end is reported and the ball hidden, and the count of clears stays
// as it was.
qx::Routine UIManagerPlay::StageClear_Do(bool IS_MONSTER_STAGE_CLEAR) {
    // The director can be destroyed while the routine waits. The reference is tested after the
    // wait, before any member is touched again.
    qx::Ref<UIManagerPlay> self(this);
    const int c = SelectedChapter();
    ++stageEnds_;
    if (IS_MONSTER_STAGE_CLEAR) {
        countChapterStageClear();
        ++stagesCleared_;
    }
    if (DB_PlayerGameData* p = DB_PlayerGameData::Ins()) {
        // Read after the count was raised, so the report includes this clear. The event's name
        // ends in the number padded to four digits, 37 as 0037, and snprintf cuts a name too long
        // for the buffer.
        const int n = p->GetNowChapterNowStage(getClearChapterStage());
        if (HXServerAction* server = HXServerAction::Ins()) server->quellix_stage_clear_counter_doing(n);
        char event[32];
        std::snprintf(event, sizeof event, "%s%04d", HXConfig::STAGE_CLEAR.c_str(), n);
        if (HXAnalytics* a = HXAnalytics::Ins()) a->LogEvent(event);
    }
    if (SC_Player* hero = run().hero()) SC_GuideBallLine::RemoveAfterClears(*hero, getClearChapterStage());
    if (!IS_MONSTER_STAGE_CLEAR) {
        hideBallPanel();
        co_await qx::NextFrame();
        co_return;
    }
    if (SC_Player* hero = run().hero()) {
        hero->PlayAnimation_Clear();
        hero->SetAnimationWin(true);
    }
    const int end = EndStage(c);
    if (StageNumber() < end) {
        PlaySound("Win/points_ticker_bonus_score_reward_jingle_01", 1.5f);
    } else {
        // From the end stage on, a number that the chapter's third divides evenly gets the big
        // sound: 51 with a third of 17 leaves 0, while 50 with a third of 16 leaves 2 and gets the
        // other. A third of 0 cannot be divided by, so the stage number itself is tested then.
        const int d = ThirdOfChapter(c);
        const int r = d == 0 ? StageNumber() : StageNumber() % d;
        if (r != 0) PlaySound("Win/You Win (5)", 1.5f);
        else PlaySound("Win/VictoryBig", 1.2f);
    }
    // The stage driver's clear saves the run at once, after this step: that save moves the
    // stage number to the next stage, which the offers below see.
    co_await qx::WaitSeconds(0.8f);
    if (!self || IsRunOver()) co_return;
    if (isAngelChoiceOpen_) {
        // The angel's choice is open: its dismissal carries the run on (level-up, merchant,
        // lever 3); walking the offers here as well would open a second offer on top of it.
        chainLog_.push_back("angelWaits");
    } else if (ISDevilSpawnCheck()) {
        // The devil has taken the turn, so the controls come back on and the other offers wait
        // until his choice is dismissed or declined.
        if (auto* pc = run().controller()) pc->Controller_Available();
    } else if (!ISRandomRoulletteCheck() && !ISLevelupUpCehck() && !ISBlackMerchantCheck()) {
        // Each check opens its own offer when it answers true, and the && stops there, so at most
        // one opens. The lever comes in when none did.
        LeverComeIn(2);
    }
    // The driver's clear already took the ball off the field; a devil or merchant stage that
    // came in has its serve readied, which a second hiding would undo.
    co_await qx::NextFrame();
}

void UIManagerPlay::hideBallPanel() {
    // The ball panel goes with the stage's end; the next serve brings the ball back.
    if (SC_Player* hero = run().hero()) hero->Ball_Disable();
}

// Due at exactly one third and two thirds of the chapter's clears, for example 16 and 32, outside
// chapter index 0 and while the hero's boss hits are within the limit. GenerateNextStage sets
// those hits to 0 for each stage it loads, so earlier stages do not weigh in.
bool UIManagerPlay::ISDevilSpawnCheck() {
    const int c = SelectedChapter();
    const int d = ThirdOfChapter(c);
    SC_Player* hero = run().hero();
    if (!CurrentStage() || !hero || hero->bossHitCount() > HXConfig::BOSS_STAGE_DEVIL_SUMMON_HIT_COUNT || c == 0 ||
        (getClearChapterStage() != d && getClearChapterStage() != 2 * d))
        return false;
    chainLog_.push_back("devil");
    if (MakeStageAt(DB_Chapter::DEVIL)) {
        // Opened afresh for each visit; StageReward_Devel marks it taken.
        setStageRewardTaken(StageReward::DEVIL, false);
        if (auto* pc = run().controller()) pc->rearmServe();
        if (hero) hero->ServeReady();
    }
    return true;
}

// Falls due at the same two points as the devil. It is asked again when his choice ends, and still
// matches then, because a StageClear(false) in between does not raise the count.
bool UIManagerPlay::ISRandomRoulletteCheck() {
    const int c = SelectedChapter();
    const int d = ThirdOfChapter(c);
    if (!ServerTimeConnected() || c == 0 || (getClearChapterStage() != d && getClearChapterStage() != 2 * d)) return false;
    if (!generateRobot(DB_Roulette::RouletteType::RANDOM)) return false;
    chainLog_.push_back("roulette:1");
    return true;
}

// True means the robot has been sent and the caller should stop its walk; false lets it go on to
// the next offer.
bool UIManagerPlay::generateRobot(DB_Roulette::RouletteType type) {
    SC_RouletteRobot* robot = SC_RouletteRobot::Ins();
    if (!robot) {
        qx::log::Warning("[ UIManagerPlay ] no roulette robot on the play screen; its wheel is passed over");
        return false;
    }
    robot->GenerateRobot(type);
    return true;
}

// The number is cast straight to the popup's own type, so the values passed in this file have to
// keep its order: 0 for the blessing, 1 for the level-up, 2 for the angel, 3 for the devil. False
// means nothing was opened and the caller must carry the run on.
bool UIManagerPlay::OpenSkillChoice(int chapter, int skillType, int level) {
    if (PopUp_PlayingSkill::Open(chapter, static_cast<PopUp_PlayingSkill::PlayingSkillType>(skillType), level)) return true;
    qx::log::Warning("[ UIManagerPlay ] no skill choice on the play screen; the offer of kind " + std::to_string(skillType) +
                     " is passed over");
    return false;
}

// Switches the controls off before it tests anything, so they are off after a false answer too.
// The callers here then go on to ISBlackMerchantCheck, which switches them on again; a new caller
// has to do likewise.
bool UIManagerPlay::ISLevelupUpCehck() {
    if (auto* pc = run().controller()) pc->Controller_Not_Available();
    SC_PlayData* pd = run().stats();
    SC_Player* hero = run().hero();
    if (!pd || pd->LEVEL_UP_AVAIALBLE_SKILL_CNT() <= 0 || !Active(run().hero())) return false;
    pd->SetplayingSkillType(SC_PlayData::PlayingSkillType::LEVEL_UP);
    // The hero may be read without a test of its own, since Active has already refused a null one.
    if (!OpenSkillChoice(SelectedChapter(), 1, hero->iPlayingLevel())) return false;
    chainLog_.push_back("levelup");
    return true;
}

bool UIManagerPlay::ISBlackMerchantCheck() {
    // Without a profile the draw counts as 1, which passes only a chance of 1 or more.
    DB_PlayerGameData* profile = DB_PlayerGameData::Ins();
    // Drawn on every call, so a replay of the run meets the same values whatever follows.
    const float p = profile ? profile->RandomSeedPlay(0.0001f, 1.0f) : 1.0f;
    if (auto* pc = run().controller()) pc->Controller_Available();
    const int c = SelectedChapter();
    const ::Chapter* row = ChapterRow(c);
    SC_Player* hero = run().hero();
    if (!row || !hero || hero->iPlayingLevel() < 2) return false;
    bool fire = false;
    // Chapter index 0 also asks for 11 clears. Elsewhere the smart watch gives a second chance
    // from the end stage on, held against the same draw, so the two do not add up: with 0.1 and
    // 0.25, a draw of 0.2 fires there through the watch, and on an earlier stage it does not.
    if (c == 0) fire = getClearChapterStage() >= 11 && p <= row->blackMerchantChance();
    else
        fire = p <= row->blackMerchantChance() ||
               (StageNumber() >= row->chpaterEndStage() && profile &&
                p <= profile->Equip_Item_SmartWatch_AddLastStageBlackMerchantPer());
    if (!fire) return false;
    chainLog_.push_back("merchant");
    if (MakeStageAt(DB_Chapter::DARK_MERCHANT)) {
        if (auto* pc = run().controller()) pc->rearmServe();
        hero->ServeReady();
    }
    return true;
}

// Follows only a random wheel: after a starting wheel the robot's selected type differs and the
// offer is refused.
bool UIManagerPlay::ISAdsRoulletteCheck() {
    SC_RouletteRobot* robot = scene().service<SC_RouletteRobot>();
    if (!robot || robot->SelectedType() != DB_Roulette::RouletteType::RANDOM || !ServerTimeConnected())
        return false;
    if (!generateRobot(DB_Roulette::RouletteType::ADVENTISING)) return false;
    chainLog_.push_back("roulette:2");
    return true;
}

// For a fresh run only: a continued run, or a hero who has already learnt a skill, is refused, so
// the blessing is not given twice.
bool UIManagerPlay::ISBlessingSkillUpCehck() {
    DB_PlayerGameData* profile = DB_PlayerGameData::Ins();
    if (!profile || profile->getUserTalentBlessing() <= 0 || profile->isContinueGamePlaying() ||
        !DB_Skill::LEARNED_SKILL_LIST().empty() || !Active(run().hero()))
        return false;
    if (!OpenSkillChoice(SelectedChapter(), 0, 0)) return false;
    chainLog_.push_back("blessing");
    return true;
}

void UIManagerPlay::ShowPopUp_Roulette() { ShowRouletteWheel(DB_Roulette::RouletteType::STARTING); }
void UIManagerPlay::ShowPopUp_Roulette_Random() { ShowRouletteWheel(DB_Roulette::RouletteType::RANDOM); }
void UIManagerPlay::ShowPopUp_Roulette_Ads() { ShowRouletteWheel(DB_Roulette::RouletteType::ADVENTISING); }
void UIManagerPlay::ShowRouletteWheel(DB_Roulette::RouletteType type) {
    if (PopUpPlayingRouletteRobot* wheel = PopUpPlayingRouletteRobot::Ins()) wheel->Show(type);
}

// Closes a skill choice and takes the walk up where it stopped. After the devil that is the
// roulette, after the angel or a level-up the level-up check, so a further level-up still waiting
// opens the next choice and comes back here. Other kinds only close the panel.
void UIManagerPlay::DismissStageClearPanel(DB_Skill::GetSkillType kind) {
    using K = DB_Skill::GetSkillType;
    if (UI_TouchEffect* t = UI_TouchEffect::Ins()) t->SetTouchEffectSize(1.0f);
    if (PopUp_PlayingSkill* choice = scene().service<PopUp_PlayingSkill>()) choice->Dismiss();
    // StageClear_Do leaves the offers alone while this is set; if it stayed set, later clears
    // would stop at "angelWaits" as well.
    if (kind == K::ANGEL) isAngelChoiceOpen_ = false;
    if (kind == K::DEVIL && ISRandomRoulletteCheck()) return;
    if (kind == K::LEVEL_UP || kind == K::ANGEL || kind == K::DEVIL)
        if (!ISLevelupUpCehck() && !ISBlackMerchantCheck()) LeverComeIn(3);
}

// The same walk as after a clear, less the devil, and with the same lever number.
void UIManagerPlay::DevilDeclined() {
    if (!ISRandomRoulletteCheck() && !ISLevelupUpCehck() && !ISBlackMerchantCheck()) LeverComeIn(2);
}

// The count is how the GenerateNextStage link tells a stage passed over from one that simply
// loaded nothing.
void UIManagerPlay::passStage() {
    ++stagesPassed_;
    // After the lever's own hit has sent it out, as after a clear.
    StartRoutine(leverAfter(0.8f, 2));
}

qx::Routine UIManagerPlay::leverAfter(float seconds, int caller) {
    co_await qx::WaitSeconds(seconds);
    LeverComeIn(caller);
}

// The figures' rewards. Each opens its offer 1 s after the touch; where that offer is not on
// the play screen, the run goes on as from the offer's end, so it never waits for nothing.
qx::Routine UIManagerPlay::StageReward_Angel(SC_Cell* /*cell*/) {
    qx::Ref<UIManagerPlay> self(this);
    co_await qx::WaitSeconds(1.0f);
    if (!self) co_return;
    if (SC_PlayData* pd = run().stats()) pd->SetplayingSkillType(SC_PlayData::PlayingSkillType::ANGEL);
    if (!Active(run().hero())) co_return;
    ++rewardOffersDue_;
    // Takes the popup's own answer, so StageClear_Do waits for a dismissal only when a choice is
    // really on the screen.
    isAngelChoiceOpen_ = OpenSkillChoice(SelectedChapter(), 2, 1);
    if (!isAngelChoiceOpen_) {
        // Nothing to choose from: the angel's clear walks the offers itself, as it does when
        // the hero could not take the choice.
    }
}

qx::Routine UIManagerPlay::StageReward_Devel() {
    qx::Ref<UIManagerPlay> self(this);
    co_await qx::WaitSeconds(1.0f);
    if (!self) co_return;
    setStageRewardTaken(StageReward::DEVIL, true);
    if (SC_PlayData* pd = run().stats()) pd->SetplayingSkillType(SC_PlayData::PlayingSkillType::DEVIL);
    if (!Active(run().hero())) co_return;
    ++rewardOffersDue_;
    // A choice that cannot open counts as declined, and the run goes on through the remaining
    // offers.
    if (!OpenSkillChoice(SelectedChapter(), 3, 1)) DevilDeclined();
}

qx::Routine UIManagerPlay::StageReward_BlackTrader() {
    qx::Ref<UIManagerPlay> self(this);
    co_await qx::WaitSeconds(1.0f);
    if (!self) co_return;
    ++rewardOffersDue_;
    if (PopupPlayingBlackMerchant* shop = PopupPlayingBlackMerchant::Ins()) {
        shop->ShowMerchantBuyItem();
    } else {
        qx::log::Warning("[ UIManagerPlay ] no merchant's shop on the play screen; the lever comes in");
        LeverComeIn(1);
    }
}

namespace {
// What the core services ask of the run (the ad rewards and the game clock's pauses).
const qx::LinkFill<CoreLinks> kCoreFill([](CoreLinks& l) {
    // Each link looks the director up when it is called rather than holding on to it, as it comes
    // and goes with its scene. Without one the stage number reads 1 and the other two do nothing.
    l.StageNumber = [] {
        UIManagerPlay* ui = UIManagerPlay::Ins();
        return ui ? ui->StageNumber() : 1;
    };
    l.HidePauseStartCountdown = [] {
        if (UIManagerPlay* ui = UIManagerPlay::Ins())
            if (qx::Object* countdown = ui->PauseStartCountdown().get()) countdown->SetActive(false);
    };
    l.ResurrectHero = [] {
        UIManagerPlay* ui = UIManagerPlay::Ins();
        if (!ui) return;
        // Set before the hero is raised, so anything that Resurrection() sets off already finds
        // the resurrection marked as used.
        if (auto* pd = ui->run().stats()) pd->SetAVAILABLE_POPUP_RESURRECTION(SC_PlayData::USING_RESSURRECTION);
        if (auto* hero = ui->run().hero()) hero->Resurrection();
    };
});
}  // namespace

namespace {
// What the play field asks of the director.
const qx::LinkFill<PlayLinks> kPlayFill([](PlayLinks& l) {
    // As with the core links, a call without a director does nothing, and the links that answer
    // yes or no then say false.
    l.StageClear = [](bool lock) {
        if (UIManagerPlay* ui = UIManagerPlay::Ins()) ui->StageClear(lock);
    };
    l.ShowResurrectionOffer = [] {
        if (UIManagerPlay* ui = UIManagerPlay::Ins()) ui->ShowResurrectionOffer();
    };
    l.ShowRessurrectionLight = [] {
        if (UIManagerPlay* ui = UIManagerPlay::Ins()) ui->ShowRessurrectionLight();
    };
    l.ShowClearStarFalling = [] {
        if (UIManagerPlay* ui = UIManagerPlay::Ins()) ui->ShowClearStarFalling();
    };
    l.ShowButton_GotoMain = [](bool allClear) {
        if (UIManagerPlay* ui = UIManagerPlay::Ins()) ui->ShowButton_GotoMain(allClear);
    };
    l.DismissStageClearPanel = [](DB_Skill::GetSkillType kind) {
        if (UIManagerPlay* ui = UIManagerPlay::Ins()) ui->DismissStageClearPanel(kind);
    };
    l.StageReward_Angel = [](SC_Cell* cell) {
        // A routine is handed back in either case, so the field can run the result without asking
        // whether a director exists.
        UIManagerPlay* ui = UIManagerPlay::Ins();
        return ui ? ui->StageReward_Angel(cell) : PlayLinks::NoRoutine();
    };
    l.StageReward_Devel = [] {
        UIManagerPlay* ui = UIManagerPlay::Ins();
        return ui ? ui->StageReward_Devel() : PlayLinks::NoRoutine();
    };
    l.StageReward_BlackTrader = [] {
        UIManagerPlay* ui = UIManagerPlay::Ins();
        return ui ? ui->StageReward_BlackTrader() : PlayLinks::NoRoutine();
    };
    l.OpenControllerTutorial = [] {
        UIManagerPlay* ui = UIManagerPlay::Ins();
        return ui && ui->OpenControllerTutorial(UIManagerPlay::ControllerTutorialPage::BASIC, false);
    };
    // True when the run went on: a stage loaded, the run ended, or a stage that could not load
    // was passed over (the director brings the lever back itself).
    l.GenerateNextStage = [](bool exact, int order) {
        UIManagerPlay* ui = UIManagerPlay::Ins();
        if (!ui) return false;
        // Taken before the call, because the count is compared across it: 2 before and 3 after
        // means a stage was passed over and the lever is on its way.
        const int passed = ui->StagesPassed();
        // The || runs from left to right, so the run's end and the count are read after the stage
        // was tried. A start room gives false here: nothing loaded, nothing passed over.
        return ui->GenerateNextStage(exact, order) || ui->IsRunOver() || ui->StagesPassed() != passed;
    };
});
}  // namespace
