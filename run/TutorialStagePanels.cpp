/*
 * Words the two panels from the text table, choosing by the profile's move button type, and
 * switches each panel's object off when its timed routine ends. Labels are found by child name if
 * nothing is bound yet, and a missing label or text table leaves the wording alone. The
 * registrations at the end attach each behaviour to prefab objects by component name.
 */
#include "run/TutorialStagePanels.h"

#include "field/FieldLabel.h"
#include "profile/DB_PlayerGameData.h"
#include "stage/PrefabReaders.h"
#include "texts/TD.h"

namespace {

// Without a profile the answer is 0, so the panels then take the wording of type 0.
int MoveType() {
    DB_PlayerGameData* p = DB_PlayerGameData::Ins();
    return p ? p->getUserMoveButtonType() : 0;
}

// A reference that is already set is kept. A missing child leaves it empty, which SetText accepts.
void Bind(qx::Object* root, qx::Ref<FieldLabel>& ref, const char* name) {
    if (ref) return;
    if (qx::Object* o = root->FindChild(name)) ref = o->GetComponent<FieldLabel>();
}

void SetText(const qx::Ref<FieldLabel>& l, const std::string& text) {
    if (FieldLabel* label = l.get()) label->text = text;
}

}  // namespace

void TutorialStageDash::Start() {
    Bind(object(), Label_Tutorial_Dash_Explanation_01, "Label_Tutorial_Dash_Explanation_01");
    Bind(object(), Label_Tutorial_Dash_Explanation_02, "Label_Tutorial_Dash_Explanation_02");
    if (TD* td = TD::Ins()) {
        SetText(Label_Tutorial_Dash_Explanation_01, MoveType() == 2 ? td->TUTORIAL_STAGE_STEP_02_02 : td->TUTORIAL_STAGE_STEP_02_01);
        SetText(Label_Tutorial_Dash_Explanation_02, td->TUTORIAL_STAGE_STEP_03);
    }
    StartRoutine(HideLater());
}

qx::Routine TutorialStageDash::HideLater() {
    co_await qx::WaitSeconds(kShownSeconds);
    object()->SetActive(false);
}

// Only an empty label is filled, so a text the template brings along is kept here.
void TutorialStageReflectionBomb::Awake() {
    Bind(object(), Label_Tutorial_ReflectionBomb_Explanation_01, "Label_Tutorial_ReflectionBomb_Explanation_01");
    FieldLabel* l = Label_Tutorial_ReflectionBomb_Explanation_01.get();
    if (TD* td = TD::Ins(); l && l->text.empty() && td) l->text = td->TUTORIAL_REFLECTION_BOMB_1;
}

// Types 0 and 1 replace what Awake left; type 2 keeps it.
void TutorialStageReflectionBomb::Start() {
    if (TD* td = TD::Ins(); td && (MoveType() == 0 || MoveType() == 1))
        SetText(Label_Tutorial_ReflectionBomb_Explanation_01, td->TUTORIAL_REFLECTION_BOMB_0);
    StartRoutine(HideLater());
}

qx::Routine TutorialStageReflectionBomb::HideLater() {
    co_await qx::WaitSeconds(kShownSeconds);
    object()->SetActive(false);
}

namespace {
const prefabs::ComponentRegistration kDash("TutorialStageDash", [](qx::Object* o, const prefabs::Json&) {
    prefabs::GetOrAdd<TutorialStageDash>(o);
});
const prefabs::ComponentRegistration kBomb("TutorialStageReflectionBomb", [](qx::Object* o, const prefabs::Json&) {
    prefabs::GetOrAdd<TutorialStageReflectionBomb>(o);
});
}  // namespace
