// Chapter quests: one fixed sequence of stage goals through chapters 0 to 9, each paying gems
// and action points and at some steps a key. The profile stores only how many were claimed.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "profile/AcheiveItem.h"

class QuestGoal {
public:
    QuestGoal(int _questType, int _questGoalCondition) : questType(_questType), questGoalCondition(_questGoalCondition) {}
    std::shared_ptr<QuestGoal> Clone() const { return std::make_shared<QuestGoal>(questType, questGoalCondition); }
    int questType;
    int questGoalCondition;
};

class SC_Quest {
public:
    SC_Quest(std::shared_ptr<QuestGoal> goal, std::vector<AcheiveItem> rewards)
        : questGoal(std::move(goal)), rewardItmeList(std::move(rewards)) {}
    // The rewards are copied; the goal is the same object.
    SC_Quest Clone() const { return SC_Quest(questGoal, rewardItmeList); }
    std::shared_ptr<QuestGoal> questGoal;
    std::vector<AcheiveItem> rewardItmeList;
};

class DB_Quest {
public:
    static constexpr int QUEST_GOAL_STAGE = 0;
    static constexpr std::array<int, 20> CHAPTER_QUEST_COUNT{2, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6};
    // Row = chapter index; columns 0-5 the quest goals, 6 and 7 the chapter's stage count.
    static constexpr std::array<std::array<int, 8>, 16> goldLevel{{
        {0, 10, 10, 10, 10, 10, 10, 10},  // 0
        {5, 10, 15, 20, 25, 30, 30, 30},  // 1
        {5, 10, 15, 20, 25, 30, 30, 30},  // 2
        {2, 4, 6, 9, 12, 15, 15, 15},     // 3
        {5, 10, 15, 20, 25, 30, 30, 30},  // 4
        {5, 10, 15, 20, 25, 30, 30, 30},  // 5
        {2, 4, 6, 9, 12, 15, 15, 15},     // 6
        {2, 4, 6, 9, 11, 13, 13, 13},     // 7
        {5, 10, 15, 20, 25, 30, 30, 30},  // 8
        {2, 4, 6, 9, 12, 13, 15, 15},     // 9
        {5, 10, 15, 20, 25, 30, 30, 30},  // 10
        {5, 10, 15, 20, 25, 30, 30, 30},  // 11
        {2, 4, 6, 9, 12, 15, 15, 15},     // 12
        {5, 10, 15, 20, 25, 30, 30, 30},  // 13
        {5, 10, 15, 20, 25, 30, 30, 30},  // 14
        {2, 4, 6, 9, 12, 15, 15, 15},     // 15
    }};

    // Builder n returns a new quest list of chapter index n - 1.
    static std::vector<SC_Quest> CHAPTER_STAGE_QUEST_01();
    static std::vector<SC_Quest> CHAPTER_STAGE_QUEST_02();
    static std::vector<SC_Quest> CHAPTER_STAGE_QUEST_03();
    static std::vector<SC_Quest> CHAPTER_STAGE_QUEST_04();
    static std::vector<SC_Quest> CHAPTER_STAGE_QUEST_05();
    static std::vector<SC_Quest> CHAPTER_STAGE_QUEST_06();
    static std::vector<SC_Quest> CHAPTER_STAGE_QUEST_07();
    static std::vector<SC_Quest> CHAPTER_STAGE_QUEST_08();
    static std::vector<SC_Quest> CHAPTER_STAGE_QUEST_09();
    static std::vector<SC_Quest> CHAPTER_STAGE_QUEST_10();
    // The builder of a chapter index 0 to 9; an empty list for any other index.
    static std::vector<SC_Quest> ChapterQuests(int chapterIndex);

    // The current quest after claimedCount claims: its chapter index, its index within the
    // chapter and its target over all chapters' cleared stages; nothing after the last quest.
    struct CurrentQuest {
        int chapterIndex = 0;
        int questIndex = 0;
        int goal = 0;
        int target = 0;
    };
    static std::optional<CurrentQuest> Locate(int claimedCount);
};
