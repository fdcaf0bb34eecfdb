/*
 * Drives two tutorial stages that teach by typed lines of text. The first types a main and a sub
 * line, and moves to its second pair of texts when the stage is cleared. The second watches the
 * balls every frame, slows one that falls close to the hero and moves tutorialStep_ between 0, 1
 * and 2, with NextStep choosing the line for each step. In both, Start must find the labels before
 * any text is typed, and StageClear makes its own changes before handing over to the base clear.
 */
#include "stage/StageControllerTutorial.h"

#include "base/PlayerPrefs.h"
#include "field/FieldLabel.h"
#include "field/SC_Ball.h"
#include "server/HXServerAction.h"
#include "profile/DB_PlayerGameData.h"
#include "stage/PlayController.h"
#include "stage/PlayRunState.h"
#include "stage/PrefabReaders.h"
#include "stage/SC_ItemDrop.h"
#include "stage/SC_PlayData.h"
#include "stage/SC_Player.h"
#include "texts/TD.h"

namespace {

void Report(int order) {
    if (HXServerAction* s = HXServerAction::Ins()) s->quellix_tutorial_do_counter_doing(order);
}
int MoveType() {
    DB_PlayerGameData* p = DB_PlayerGameData::Ins();
    // Without a profile the type counts as 0, which selects the text for types other than 2.
    return p ? p->getUserMoveButtonType() : 0;
}
void SetLabel(const qx::Ref<FieldLabel>& l, const std::string& text) {
    if (FieldLabel* f = l.get()) f->text = text;
}
std::string LabelText(const qx::Ref<FieldLabel>& l) { return l.get() ? l->text : std::string(); }
// The next whole character (UTF-8) of `full` after the first `have` bytes.
size_t NextCharEnd(const std::string& full, size_t have) {
    size_t i = have + 1;
    while (i < full.size() && (static_cast<unsigned char>(full[i]) & 0xC0) == 0x80) ++i;
    // The clamp keeps the result inside the string, even when everything is typed already. For
    // "né" (3 bytes), 1 byte typed gives 3, so the two bytes of "é" arrive together.
    return std::min(i, full.size());
}
qx::Ref<FieldLabel> LabelOn(qx::Object* root, const char* name) {
    qx::Object* o = root->FindChild(name);
    return qx::Ref<FieldLabel>(o ? o->GetComponent<FieldLabel>() : nullptr);
}

}  // namespace

// ---- Tutorial00 ------------------------------------------------------------------------------

void StageControllerTutorial00::Start() {
    qx::Object* o = object();
    Label_Tutorial_MainText_ = LabelOn(o, "Label_Tutorial_MainText");
    Label_Tutorial_SubText_ = LabelOn(o, "Label_Tutorial_SubText");
    if (!wall_.get()) wall_ = o->FindChild("wall");
    if (!dropItem_.get()) dropItem_ = o->FindChild("dropItem");
    if (qx::Object* w = wall_.get()) w->SetActive(false);
    // The authored drops hold the clear until they are picked up.
    if (qx::Object* d = dropItem_.get())
        for (qx::Object* c : d->children())
            if (auto* drop = c->GetComponent<SC_ItemDrop>()) dropItemList.emplace_back(drop);
    SetLabel(Label_Tutorial_MainText_, "");
    SetLabel(Label_Tutorial_SubText_, "");
    if (TD* td = TD::Ins()) tutorialMainText_ = td->TUTORIAL_STAGE_STEP_01;
    tutorialSubText_.clear();
    // Called after the labels are emptied and the sub text cleared, so the first step types the
    // main line alone.
    NextStep();
    Report(1);
}

void StageControllerTutorial00::OnDisable() { Report(3); }

// Sets the texts for the current step and types them from the beginning. Steps past 1 keep the
// texts already set. Without the text table nothing is typed and the wall stays as it is.
void StageControllerTutorial00::NextStep() {
    TD* td = TD::Ins();
    if (!td) return;
    if (tutorialStep_ == 0) {
        tutorialMainText_ = td->TUTORIAL_STAGE_STEP_01;
    } else if (tutorialStep_ == 1) {
        tutorialMainText_ = MoveType() == 2 ? td->TUTORIAL_STAGE_STEP_02_02 : td->TUTORIAL_STAGE_STEP_02_01;
        tutorialSubText_ = td->TUTORIAL_STAGE_STEP_03;
        if (qx::Object* w = wall_.get()) w->SetActive(true);
    }
    StartRoutine(Text());
}

void StageControllerTutorial00::StageClear() {
    // Raised before NextStep, so a clear at step 0 shows the texts of step 1 and puts up the wall.
    ++tutorialStep_;
    NextStep();
    Report(2);
    StageController::StageClear();
}

qx::Routine StageControllerTutorial00::Text() {
    // Both lines type together on real time, so they go on while play is paused.
    std::string main, sub;
    for (;;) {
        if (main.size() < tutorialMainText_.size()) {
            main = tutorialMainText_.substr(0, NextCharEnd(tutorialMainText_, main.size()));
            SetLabel(Label_Tutorial_MainText_, main);
        }
        if (sub.size() < tutorialSubText_.size()) {
            sub = tutorialSubText_.substr(0, NextCharEnd(tutorialSubText_, sub.size()));
            SetLabel(Label_Tutorial_SubText_, sub);
        }
        // Taken before the wait, so the routine ends one wait after the last character. The
        // shorter line stands finished while the longer goes on: lines of 10 and 50 characters
        // take about one second together. Two empty lines end after a single wait.
        const bool done = main.size() >= tutorialMainText_.size() && sub.size() >= tutorialSubText_.size();
        co_await qx::WaitSecondsUnscaled(0.02f);
        if (done) co_return;
    }
}

// ---- Tutorial01 ------------------------------------------------------------------------------

void StageControllerTutorial01::Start() {
    qx::Object* o = object();
    Label_Tutorial_MainText_ = LabelOn(o, "Label_Tutorial_MainText");
    Label_Tutorial_playBallText_ = LabelOn(o, "Label_Tutorial_playBallText");
    if (!Obj_Tutorial_Arrow_.get()) Obj_Tutorial_Arrow_ = o->FindChild("Obj_Tutorial_Arrow");
    if (!Obj_Wall_.get()) Obj_Wall_ = o->FindChild("Obj_Wall");
    if (!Tutorial_Explanation_.get()) Tutorial_Explanation_ = o->FindChild("Tutorial_Explanation");
    Label_Tutorial_Explanation_MainText_ = LabelOn(o, "Label_Tutorial_Explanation_MainText");
    Label_Tutorial_Explanation_SubText_ = LabelOn(o, "Label_Tutorial_Explanation_SubText");
    if (qx::Object* w = Obj_Wall_.get()) w->SetActive(false);
    if (qx::Object* e = Tutorial_Explanation_.get()) e->SetActive(false);
    TD* td = TD::Ins();
    if (td) {
        // The explanation is filled here while hidden; StageClear only has to switch it on.
        SetLabel(Label_Tutorial_Explanation_MainText_, td->TUTORIAL_STAGE_STEP_02_01);
        SetLabel(Label_Tutorial_Explanation_SubText_, td->TUTORIAL_STAGE_STEP_03);
        SetLabel(Label_Tutorial_playBallText_, td->MOVE);
    }
    SetLabel(Label_Tutorial_MainText_, "");
    if (qx::Object* a = Obj_Tutorial_Arrow_.get()) a->SetActive(false);
    StageController::Start();
}

void StageControllerTutorial01::Update() {
    if (delay_ < 3.0f) {
        delay_ += scene().clock().deltaTime();
        // Runs once, on the frame in which the sum reaches 3 s; the balls are watched from the
        // next frame on.
        if (delay_ >= 3.0f) NextStep();
        return;
    }
    PlayController* pc = run(scene()).controller();
    SC_Player* hero = pc ? pc->scPlayer_01() : nullptr;
    auto arrowAt = [&](SC_Ball* b) {
        if (qx::Object* a = Obj_Tutorial_Arrow_.get()) {
            a->SetActive(true);
            a->setPosition(b->object()->position() + qx::Vec2{0.0f, 0.1f});
        }
    };
    auto hideArrow = [&] {
        if (qx::Object* a = Obj_Tutorial_Arrow_.get()) a->SetActive(false);
    };
    if (hero) {
        for (auto& ref : hero->balls()) {
            SC_Ball* b = ref.get();
            if (!b || !b->object()->activeInHierarchy()) continue;
            // Measured against the lines as authored, whatever height the hero serves at.
            const float y = b->object()->localPosition().y - (hero->object()->localPosition().y - kAuthoredHeroY);
            const bool falling = b->Direction().y < 0.0f, rising = b->Direction().y > 0.0f;
            if (tutorialStep_ == 0) {
                if (rising) {
                    isFirstTimeBallGoingDown_ = false;
                    // This is reached on every frame of the rise. The flag is cleared first and
                    // NextStep compares the text type, so the line is not restarted each time.
                    NextStep();
                }
                if (falling && y < fBallLimitPosY_SlowStart_) {
                    // The step is set before NextStep, which picks the text by it. All balls share
                    // this one step and the one arrow.
                    tutorialStep_ = 1;
                    arrowAt(b);
                    b->SetSpeed(0.05f);
                    NextStep();
                }
            } else if (tutorialStep_ == 1) {
                // Between the two lines the ball creeps; at or under the lower one it almost
                // stops, leaving the player time to move under it. With lines at -50 and -100, a
                // falling ball at -70 keeps its slow speed and one at -100 gets 0.0001. A lower
                // line set above the upper one would skip the creeping part.
                if (falling && y <= fBallLimitPosY_SlowStart_) {
                    if (y <= fBallLimitPosY_) b->SetSpeed(0.0001f);
                    arrowAt(b);
                    continue;
                }
                // A ball that falls above the upper line ends the lesson: step 2 has no branch in
                // this loop, so the balls are no longer watched.
                if (falling) {
                    hideArrow();
                    tutorialStep_ = 2;
                    NextStep();
                } else if (y > fBallLimitPosY_SlowStart_) {
                    hideArrow();
                    tutorialStep_ = 0;
                    NextStep();
                }
            }
        }
    }
    // Health is topped up on each frame after the opening delay, with or without a hero: a hit
    // that leaves 260 is back at 300 here.
    if (SC_PlayData* pd = run(scene()).stats(); pd && pd->HP() < 300) pd->setHP(300);
}

// Picks the line by step and stage number. The same text has a different type in each step: stage
// 2 uses 2, 4 and 6 for one line. Entering a step therefore types it again, while repeated calls
// within the step do nothing. Stage numbers other than 2 and 3 get only the first line.
void StageControllerTutorial01::NextStep() {
    TD* td = TD::Ins();
    const PlayRunState* ui = run(scene()).state();
    const int n = ui ? ui->StageNumber() : 0;
    auto show = [&](int type, const std::string& text) {
        iTutorialTextType_ = type;
        tutorialMainText_ = text;
        StartTextShowing(type);
    };
    if (!td) return;
    if (tutorialStep_ == 0) {
        // Update clears this flag before calling for a rising ball, so the opening line and report
        // 4 are not repeated through the rise.
        if (isFirstTimeBallGoingDown_) {
            show(1, td->TUTORIAL_STAGE_STEP_04);
            Report(4);
        } else if (n == 2 && iTutorialTextType_ != 2) {
            show(2, td->TUTORIAL_STAGE_STEP_05);
        } else if (n == 3 && iTutorialTextType_ != 3) {
            show(3, td->TUTORIAL_STAGE_STEP_06);
        }
    } else if (tutorialStep_ == 1) {
        if (n == 2 && iTutorialTextType_ != 4) show(4, td->TUTORIAL_STAGE_STEP_05);
        else if (n == 3 && iTutorialTextType_ != 5) show(5, td->TUTORIAL_STAGE_STEP_06);
    } else if (tutorialStep_ == 2) {
        if (n == 2 && iTutorialTextType_ != 6) show(6, td->TUTORIAL_STAGE_STEP_05);
        else if (n == 3 && iTutorialTextType_ != 7) show(7, td->TUTORIAL_STAGE_STEP_06);
        // Written on reaching step 2 whatever the stage number, even if no new line is shown.
        EncryptedPlayerPrefs::SetInt("NEWBIE_STATE", 1);
    } else {
        iTutorialTextType_ = 0;
    }
}

void StageControllerTutorial01::StartTextShowing(int /*type*/) {
    ++textsStarted_;
    // Raising the number retires the routine before it: if one runs with 4, the new one gets 5 and
    // the old one ends at its next check. Without this, two routines would write to the same
    // label.
    StartRoutine(Text(++corGeneration_));
}

qx::Routine StageControllerTutorial01::Text(int generation) {
    SetLabel(Label_Tutorial_MainText_, "");
    std::string typed;
    for (;;) {
        co_await qx::WaitFixedStep();
        // Checked after each wait and before the label is touched, so a retired routine cannot
        // overwrite the new line.
        if (generation != corGeneration_) co_return;
        if (LabelText(Label_Tutorial_MainText_).size() < tutorialMainText_.size()) {
            typed = tutorialMainText_.substr(0, NextCharEnd(tutorialMainText_, typed.size()));
            SetLabel(Label_Tutorial_MainText_, typed);
        }
        const bool done = typed.size() >= tutorialMainText_.size();
        // Game time, unlike the other tutorial's typing, so this line slows down and stops with
        // the game.
        co_await qx::WaitSeconds(0.015f);
        if (done || generation != corGeneration_) co_return;
    }
}

void StageControllerTutorial01::StageClear() {
    // The typed line gives way to the explanation panel, and the wall goes up, before the base
    // clear runs.
    if (FieldLabel* l = Label_Tutorial_MainText_.get()) l->object()->SetActive(false);
    if (qx::Object* w = Obj_Wall_.get()) w->SetActive(true);
    if (qx::Object* e = Tutorial_Explanation_.get()) e->SetActive(true);
    StageController::StageClear();
}

// "StageControllerTutorial00" / "StageControllerTutorial01": the driver of a tutorial stage,
// in place of a plain "StageController"; "iTotal_Enemy" as the plain driver's.
struct StageControllerTutorialTemplates {
    static void Read00(qx::Object* o, const prefabs::Json& f) {
        prefabs::Num(f, "iTotal_Enemy", prefabs::GetOrAdd<StageControllerTutorial00>(o)->iTotal_Enemy);
    }
    static void Read01(qx::Object* o, const prefabs::Json& f) {
        auto* t = prefabs::GetOrAdd<StageControllerTutorial01>(o);
        prefabs::Num(f, "iTotal_Enemy", t->iTotal_Enemy);
        // Both heights are compared with the ball's y as corrected in Update, so they are to be
        // given for a hero standing at kAuthoredHeroY.
        prefabs::Num(f, "fBallLimitPosY_SlowStart", t->fBallLimitPosY_SlowStart_);
        prefabs::Num(f, "fBallLimitPosY", t->fBallLimitPosY_);
    }
};

namespace {
// Each name must match the component name in the templates, or its reader is not the one found for
// that stage.
const prefabs::ComponentRegistration kTutorial00("StageControllerTutorial00", &StageControllerTutorialTemplates::Read00);
const prefabs::ComponentRegistration kTutorial01("StageControllerTutorial01", &StageControllerTutorialTemplates::Read01);
}  // namespace
