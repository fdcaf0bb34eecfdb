#include "run/UIManagerPlay.h"

#include <cstdio>

#include "core/CoreLinks.h"
#include "core/EffectParticles.h"
#include "engine/links.h"
#include "stage/PlayLinks.h"
#include "base/HXConfig.h"
#include "core/UI_Controller.h"
#include "core/UI_PopUp.h"
#include "texts/TD.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/routine.h"
#include "field/SC_Cell.h"
#include "field/SC_GuideBall.h"
#include "profile/DB_PlayerGameData.h"
#include "profile/SharedRandom.h"
#include "run/RunHooks.h"
#include "stage/PlayController.h"
#include "stage/SC_PlayData.h"
#include "stage/SC_ElevatorLever.h"
#include "stage/SC_Player.h"
#include "stage/StageController.h"
#include "tables/DB_Chapter.h"

UIManagerPlay* UIManagerPlay::Ins() { return qx::FindService<UIManagerPlay>(); }

namespace {
qx::Routine LeverComesIn(float seconds) {
    co_await qx::WaitSeconds(seconds);
    UIManagerPlay* ui = UIManagerPlay::Ins();
    if (ui && ui->isRunOver) co_return;
    if (SC_ElevatorLever* lever = SC_ElevatorLever::Ins()) lever->ComeIn_EvelatorLever(0);
}
}  // namespace

void UIManagerPlay::Awake() {
    scene().setService(this);
    scene().setService<PlayRunState>(this);
}

void UIManagerPlay::OnDestroy() {
    scene().clearService(this);
    scene().clearService<PlayRunState>(this);
}

std::string UIManagerPlay::StagePath(int chapter, int n) {
    auto* t = DB_Chapter::Ins();
    // Restored chapter and stage numbers index the tables: out of range means no stage.
    if (!t || chapter < 0 || chapter >= static_cast<int>(t->CHAPTER.size()) || n < 2) return {};
    const auto* list = t->CHAPTER[chapter].chapterStagePath;
    if (!list || n - 2 >= static_cast<int>(list->size())) return {};
    return (*list)[n - 2];
}

bool UIManagerPlay::HasVariant(int chapter, int n) {
    if (chapter < 0 || chapter > 2) return false;
    if (chapter == 1 && n < 22) return false;
    for (int k : {6, 11, 16, 21, 26, 31, 36, 41})
        if (n == k) return false;
    return true;
}

StageController* UIManagerPlay::LoadStage(const std::string& path) {
    qx::Object* parent = Obj_PlayPanel.get();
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
        scene().Destroy(o);
        return nullptr;
    }
    return sc;
}

bool UIManagerPlay::GenerateNextStage(bool EXACT_STAGE, int STAGE_ORDER) {
    if (StageController* old = stageController.get()) scene().Destroy(old->object());
    stageController.reset();
    iStageNumber = EXACT_STAGE ? STAGE_ORDER : iStageNumber + 1;
    // A run started at a named stage plays that template first.
    std::string startAt = std::move(startStagePath_);
    startStagePath_.clear();
    if (!startAt.empty()) iStageNumber = startStageNumber_;
    IS_STAGE_REWARD_ANGEL = IS_STAGE_REWARD_DEVIL = IS_STAGE_REWARD_DARK_MERCHANT = false;
    int ch = DB_PlayerGameData::Ins()->getSelectedChapter();
    auto* t = DB_Chapter::Ins();
    int end = (t && ch >= 0 && ch < static_cast<int>(t->CHAPTER.size())) ? t->CHAPTER[ch].chpaterEndStage : 0;
    isLastStage = iStageNumber == end;
    SC_Player* hero = PlayController::Ins() ? PlayController::Ins()->scPlayer_01.get() : nullptr;
    if (hero) hero->SetDontDie(false);
    std::string path = startAt.empty() ? StagePath(ch, iStageNumber) : startAt;
    if (path.empty()) return false;
    if (startAt.empty() && HasVariant(ch, iStageNumber)) path += "_" + std::to_string(SharedRandom().Range(1, 4));
    StageController* sc = LoadStage(path);
    if (!sc) return false;
    stageController.reset(sc);
    if (HasNothingToPlay(sc)) {
        // The angel's stage is the shared figure template; until the angel figure is built it
        // holds no figure to touch, so the stage could never end. It still loads (the run keeps
        // its numbering and the stage its place in the chapter), the serve stays off, and the
        // run moves on as from a clear, but the stage counts as passed, not cleared: the angel's
        // clear belongs to the figure's exit.
        qx::log::Warning("[ UIManagerPlay ] stage " + std::to_string(iStageNumber) + " (" + path +
                         ") has nothing to play; passing on to the next stage");
        passStage();
        return true;
    }
    if (hero) {
        hero->bossHitCount = 0;
        hero->ServeReady();
    }
    if (auto* pc = PlayController::Ins()) {
        pc->rearmServe();
        pc->Controller_Available();
    }
    return true;
}


void UIManagerPlay::DismissStageClearPanel(DB_Skill::GetSkillType kind) {
    // The skill choice closes after its pick. The offers after a clear (devil, roulette,
    // level-up, merchant) are not chained yet, so the clear goes on to the next stage by itself
    // and the controls come back.
    qx::Links<RunHooks>(scene()).PopUp_PlayingSkill_Dismiss(scene());
    if (auto* pc = PlayController::Ins()) pc->Controller_Available();
    if (kind != DB_Skill::GetSkillType::ANGEL)
        qx::log::Warning("[ UIManagerPlay ] no offer chained after a pick of kind " + std::to_string(static_cast<int>(kind)));
}

void UIManagerPlay::StageClear(bool IS_NEED_TOUCH_LOCK) {
    if (IS_NEED_TOUCH_LOCK) ++clearChapterStage_;
    ++stagesCleared;
    if (SC_Player* hero = PlayController::Ins() ? PlayController::Ins()->scPlayer_01.get() : nullptr)
        SC_GuideBallLine::RemoveAfterClears(*hero, clearChapterStage_);
    // A monster stage's clear: the hero's victory pose, held until the next move press.
    if (IS_NEED_TOUCH_LOCK)
        if (SC_Player* hero = PlayController::Ins() ? PlayController::Ins()->scPlayer_01.get() : nullptr) {
            hero->PlayAnimation_Clear();
            hero->isAnimationWin = true;
        }
    if (isLastStage) {
        isAllClear = true;
        ShowButton_GotoMain(true);
        return;
    }
    // The offers after a clear are screens of the run flow that do not exist yet, so the way
    // on opens straight away: the exit lever comes in 0.8 s after the clear.
    if (SC_ElevatorLever::Ins()) StartRoutine(LeverComesIn(0.8f));
    else StartRoutine(nextStageAfter(fNextStageDelay));
}

bool UIManagerPlay::HasNothingToPlay(const StageController* sc) {
    return sc->object()->GetComponentsInChildren<SC_Cell>(true).empty();
}

void UIManagerPlay::passStage() {
    ++stagesPassed;
    if (isLastStage) {
        ShowButton_GotoMain(true);
        return;
    }
    StartRoutine(nextStageAfter(fNextStageDelay));
}

qx::Routine UIManagerPlay::nextStageAfter(float seconds) {
    co_await qx::WaitSeconds(seconds);
    // A stage whose template is missing is passed over; the guard keeps a chapter of missing
    // templates from spinning here.
    for (int guard = 0; guard < 4 && !isRunOver; ++guard) {
        if (GenerateNextStage(false, 0)) break;
        ++stagesPassed;
        if (isLastStage) {
            ShowButton_GotoMain(true);
            break;
        }
    }
}

// The angel opens the skill choice; the devil's choice and the merchant's shop are not opened
// from here yet: the offer is due and the log says it is not shown, rather than granting anything.
qx::Routine UIManagerPlay::StageReward_Angel(SC_Cell* cell) {
    qx::Ref<SC_Cell> figure(cell);
    qx::Ref<UIManagerPlay> self(this);
    co_await qx::WaitSeconds(1.0f);
    if (!self) co_return;
    SC_Player* hero = PlayController::Ins() ? PlayController::Ins()->scPlayer_01.get() : nullptr;
    if (!hero || !hero->object()->activeInHierarchy()) co_return;
    ++rewardOffersDue;
    // The angel's two gifts: the skill choice of kind ANGEL (2), at level 1.
    if (auto* pd = SC_PlayData::Ins()) pd->playingSkillType = SC_PlayData::PlayingSkillType::ANGEL;
    const int chapter = DB_PlayerGameData::Ins() ? DB_PlayerGameData::Ins()->getSelectedChapter() : 0;
    StartRoutine(qx::Links<RunHooks>(scene()).PopUp_PlayingSkill_ShowLevelUpPlayingSkill(scene(), chapter, 2, 1));
}

qx::Routine UIManagerPlay::StageReward_Devel() {
    qx::Ref<UIManagerPlay> self(this);
    co_await qx::WaitSeconds(1.0f);
    if (!self) co_return;
    IS_STAGE_REWARD_DEVIL = true;
    SC_Player* hero = PlayController::Ins() ? PlayController::Ins()->scPlayer_01.get() : nullptr;
    if (!hero || !hero->object()->activeInHierarchy()) co_return;
    ++rewardOffersDue;
    qx::log::Warning("[ UIManagerPlay ] the devil's skill choice is not built yet; no offer shown");
}

qx::Routine UIManagerPlay::StageReward_BlackTrader() {
    qx::Ref<UIManagerPlay> self(this);
    co_await qx::WaitSeconds(1.0f);
    if (!self) co_return;
    ++rewardOffersDue;
    qx::log::Warning("[ UIManagerPlay ] the black merchant's shop is not built yet; no shop shown");
}

void UIManagerPlay::StartRun() {
    iStageNumber = 1;
    stagesCleared = stagesPassed = 0;
    isRunOver = isAllClear = false;
    clearChapterStage_ = 0;
    // As the lobby starts a run: the first stage is generated, then the input controller's
    // run start scales the field for the chapter and resets the run stats and the hero.
    GenerateNextStage(false, 0);
    if (auto* pc = PlayController::Ins()) {
        pc->ResetChapterStage();
        pc->Controller_Available();
    } else if (auto* pd = SC_PlayData::Ins()) {
        pd->DoReset_FirstStart(1);
    }
    // The falling-ball guide of the chapter's early stages.
    if (SC_Player* hero = PlayController::Ins() ? PlayController::Ins()->scPlayer_01.get() : nullptr)
        SC_GuideBallLine::SetForRun(*hero);
}

namespace {
// What the core services ask of the run (the ad rewards and the game clock's pauses).
const qx::LinkFill<CoreLinks> kCoreFill([](CoreLinks& l) {
    l.StageNumber = [] {
        UIManagerPlay* ui = UIManagerPlay::Ins();
        return ui ? ui->iStageNumber : 1;
    };
    l.HidePauseStartCountdown = [] {
        if (UIManagerPlay* ui = UIManagerPlay::Ins())
            if (qx::Object* countdown = ui->Obj_PauseStart.get()) countdown->SetActive(false);
    };
    l.ResurrectHero = [] {
        if (auto* pd = SC_PlayData::Ins()) pd->AVAILABLE_POPUP_RESURRECTION = SC_PlayData::USING_RESSURRECTION;
        if (auto* pc = PlayController::Ins())
            if (auto* hero = pc->scPlayer_01.get()) hero->Resurrection();
    };
});
}  // namespace

namespace {
// What the play field asks of the director.
const qx::LinkFill<PlayLinks> kPlayFill([](PlayLinks& l) {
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
    l.GenerateNextStage = [](bool exact, int order) {
        UIManagerPlay* ui = UIManagerPlay::Ins();
        return ui && ui->GenerateNextStage(exact, order);
    };
});
}  // namespace
