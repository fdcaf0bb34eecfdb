// Account level and experience, chapter progress and play counts, and the talents.
#include <algorithm>
#include <limits>
#include <cmath>

#include "base/HXConfig.h"
#include "base/OS_Support.h"
#include "engine/log.h"
#include "profile/DB_PlayerGameData.h"
#include "profile/ProfileTables.h"
#include "profile/SharedRandom.h"

namespace PT = ProfileTables;

// ---- level and experience ---------------------------------------------------------------------

int DB_PlayerGameData::getUserLevel() { return loadInt(user_level_, HXConfig::USER_LEVEL, HXConfig::USER_FIRST_ACCOUNT_LEVEL); }

// The field has to hold the new level before the gauge is refreshed, because USER_NOW_EXP_PERCENT
// reads the level back through getUserLevel.
void DB_PlayerGameData::setUserLevel(int v) {
    SetPrefLong(HXConfig::USER_LEVEL, v);
    user_level_ = v;
    links().UserDataInit(ProfileLinks::MAIN_USER_LEVEL, v);
    links().UserDataInitExpGauge(USER_NOW_EXP_PERCENT());
    links().Init_Talent();
}

// Adds levels without touching the experience, then rebuilds the talent levels from their stored
// total.
void DB_PlayerGameData::USER_LEVEL_UP(int value) {
    setUserLevel(getUserLevel() + value);
    LoadTalent();
}

// Kept and read as 64 bits: the total passes the 32-bit range inside level 84.
int64_t DB_PlayerGameData::USER_EXP() { return loadLong(user_exp_, -1, HXConfig::USER_EXP, HXConfig::USER_FIRST_ACCOUNT_EXP); }

// Takes the new total, not an amount to add. The gauge is first refreshed against the current
// level; if the check then raises the level, setUserLevel refreshes it again for each level
// gained.
void DB_PlayerGameData::USER_EXP(int64_t e) {
    storeLong(user_exp_, HXConfig::USER_EXP, e);
    links().UserDataInitExpGauge(USER_NOW_EXP_PERCENT());
    USER_LEVEL_UP_CHECK();
}

// Raises the level one step at a time while the experience covers the total for the current level.
// With 250 experience at level 1, the totals 100 and about 220 are covered and about 364 is not,
// so the level ends at 3.
bool DB_PlayerGameData::USER_LEVEL_UP_CHECK() {
    int L = getUserLevel();
    // Every level below 1 needs nothing: a level restored far below it climbs to 0 in one step
    // instead of one stored step per level.
    if (L < 0 && USER_EXP() >= 0) {
        setUserLevel(0);
        L = 0;
    }
    // L follows the stored level, so the total is asked for the level just reached. For a level
    // far too high the total is infinity, which no experience reaches, and the loop ends at once.
    while (Need_USER_LEVEL_UP_TOTAL_EXP(L) <= static_cast<double>(USER_EXP())) {
        setUserLevel(getUserLevel() + 1);
        ++L;
    }
    // True means the level reached is above 0, also when this call raised nothing.
    return L > 0;
}

// Power by repeated squaring, so the depth grows with the logarithm of n: Pow(2, 5) = 2 * Pow(4,
// 2) = 2 * Pow(16, 1) = 2 * 16 = 32. The exponent must be a whole number of 0 or more, since only
// then does the halving arrive at the 0 that ends the recursion.
double DB_PlayerGameData::Pow(double target, double n) {
    if (n == 0) return 1.0;
    if (std::fmod(n, 2.0) == 0) return Pow(target * target, n * 0.5);
    return target * Pow(target * target, (n - 1) * 0.5);
}

// Cost of going from nowLevel to the next level, growing by a fifth each time: 100 at level 1,
// about 120 at level 2, about 144 at level 3.
double DB_PlayerGameData::Need_USER_LEVEL_UP_EXP(int nowLevel) {
    if (nowLevel <= 0) return 0.0;
    // The float constant widened to double is slightly above 1.2. Writing a double 1.2 here would
    // shift every level threshold a little.
    const double b = static_cast<double>(1.2f);
    return 100.0 * Pow(b, nowLevel - 1);
}

// Experience needed from the start to leave nowLevel: 100 for level 1, about 220 for level 2. For
// level 0 and below the loop does not run and the total is 0.
double DB_PlayerGameData::Need_USER_LEVEL_UP_TOTAL_EXP(int nowLevel) {
    // Past what a 64-bit experience can hold (about level 215) no experience reaches the total,
    // so the sum stops there: a level far beyond it (from a restored snapshot) costs nothing.
    constexpr double kBeyondAnyExp = 1e20;
    double sum = 0.0;
    for (int l = 1; l <= nowLevel; ++l) {
        sum += Need_USER_LEVEL_UP_EXP(l);
        if (sum > kBeyondAnyExp) return std::numeric_limits<double>::infinity();
    }
    return sum;
}

// Works the level out from the experience alone and leaves the stored level as it is. Each step
// takes off one level's cost, cut to a whole number: 250 - 100 = 150, - 120 = 30, - 144 = -114,
// which gives 3. Once the rest is negative the remaining passes change nothing, and the result
// cannot exceed USER_FIRST_ACCOUNT_LEVEL_MAX.
int DB_PlayerGameData::USER_LEVEL_CHECK() {
    double r = static_cast<double>(USER_EXP());
    int c = 0;
    const double b = static_cast<double>(1.2f);
    for (int i = 0; i < HXConfig::USER_FIRST_ACCOUNT_LEVEL_MAX; ++i) {
        if (r >= 0) {
            r -= std::trunc(100.0 * Pow(b, i));
            ++c;
        }
    }
    return c;
}

// Gives a fraction rather than a number up to 100: at level 3 with 250 experience, (250 - 220) /
// 144 is about 0.21.
float DB_PlayerGameData::USER_NOW_EXP_PERCENT() {
    int level = getUserLevel();
    return static_cast<float>((static_cast<double>(USER_EXP()) - Need_USER_LEVEL_UP_TOTAL_EXP(level - 1)) /
                              Need_USER_LEVEL_UP_EXP(level));
}

// The timer is capped at 1 but not at 0, so a negative one gives a value on the far side of
// nowValue.
float DB_PlayerGameData::Lerp(float nowValue, float finalValue, float timer) {
    float t = timer >= 1.0f ? 1.0f : timer;
    return (1.0f - t) * nowValue + t * finalValue;
}
// Calculated in double and cut toward zero: halfway from 10 to 15 gives 12, where the overload
// below keeps 12.5.
int64_t DB_PlayerGameData::Lerp(int64_t nowValue, int64_t finalValue, float timer) {
    double t = static_cast<double>(std::min(timer, 1.0f));
    return static_cast<int64_t>((1.0 - t) * static_cast<double>(nowValue) + t * static_cast<double>(finalValue));
}
double DB_PlayerGameData::Lerp(double nowValue, int64_t finalValue, float timer) {
    double t = static_cast<double>(std::min(timer, 1.0f));
    return (1.0 - t) * nowValue + t * static_cast<double>(finalValue);
}

// ---- chapter progress --------------------------------------------------------------------------

int DB_PlayerGameData::getOpenChapter() { return loadInt(openChapter_, HXConfig::OPEN_CHAPTER, 0); }
void DB_PlayerGameData::setOpenChapter(int v) { storeInt(openChapter_, HXConfig::OPEN_CHAPTER, v); }
int DB_PlayerGameData::getSelectedChapter() {
    // The field starts at 0, not at the unloaded mark: the load routine sets it at every start.
    return selectedChapter_;
}
void DB_PlayerGameData::setSelectedChapter(int v) { storeInt(selectedChapter_, HXConfig::SELECTED_CHAPTER, v); }
// loadInt is called for its effect on the field, which is then logged and returned.
int DB_PlayerGameData::getChapterStageCleared() {
    loadInt(chapterStageCleared_, HXConfig::CHAPTER_STAGE_CLEARED, 0);
    if (OS_Support::LOG_DB) qx::log::Error("chapterStageClear : " + std::to_string(chapterStageCleared_));
    return chapterStageCleared_;
}
void DB_PlayerGameData::setChapterStageCleared(int v) {
    storeInt(chapterStageCleared_, HXConfig::CHAPTER_STAGE_CLEARED, v);
    if (OS_Support::LOG_PLAY) qx::log::Error("chapterStageClear : " + std::to_string(v));
}
int DB_PlayerGameData::PlayCnt() { return loadInt(iPlayCnt_, "PLAY_CNT", 0); }
void DB_PlayerGameData::PlayCnt(int v) {
    iPlayCnt_ = v;
    SetPrefInt("PLAY_CNT", v);
}
int DB_PlayerGameData::DieCnt() { return loadInt(iDieCnt_, "DIE_CNT", 0); }
void DB_PlayerGameData::DieCnt(int v) {
    iDieCnt_ = v;
    SetPrefInt("DIE_CNT", v);
}
int DB_PlayerGameData::getChapterStageQuestClearCount() {
    return loadInt(chapterStageQuestClearCount_, HXConfig::CHAPTER_STAGE_QUEST_CLEAR_COUNT, 0);
}
void DB_PlayerGameData::setChapterStageQuestClearCount(int v) {
    storeInt(chapterStageQuestClearCount_, HXConfig::CHAPTER_STAGE_QUEST_CLEAR_COUNT, v);
}
int DB_PlayerGameData::PlayingTotalCountNormal() {
    return loadInt(playingTotalCountNormal_, HXConfig::USER_PLAY_TOTAL_COUNT_NORMAL, 0);
}
void DB_PlayerGameData::PlayingTotalCountNormal(int v) {
    storeInt(playingTotalCountNormal_, HXConfig::USER_PLAY_TOTAL_COUNT_NORMAL, v);
}

namespace {
// Sum of the stage counts of the chapters below `chapter`; the sum stops at the last entry of
// the table, so a stored chapter past it cannot read outside the table.
int StagesBefore(DB_PlayerGameData& p, int (DB_PlayerGameData::*chapter)()) {
    // The chapter arrives as a getter, so one loop serves both the open and the selected chapter.
    // With stage counts 10, 20, 30 and chapter 2 the sum is 30; chapter 0 or a negative one gives
    // 0.
    int s = 0;
    for (int i = 0; i < (p.*chapter)() && i < static_cast<int>(PT::StageMaxCount.size()); ++i)
        s += PT::StageMaxCount[static_cast<size_t>(i)];
    return s;
}
}  // namespace

// Turns a stage of the open chapter into a count over all chapters: with 10 stages in chapter 0
// and chapter 1 open, clearing stage 4 stores 14.
void DB_PlayerGameData::SetChapterClearStage(int clearStage) {
    setChapterStageCleared(StagesBefore(*this, &DB_PlayerGameData::getOpenChapter) + clearStage);
}
int DB_PlayerGameData::GetNowChapterNowStage(int nowStage) {
    return StagesBefore(*this, &DB_PlayerGameData::getSelectedChapter) + nowStage;
}
// A chapter below the open one counts as fully cleared. Any other index gets the open chapter's
// own progress: with 14 stored and 10 stages before it, that is 4.
int DB_PlayerGameData::GetSelectChapterClearStage(int c) {
    int s = StagesBefore(*this, &DB_PlayerGameData::getOpenChapter);
    if (c < getOpenChapter() && c >= 0 && c < static_cast<int>(PT::StageMaxCount.size()))
        return PT::StageMaxCount[static_cast<size_t>(c)];
    return getChapterStageCleared() - s;
}

// ---- talents ------------------------------------------------------------------------------------

int DB_PlayerGameData::getTalentLevel(int kind) const {
    // Levels are clamped here on reading, because setTalentLevel stores what it is given.
    if (kind < 0 || kind >= PT::TALENT_SLOT_MAX_COUNT) return 0;
    return std::clamp(user_talents_[static_cast<size_t>(kind)], 0, PT::TALENTS_MAX_LEVEL[static_cast<size_t>(kind)]);
}
void DB_PlayerGameData::setTalentLevel(int kind, int v) {
    if (kind < 0 || kind >= PT::TALENT_SLOT_MAX_COUNT) return;
    user_talents_[static_cast<size_t>(kind)] = v;
}
int DB_PlayerGameData::getUserTalentTotalLevel() {
    return loadInt(user_talent_total_level_, HXConfig::USER_TALETN_TOTAL_LEVEL, HXConfig::USER_FIRST_ACCOUNT_TALENT_SKILL_LEVEL);
}
void DB_PlayerGameData::setUserTalentTotalLevel(int v) {
    storeInt(user_talent_total_level_, HXConfig::USER_TALETN_TOTAL_LEVEL, v);
}

// Replays the first entries of the learning order, as many as the total says: for an order of 2,
// 5, 2 and a total of 3, talent 2 gets level 2 and talent 5 level 1. The levels are cleared first,
// or a second call would add to them.
void DB_PlayerGameData::LoadTalent() {
    user_talents_.fill(0);
    // A total beyond the learning order raises nothing: every level reads 0.
    const int total = getUserTalentTotalLevel();
    if (total <= static_cast<int>(PT::TALENT_LEARNING_ORDER.size()))
        for (int i = 0; i < total; ++i) plusTalentLevel(PT::TALENT_LEARNING_ORDER[static_cast<size_t>(i)], 1);
    links().Init_Talent();
}

// The random flashes are only for show. The talent that rises is the next one in the learning
// order, whatever slots lit up before.
qx::Routine DB_PlayerGameData::TalentUpgrade(bool isTestRecordingVideo) {
    std::array<int, 9> copied{};
    for (int i = 0; i < 9; ++i) copied[static_cast<size_t>(i)] = getTalentLevel(i);
    int flashes = isTestRecordingVideo ? 1 : SharedRandom().Range(10, 20);
    // The flashes take about 2 seconds at most and the wait after the spend 0.3, so the block
    // outlasts both.
    if (!isTestRecordingVideo) links().SetTouchBlock(3.0f);

    bool anyBelowMax = false;
    for (int i = 0; i < 9; ++i)
        if (copied[static_cast<size_t>(i)] < PT::TALENTS_MAX_LEVEL[static_cast<size_t>(i)]) anyBelowMax = true;
    // With every talent at its maximum there is no slot to land on: the flashes are skipped.
    if (!anyBelowMax) flashes = 0;

    for (int shown = 0; shown < flashes;) {
        links().TalentSlotsUnselect();
        ++shown;
        int slot = 0;
        // Draws again until the slot is below its maximum; with all talents full this would never
        // end, hence the zeroed count above.
        do {
            slot = SharedRandom().Range(0, PT::TALENT_SLOT_MAX_COUNT);
        } while (copied[static_cast<size_t>(slot)] >= PT::TALENTS_MAX_LEVEL[static_cast<size_t>(slot)]);
        links().TalentSlotSelect(slot);
        links().PlaySound("UI/DA - Digital Click - 8");
        co_await qx::WaitSeconds(0.1f);
    }

    links().TalentSlotsUnselect();
    // Read before the raise: a total of 4 points at index 4, the entry that LoadTalent adds once
    // the total is 5.
    int total = getUserTalentTotalLevel();
    if (total < static_cast<int>(PT::TALENT_LEARNING_ORDER.size()))
        links().TalentSlotSelect(PT::TALENT_LEARNING_ORDER[static_cast<size_t>(total)]);
    // The total is raised before the coins are spent: the first tutorial upgrade relies on it.
    plusUserTalentTotalLevel(1);
    links().CoinConsume(links().NeedUpgradeCoin(), true);
    LoadTalent();
    co_await qx::WaitSeconds(isTestRecordingVideo ? 0.01f : 0.3f);

    links().PlaySound("UI_New/sound_achievement_complete");
    links().TalentUpgradeFinished();
    co_await qx::WaitSeconds(isTestRecordingVideo ? 0.01f : 4.0f);

    links().TalentSlotsUnselect();
    links().HideTutorialArrow();
}
