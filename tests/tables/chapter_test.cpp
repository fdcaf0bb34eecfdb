// The chapter table: records, stage lists, map positions, drop lists, the stored remote
// overrides and the list of every stage template a run can load.

#include <fstream>
#include <numeric>

#include "base/PlayerPrefs.h"
#include "engine/log.h"
#include "tables/DB_Chapter.h"
#include "tables/TablesRemoteSettings.h"
#include "tables_fixture.h"

namespace {

using C = DB_Chapter;

// Tests that need a chapter table build it themselves through Make, so preferences stored before
// that call are already in place when the component starts. The table is then read through its
// getters, or changed by applying stored remote values and read again. The tests share
// expectations through the record order: index i in CHAPTER(), StageController() and StageMaxCount
// means the same chapter.
class ChapterTest : public TablesTest {
protected:
    C& Make() {
        qx::Object* o = scene.CreateObject("DB_Chapter");
        o->AddComponent<C>();
        // Adding the component is what registers the instance, so the tests work on the object
        // that C::Ins() hands to other code, not on a private copy.
        EXPECT_NE(C::Ins(), nullptr);
        return *C::Ins();
    }
};

TEST_F(ChapterTest, BuildsElevenRecordsAndFifteenDropLists) {
    // Nothing is registered before Make, which shows that the table checked below comes from this
    // test and is not left over from an earlier one.
    EXPECT_EQ(C::Ins(), nullptr);
    C& t = Make();
    EXPECT_TRUE(t.isInit());
    // The sizes are asserted, not just expected, because the loop below indexes the records up to
    // 10 without further checks.
    ASSERT_EQ(t.CHAPTER().size(), 11u);
    ASSERT_EQ(t.CHAPTER_DROP_ITEM_LIST().size(), 15u);
    for (int i = 0; i < 11; ++i) {
        const Chapter& c = t.CHAPTER()[i];
        EXPECT_EQ(c.stageCnt(), C::StageMaxCount[i]) << i;
        EXPECT_EQ(static_cast<int>(c.chapterStagePath()->size()), c.stageCnt()) << i;
        // Comparing addresses, not contents, pins down that the record points at the table's own
        // stage list, so a change to that list is seen through the record as well.
        EXPECT_EQ(c.chapterStagePath(), &t.StageController()[i]) << i;
        EXPECT_EQ(c.chpaterEndStage(), c.stageCnt() + 1) << i;
        // The end stage is one past the last playable stage and needs a map position too: a
        // chapter of 30 stages ends at 31 and so needs at least 31 entries. Longer lists are
        // accepted because chapters can share one.
        EXPECT_GE(static_cast<int>(c.stageElevatorPosY()->size()), c.chpaterEndStage()) << i;
        EXPECT_EQ((*c.stageElevatorPosY())[0], 0.0f) << i;
        // This is the status as built. A stored CHAPTER_STATE value can change it later, in both
        // directions.
        EXPECT_EQ(c.chapterStatus(), i >= 8 ? ChapterStatus::DEVELOPING : ChapterStatus::OPENABLE) << i;
        char bg[64];
        // The number in the path is the zero-based index padded to three digits, so index 7 gives
        // Sprite_Field_007 and index 10 gives Sprite_Field_010.
        std::snprintf(bg, sizeof bg, "Prefabs/Field_MAP/Sprite_Field_%03d", i);
        EXPECT_EQ(c.chapterBackgroundPath(), bg) << i;
    }
    // Spot values of the tuning table, one per field family.
    const Chapter& c7 = t.CHAPTER()[7];
    EXPECT_EQ(c7.ballCrashFloorDamage(), 550);
    EXPECT_EQ(c7.stageElevatorPosY(), &t.arChapterStageMars_007());
    EXPECT_EQ(t.CHAPTER()[4].difficultyStageReduce(), -15);
    EXPECT_EQ(t.CHAPTER()[3].chapterPlayingMapScale(), 0.8f);
    EXPECT_EQ(t.CHAPTER()[3].goodSkillRate(), 0.01f);
    EXPECT_EQ(t.CHAPTER()[2].enemyBulletSpeed(), 1.1f);
    EXPECT_EQ(t.CHAPTER()[2].blackMerchantChance(), 0.025f);
    EXPECT_EQ(t.CHAPTER()[0].ballSpeedReduce(), 0.6f);
    EXPECT_EQ(t.CHAPTER()[0].ballGuideDownMax(), 10);
    EXPECT_EQ(t.CHAPTER()[3].ballGuideServeSpd(), 1.6f);
    EXPECT_EQ(t.CHAPTER()[2].stageElevatorPosY(), &t.arChapterStageMoon_002());
    EXPECT_EQ(t.CHAPTER()[10].stageElevatorPosY(), &t.arChapterStageEarth_001());
    // Difficulty stage of cells in chapter index 4 at stage 2 (the cells' own formula).
    int earlier = 0, reduce = 0;
    for (int i = 0; i < 4; ++i) earlier += t.CHAPTER()[i].stageCnt();
    // The reduction includes the current chapter (i <= 4) while the stage count covers only the
    // earlier ones (i < 4). Index 4 has -15, and subtracting a negative reduction raises the
    // difficulty: the first four chapters contribute 50, this one 15, and stage 2 adds 2 - 1,
    // which makes 66.
    for (int i = 0; i <= 4; ++i) reduce += t.CHAPTER()[i].difficultyStageReduce();
    EXPECT_EQ(earlier + 2 - reduce - 1, 66);
}

TEST_F(ChapterTest, StageListsAndMapPositions) {
    C& t = Make();
    // Lists 0 and 1 share this folder and one running number: list 0 ends at 010A and list 1 goes
    // on from 011A. Folder and file numbers don't follow the index in later chapters, where index
    // 2 reads Chapter003 with C02 and index 10 ends in the C09 set.
    const std::string c01 = "Prefabs/Chapter/Chapter001/StageController_C01_";
    EXPECT_EQ(t.StageController()[0].front(), c01 + "001A");
    EXPECT_EQ(t.StageController()[0][4], C::ANGEL);
    EXPECT_EQ(t.StageController()[0].back(), c01 + "010A");
    EXPECT_EQ(t.StageController()[1][0], c01 + "011A");
    EXPECT_EQ(t.StageController()[1].back(), c01 + "040A");
    EXPECT_EQ(t.StageController()[2].front(), "Prefabs/Chapter/Chapter003/StageController_C02_001A");
    EXPECT_EQ(t.StageController()[10].back(), "Prefabs/Chapter/Chapter010/StageController_C09_030A");
    const auto& c7 = t.StageController()[7];
    const std::string boss1 = "Prefabs/Chapter/Chapter008/StageController_C07_001A";
    const std::string boss6 = "Prefabs/Chapter/Chapter008/StageController_C07_006A";
    // One template serves several stages here. Index 2 is skipped because stage 3 is an angel
    // stage, and index 8 is left out of the next check for the same reason (stage 9).
    EXPECT_EQ(std::vector<std::string>({c7[0], c7[1], c7[3]}), std::vector<std::string>(3, boss1));
    EXPECT_EQ(std::vector<std::string>({c7[6], c7[7], c7[9], c7[10]}), std::vector<std::string>(4, boss6));
    EXPECT_EQ(c7[12], "Prefabs/Chapter/Chapter008/StageController_C07_010A");
    EXPECT_EQ(t.StageController()[9][14], "Prefabs/Chapter/Chapter010/StageController_C09_009A");

    // Angel positions per chapter (1-based).
    const std::vector<int> angels[11] = {{5}, {5, 15, 25}, {5, 15, 25}, {3, 8, 13}, {5, 15, 25}, {5, 15, 25},
                                         {2, 4, 7, 9, 12, 14}, {3, 6, 9, 12}, {5, 15, 25}, {2, 4, 7, 9, 12, 14},
                                         {5, 15, 25}};
    for (int i = 0; i < 11; ++i) {
        std::vector<int> found;
        // Positions are collected in list order and turned from zero-based to one-based, so the
        // angel at index 4 is reported as stage 5. Comparing the whole vector also catches an
        // extra angel or one out of place.
        for (size_t p = 0; p < t.StageController()[i].size(); ++p)
            if (t.StageController()[i][p] == C::ANGEL) found.push_back(int(p) + 1);
        EXPECT_EQ(found, angels[i]) << i;
    }
    EXPECT_EQ(t.arChapterStageEarth_001().size(), 41u);
    EXPECT_EQ(t.arChapterStageMoon_002().size(), 31u);
    EXPECT_EQ(t.arChapterStageEarth_001()[30], -29000.0f);
    EXPECT_EQ(t.arChapterStageMars_003()[30], -39300.0f);
    EXPECT_EQ(t.arChapterStageMoon_002()[30], -39350.0f);
    EXPECT_EQ(t.arChapterStageEarth_001().back(), -38825.0f);
    // Positions must strictly fall from one stage to the next, so two equal neighbours fail as
    // well. The walk starts at 1 because each entry is compared with the one before it.
    for (const auto* list : {&t.arChapterStageEarth_001(), &t.arChapterStageMoon_002(), &t.arChapterStageMars_007()})
        for (size_t k = 1; k < list->size(); ++k) EXPECT_LT((*list)[k], (*list)[k - 1]) << k;
}

TEST_F(ChapterTest, DropListsDifferOnlyWhereListZeroDoes) {
    C& t = Make();
    const auto& l0 = t.CHAPTER_DROP_ITEM_LIST()[0];
    // Every list must have 19 rows before the row loop starts, since that loop reads the same row
    // from several lists.
    for (int i = 0; i < 15; ++i) ASSERT_EQ(t.CHAPTER_DROP_ITEM_LIST()[i].size(), 19u) << i;
    int differing = 0;
    for (int r = 0; r < 19; ++r) {
        // List 1 is the reference for lists 2 to 14. List 0 is left out here and compared
        // separately below, since it is the one with its own values.
        for (int i = 2; i < 15; ++i) {
            const DropItem& a = t.CHAPTER_DROP_ITEM_LIST()[1][r];
            const DropItem& b = t.CHAPTER_DROP_ITEM_LIST()[i][r];
            EXPECT_TRUE(a.itemDropTarget == b.itemDropTarget && a.itemDropItem == b.itemDropItem &&
                        a.itemDropRate == b.itemDropRate && a.itemMinValue == b.itemMinValue &&
                        a.itemMaxValue == b.itemMaxValue)
                << i << " " << r;
        }
        const DropItem& a = l0[r];
        const DropItem& b = t.CHAPTER_DROP_ITEM_LIST()[1][r];
        // Rows are counted, not fields: a row where both rate and minimum differ adds one. Target
        // and item aren't part of the comparison.
        if (a.itemDropRate != b.itemDropRate || a.itemMinValue != b.itemMinValue || a.itemMaxValue != b.itemMaxValue)
            ++differing;
    }
    EXPECT_EQ(differing, 4);
    EXPECT_EQ(l0[2].itemDropRate, 0.0f);
    EXPECT_EQ(l0[8].itemMinValue, 38);
    EXPECT_EQ(l0[9].itemDropRate, 0.05f);
    const auto& l1 = t.CHAPTER_DROP_ITEM_LIST()[1];
    EXPECT_EQ(l1[3].itemDropRate, 0.015f);
    EXPECT_EQ(l1[8].itemMaxValue, 44);
    EXPECT_EQ(l1[6].itemDropTarget, C::DROP_TARGET_BLOCK);
    EXPECT_EQ(l1[18].itemDropItem, C::DROP_ITEM_GOLD_KEY_PIECE);
    DropItem copy = l1[4].Clone();
    // Writing to the clone must leave the table row at 0.07, so callers can adjust a clone without
    // changing later drops.
    copy.itemDropRate = 0.9f;
    EXPECT_EQ(copy.itemMaxValue, l1[4].itemMaxValue);
    EXPECT_EQ(l1[4].itemDropRate, 0.07f);
}

TEST_F(ChapterTest, StoredRemoteValuesOverrideRecordsAndDrops) {
    // Key suffixes are one-based: 0009 reaches CHAPTER()[8] and 0001 reaches CHAPTER()[0]. The
    // same holds for drop lists, where 0011 ends up in list 10. State 1 reads back as OPENABLE and
    // 2 as DEVELOPING.
    EncryptedPlayerPrefs::SetInt("CHAPTER_STATE_0009", 1);
    EncryptedPlayerPrefs::SetInt("CHAPTER_STATE_0001", 2);
    EncryptedPlayerPrefs::SetFloat("CHAPTER_BALL_SPEED_0002", 1.5f);
    EncryptedPlayerPrefs::SetInt("CHAPTER_DIFFICULTY_STAGE_REDUCE_0003", 7);
    EncryptedPlayerPrefs::SetInt("CHAPTER_DROP_RATE_SCROLL_BOSS_MAX_0002", 3);
    EncryptedPlayerPrefs::SetFloat("CHAPTER_DROP_RATE_HEAL_BOSS_0011", 0.5f);
    EncryptedPlayerPrefs::SetInt("CHAPTER_DROP_GOLD_BOSS_MIN_0001", 10);
    C& t = Make();
    EXPECT_TRUE(TablesRemoteSettings::ApplyStored());
    EXPECT_EQ(t.CHAPTER()[8].chapterStatus(), ChapterStatus::OPENABLE);
    EXPECT_EQ(t.CHAPTER()[0].chapterStatus(), ChapterStatus::DEVELOPING);
    EXPECT_EQ(t.CHAPTER()[9].chapterStatus(), ChapterStatus::DEVELOPING);
    EXPECT_EQ(t.CHAPTER()[1].ballSpeed(), 1.5f);
    EXPECT_EQ(t.CHAPTER()[2].difficultyStageReduce(), 7);
    EXPECT_EQ(t.CHAPTER()[1].ballSpeedFirst(), 2.0f);  // a key never stored keeps the value
    EXPECT_EQ(t.CHAPTER_DROP_ITEM_LIST()[1][5].itemMaxValue, 3);
    EXPECT_EQ(t.CHAPTER_DROP_ITEM_LIST()[10][10].itemDropRate, 0.5f);
    EXPECT_EQ(t.CHAPTER_DROP_ITEM_LIST()[0][8].itemMinValue, 10);
    // List 11 would answer to suffix 0012, which isn't stored here, so it keeps its built rate.
    EXPECT_EQ(t.CHAPTER_DROP_ITEM_LIST()[11][10].itemDropRate, 1.0f);
}

TEST_F(ChapterTest, TheStoredChapterCountBoundsTheOverride) {
    EncryptedPlayerPrefs::SetInt("CHAPTER_BALL_CRASH_DAMAGE_0003", 1);
    EncryptedPlayerPrefs::SetInt("CHAPTER_BALL_CRASH_DAMAGE_0004", 2);
    EncryptedPlayerPrefs::SetFloat("CHAPTER_DROP_RATE_HEAL_BOSS_0012", 0.25f);
    // A count of 3 lets suffixes 0001 to 0003 through. The value 1 reaches index 2, while the 2
    // stored under 0004 is held back and index 3 keeps 300.
    EncryptedPlayerPrefs::SetInt("NORMAL_CHAPTER_COUNT", 3);
    C& t = Make();
    t.ApplyRemoteSettings();
    EXPECT_EQ(t.CHAPTER()[2].ballCrashFloorDamage(), 1);
    EXPECT_EQ(t.CHAPTER()[3].ballCrashFloorDamage(), 300);
    EncryptedPlayerPrefs::SetInt("NORMAL_CHAPTER_COUNT", 0);
    t.ApplyRemoteSettings();
    EXPECT_EQ(t.CHAPTER()[3].ballCrashFloorDamage(), 300);
    // Above the records: stops at the last one instead of reading past it.
    EncryptedPlayerPrefs::SetInt("NORMAL_CHAPTER_COUNT", 15);
    t.ApplyRemoteSettings();
    EXPECT_EQ(t.CHAPTER()[3].ballCrashFloorDamage(), 2);
    // There are 15 drop lists but 11 records, and the records set the limit. The stored 0012 rate
    // therefore stays unused, although list 11 exists and the count says 15.
    EXPECT_EQ(t.CHAPTER_DROP_ITEM_LIST()[11][10].itemDropRate, 1.0f);
}

TEST_F(ChapterTest, OverrideWaitsForTheBuild) {
    // Make isn't called, so there is no table to write to and the call reports false. The same
    // call returns true once the table has been built.
    EXPECT_FALSE(TablesRemoteSettings::ApplyStored());
}

TEST(ChapterExp, PerStageRates) {
    struct Case {
        int stages, chapter;
        int64_t exp;
    };
    // The result is stages times a per-chapter rate: 10 stages at 5 give 50, and 13 stages at 1667
    // give 21671. Chapter 11, past the last record, uses the same 12000 as chapter 10. A negative
    // stage count isn't clamped (-2 times 17 is -34), and the last case gives a product far beyond
    // 32 bits, so the multiplication must be done in 64 bits.
    const Case cases[] = {{10, 0, 50},    {30, 8, 99990},  {15, 9, 100005}, {30, 10, 360000}, {0, 3, 0},
                          {13, 7, 21671}, {30, 11, 360000}, {-2, 1, -34},   {2000000000, 10, 24000000000000LL}};
    for (const Case& c : cases) EXPECT_EQ(C::GetChapterStageClearExp(c.stages, c.chapter), c.exp) << c.chapter;
}

// The authored templates must cover every path a run can load: this list is what the stage
// content is built against.
TEST_F(ChapterTest, EveryLoadableStageTemplateIsListed) {
    C& t = Make();
    const std::vector<std::string> paths = t.AllLoadableStagePaths();
    std::ifstream in(qx::Resources::ContentDir() + "/tables/stage_templates.txt");
    ASSERT_TRUE(in) << "content/tables/stage_templates.txt";
    std::vector<std::string> listed;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') listed.push_back(line);
    // Vectors are compared, so order and repeats count as well as content: the text file must list
    // the paths in the order AllLoadableStagePaths returns them. Blank lines and lines starting
    // with # are free for notes.
    EXPECT_EQ(listed, paths);
    auto has = [&](const std::string& p) { return std::find(paths.begin(), paths.end(), p) != paths.end(); };
    EXPECT_TRUE(has("Prefabs/Chapter/Chapter001/StageController_C01_001A_3"));
    EXPECT_TRUE(has("Prefabs/Chapter/Chapter001/StageController_C01_020A"));    // chapter 1, stage 11
    EXPECT_TRUE(has("Prefabs/Chapter/Chapter001/StageController_C01_031A_1"));  // chapter 1, stage 22
    EXPECT_FALSE(has("Prefabs/Chapter/Chapter001/StageController_C01_031A_2"));
    // Numbered variants aren't the same for every template: C07_006A has a fourth one, C07_001A
    // does not. A single suffix range for the whole chapter would list paths that can't be loaded,
    // or miss some that can.
    EXPECT_TRUE(has("Prefabs/Chapter/Chapter008/StageController_C07_006A_4"));
    EXPECT_FALSE(has("Prefabs/Chapter/Chapter008/StageController_C07_001A_4"));
    EXPECT_TRUE(has("Prefabs/Chapter/Chapter008/StageController_C07_004A"));
    EXPECT_TRUE(has("Prefabs/Chapter/Chapter001/StageController_C01_002A_Tutorial"));
    EXPECT_TRUE(has(C::DEVIL));
}

}  // namespace
