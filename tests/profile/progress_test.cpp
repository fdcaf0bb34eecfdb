// Account level curve, chapter progress sums and talents rebuilt from the stored total.
#include "profile/ProfileTables.h"
#include "profile_fixture.h"
#include "profile_test_access.h"

// Level 1 costs 100 and each early level 1.2 times the one before, so two levels need 100 + 120 =
// 220. The tail in 120.00000476837158 comes from 1.2 held as a float, which is 1.2000000476837158
// when widened. A double constant would give other digits and fail the close comparisons.
TEST(LevelCurve, ThresholdsAtBothEndsAndTheSquaringOrder) {
    using P = DB_PlayerGameData;
    EXPECT_EQ(P::Need_USER_LEVEL_UP_EXP(0), 0.0);
    EXPECT_EQ(P::Need_USER_LEVEL_UP_TOTAL_EXP(-3), 0.0);
    EXPECT_DOUBLE_EQ(P::Need_USER_LEVEL_UP_EXP(2), 120.00000476837158);
    EXPECT_DOUBLE_EQ(P::Need_USER_LEVEL_UP_TOTAL_EXP(2), 220.00000476837158);
    EXPECT_DOUBLE_EQ(P::Need_USER_LEVEL_UP_TOTAL_EXP(6), 992.9921192092963);
    EXPECT_NEAR(P::Need_USER_LEVEL_UP_TOTAL_EXP(80), 1080116907.0812726, 1e-3);
    // The fraction is held to at most 1, so 1.7 gives the end value. The integer form drops the
    // remainder: 10 + 5 * 0.5 = 12.5 becomes 12.
    EXPECT_EQ(P::Lerp(1.0f, 5.0f, 1.7f), 5.0f);
    EXPECT_EQ(P::Lerp(int64_t{10}, int64_t{15}, 0.5f), 12);
}

TEST_F(ProfileTest, ExperienceRaisesTheLevelStepByStep) {
    auto& p = profile();
    p.USER_EXP(219);
    EXPECT_EQ(p.getUserLevel(), 2);
    p.USER_EXP(221);
    EXPECT_EQ(p.getUserLevel(), 3);
    Restart();
    // Adds to the stored 221 to make 1000, just past the 992.99 that six levels need, so one call
    // climbs from level 3 to level 7. The percent below is a fraction of the current level: about
    // 7.01 of 298.6, or 0.023.
    profile().plusUser_Exp(1000 - 221);
    EXPECT_EQ(profile().getUserLevel(), 7);
    EXPECT_NEAR(profile().USER_NOW_EXP_PERCENT(), (1000 - 992.9921192092963) / DB_PlayerGameData::Need_USER_LEVEL_UP_EXP(7), 1e-6);
}

TEST_F(ProfileTest, ExperienceBeyondLevelEightyKeepsRisingAndReadsBackWide) {
    auto& p = profile();
    p.USER_EXP(3'000'000'000LL);
    int level = p.getUserLevel();
    EXPECT_GT(level, 81);
    // No exact level is fixed this high on the curve. The two bounds instead say that the level's
    // own threshold has been reached and the next one has not.
    EXPECT_LE(DB_PlayerGameData::Need_USER_LEVEL_UP_TOTAL_EXP(level - 1), 3e9);
    EXPECT_GT(DB_PlayerGameData::Need_USER_LEVEL_UP_TOTAL_EXP(level), 3e9);
    Restart();
    EXPECT_EQ(profile().USER_EXP(), 3'000'000'000LL);
    EXPECT_EQ(profile().getUserLevel(), level);
}

TEST_F(ProfileTest, TruncatedLevelCountDiffersFromTheLevelUp) {
    auto& p = profile();
    // The field is set directly because USER_EXP(value) would also run the level-up, and this test
    // is about the count alone.
    ProfileState(p).user_exp() = 0;
    EXPECT_EQ(p.USER_LEVEL_CHECK(), 1);
    ProfileState(p).user_exp() = 100;
    EXPECT_EQ(p.USER_LEVEL_CHECK(), 2);
    // 220 is just short of the real threshold, 220.00000476837158, but equal to it once the
    // fraction is cut off, so the count already says 3.
    ProfileState(p).user_exp() = 220;
    EXPECT_EQ(p.USER_LEVEL_CHECK(), 3);
}

TEST_F(ProfileTest, ChapterProgressSumsTheEarlierChapters) {
    auto& p = profile();
    p.setOpenChapter(2);
    p.SetChapterClearStage(12);
    // Chapters before the open one count in full and the open one by its cleared stage: 10 + 30 +
    // 12 = 52.
    EXPECT_EQ(p.getChapterStageCleared(), 52);
    EXPECT_EQ(p.GetSelectChapterClearStage(2), 12);
    EXPECT_EQ(p.GetSelectChapterClearStage(1), 30);
    EXPECT_EQ(p.GetSelectChapterClearStage(0), 10);
    p.setSelectedChapter(1);
    // The stage is counted from the start of the game: the 10 stages of chapter 0 plus stage 5 of
    // the selected chapter.
    EXPECT_EQ(p.GetNowChapterNowStage(5), 15);
    p.setOpenChapter(40);  // a restored value past the table stops at its last entry
    p.SetChapterClearStage(0);
    int all = 0;
    for (int v : ProfileTables::StageMaxCount) all += v;
    EXPECT_EQ(p.getChapterStageCleared(), all);
}

TEST_F(ProfileTest, TalentsAreRebuiltFromTheStoredTotal) {
    struct Case {
        int total;
        std::array<int, 9> levels;
    };
    // The levels of a row add up to its total: 2 + 2 + 1 + 2 + 1 + 1 = 9. Talent 8 stops at 1 and
    // the other eight at 10, so 81 fills them all. 82, one past that, rebuilds to zeros.
    for (const Case& c : {Case{0, {0, 0, 0, 0, 0, 0, 0, 0, 0}}, Case{1, {0, 0, 0, 0, 0, 0, 0, 0, 1}},
                          Case{9, {2, 2, 1, 2, 0, 0, 1, 0, 1}}, Case{81, {10, 10, 10, 10, 10, 10, 10, 10, 1}},
                          Case{82, {0, 0, 0, 0, 0, 0, 0, 0, 0}}}) {
        SCOPED_TRACE(c.total);
        profile().setUserTalentTotalLevel(c.total);
        Restart();
        ProfileState(profile()).user_talent_total_level() = -1;  // as the start finds it before the load routine
        profile().LoadTalent();
        for (int k = 0; k < 9; ++k) EXPECT_EQ(profile().getTalentLevel(k), c.levels[static_cast<size_t>(k)]) << k;
    }
    profile().setTalentLevel(0, 12);
    EXPECT_EQ(profile().getUserTalentNanoCore(), 10);
    profile().setTalentLevel(0, -3);
    EXPECT_EQ(profile().getUserTalentNanoCore(), 0);
}

TEST_F(ProfileTest, TalentUpgradeRaisesTheTotalBeforeTheCoinsAreChecked) {
    auto& p = profile();
    p.setUserTalentTotalLevel(0);
    p.setCoin(0);
    ui->needUpgradeCoin = 200;
    p.StartRoutine(p.TalentUpgrade(true));
    // The upgrade is a routine that advances with the frames, so nothing can be checked until
    // enough of them have run for the roulette to stop.
    Frames(200);
    EXPECT_EQ(p.getUserTalentTotalLevel(), 1);
    EXPECT_EQ(p.getUserTalentBlessing(), 1);
    EXPECT_EQ(p.getCoin(), 0);  // the spend was refused, the upgrade stays
    // The roulette selects slots as it spins, so only the last selection tells where it landed.
    // Talent 8 is the one a total of 1 raises.
    std::string lastSelect;
    for (const auto& c : ui->calls)
        if (c.rfind("Select", 0) == 0) lastSelect = c;
    EXPECT_EQ(lastSelect, "Select8");  // the roulette comes to rest on the talent the order names
}

TEST_F(ProfileTest, TalentUpgradeWithEveryTalentAtItsMaximumEnds) {
    auto& p = profile();
    p.setUserTalentTotalLevel(81);
    // Derives the nine levels from the total of 81, so that every talent is full before the
    // upgrade starts.
    p.LoadTalent();
    p.setCoin(10);
    ui->needUpgradeCoin = 0;
    auto* task = p.StartRoutine(p.TalentUpgrade(false));
    ASSERT_NE(task, nullptr);
    // Six seconds at 60 frames a second, to let the routine run to its end with no talent left to
    // land on. The total still goes up by one, to 82.
    Frames(60 * 6);
    EXPECT_EQ(p.getUserTalentTotalLevel(), 82);
    EXPECT_EQ(ui->count("TouchBlock3"), 1);
    for (const auto& c : ui->calls) EXPECT_NE(c.rfind("Select", 0), 0u) << c;  // no flash, no landing slot
}
