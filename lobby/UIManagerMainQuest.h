// The chapter quests: a fixed line of goals (reach stage G of chapter C), one current at a time,
// each with a small reward; the quest panel with the goal row of the current quest chapter, the
// current goal's rewards and texts, the claim button, and the quest line on the chapter map.
#pragma once

#include <string>
#include <vector>

#include "engine/scene.h"
#include "engine/ui/label.h"
#include "profile/AcheiveItem.h"

class UIManagerMainQuest : public qx::Behaviour {
public:
    static UIManagerMainQuest* Ins();

    int targetQuestChapter = 1;
    int targetQuest = 0;
    int getCondtionChapterStage = 0;
    std::vector<AcheiveItem> questRewardList;
    bool isGain = false;
    // Every quest of every quest chapter has been claimed: nothing more can be claimed.
    bool allClaimed = false;

    qx::Ref<qx::UILabel> Label_Planet_Chapter_Stage_Reward, Label_Chapter_Stage_Quest_Title,
        Label_Chapter_Stage_Quest_Mission, Label_Chapter_Stage_Reward, Label_Chapter_Stage_Misson_Condition,
        Label_Chapter_Stage_Reward_Recive;
    qx::ObjRef Obj_Btn_Recive, Grid_Quest_Condition, Grid_Quest_Reward;

    void Init();
    void UIManagerMainQuest_LC();
    void Chapter_Stage_Reward_Gain();

    void Awake() override;
    void OnDestroy() override;
    void Digest(uint64_t& h) const override;
};
