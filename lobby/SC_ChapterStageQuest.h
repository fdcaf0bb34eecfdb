// One goal row of the chapter quests: the chapter and the stage to reach.
#pragma once

#include "engine/scene.h"
#include "engine/ui/label.h"

class SC_ChapterStageQuest : public qx::Behaviour {
public:
    qx::Ref<qx::UILabel> Label_Goal_Chapter, Label_Goal_Stage;
    int goalChapter = 0, goalStage = 0;

    // Builds a row under a parent (the template "Prefabs/UI/Prefab_Chapter_Stage_Reward_Condition").
    static SC_ChapterStageQuest* Make(qx::Scene& scene, qx::Object* parent);
    void Init(int _goalChapter, int _goalStage);
    // The stage a goal names: the stages to clear, or for a goal that asks for none (met on
    // arriving in the chapter) the chapter's first stage, the one the player arrives at.
    static int ShownStage(int goalStage) { return goalStage > 0 ? goalStage : 1; }
};
