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
    Label_Tutorial_MainText = LabelOn(o, "Label_Tutorial_MainText");
    Label_Tutorial_SubText = LabelOn(o, "Label_Tutorial_SubText");
    if (!wall.get()) wall = o->FindChild("wall");
    if (!dropItem.get()) dropItem = o->FindChild("dropItem");
    if (qx::Object* w = wall.get()) w->SetActive(false);
    // The authored drops hold the clear until they are picked up.
    if (qx::Object* d = dropItem.get())
        for (qx::Object* c : d->children())
            if (auto* drop = c->GetComponent<SC_ItemDrop>()) dropItemList.emplace_back(drop);
    SetLabel(Label_Tutorial_MainText, "");
    SetLabel(Label_Tutorial_SubText, "");
    if (TD* td = TD::Ins()) tutorialMainText = td->TUTORIAL_STAGE_STEP_01;
    tutorialSubText.clear();
    NextStep();
    Report(1);
}

void StageControllerTutorial00::OnDisable() { Report(3); }

void StageControllerTutorial00::NextStep() {
    TD* td = TD::Ins();
    if (!td) return;
    if (tutorialStep == 0) {
        tutorialMainText = td->TUTORIAL_STAGE_STEP_01;
    } else if (tutorialStep == 1) {
        tutorialMainText = MoveType() == 2 ? td->TUTORIAL_STAGE_STEP_02_02 : td->TUTORIAL_STAGE_STEP_02_01;
        tutorialSubText = td->TUTORIAL_STAGE_STEP_03;
        if (qx::Object* w = wall.get()) w->SetActive(true);
    }
    StartRoutine(Text());
}

void StageControllerTutorial00::StageClear() {
    ++tutorialStep;
    NextStep();
    Report(2);
    StageController::StageClear();
}

qx::Routine StageControllerTutorial00::Text() {
    // Both lines type together on real time, so they go on while play is paused.
    std::string main, sub;
    for (;;) {
        if (main.size() < tutorialMainText.size()) {
            main = tutorialMainText.substr(0, NextCharEnd(tutorialMainText, main.size()));
            SetLabel(Label_Tutorial_MainText, main);
        }
        if (sub.size() < tutorialSubText.size()) {
            sub = tutorialSubText.substr(0, NextCharEnd(tutorialSubText, sub.size()));
            SetLabel(Label_Tutorial_SubText, sub);
        }
        const bool done = main.size() >= tutorialMainText.size() && sub.size() >= tutorialSubText.size();
        co_await qx::WaitSecondsUnscaled(0.02f);
        if (done) co_return;
    }
}

// ---- Tutorial01 ------------------------------------------------------------------------------

void StageControllerTutorial01::Start() {
    qx::Object* o = object();
    Label_Tutorial_MainText = LabelOn(o, "Label_Tutorial_MainText");
    Label_Tutorial_playBallText = LabelOn(o, "Label_Tutorial_playBallText");
    if (!Obj_Tutorial_Arrow.get()) Obj_Tutorial_Arrow = o->FindChild("Obj_Tutorial_Arrow");
    if (!Obj_Wall.get()) Obj_Wall = o->FindChild("Obj_Wall");
    if (!Tutorial_Explanation.get()) Tutorial_Explanation = o->FindChild("Tutorial_Explanation");
    Label_Tutorial_Explanation_MainText = LabelOn(o, "Label_Tutorial_Explanation_MainText");
    Label_Tutorial_Explanation_SubText = LabelOn(o, "Label_Tutorial_Explanation_SubText");
    if (qx::Object* w = Obj_Wall.get()) w->SetActive(false);
    if (qx::Object* e = Tutorial_Explanation.get()) e->SetActive(false);
    TD* td = TD::Ins();
    if (td) {
        SetLabel(Label_Tutorial_Explanation_MainText, td->TUTORIAL_STAGE_STEP_02_01);
        SetLabel(Label_Tutorial_Explanation_SubText, td->TUTORIAL_STAGE_STEP_03);
        SetLabel(Label_Tutorial_playBallText, td->MOVE);
    }
    SetLabel(Label_Tutorial_MainText, "");
    if (qx::Object* a = Obj_Tutorial_Arrow.get()) a->SetActive(false);
    StageController::Start();
}

void StageControllerTutorial01::Update() {
    if (delay < 3.0f) {
        delay += scene().clock().deltaTime();
        if (delay >= 3.0f) NextStep();
        return;
    }
    PlayController* pc = run(scene()).controller();
    SC_Player* hero = pc ? pc->scPlayer_01() : nullptr;
    auto arrowAt = [&](SC_Ball* b) {
        if (qx::Object* a = Obj_Tutorial_Arrow.get()) {
            a->SetActive(true);
            a->setPosition(b->object()->position() + qx::Vec2{0.0f, 0.1f});
        }
    };
    auto hideArrow = [&] {
        if (qx::Object* a = Obj_Tutorial_Arrow.get()) a->SetActive(false);
    };
    if (hero) {
        for (auto& ref : hero->balls()) {
            SC_Ball* b = ref.get();
            if (!b || !b->object()->activeInHierarchy()) continue;
            // Measured against the lines as authored, whatever height the hero serves at.
            const float y = b->object()->localPosition().y - (hero->object()->localPosition().y - kAuthoredHeroY);
            const bool falling = b->Direction.y < 0.0f, rising = b->Direction.y > 0.0f;
            if (tutorialStep == 0) {
                if (rising) {
                    isFirstTimeBallGoingDown = false;
                    NextStep();
                }
                if (falling && y < fBallLimitPosY_SlowStart) {
                    tutorialStep = 1;
                    arrowAt(b);
                    b->Speed_Ball_Move = 0.05f;
                    NextStep();
                }
            } else if (tutorialStep == 1) {
                if (falling && y <= fBallLimitPosY_SlowStart) {
                    if (y <= fBallLimitPosY) b->Speed_Ball_Move = 0.0001f;
                    arrowAt(b);
                    continue;
                }
                if (falling) {
                    hideArrow();
                    tutorialStep = 2;
                    NextStep();
                } else if (y > fBallLimitPosY_SlowStart) {
                    hideArrow();
                    tutorialStep = 0;
                    NextStep();
                }
            }
        }
    }
    if (SC_PlayData* pd = run(scene()).stats(); pd && pd->HP() < 300) pd->setHP(300);
}

void StageControllerTutorial01::NextStep() {
    TD* td = TD::Ins();
    const PlayRunState* ui = run(scene()).state();
    const int n = ui ? ui->iStageNumber : 0;
    auto show = [&](int type, const std::string& text) {
        iTutorialTextType = type;
        tutorialMainText = text;
        StartTextShowing(type);
    };
    if (!td) return;
    if (tutorialStep == 0) {
        if (isFirstTimeBallGoingDown) {
            show(1, td->TUTORIAL_STAGE_STEP_04);
            Report(4);
        } else if (n == 2 && iTutorialTextType != 2) {
            show(2, td->TUTORIAL_STAGE_STEP_05);
        } else if (n == 3 && iTutorialTextType != 3) {
            show(3, td->TUTORIAL_STAGE_STEP_06);
        }
    } else if (tutorialStep == 1) {
        if (n == 2 && iTutorialTextType != 4) show(4, td->TUTORIAL_STAGE_STEP_05);
        else if (n == 3 && iTutorialTextType != 5) show(5, td->TUTORIAL_STAGE_STEP_06);
    } else if (tutorialStep == 2) {
        if (n == 2 && iTutorialTextType != 6) show(6, td->TUTORIAL_STAGE_STEP_05);
        else if (n == 3 && iTutorialTextType != 7) show(7, td->TUTORIAL_STAGE_STEP_06);
        EncryptedPlayerPrefs::SetInt("NEWBIE_STATE", 1);
    } else {
        iTutorialTextType = 0;
    }
}

void StageControllerTutorial01::StartTextShowing(int /*type*/) {
    ++textsStarted;
    StartRoutine(Text(++corGeneration_));
}

qx::Routine StageControllerTutorial01::Text(int generation) {
    SetLabel(Label_Tutorial_MainText, "");
    std::string typed;
    for (;;) {
        co_await qx::WaitFixedStep();
        if (generation != corGeneration_) co_return;
        if (LabelText(Label_Tutorial_MainText).size() < tutorialMainText.size()) {
            typed = tutorialMainText.substr(0, NextCharEnd(tutorialMainText, typed.size()));
            SetLabel(Label_Tutorial_MainText, typed);
        }
        const bool done = typed.size() >= tutorialMainText.size();
        co_await qx::WaitSeconds(0.015f);
        if (done || generation != corGeneration_) co_return;
    }
}

void StageControllerTutorial01::StageClear() {
    if (FieldLabel* l = Label_Tutorial_MainText.get()) l->object()->SetActive(false);
    if (qx::Object* w = Obj_Wall.get()) w->SetActive(true);
    if (qx::Object* e = Tutorial_Explanation.get()) e->SetActive(true);
    StageController::StageClear();
}

namespace {
// "StageControllerTutorial00" / "StageControllerTutorial01": the driver of a tutorial stage,
// in place of a plain "StageController"; "iTotal_Enemy" as the plain driver's.
const prefabs::ComponentRegistration kTutorial00("StageControllerTutorial00", [](qx::Object* o, const prefabs::Json& f) {
    prefabs::Num(f, "iTotal_Enemy", prefabs::GetOrAdd<StageControllerTutorial00>(o)->iTotal_Enemy);
});
const prefabs::ComponentRegistration kTutorial01("StageControllerTutorial01", [](qx::Object* o, const prefabs::Json& f) {
    auto* t = prefabs::GetOrAdd<StageControllerTutorial01>(o);
    prefabs::Num(f, "iTotal_Enemy", t->iTotal_Enemy);
    prefabs::Num(f, "fBallLimitPosY_SlowStart", t->fBallLimitPosY_SlowStart);
    prefabs::Num(f, "fBallLimitPosY", t->fBallLimitPosY);
});
}  // namespace
