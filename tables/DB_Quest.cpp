/*
 * Builds each chapter's quest list from the goal and count tables in the header, and turns a
 * stored claim count back into a place in that sequence. The ten numbered builders only forward to
 * ChapterQuests, so the reward rules live in one place. Locate walks the same two tables, so both
 * agree on the quest order.
 */
#include "tables/DB_Quest.h"

#include "tables/DB_Item.h"

std::vector<SC_Quest> DB_Quest::ChapterQuests(int c) {
    std::vector<SC_Quest> quests;
    if (c < 0 || c > 9) return quests;
    const AcheiveItem gem(DB_Item::ITEM_TYPE_OLD_ACHIVEMENT, DB_Item::ITEM_TYPE_GEM, 20);
    const AcheiveItem actionPoint(DB_Item::ITEM_TYPE_OLD_ACHIVEMENT, DB_Item::ITEM_TYPE_ACTIONPOINT, 5);
    const AcheiveItem silverKey(DB_Item::ITEM_TYPE_OLD_ACHIVEMENT, DB_Item::ITEM_TYPE_SILVER_KEY, 1);
    const AcheiveItem goldKey(DB_Item::ITEM_TYPE_OLD_ACHIVEMENT, DB_Item::ITEM_TYPE_GOLD_KEY, 1);
    for (int i = 0; i < CHAPTER_QUEST_COUNT[c] && i < 8; ++i) {
        auto goal = std::make_shared<QuestGoal>(QUEST_GOAL_STAGE, goldLevel[c][i]);
        std::vector<AcheiveItem> rewards{gem.Clone(), actionPoint.Clone()};
        // Chapter 0 has two quests and pays silver on its first; the later chapters have six, with
        // silver on the second and fourth and gold on the sixth.
        const bool silver = c == 0 ? (i == 0 || i == 3) : (i == 1 || i == 3);
        if (silver) rewards.push_back(silverKey.Clone());
        if (i == 5) rewards.push_back(goldKey.Clone());
        quests.emplace_back(std::move(goal), std::move(rewards));
    }
    return quests;
}

std::vector<SC_Quest> DB_Quest::CHAPTER_STAGE_QUEST_01() { return ChapterQuests(0); }
std::vector<SC_Quest> DB_Quest::CHAPTER_STAGE_QUEST_02() { return ChapterQuests(1); }
std::vector<SC_Quest> DB_Quest::CHAPTER_STAGE_QUEST_03() { return ChapterQuests(2); }
std::vector<SC_Quest> DB_Quest::CHAPTER_STAGE_QUEST_04() { return ChapterQuests(3); }
std::vector<SC_Quest> DB_Quest::CHAPTER_STAGE_QUEST_05() { return ChapterQuests(4); }
std::vector<SC_Quest> DB_Quest::CHAPTER_STAGE_QUEST_06() { return ChapterQuests(5); }
std::vector<SC_Quest> DB_Quest::CHAPTER_STAGE_QUEST_07() { return ChapterQuests(6); }
std::vector<SC_Quest> DB_Quest::CHAPTER_STAGE_QUEST_08() { return ChapterQuests(7); }
std::vector<SC_Quest> DB_Quest::CHAPTER_STAGE_QUEST_09() { return ChapterQuests(8); }
std::vector<SC_Quest> DB_Quest::CHAPTER_STAGE_QUEST_10() { return ChapterQuests(9); }

// Nine claims use up chapters 0 and 1 (2 + 6), leaving r = 1 and base = 10 + 30: chapter 2, quest
// 1, goal 10, target 50. From 56 claims on there is no quest left.
std::optional<DB_Quest::CurrentQuest> DB_Quest::Locate(int claimedCount) {
    int m = 1, base = 0, r = claimedCount < 0 ? 0 : claimedCount;
    while (m <= 10 && r >= CHAPTER_QUEST_COUNT[m - 1]) {
        r -= CHAPTER_QUEST_COUNT[m - 1];
        base += goldLevel[m - 1][7];
        ++m;
    }
    if (m > 10) return std::nullopt;
    return CurrentQuest{m - 1, r, goldLevel[m - 1][r], base + goldLevel[m - 1][r]};
}
