/*
 * Builds a goal row once with empty labels, then Init writes the chapter and stage into it and can
 * be called again to change the goal.
 */
#include "lobby/SC_ChapterStageQuest.h"

#include "base/UIBuild.h"
#include "texts/TD.h"

SC_ChapterStageQuest* SC_ChapterStageQuest::Make(qx::Scene& scene, qx::Object* parent) {
    qx::Object* row = uibuild::Node(scene, "Prefab_Chapter_Stage_Reward_Condition", parent);
    auto* self = row->AddComponent<SC_ChapterStageQuest>();
    uibuild::Sprite(scene, "Sprite_Goal_BG", row, "quest_goal", {0, 0}, 220, 150, 22);
    self->Label_Goal_Chapter = uibuild::Label(scene, "Label_Goal_Chapter", row, "", {0, 36}, 30, 23, 200);
    self->Label_Goal_Stage = uibuild::Label(scene, "Label_Goal_Stage", row, "", {0, -22}, 54, 23, 200);
    for (qx::UILabel* l : {self->Label_Goal_Chapter.get(), self->Label_Goal_Stage.get()}) l->color = qx::Color::Bytes(150, 80, 10);
    return self;
}

void SC_ChapterStageQuest::Init(int _goalChapter, int _goalStage) {
    goalChapter = _goalChapter;
    goalStage = _goalStage;
    TD* td = TD::Ins();
    // Without the text table only the number is shown: chapter 3 gives "3" with no leading space.
    if (qx::UILabel* l = Label_Goal_Chapter.get()) l->setText((td ? td->CHAPTER + " " : std::string()) + std::to_string(_goalChapter));
    // The field keeps the raw goal while the label shows the mapped one, so goal 0 reads "1" but
    // goalStage stays 0.
    if (qx::UILabel* l = Label_Goal_Stage.get()) l->setText(std::to_string(ShownStage(_goalStage)));
}
