// Run stats on the headless play screen: the hero's damage formula for every source, the
// critical roll and the low-HP ball options, heals with their bonuses, experience and level-ups.
#include <algorithm>
#include <cmath>

#include "run/FieldDraw.h"
#include "../stage/stage_fixture.h"
#include "stage/SC_PlayData.h"
#include "stage/SC_Player.h"
#include "tables/DB_Talent.h"
#include "../profile/profile_test_access.h"

namespace {
using T = SC_PlayData::HeroDamageType;
using E = DB_Enemy::EnemyType;
// One word of these bits per table row stands for nine separate switches; the loop below unpacks
// it. BULLET_ALL is 15 and BALL_ALL is 240, and neither contains RAGE, so a row with both still
// runs without the low-HP factor.
enum Flags : unsigned {
    BULLET_FIRE = 1, BULLET_ICE = 2, BULLET_LIGHTNING = 4, BULLET_POISON = 8,
    BALL_FIRE = 16, BALL_ICE = 32, BALL_LIGHTNING = 64, BALL_POISON = 128, RAGE = 256,
    BULLET_ALL = BULLET_FIRE | BULLET_ICE | BULLET_LIGHTNING | BULLET_POISON,
    BALL_ALL = BALL_FIRE | BALL_ICE | BALL_LIGHTNING | BALL_POISON,
};
// The accessories' flat bonuses against blocks, monsters and bosses.
struct Bonus {
    float block, monster, boss;
};
constexpr Bonus kNone{0, 0, 0};
constexpr Bonus kEach{10, 20, 40};  // a different bonus per kind, so a swapped kind shows
}  // namespace

// The tests write straight into the run's stats and the player's profile, then ask the stats for
// the result. pd() looks the stats up through the screen at each call, so a test can start another
// run halfway through without keeping a reference of its own.
class RunStatsTest : public StageTest {
protected:
    SC_PlayData& pd() { return *screen.stats; }
    // Leaves a started run with neutral equipment: no ball option, no accessory bonus, a weapon
    // factor of 1. These profile values are written after the run has started and still count,
    // because the damage getters read them when they are called.
    void SetUp() override {
        screen.director->StartRun();
        screen.director->EnterFirstStage();
        Frames(1);
        // A value of -1 means no ball option is worn. Without it a low-HP attack bonus could mix
        // into the rows that test rage at 0 HP.
        ProfileState(profile()).Equip_Item_Ball_Option() = -1;
        ProfileState worn(profile());
        worn.Equip_Item_Acc_Block_Damage() = worn.Equip_Item_Acc_Monster_Damage() = worn.Equip_Item_Acc_Boss_Damage() = 0.0f;
        ProfileState(profile()).Equip_Item_Weapon_DamageMultiplier() = 1.0f;
    }
};

// The element terms are shares of A: for bullets fire 10%, ice 6%, lightning 16% and poison 8%;
// for the ball twice as much. The first row is 1.15 x 100 + 10 + 10 + 6 = 141. The rate raises the
// base but not the element terms, so the ball with lightning on a block gives 115 + 10 + 32 = 157.
// Results are whole numbers, with halves going to the even neighbour. The fire tick with A = 4
// comes to 0.4 and is raised to 1, while ice and lightning ticks stay at 0.
TEST_F(RunStatsTest, DamageFormulaForEverySource) {
    // Worked by hand from the formula: the base RATE_UP_ATTACK x A + the kind's bonus for the
    // bullet, ball and wall-bullet sources; the element terms on A; the weapon factor on
    // bullets only; orbs and ticks on A alone.
    struct Case {
        const char* what;
        T type;
        E enemy;
        int A;
        // Goes to RATE_UP_ATTACK, a factor on the base: 1.15 makes 115 out of 100.
        float rateUp;
        Bonus bonus;
        // The weapon's damage factor. Rows for other sources set it to 2 or 3 as well, to hold
        // that it changes nothing there.
        float multiplier;
        unsigned flags;
        // Matters to the rage rows: 0 of 1000 gives a factor of 1.9, while 1 of 1000 and 0 of 0
        // give none. The other rows stand at full hit points.
        int hp, hpMax;
        int want;
    } cases[] = {
        {"bullet, fire and ice, block bonus", T::WEAPON_TYPE_HERO_BULLET, E::Block, 100, 1.15f, {10, 0, 0}, 1, BULLET_FIRE | BULLET_ICE, 1000, 1000, 141},
        {"bullet with the weapon factor", T::WEAPON_TYPE_HERO_BULLET, E::Enemy, 100, 1, kNone, 2, 0, 1000, 1000, 200},
        // 100 + 20 + 16; the ball's elements do not reach a bullet.
        {"bullet, lightning, on a monster", T::WEAPON_TYPE_HERO_BULLET, E::Enemy, 100, 1, kEach, 1, BULLET_LIGHTNING | BALL_ALL, 1000, 1000, 136},
        // (100 + 10 + 8) x 1.5
        {"bullet, poison, on a block", T::WEAPON_TYPE_HERO_BULLET, E::Block, 100, 1, kEach, 1.5f, BULLET_POISON, 1000, 1000, 177},
        // (100 + 40 + 10 + 6 + 16 + 8) x 2
        {"bullet, every element, on a boss", T::WEAPON_TYPE_HERO_BULLET, E::Boss, 100, 1, kEach, 2, BULLET_ALL, 1000, 1000, 360},
        {"ball with lightning on the block", T::WEAPON_TYPE_HERO_BALL, E::Block, 100, 1.15f, {10, 0, 0}, 1, BALL_LIGHTNING, 1000, 1000, 157},
        {"ball with lightning on a boss", T::WEAPON_TYPE_HERO_BALL, E::Boss, 100, 1.15f, {10, 0, 0}, 1, BALL_LIGHTNING, 1000, 1000, 147},
        // 1.2 x 100 + 20 + 20; the weapon factor is for bullets only.
        {"ball, fire, on a monster", T::WEAPON_TYPE_HERO_BALL, E::Enemy, 100, 1.2f, kEach, 3, BALL_FIRE, 1000, 1000, 160},
        // 100 + 10 + 12; the bullet's elements do not reach the ball.
        {"ball, ice, on a block", T::WEAPON_TYPE_HERO_BALL, E::Block, 100, 1, kEach, 1, BALL_ICE | BULLET_ALL, 1000, 1000, 122},
        // 100 + 40 + 16
        {"ball, poison, on a boss", T::WEAPON_TYPE_HERO_BALL, E::Boss, 100, 1, kEach, 1, BALL_POISON, 1000, 1000, 156},
        // 100 + 20 + 20 + 12 + 32 + 16
        {"ball, every element, on a monster", T::WEAPON_TYPE_HERO_BALL, E::Enemy, 100, 1, kEach, 1, BALL_ALL, 1000, 1000, 200},
        {"wall bullet on a monster", T::WEAPON_TYPE_HERO_BALL_BULLET, E::Enemy, 100, 1, kNone, 1, 0, 1000, 1000, 30},
        // (100 + 20) x 0.3, (100 + 10) x 0.3, (100 + 40) x 0.3: no element, no weapon factor.
        {"wall bullet on a monster with its bonus", T::WEAPON_TYPE_HERO_BALL_BULLET, E::Enemy, 100, 1, kEach, 2, BALL_ALL | BULLET_ALL, 1000, 1000, 36},
        {"wall bullet on a block with its bonus", T::WEAPON_TYPE_HERO_BALL_BULLET, E::Block, 100, 1, kEach, 1, 0, 1000, 1000, 33},
        {"wall bullet on a boss with its bonus", T::WEAPON_TYPE_HERO_BALL_BULLET, E::Boss, 100, 1, kEach, 1, 0, 1000, 1000, 42},
        {"ice orb raised to 1", T::WEAPON_TYPE_HERO_ORB_ICE, E::Block, 10, 1, kNone, 1, 0, 1000, 1000, 1},
        {"ice orb", T::WEAPON_TYPE_HERO_ORB_ICE, E::Block, 100, 1, kNone, 1, 0, 1000, 1000, 6},
        {"lightning orb ignores rate and bonus", T::WEAPON_TYPE_HERO_ORB_LIGHTNING, E::Block, 100, 2, {10, 0, 0}, 1, 0, 1000, 1000, 16},
        {"lightning orb raised to 1", T::WEAPON_TYPE_HERO_ORB_LIGHTNING, E::Enemy, 5, 1, kEach, 1, 0, 1000, 1000, 1},
        {"poison orb", T::WEAPON_TYPE_HERO_ORB_POISON, E::Enemy, 100, 1, kNone, 1, 0, 1000, 1000, 8},
        {"poison orb ignores the monster bonus", T::WEAPON_TYPE_HERO_ORB_POISON, E::Enemy, 200, 2, kEach, 2, BALL_ALL | BULLET_ALL, 1000, 1000, 16},
        {"fire orb ignores the boss bonus", T::WEAPON_TYPE_HERO_ORB_FIRE, E::Boss, 100, 2, kEach, 2, BALL_ALL | BULLET_ALL, 1000, 1000, 10},
        {"fire tick", T::EFFECT_DAMAGE_FIRE, E::Enemy, 100, 1, kNone, 1, 0, 1000, 1000, 10},
        {"fire tick ignores the monster bonus", T::EFFECT_DAMAGE_FIRE, E::Enemy, 300, 2, kEach, 2, BALL_ALL | BULLET_ALL, 1000, 1000, 30},
        {"fire tick raised to 1", T::EFFECT_DAMAGE_FIRE, E::Block, 4, 1, kEach, 1, 0, 1000, 1000, 1},
        {"poison tick", T::EFFECT_DAMAGE_POISON, E::Enemy, 100, 1, kNone, 1, 0, 1000, 1000, 8},
        {"poison tick ignores the block bonus", T::EFFECT_DAMAGE_POISON, E::Block, 300, 2, kEach, 2, 0, 1000, 1000, 24},
        {"ice tick", T::EFFECT_DAMAGE_ICE, E::Enemy, 100, 1, kEach, 1, BALL_ALL | BULLET_ALL, 1000, 1000, 0},
        {"lightning tick", T::EFFECT_DAMAGE_LIGHTNING, E::Boss, 100, 1, kEach, 1, BALL_ALL | BULLET_ALL, 1000, 1000, 0},
        {"2.5 rounds to 2", T::WEAPON_TYPE_HERO_ORB_FIRE, E::Enemy, 25, 1, kNone, 1, 0, 1000, 1000, 2},
        {"3.5 rounds to 4", T::WEAPON_TYPE_HERO_ORB_FIRE, E::Enemy, 35, 1, kNone, 1, 0, 1000, 1000, 4},
        {"rage at 1 HP is no bonus", T::WEAPON_TYPE_HERO_BALL, E::Enemy, 100, 1, kNone, 1, RAGE, 1, 1000, 100},
        {"rage at 0 HP", T::WEAPON_TYPE_HERO_BALL, E::Enemy, 100, 1, kNone, 1, RAGE, 0, 1000, 190},
        // (100 + 20 + 16) x 1.9 = 258.4
        {"rage at 0 HP on a bullet with its bonus", T::WEAPON_TYPE_HERO_BULLET, E::Enemy, 100, 1, kEach, 1, RAGE | BULLET_LIGHTNING, 0, 1000, 258},
        // 16 x 1.9 = 30.4: rage scales every source
        {"rage at 0 HP on a lightning orb", T::WEAPON_TYPE_HERO_ORB_LIGHTNING, E::Enemy, 100, 1, kEach, 1, RAGE, 0, 1000, 30},
        {"rage with a maximum of 0", T::WEAPON_TYPE_HERO_BALL, E::Enemy, 100, 1, kNone, 1, RAGE, 0, 0, 100},
    };
    // The rows share one stats object and one profile, so each pass writes every input again,
    // including those a row leaves neutral. An input added to the table must be written here too,
    // or it would carry over from the row before.
    for (const Case& c : cases) {
        pd().ATTACK_DAMAGE = c.A;
        pd().RATE_UP_ATTACK = c.rateUp;
        ProfileState(profile()).Equip_Item_Acc_Block_Damage() = c.bonus.block;
        ProfileState(profile()).Equip_Item_Acc_Monster_Damage() = c.bonus.monster;
        ProfileState(profile()).Equip_Item_Acc_Boss_Damage() = c.bonus.boss;
        ProfileState(profile()).Equip_Item_Weapon_DamageMultiplier() = c.multiplier;
        // The mask leaves 0 for off and the bit's own value for on, such as 4 for
        // BULLET_LIGHTNING.
        pd().AVAILABLE_BULLET_FIRE = c.flags & BULLET_FIRE;
        pd().AVAILABLE_BULLET_ICE = c.flags & BULLET_ICE;
        pd().AVAILABLE_BULLET_LIGHTNING = c.flags & BULLET_LIGHTNING;
        pd().AVAILABLE_BULLET_POISON = c.flags & BULLET_POISON;
        pd().AVAILABLE_BALL_FIRE = c.flags & BALL_FIRE;
        pd().AVAILABLE_BALL_ICE = c.flags & BALL_ICE;
        pd().AVAILABLE_BALL_LIGHTNING = c.flags & BALL_LIGHTNING;
        pd().AVAILABLE_BALL_POISON = c.flags & BALL_POISON;
        pd().AVAILABLE_RAGE = c.flags & RAGE;
        // The maximum goes in before the hit points, so setHP doesn't run against the previous
        // row's maximum.
        pd().HP_MAX = c.hpMax;
        pd().setHP(c.hp);
        EXPECT_EQ(pd().GetDamage(c.type, c.enemy), c.want) << c.what;
    }
}

// The result here depends on the call before it, so the order of the three calls matters. The ball
// on a boss gives 100 + 40 = 140; a target or a source the formula has no case for then returns
// that same 140.
TEST_F(RunStatsTest, UnknownKindsKeepThePreviousBase) {
    pd().ATTACK_DAMAGE = 100;
    pd().RATE_UP_ATTACK = 1.0f;
    ProfileState(profile()).Equip_Item_Acc_Boss_Damage() = 40.0f;
    EXPECT_EQ(pd().GetDamage(T::WEAPON_TYPE_HERO_BALL, E::Boss), 140);
    EXPECT_EQ(pd().GetDamage(T::WEAPON_TYPE_HERO_BALL, E::NPC), 140);
    EXPECT_EQ(pd().GetDamage(T::WEAPON_TYPE_HERO_ORB, E::Block), 140);
}

// Both effects depend on the hit points at the moment of the call, so the test moves the hit
// points and asks again without starting a new run.
TEST_F(RunStatsTest, LowHpBallOptionsAndSonic) {
    pd().ATTACK_DAMAGE = 100;
    pd().HP_MAX = 1000;
    // The profile holds the option as a plain integer, hence the cast.
    ProfileState(profile()).Equip_Item_Ball_Option() = static_cast<int>(SC_PlayData::BallOption::HP_30_DOWN_ATTACK);
    ProfileState(profile()).Equip_Item_Ball_Option_Value() = 0.5f;
    // The limit belongs to the low range: 300 of 1000 is exactly 30% and gives 100 x (1 + 0.5) =
    // 150, while 301 gives the plain 100.
    pd().setHP(300);
    EXPECT_EQ(pd().GET_ATTACK_DAMAGE(), 150);
    pd().setHP(301);
    EXPECT_EQ(pd().GET_ATTACK_DAMAGE(), 100);
    // A maximum of 0 is never "low": no bonus, no division.
    pd().HP_MAX = 0;
    pd().setHP(0);
    EXPECT_EQ(pd().GET_ATTACK_DAMAGE(), 100);

    // The ball option comes off and the maximum goes back to 1000, so the speed check starts from
    // a full bar with sonic as the one effect under test.
    ProfileState(profile()).Equip_Item_Ball_Option() = -1;
    pd().HP_MAX = 1000;
    pd().AVAILABLE_SONIC = true;
    pd().setHP(1000);
    // Taken at full hit points, where sonic adds nothing. One missing hit point then adds 40% of
    // GET_SPEED_MOVE, a share of that value and not of the full speed measured here.
    float full = pd().GetSpeedMove();
    pd().setHP(999);
    EXPECT_FLOAT_EQ(pd().GetSpeedMove(), full + pd().GET_SPEED_MOVE() * 0.4f);
}

// The rate is a fraction from 0 to 1. The two ends are the values whose outcome doesn't depend on
// the random numbers, so the counts can be exact. Switching the rate before each roll also shows
// that a roll uses the current rate and not an earlier one.
TEST_F(RunStatsTest, CriticalRollFollowsTheRate) {
    int hits0 = 0, hits1 = 0;
    for (int i = 0; i < 500; ++i) {
        pd().RATE_CRITICAL = 0.0f;
        hits0 += pd().isCritical();
        pd().RATE_CRITICAL = 1.0f;
        hits1 += pd().isCritical();
    }
    EXPECT_EQ(hits0, 0);
    EXPECT_EQ(hits1, 500);
}

// The bonuses add up as shares of the heal and don't multiply. At 500 of 1000 a heal of 100 gives
// 120 with the potion bonus, 200 with efficiency and 100 x (1 + 0.2 + 1) = 220 with both, where
// multiplying would give 240. The result stops at the maximum, so 999 ends at 1000, and a maximum
// of 0 leaves 0.
TEST_F(RunStatsTest, HealsWithTheirBonuses) {
    struct Case {
        int hp, hpMax, heal;
        bool potion, efficiency;
        int want;
    } cases[] = {
        {999, 1000, 100, false, true, 1000}, {500, 1000, 100, false, true, 700}, {500, 1000, 100, true, true, 720},
        {500, 1000, 100, true, false, 620},  {500, 1000, 0, true, true, 500},    {0, 0, 100, false, true, 0},
    };
    for (const Case& c : cases) {
        pd().HP_MAX = c.hpMax;
        pd().setHP(c.hp);
        pd().AVAILABLE_POTION_UP = c.potion;
        pd().AVAILABLE_EFFICIENCY = c.efficiency;
        // Read before the heal, since the check below compares the count on both sides of that one
        // call.
        int labels = pd().damamgeLabelCount;
        pd().AddHP(c.heal);
        EXPECT_EQ(pd().HP(), c.want) << c.hp << "+" << c.heal;
        // Nothing healed, nothing shown.
        EXPECT_EQ(pd().damamgeLabelCount != labels, c.want != c.hp) << c.hp << "+" << c.heal;
    }
}

// HP() reads 0 after both hits, so it can't tell them apart: 10 - 10 is exactly 0 and leaves the
// hero alive, 10 - 25 is -15, which is stored as 0 and marks the death. Code that needs to know of
// a death must ask isPlayerDead.
TEST_F(RunStatsTest, DamageStopsAtZeroAndOnlyBelowZeroMarksDeath) {
    pd().HP_MAX = 1000;
    pd().setHP(10);
    pd().AddHP(-10);
    EXPECT_EQ(pd().HP(), 0);
    EXPECT_FALSE(screen.hero->isPlayerDead);
    EXPECT_TRUE(pd().isCharacterHit);
    pd().setHP(10);
    pd().AddHP(-25);
    EXPECT_EQ(pd().HP(), 0);
    EXPECT_TRUE(screen.hero->isPlayerDead);
}

// With the bonus on, 5 counts as 6 and 15 as 20. Both agree with a factor of 1.3 and halves
// rounded to even: 6.5 goes to 6 and 19.5 to 20.
TEST_F(RunStatsTest, ExperienceAndLevelUps) {
    pd().AVAILABLE_EXP_UP = true;
    pd().EXP = 0.0f;
    pd().AddEXP(5);
    EXPECT_FLOAT_EQ(pd().EXP, 6.0f);
    pd().AddEXP(15);
    EXPECT_FLOAT_EQ(pd().EXP, 26.0f);

    // 130 at level 1: two level-ups in one frame, each with its heal and pending pick.
    pd().AVAILABLE_EXP_UP = false;
    pd().EXP = 0.0f;
    // Cleared together with EXP, so that nothing of the two gains above reaches the level-ups
    // counted below.
    pd().beforeExp = pd().leftValue = 0.0f;
    pd().needExp = 50.0f;
    pd().HP_MAX = 1000;
    pd().setHP(100);
    pd().AddEXP(130);
    Frames(30);
    // The heal of one level-up grows with the player's talent level, so it is worked out from the
    // profile here and not written as a number.
    int heal = DB_Talent::TALENT_ENERGE_BASE + profile().getUserTalentEnerge() * DB_Talent::TALENT_ENERGE_PLUS;
    EXPECT_EQ(screen.hero->iPlayingLevel, 3);
    // The first level takes 50 of the 130 and the second 60, which leaves 20 towards the next, now
    // at 70.
    EXPECT_FLOAT_EQ(pd().EXP, 20.0f);
    EXPECT_FLOAT_EQ(pd().needExp, 70.0f);
    EXPECT_EQ(pd().LEVEL_UP_AVAIALBLE_SKILL_CNT, 2);
    EXPECT_EQ(pd().HP(), std::min(1000, 100 + 2 * heal));
    EXPECT_EQ(fielddraw::HudLevelText(screen.director->run()), "Lv 3");

    // Above the top level the bar stands still and experience only adds up.
    screen.hero->iPlayingLevel = HXConfig::USER_GAME_MAX_PLAYERING_LEVEL + 1;
    // The 20 left over plus 500 make 520. That is far above needExp, yet the level and the two
    // pending picks stay as they were.
    pd().AddEXP(500);
    Frames(30);
    EXPECT_EQ(screen.hero->iPlayingLevel, HXConfig::USER_GAME_MAX_PLAYERING_LEVEL + 1);
    EXPECT_FLOAT_EQ(pd().EXP, 520.0f);
    EXPECT_EQ(pd().LEVEL_UP_AVAIALBLE_SKILL_CNT, 2);
    EXPECT_EQ(fielddraw::HudLevelText(screen.director->run()), "Lv.MAX");
}

// Weapon types 1 to 6 each have a bullet count and a dash factor; type 0 falls back to one bullet
// and a factor of 1.
TEST_F(RunStatsTest, RunStartDerivesTheWeaponRow) {
    struct Case {
        int weapon, bullets;
        float dashFactor;
    } cases[] = {
        {1, 5, HXConfig::WEAPON_TYPE_RACKET_DASH_DISTANCE},      {2, 3, HXConfig::WEAPON_TYPE_HAMMER_DASH_DISTANCE},
        {3, 2, HXConfig::WEAPON_TYPE_MAGIC_WAND_DASH_DISTANCE},  {4, 2, HXConfig::WEAPON_TYPE_LIGHT_SABER_DASH_DISTANCE},
        {5, 1, HXConfig::WEAPON_TYPE_WOODEN_BAT_DASH_DISTANCE},  {6, 1, HXConfig::WEAPON_TYPE_DRAGON_BLADE_DASH_DISTANCE},
        {0, 1, 1.0f},
    };
    ProfileState(profile()).Equip_Item_Armor_Dash_Distance() = 0.2f;
    ProfileState(profile()).Equip_Item_Head_Skin_Type() = 3;
    for (const Case& c : cases) {
        // Set before StartRun, because the weapon row is derived while the run starts.
        ProfileState(profile()).Equip_Item_Weapon_Type() = c.weapon;
        screen.director->StartRun();
        screen.director->EnterFirstStage();
        // The 0.2 repeats the armour's dash share set above the loop, so the two must change
        // together. The share enlarges the base distance first, and the weapon's factor then
        // applies to the sum: a base of 100 becomes 120 times the factor.
        float base = profile().Base_User_SlidingDistance() + profile().Base_User_SlidingDistance() * 0.2f;
        EXPECT_EQ(pd().WEAPON_TYPE, c.weapon);
        EXPECT_EQ(pd().WEAPON_BULLET_CNT, c.bullets) << c.weapon;
        EXPECT_FLOAT_EQ(pd().SLIDING_DISTANCE, base * c.dashFactor) << c.weapon;
        EXPECT_EQ(pd().CHARACTER_HEAD_SKIN_TYPE, 3);
        EXPECT_EQ(pd().PET_BULLET_MULTIPLE, SC_PlayData::BASE_PET_BULLET_MULTIPLE);
        EXPECT_FLOAT_EQ(pd().PET_RATE_CRITICAL, SC_PlayData::BASE_PET_RATE_UP_CRITICAL);
        EXPECT_FLOAT_EQ(pd().RATE_EVASION, pd().GetEvasionRate());
    }
}

// The snapshot is what a continued run would be restored from, so values of the finished run must
// not survive in it once a new one starts.
TEST_F(RunStatsTest, FreshRunSnapshotHoldsTheNewRun) {
    // The last run ends with loot, a raised max-HP factor and pending picks in the snapshot.
    pd().playingAcheiveItemList.emplace_back(100000000, 0, 500);
    pd().RATE_UP_HP_MAX = 1.6f;
    pd().LEVEL_UP_AVAIALBLE_SKILL_CNT = 2;
    pd().GameDataTempSave();
    // Makes sure the loot really reached the snapshot. Otherwise the later check that "500" is
    // gone would pass without proving anything.
    ASSERT_NE(DB_PlayerGameData::GetPrefString(HXConfig::USER_GAME_IS_PLAYING_ACHIVEITEM, "").find("500"),
              std::string::npos);

    screen.director->StartRun();

    screen.director->EnterFirstStage();
    int finalMax = std::max(0, profile().FinalMaxHP());
    EXPECT_EQ(pd().HP_MAX, finalMax);
    EXPECT_EQ(pd().HP(), finalMax);
    EXPECT_EQ(DB_PlayerGameData::GetPrefString(HXConfig::USER_GAME_IS_PLAYING_ACHIVEITEM, "").find("500"),
              std::string::npos);
    EXPECT_FLOAT_EQ(DB_PlayerGameData::GetPrefFloat(HXConfig::USER_GAME_IS_PLAYING_MAX_HP_RATE, 0), 1.0f);
    // The fallback differs from the expected value here and in the checks beside it, so a missing
    // entry fails and can't pass for a correct one.
    EXPECT_EQ(DB_PlayerGameData::GetPrefInt(HXConfig::LEVEL_UP_AVAIALBLE_SKILL_CNT, -1), 0);
    EXPECT_EQ(DB_PlayerGameData::GetPrefInt(HXConfig::USER_GAME_IS_PLAYING_HP, -1), finalMax);

    // Writing the same hit points again still rewrites the snapshot.
    DB_PlayerGameData::SetPrefInt(HXConfig::USER_GAME_IS_PLAYING_HP, 1);
    // The store was changed to 1 behind the stats' back, so reading finalMax afterwards proves
    // that setHP wrote even though its own value hadn't changed.
    pd().setHP(pd().HP());
    EXPECT_EQ(DB_PlayerGameData::GetPrefInt(HXConfig::USER_GAME_IS_PLAYING_HP, -1), finalMax);
}

// Each hit stores the snapshot in memory at once, where every read finds it; the file gets
// what the frame's hits changed once, at the frame's end.
TEST_F(RunStatsTest, HitsStoreTheSnapshotAtOnceAndReachTheFileAtTheFrameEnd) {
    pd().HP_MAX = 1000;
    pd().setHP(1000);
    // A frame and a flush first clear out what the setup changed. Without them the count of
    // pending changes and the hand-over count would include those writes.
    Frames(1);
    db->Flush();
    const uint64_t handed = db->handOvers();
    pd().AddHP(-30);
    EXPECT_EQ(db->pendingChanges(), 1u) << "only the hit points changed";
    EXPECT_EQ(DB_PlayerGameData::GetPrefInt(HXConfig::USER_GAME_IS_PLAYING_HP, -1), 970);
    pd().AddHP(-20);
    pd().AddHP(-7);
    EXPECT_EQ(DB_PlayerGameData::GetPrefInt(HXConfig::USER_GAME_IS_PLAYING_HP, -1), 943);
    EXPECT_EQ(db->handOvers(), handed) << "a hit went to the file before the frame's end";
    // The frame's end hands over the three hits together: 1000 - 30 - 20 - 7 = 943.
    Frames(1);
    EXPECT_TRUE(db->Flush());
    // A second database opened on the same file has none of the first one's memory, so the 943
    // read through it must have come from the file.
    qx::PrefDatabase file(db->file(), qx::DerivePrefKey("stage-test-key"));
    EXPECT_EQ(file.encrypted().GetInt(DB_PlayerGameData::PrefKey(HXConfig::USER_GAME_IS_PLAYING_HP), -1), 943);
}

TEST_F(RunStatsTest, ContinuedRunKeepsItsHitPoints) {
    pd().HP_MAX = 1234;
    pd().RATE_UP_HP_MAX = 1.4f;
    // Comes after the other two values, since setHP writes the snapshot and the run is continued
    // with what was current at that point.
    pd().setHP(321);
    ProfileState(profile()).isContinueGamePlaying() = true;
    screen.director->StartRun();
    screen.director->EnterFirstStage();
    EXPECT_EQ(pd().HP_MAX, 1234);
    EXPECT_EQ(pd().HP(), 321);
    EXPECT_FLOAT_EQ(pd().RATE_UP_HP_MAX, 1.4f);
    // Put back so that the profile isn't left marked as having a run to continue.
    ProfileState(profile()).isContinueGamePlaying() = false;
}
