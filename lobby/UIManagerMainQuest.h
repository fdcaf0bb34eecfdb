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

    int targetQuestChapter() const { return targetQuestChapter_; }
    int targetQuest() const { return targetQuest_; }
    int getCondtionChapterStage() const { return getCondtionChapterStage_; }
    // Every quest of every quest chapter has been claimed: nothing more can be claimed.

    const qx::ObjRef& Obj_Btn_Recive() const { return Obj_Btn_Recive_; }
    const qx::ObjRef& Grid_Quest_Condition() const { return Grid_Quest_Condition_; }
    const qx::Ref<qx::UILabel>& Label_Planet_Chapter_Stage_Reward() const { return Label_Planet_Chapter_Stage_Reward_; }
    const qx::Ref<qx::UILabel>& Label_Chapter_Stage_Quest_Mission() const { return Label_Chapter_Stage_Quest_Mission_; }
    const qx::Ref<qx::UILabel>& Label_Chapter_Stage_Misson_Condition() const {
        return Label_Chapter_Stage_Misson_Condition_;
    }

    void Init();
    void UIManagerMainQuest_LC();
    void Chapter_Stage_Reward_Gain();

    void Awake() override;
    void OnDestroy() override;
    void Digest(uint64_t& h) const override;
private:
    // The lobby's builder authors the tree it holds.
    friend struct LobbyScreen;
    int targetQuestChapter_ = 1;
    int targetQuest_ = 0;
    int getCondtionChapterStage_ = 0;
    std::vector<AcheiveItem> questRewardList_;
    bool isGain_ = false;
    bool allClaimed_ = false;
    qx::Ref<qx::UILabel> Label_Planet_Chapter_Stage_Reward_;
    qx::Ref<qx::UILabel> Label_Chapter_Stage_Quest_Title_;
    qx::Ref<qx::UILabel> Label_Chapter_Stage_Quest_Mission_;
    qx::Ref<qx::UILabel> Label_Chapter_Stage_Reward_;
    qx::Ref<qx::UILabel> Label_Chapter_Stage_Misson_Condition_;
    qx::Ref<qx::UILabel> Label_Chapter_Stage_Reward_Recive_;
    qx::ObjRef Obj_Btn_Recive_;
    qx::ObjRef Grid_Quest_Condition_;
    qx::ObjRef Grid_Quest_Reward_;
};
