// Quests, talents, roulettes, enemy experience, the music pick and the in-run skill offers.

#include "engine/links.h"
#include "tables/TablesLinks.h"
#include <set>

#include "base/PlayerPrefs.h"
#include "engine/random/random.h"
#include "tables/DB_BGM.h"
#include "tables/DB_Chapter.h"
#include "tables/DB_Enemy.h"
#include "tables/DB_Quest.h"
#include "tables/DB_Roulette.h"
#include "tables/DB_Skill.h"
#include "tables/DB_Talent.h"
#include "tables/TablesAudio.h"
#include "tables/TablesRandom.h"
#include "tables/TablesRemoteSettings.h"
#include "tables_fixture.h"

namespace {

using I = DB_Item;

// Pins the run tables to literal results, so a changed price, reward or rule shows up as a failed
// comparison. Quests, talents and roulettes are checked by calling their tables directly. The
// cases on SceneTablesTest also touch shared state, such as the random sources, stored
// preferences, pending music and LEARNED_SKILL_LIST, and use the scene and settings TablesTest
// sets up. FakeRun plugs into TablesLinks and logs the calls it receives, which lets a test check
// the order of save, apply and end. The offer tests pass a RunState in by hand, and the replay
// test supplies its own seeded stream.
TEST(Quests, GoalsAndRewardsOfEveryChapter) {
    int gems = 0, ap = 0, silver = 0, gold = 0, quests = 0;
    for (int c = 0; c < 10; ++c) {
        const auto list = DB_Quest::ChapterQuests(c);
        ASSERT_EQ(static_cast<int>(list.size()), DB_Quest::CHAPTER_QUEST_COUNT[c]) << c;
        EXPECT_EQ(DB_Quest::goldLevel[c][7], DB_Chapter::StageMaxCount[c]);
        for (size_t i = 0; i < list.size(); ++i) {
            EXPECT_EQ(list[i].questGoal->questGoalCondition, DB_Quest::goldLevel[c][i]);
            for (const AcheiveItem& r : list[i].rewardItmeList) {
                // The conditional chain below selects which counter to add to, and whatever is not
                // a gem, action point or silver key counts as gold. An unexpected subtype would
                // therefore show up in the gold total.
                ASSERT_EQ(r.acheiveItemType, I::ITEM_TYPE_OLD_ACHIVEMENT);
                (r.acheiveItemSubType == I::ITEM_TYPE_GEM          ? gems
                 : r.acheiveItemSubType == I::ITEM_TYPE_ACTIONPOINT ? ap
                 : r.acheiveItemSubType == I::ITEM_TYPE_SILVER_KEY  ? silver
                                                                    : gold) += r.value;
            }
            ++quests;
        }
    }
    // The totals average 1120 / 56 = 20 gems and 280 / 56 = 5 action points a quest, and the 19 +
    // 9 = 28 keys come to one for two quests. Changing a reward means updating these sums.
    EXPECT_EQ(quests, 56);
    EXPECT_EQ(gems, 1120);
    EXPECT_EQ(ap, 280);
    EXPECT_EQ(silver, 19);
    EXPECT_EQ(gold, 9);
    const auto first = DB_Quest::CHAPTER_STAGE_QUEST_01();
    EXPECT_EQ(first[0].rewardItmeList.size(), 3u);
    EXPECT_EQ(first[1].rewardItmeList.size(), 2u);
    const auto second = DB_Quest::CHAPTER_STAGE_QUEST_02();
    std::vector<size_t> sizes;
    for (const auto& q : second) sizes.push_back(q.rewardItmeList.size());
    EXPECT_EQ(sizes, (std::vector<size_t>{2, 3, 2, 3, 2, 3}));
    EXPECT_EQ(second[5].rewardItmeList[2].acheiveItemSubType, I::ITEM_TYPE_GOLD_KEY);
    EXPECT_EQ(DB_Quest::CHAPTER_STAGE_QUEST_10().back().questGoal->questGoalCondition, 13);
    EXPECT_TRUE(DB_Quest::ChapterQuests(10).empty());

    // Editing a returned list must not reach the table: after 99 is written into one result, the
    // next call still gives 20.
    auto again = DB_Quest::CHAPTER_STAGE_QUEST_02();
    again[0].rewardItmeList[0].value = 99;
    EXPECT_EQ(DB_Quest::CHAPTER_STAGE_QUEST_02()[0].rewardItmeList[0].value, 20);
    // Clone shares the goal object but copies the rewards. The goal pointers are equal, while
    // setting the clone's first reward to 1 leaves the source at 20.
    SC_Quest clone = second[1].Clone();
    EXPECT_EQ(clone.questGoal.get(), second[1].questGoal.get());
    clone.rewardItmeList[0].value = 1;
    EXPECT_EQ(second[1].rewardItmeList[0].value, 20);
}

TEST(Quests, SequenceTargets) {
    struct Case {
        int claimed, chapter, goal, target;
    };
    // The columns are quests claimed so far, then the expected chapter, goal within it and running
    // target. The target adds the final goals of earlier chapters: after two claims it is 10 + 5 =
    // 15, after eight it is 10 + 30 + 5 = 45.
    const Case cases[] = {{0, 0, 0, 0}, {1, 0, 10, 10}, {2, 1, 5, 15},   {7, 1, 30, 40},
                          {8, 2, 5, 45}, {14, 3, 2, 72}, {55, 9, 13, 216}};
    for (const Case& c : cases) {
        auto q = DB_Quest::Locate(c.claimed);
        ASSERT_TRUE(q) << c.claimed;
        EXPECT_EQ(q->chapterIndex, c.chapter) << c.claimed;
        EXPECT_EQ(q->goal, c.goal) << c.claimed;
        EXPECT_EQ(q->target, c.target) << c.claimed;
    }
    // With 56 quests, claimed counts 0 to 55 have a next quest; from 56 on the result is empty.
    EXPECT_FALSE(DB_Quest::Locate(56));
    EXPECT_FALSE(DB_Quest::Locate(91));
}

TEST(Talents, PricesOrderAndLevels) {
    using T = DB_Talent;
    EXPECT_EQ(T::TALENT_UPGRADE_PRICE(1, 1), 200);
    EXPECT_EQ(T::TALENT_UPGRADE_PRICE(10, 1), 2000);
    EXPECT_EQ(T::TALENT_UPGRADE_PRICE(11, 11), 2400);
    // The second argument must be at least the upgrade number, so upgrade 11 at 10 is refused.
    // Past upgrade 81 the complete code is returned, however high that argument is.
    EXPECT_EQ(T::TALENT_UPGRADE_PRICE(11, 10), T::TALENT_NOT_ENOUGH_UPGRADE_LEVEL);
    EXPECT_EQ(T::TALENT_UPGRADE_PRICE(81, 81), 561200);
    EXPECT_EQ(T::TALENT_UPGRADE_PRICE(82, 500), T::TALENT_ALL_UPGRADES_COMPLETE);
    long long total = 0;
    for (int L = 1; L <= 81; ++L) {
        // Passing 100 keeps the level requirement met for all 81 upgrades, so p is a real price
        // and not a refusal code.
        const int p = T::TALENT_UPGRADE_PRICE(L, 100);
        if (L > 1) {
            // The step doubles after ten upgrades. For L = 10 the shift is 9 / 10 = 0 and the step
            // 200; for L = 11 it is 1 and the step 400, taking 2000 to 2400. At L = 81 the step is
            // 200 << 8 = 51200.
            EXPECT_EQ(p - T::TALENT_UPGRADE_PRICE(L - 1, 100), 200 << ((L - 1) / 10)) << L;
        }
        total += p;
    }
    EXPECT_EQ(total, 8306200);

    std::array<int, 9> counts{};
    // The learning order is a list of talent indices, and a talent must occur in it exactly as
    // often as its maximum level.
    for (int v : T::TALENT_LEARNING_ORDER) ++counts[v];
    EXPECT_EQ(counts, T::TALENTS_MAX_LEVEL);
    EXPECT_EQ(T::LevelsAfter(1)[T::USER_TALENT_BLESSING], 1);
    EXPECT_EQ(T::LevelsAfter(2)[T::USER_TALENT_NANOCORE], 1);
    // The upgrade at which each talent reaches its maximum.
    std::array<int, 9> maxedAt{};
    for (int n = 1; n <= 81; ++n) {
        const auto levels = T::LevelsAfter(n);
        // Zero means the maximum has not been reached yet, so the first n that reaches it is kept
        // and later ones are ignored.
        for (int k = 0; k < 9; ++k)
            if (!maxedAt[k] && levels[k] == T::TALENTS_MAX_LEVEL[k]) maxedAt[k] = n;
    }
    EXPECT_EQ(maxedAt, (std::array<int, 9>{73, 74, 75, 81, 77, 78, 79, 80, 1}));
}

TEST(Roulettes, WheelsOfTheThreeKinds) {
    using R = DB_Roulette;
    const auto starting = R::StartingRoulette();
    const auto random = R::RandomRoulette(10);
    const auto ads = R::AdvertisingRoulette(4);
    for (const auto* list : {&starting, &random, &ads}) EXPECT_EQ(list->size(), 10u);
    auto values = [](const R::Wheel& w) {
        std::vector<float> v;
        for (const Roulette& s : w) v.push_back(s.rewardValue);
        return v;
    };
    auto codes = [](const R::Wheel& w) {
        std::vector<int> v;
        for (const Roulette& s : w) v.push_back(s.rewardType);
        return v;
    };
    EXPECT_EQ(values(starting[3]), (std::vector<float>{300, 300, 300, 450, 450, 600}));
    EXPECT_EQ(values(starting[0]), (std::vector<float>(6, 0.0f)));
    EXPECT_EQ(values(random[9]), (std::vector<float>{85, 45, 45, 1, 1, 1}));
    EXPECT_EQ(codes(random[0]), (std::vector<int>{0, 0, 0, 2, 3, 4}));
    // The cast drops any fraction, so a value from 44 up to just below 45 passes.
    EXPECT_EQ(static_cast<int>(R::RandomRoulette(1)[0][0].rewardValue), 44);
    EXPECT_EQ(values(ads[0]), (std::vector<float>{500, 10, 750, 10, 1250, 20}));
    EXPECT_EQ(codes(ads[0]), (std::vector<int>{0, 1, 0, 1, 0, 1}));
    // Going from argument 0 to 4 multiplies the type 0 amounts by five, 100 to 500 and 250 to
    // 1250, while the type 1 amounts stay at 10, 10 and 20.
    EXPECT_EQ(values(R::AdvertisingRoulette(0)[0]), (std::vector<float>{100, 10, 150, 10, 250, 20}));
    // The eleventh chapter spins the last wheel.
    EXPECT_EQ(&R::WheelForChapter(starting, 10), &starting[9]);
    // Addresses are compared because WheelForChapter returns a reference into the list it was
    // given, not a copy, so that list has to outlive the result.
    EXPECT_EQ(&R::WheelForChapter(starting, 4), &starting[4]);
}

class SceneTablesTest : public TablesTest {};

TEST_F(SceneTablesTest, EnemyExperienceWithDefaultsAndStoredValues) {
    using E = DB_Enemy;
    using G = E::EnemyGradeEXP;
    qx::Random fixed(5);
    TablesRandom::SetPlain([&fixed](int a, int b) { return fixed.Range(a, b); });
    // None and the cast values 10 and -5 are expected to give 5, the same as GRADE_1.
    const std::pair<G, int> cases[] = {{G::GRADE_1, 5}, {G::None, 5},           {G::GRADE_5, 25},
                                       {G::GRADE_10, 50}, {static_cast<G>(10), 5}, {static_cast<G>(-5), 5}};
    for (auto [grade, v] : cases) {
        std::set<int> seen;
        for (int i = 0; i < 200; ++i) seen.insert(E::EnemyRewardExp(grade));
        // The sets must match exactly, so all four offsets from -2 to +1 occur and no others: a
        // base of 25 gives 23 to 26. The fixed seed makes the 200 draws repeatable.
        EXPECT_EQ(seen, (std::set<int>{v - 2, v - 1, v, v + 1})) << static_cast<int>(grade);
    }
    EncryptedPlayerPrefs::SetInt("EXP_GRADE_01", 1);
    EncryptedPlayerPrefs::SetInt("EXP_GRADE_10", 500);
    // The stored values have to be written before this call. GRADE_2 has none here and keeps its
    // default of 10.
    TablesRemoteSettings::ApplyStored();
    EXPECT_EQ(E::ExpGradeValue(G::GRADE_1), 1);
    EXPECT_EQ(E::ExpGradeValue(G::GRADE_2), 10);
    EXPECT_EQ(E::ExpGradeValue(G::GRADE_10), 500);
    for (int i = 0; i < 50; ++i) {
        const int x = E::EnemyRewardExp(G::GRADE_1);
        // The same spread around a base of 1 runs from 1 - 2 = -1 to 1 + 1 = 2, so a negative
        // reward is accepted.
        EXPECT_TRUE(x >= -1 && x <= 2) << x;
    }
}

TEST_F(SceneTablesTest, MusicPickUsesBothTracks) {
    for (int i = 0; i < 100; ++i) DB_BGM::PlayRandomBGM();
    const auto& played = TablesAudio::PendingMusic();
    ASSERT_EQ(played.size(), 100u);
    const auto home = std::count(played.begin(), played.end(), std::string("BGM Home"));
    // The bounds are wide because the picks are random; they only rule out a strong bias towards
    // one track.
    EXPECT_GT(home, 25);
    EXPECT_LT(home, 75);
    // The two counts adding up to 100 shows that no third track was queued.
    EXPECT_EQ(home + std::count(played.begin(), played.end(), std::string("BGM Wind")), 100);
}

// A run whose state is a plain struct and whose operations are recorded, in place of the run
// stats behind the skill table's links.
struct FakeRun {
    DB_Skill::RunState state;
    std::vector<std::string> log;
    // The hooks capture this, so the FakeRun must stay alive and in place for as long as the links
    // can be called.
    void Install(TablesLinks& l) {
        l.HasRun = [] { return true; };
        l.SkillRunState = [this] { return state; };
        l.ApplySkill = [this](DB_Skill::Operation op) {
            log.push_back("apply " + std::to_string(static_cast<int>(op)));
            // The raised count stays in state, so a later SkillRunState call reports it.
            if (op == DB_Skill::Operation::SkillUpActive_Weapon_Bullet_Add) ++state.WEAPON_BULLET_CNT_SKILL_UP;
        };
        l.EndSkillUp = [this](DB_Skill::GetSkillType t) { log.push_back("end " + std::to_string(static_cast<int>(t))); };
        l.SavePlayingData = [this](bool s) {
            // The list size is read at the moment of saving, which is how the log shows whether
            // the new skill was recorded first.
            log.push_back("save " + std::to_string(s) + " " + std::to_string(DB_Skill::LEARNED_SKILL_LIST().size()));
        };
    }
};

TEST_F(SceneTablesTest, SkillCatalogueTextsAndLearning) {
    using S = DB_Skill;
    // Position, skill value and learnedBy must agree, so that an enumerator can index the
    // catalogue directly.
    for (int v = 0; v < 56; ++v) {
        EXPECT_EQ(S::Catalogue()[v].skill, v);
        EXPECT_EQ(static_cast<int>(S::Catalogue()[v].learnedBy), v);
    }
    EXPECT_STREQ(S::SkillIcon()[26], "main_skill_icon_immune_lock");
    // Apart from ADD_BULLET, which shows the regular form, these field names differ from the
    // enumerator's spelling, as with POTION and PORTION. They must be kept letter for letter.
    const std::pair<S::SKILL_CHECK, const char*> names[] = {
        {S::ADD_BULLET, "GAME_UPGRADE_SKILL_ADD_BULLET"},
        {S::POTION, "GAME_UPGRADE_SKILL_PORTION"},
        {S::BIG_SIZE_SMASH, "GAME_UPGRADE_SKILL_BIG_SIZE_RACKET"},
        {S::EXPLOSION, "GAME_UPGRADE_SKILL_DASH_CHARGING_EXPLOSION"},
        {S::GUIDE_MISSILE_POSION, "GAME_UPGRADE_SKILL_DASH_CHARGING_GUIDE_MISSILE_POISON"},
        {S::GUIDE_MISSILE_LIGHTNING, "GAME_UPGRADE_SKILL_DASH_CHARGING_GUIDE_MISSILE_LIGHTING"},
        {S::END, ""}};
    for (auto [skill, field] : names) EXPECT_EQ(S::SkillNameField(skill), field);
    // Name and description fields of one skill can be spelled differently: GUIDE_MISSILE_POSION
    // has POISON in its name field and POSION here.
    const std::pair<S::SKILL_CHECK, const char*> infos[] = {
        {S::EXPLOSION, "GAME_UPGRADE_SKILL_EXPLOSION_INFOMATION"},
        {S::EVATION_UP, "GAME_UPGRADE_SKILL_EVASION_UP_INFOMATION"},
        {S::PET_CONTINUOUS_FIRING, "GAME_UPGRADE_SKILL_PET_CONTINOUS_FIRING_INFOMATION"},
        {S::GUIDE_MISSILE_POSION, "GAME_UPGRADE_SKILL_GUIDE_MISSILE_POSION_INFOMATION"},
        {S::GUIDE_MISSILE_LIGHTNING, "GAME_UPGRADE_SKILL_GUIDE_MISSILE_LIGHTING_INFOMATION"}};
    for (auto [skill, field] : infos) EXPECT_EQ(S::SkillInfomationField(skill), field);
    EXPECT_EQ(S::SkillName(S::END), "");

    FakeRun run;
    run.Install(qx::Links<TablesLinks>(scene));
    S::SkillUpGrade(S::ADD_BULLET, S::GetSkillType::DEVIL);
    S::SkillUpGrade(S::ADD_BULLET, S::GetSkillType::LEVEL_UP);
    // Recorded, saved with the new skill already in the list, applied, then the pick ends.
    EXPECT_EQ(run.log, (std::vector<std::string>{"save 1 1", "apply 0", "end 4", "save 1 2", "apply 0", "end 2"}));
    EXPECT_EQ(S::LEARNED_SKILL_LIST(), (std::vector<S::SKILL_CHECK>{S::ADD_BULLET, S::ADD_BULLET}));
    // END is ignored: the log stays at six entries, with no save, apply or end added.
    S::Skill_Learn(S::END);
    EXPECT_EQ(run.log.size(), 6u);
}

TEST_F(SceneTablesTest, OfferListsFollowTheRunState) {
    using S = DB_Skill;
    S::RunState s;
    // Current values equal to their base values describe a run in which these stats have not been
    // changed yet.
    s.SPEED_BALL_MOVE = s.BASE_SPEED_BALL_MOVE = 1.07f;
    s.PLAYING_DASH_COOLTIME = s.GetPlayingDashCooltime = 3.0f;
    s.RATE_EVASION = s.GetEvasionRate = 0.02f;
    const auto at0 = S::InGameSkillCheck(s);
    EXPECT_EQ(at0.size(), 33u);
    EXPECT_EQ(at0.front(), S::ADD_BULLET);
    EXPECT_EQ(at0[2], S::FIRE_BALL);
    EXPECT_EQ(at0[6], S::BALL_ADD_BULLET);
    // These are kept out of the general list; ANGEL_RECOVERY, for one, comes from
    // Angel_Right_Skill.
    for (S::SKILL_CHECK never : {S::RESURRECTION, S::ANGEL_RECOVERY, S::SLOW_IMMUNITY, S::JUMPING_IMMUNITY,
                                 S::MISSING_IMMUNITY})
        EXPECT_EQ(std::count(at0.begin(), at0.end(), never), 0);
    s.selectedChapter = 6;
    // Only the chapter differs from the first call, so the growth from 33 to 51 skills comes from
    // chapter conditions.
    EXPECT_EQ(S::InGameSkillCheck(s).size(), 51u);
    s.selectedChapter = 4;
    s.PET_BULLET_MULTIPLE = 7;
    auto l = S::InGameSkillCheck(s);
    EXPECT_EQ(std::count(l.begin(), l.end(), S::PET_CONTINUOUS_FIRING), 1);
    // The limit is 8: at 7 the skill is still offered once, at 8 it is gone.
    s.PET_BULLET_MULTIPLE = 8;
    l = S::InGameSkillCheck(s);
    EXPECT_EQ(std::count(l.begin(), l.end(), S::PET_CONTINUOUS_FIRING), 0);
    // Ball speed: after slowing down, speeding up stays offered and slowing down does not.
    s.SPEED_BALL_MOVE = s.BASE_SPEED_BALL_MOVE * 0.8f;
    s.AVAILABLE_BALL_SPEED_DOWN = true;
    l = S::InGameSkillCheck(s);
    EXPECT_EQ(std::count(l.begin(), l.end(), S::BALL_SPEED_UP), 1);
    EXPECT_EQ(std::count(l.begin(), l.end(), S::BALL_SPEED_DOWN), 0);
    // Three added bullets are the cap, so ADD_BULLET, which headed the first list, drops out.
    s.WEAPON_BULLET_CNT_SKILL_UP = 3;
    s.SPEED_ENEMY_BULLET = 0.85f;
    l = S::InGameSkillCheck(s);
    EXPECT_EQ(std::count(l.begin(), l.end(), S::ADD_BULLET), 0);
    EXPECT_EQ(std::count(l.begin(), l.end(), S::SLOW_ENEMY_BULLET), 0);
}

TEST_F(SceneTablesTest, OffersReplayFromTheSeededPlayStream) {
    using S = DB_Skill;
    S::RunState s;
    s.selectedChapter = 3;
    S::LEARNED_SKILL_LIST() = {S::VITALITY};
    auto offers = [&](int seed) {
        qx::Random stream(seed);
        TablesRandom::SetPlay([&stream](int a, int b) { return stream.Range(a, b); });
        std::vector<int> out;
        // The order of the four picks matters, because the checks further down find them by their
        // offset within a group of four.
        for (int i = 0; i < 20; ++i) {
            out.push_back(S::Angel_Left_Skill(s));
            out.push_back(S::Angel_Right_Skill());
            out.push_back(S::Devil_Left_Skill(s));
            out.push_back(S::RouletteNormalSkill(s));
        }
        // Drawing once more compares the stream position too, which would expose a replay that
        // used a different number of draws for the same picks.
        const int after = stream.Range(0, 1000000);
        // The hook refers to the local stream, so it must be cleared before the lambda returns.
        TablesRandom::SetPlay({});
        out.push_back(after);  // the stream position after the offers
        return out;
    };
    const auto first = offers(777);
    EXPECT_EQ(first, offers(777));
    EXPECT_NE(first, offers(778));
    // The result holds 20 * 4 + 1 = 81 values. At i = 80 the condition is false, so the trailing
    // position value is not mistaken for a pick.
    for (size_t i = 0; i + 1 < first.size(); i += 4) {
        EXPECT_EQ(first[i + 1], S::ANGEL_RECOVERY);
        EXPECT_NE(first[i + 3], S::VITALITY) << "learned skills leave the roulette slot";
    }
    s.AVAILABLE_SKILL_RESURRECTION = 1;
    for (int i = 0; i < 100; ++i) EXPECT_NE(S::Devil_Left_Skill(s), S::RESURRECTION);
}

TEST_F(SceneTablesTest, RouletteSkillSlotIsFilledWhenEverythingIsLearned) {
    using S = DB_Skill;
    S::RunState s;
    // Marking the whole offer list as learned leaves NotLearnedSkillCheck empty, which forces the
    // roulette slot to fall back to a skill that is already learned.
    S::LEARNED_SKILL_LIST() = S::InGameSkillCheck(s);
    EXPECT_TRUE(S::NotLearnedSkillCheck(s).empty());
    const S::SKILL_CHECK k = S::RouletteNormalSkill(s);
    const auto offerable = S::InGameSkillCheck(s);
    EXPECT_NE(std::find(offerable.begin(), offerable.end(), k), offerable.end());
}

}  // namespace
