/*
 * Shows the stage quest that is next to be claimed, with its chapter's other quests beside it, and
 * pays its reward. The profile's count of claimed quests is the only progress marker: Init looks
 * it up in the quest table, rebuilds both grids and decides between claim button and condition
 * text. Chapter_Stage_Reward_Gain checks the claim again, raises the count, pays, and calls Init
 * to move on to the next quest. Between the two, questRewardList_ holds what will be paid and
 * getCondtionChapterStage_ what must be cleared.
 */
#include "lobby/UIManagerMainQuest.h"

#include "base/HXConfig.h"
#include "base/UIBuild.h"
#include "core/UI_Controller.h"
#include "lobby/SC_ChapterStageQuest.h"
#include "lobby/UIManagerMain.h"
#include "profile/DB_PlayerGameData.h"
#include "profile/ItemSystem.h"
#include "server/HXServerAction.h"
#include "tables/DB_Item.h"
#include "tables/DB_ItemRewards.h"
#include "tables/DB_Quest.h"
#include "texts/TD.h"

// Its object may be switched off (a hidden panel): the lookup finds it all the same.
UIManagerMainQuest* UIManagerMainQuest::Ins() { return qx::FindService<UIManagerMainQuest>(); }
void UIManagerMainQuest::Awake() { scene().setService(this); }
void UIManagerMainQuest::OnDestroy() {
    // Leaves the entry alone if another instance has taken it over.
    if (scene().service<UIManagerMainQuest>() == this) scene().setService<UIManagerMainQuest>(nullptr);
}
void UIManagerMainQuest::Digest(uint64_t& h) const {
    qx::DigestValue(h, targetQuestChapter_);
    qx::DigestValue(h, targetQuest_);
    qx::DigestValue(h, getCondtionChapterStage_);
}

// Sets the captions that don't depend on the quest; Init calls it each time, so they follow the
// current texts.
void UIManagerMainQuest::UIManagerMainQuest_LC() {
    TD* td = TD::Ins();
    if (!td) return;
    if (auto* l = Label_Chapter_Stage_Quest_Title_.get()) l->setText(td->CHAPTER_STAGE_REWARD);
    if (auto* l = Label_Chapter_Stage_Reward_Recive_.get()) l->setText(td->GAIN);
    if (auto* l = Label_Chapter_Stage_Reward_.get()) l->setText(td->REWARD);
}

void UIManagerMainQuest::Init() {
    UIManagerMainQuest_LC();
    for (qx::ObjRef* grid : {&Grid_Quest_Condition_, &Grid_Quest_Reward_})
        if (qx::Object* g = grid->get())
            for (qx::Object* child : std::vector<qx::Object*>(g->children())) {
                child->SetParent(nullptr);  // out of the grid at once; gone at the frame's end
                scene().Destroy(child);
            }
    DB_PlayerGameData* p = DB_PlayerGameData::Ins();
    TD* td = TD::Ins();
    // The grids are already empty at this point; without profile or texts they stay so until the
    // next Init.
    if (!p || !td) return;
    const int claimed = p->getChapterStageQuestClearCount();
    // The number of claimed quests doubles as the index of the next one: with 3 claimed, index 3
    // is shown. Past the end the lookup gives nothing.
    auto current = DB_Quest::Locate(claimed);
    if (!current) {
        // Past the last quest: no rows, no rewards, no claim.
        allClaimed_ = true;
        questRewardList_.clear();
        if (qx::Object* b = Obj_Btn_Recive_.get()) b->SetActive(false);
        isGain_ = false;
        return;
    }
    allClaimed_ = false;
    // Kept one-based for display, while chapterIndex and targetQuest_ stay zero-based.
    targetQuestChapter_ = current->chapterIndex + 1;
    targetQuest_ = current->questIndex;
    getCondtionChapterStage_ = current->target;
    std::vector<SC_Quest> quests = DB_Quest::ChapterQuests(current->chapterIndex);
    const int count = DB_Quest::CHAPTER_QUEST_COUNT[current->chapterIndex];
    int goal = 0;
    for (int i = 0; i < count && i < static_cast<int>(quests.size()); ++i) {
        SC_ChapterStageQuest* row = SC_ChapterStageQuest::Make(scene(), Grid_Quest_Condition_.get());
        const bool here = i == targetQuest_;
        // Places the row by its distance from the target: with target 2, row 0 sits at -560, row 2
        // at 0 in full size, and row 3 at 280, scaled to 0.7.
        row->object()->setLocalPosition({here ? 0.0f : 280.0f * static_cast<float>(i - targetQuest_), 0.0f});
        row->object()->setLocalScale(here ? 1.0f : 0.7f);
        const QuestGoal& g = *quests[i].questGoal;
        if (g.questType == DB_Quest::QUEST_GOAL_STAGE) row->Init(targetQuestChapter_, g.questGoalCondition);
        if (here) goal = g.questGoalCondition;
    }
    questRewardList_.clear();
    if (targetQuest_ < static_cast<int>(quests.size()) &&
        quests[targetQuest_].questGoal->questType == DB_Quest::QUEST_GOAL_STAGE) {
        questRewardList_ = quests[targetQuest_].rewardItmeList;
        int slot = 0;
        const int shown = [&] {
            int n = 0;
            for (const AcheiveItem& r : questRewardList_)
                if (DB_Item::getItemEtc(r.acheiveItemSubType)) ++n;
            return n;
        }();
        // Only these four item codes get a cell. Other rewards stay in questRewardList_, which is
        // handed over whole on a claim.
        for (const AcheiveItem& r : questRewardList_) {
            const int code = r.acheiveItemSubType;
            if (code != DB_Item::ITEM_TYPE_GEM && code != DB_Item::ITEM_TYPE_ACTIONPOINT &&
                code != DB_Item::ITEM_TYPE_SILVER_KEY && code != DB_Item::ITEM_TYPE_GOLD_KEY)
                continue;
            ItemSystem::ItemBase* def = DB_Item::getItemEtc(code);
            if (!def) continue;
            // Spreads the slots around the middle, 130 apart: with shown = 2 they land at -65 and
            // 65, with 3 at -130, 0 and 130.
            const float x = (static_cast<float>(slot) - static_cast<float>(shown - 1) / 2.0f) * 130.0f;
            qx::Object* cell = uibuild::Node(scene(), "EtcItem_Slot", Grid_Quest_Reward_.get(), {x, 0});
            uibuild::Sprite(scene(), "Sprite_Slot_BG", cell, "panel_slot", {0, 0}, 116, 116, 22);
            uibuild::Sprite(scene(), "Sprite_Item", cell, def->itemIcon(), {0, 6}, 80, 80, 23);
            uibuild::Label(scene(), "Label_Count", cell, "[b]x" + std::to_string(r.value), {0, -40}, 26, 24, 110)->color =
                qx::Color::Bytes(42, 52, 96);
            ++slot;
        }
    }
    // A goal of no stage (the first one) is reached on arrival: it names the first stage and
    // asks for nothing cleared.
    const std::string C = std::to_string(targetQuestChapter_), G = std::to_string(SC_ChapterStageQuest::ShownStage(goal));
    if (auto* l = Label_Planet_Chapter_Stage_Reward_.get()) l->setText(C + "-" + G + " " + td->ARRIVAL);
    if (auto* l = Label_Chapter_Stage_Quest_Mission_.get())
        l->setText(td->CHAPTER + " " + C + " " + td->STAGE + " " + G);
    if (auto* l = Label_Chapter_Stage_Misson_Condition_.get())
        l->setText(td->CHAPTER_QUEST_REWARD_GAIN_CONDITION + " : " + td->CHAPTER + " " + C + " " + td->STAGE + " " + G +
                   (goal > 0 ? " " + td->CHAPTER_CLEAR : std::string()));
    // Reaching the target exactly is enough. The button and the condition text exclude each other.
    const bool claimable = p->getChapterStageCleared() >= getCondtionChapterStage_;
    if (qx::Object* b = Obj_Btn_Recive_.get()) b->SetActive(claimable);
    if (auto* l = Label_Chapter_Stage_Misson_Condition_.get()) l->object()->SetActive(!claimable);
    // Allows the next claim; Chapter_Stage_Reward_Gain relies on this after its own call of Init.
    isGain_ = false;
}

void UIManagerMainQuest::Chapter_Stage_Reward_Gain() {
    // Refuses a second press while a claim is in progress, and a claim with nothing to pay.
    if (isGain_ || allClaimed_ || questRewardList_.empty()) return;
    // This comes before any change, so a refused press costs nothing and can be repeated once the
    // connection is back.
    if (HXServerAction::TIME_SERVER_STATUS() == HXConfig::SERVER_TIME_DISCONNECTED) {
        if (UI_Controller* ui = UI_Controller::Ins())
            if (TD* td = TD::Ins()) ui->ShowToast(td->NETWORK_ERROR_RETRY, 3.0f);
        return;
    }
    DB_PlayerGameData* p = DB_PlayerGameData::Ins();
    if (!p || p->getChapterStageCleared() < getCondtionChapterStage_) return;
    // The panel could have been built before the last claim of all: ask the table again.
    if (!DB_Quest::Locate(p->getChapterStageQuestClearCount())) {
        allClaimed_ = true;
        return;
    }
    // The first claim of all lifts the tutorial's block. It must be tested before the count goes
    // up, as afterwards it is no longer 0.
    if (p->getChapterStageQuestClearCount() == 0)
        if (UIManagerMain* hub = UIManagerMain::Ins())
            if (qx::Object* o = hub->Obj_Tutorial_RewardBox_Get_Block().get()) o->SetActive(false);
    isGain_ = true;
    // The count goes up before Init, which finds the next quest by it. The payment must also come
    // before Init, because Init replaces questRewardList_ with the next quest's rewards.
    p->plusChapterStageQuestClearCount(1);
    DB_ItemRewards::Acheive_Completed(questRewardList_, false, true, false);
    Init();
}
