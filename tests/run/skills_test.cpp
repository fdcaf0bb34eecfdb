// In-run skills on the headless play screen: learning through the skill table reaches the run
// stats, each setter's effect, the max-HP skills and the devil's bargain, the end of a pick,
// and a stored run coming back with its skills.
#include "run/FieldDraw.h"
#include "engine/links.h"
#include "stage/PlayLinks.h"
#include "tables/TablesLinks.h"
#include <algorithm>
#include <functional>

#include "../stage/stage_fixture.h"
#include "engine/log.h"
#include "engine/physics/collider.h"
#include "field/DamageLebel.h"
#include "profile/AcheiveItem.h"
#include "stage/SC_PlayData.h"
#include "stage/SC_Player.h"
#include "tables/DB_Skill.h"
#include "../profile/profile_test_access.h"

namespace {
using S = DB_Skill::SKILL_CHECK;
}  // namespace

// Each test plays a started run, teaches skills and reads the outcome from the run stats, the
// learned list, the stored preferences or the HUD. There are two ways in: Learn goes through
// SkillUpGrade and is used where the list, the store or the end of the pick matters, while a
// direct Skill_Learn call is used where the effect alone is checked. Equipment lives in the
// profile and the run values in SC_PlayData, so a test sets the profile first and then the stats
// that depend on it. The table-driven tests share one run across their cases and reset by hand
// only what a case needs.
class SkillsTest : public StageTest {
protected:
    SC_PlayData& pd() { return *screen.stats; }
    SC_Player& hero() { return *screen.hero; }
    void SetUp() override {
        screen.director->StartRun();
        screen.director->EnterFirstStage();
        Frames(1);
    }
    // The default type makes the skill the answer to a level-up pick, which is what ends the glow
    // in the level-up test.
    void Learn(S s, DB_Skill::GetSkillType t = DB_Skill::GetSkillType::LEVEL_UP) { DB_Skill::SkillUpGrade(s, t); }
    // A profile whose final max HP is exactly 1000.
    void FinalMaxHp1000() {
        // The additions and percentages on top of the base are zeroed below, so that a rate reads
        // straight off as hit points: 1.2 gives 1200 and 0.85 gives 850.
        ProfileState(profile()).Base_User_HP_MAX() = 1000;
        ProfileState(profile()).Equip_Item_Armor_HP() = ProfileState(profile()).Equip_Item_SmartWatch_HP() = 0.0f;
        ProfileState(profile()).Equip_Item_Armor_Max_HP_Per() = ProfileState(profile()).Equip_Item_Acc_Max_HP_Per() = 0.0f;
        profile().setPurchasedHeadSkinCount(0);
        ProfileState(profile()).user_talents()[0] = 0;
        // A failed ASSERT leaves only this helper; the calling test still runs on.
        ASSERT_EQ(profile().FinalMaxHP(), 1000);
    }
    const DamageLebel* LastLabel() {
        // The count names the slot the next label goes to, so the last one is a step back round
        // the pool. Adding the pool size less one keeps the index from going negative: count 0
        // gives the pool's last slot.
        int i = (pd().damamgeLabelCount() + SC_PlayData::DAMAGE_LABEL_POOL - 1) % SC_PlayData::DAMAGE_LABEL_POOL;
        return pd().damageLabels[i].get();
    }
};

TEST_F(SkillsTest, LearningGoesThroughTheRunAndIsStored) {
    ASSERT_TRUE(qx::Links<TablesLinks>(scene()).HasRun());
    // Read before learning, because the rate may already hold what the profile's equipment adds.
    float attack = pd().RATE_UP_ATTACK();
    Learn(S::ATTACK_1);
    Learn(S::FIRE_BALL);
    EXPECT_FLOAT_EQ(pd().RATE_UP_ATTACK(), attack + 0.15f);
    EXPECT_TRUE(pd().AVAILABLE_BALL_FIRE());
    ASSERT_EQ(DB_Skill::LEARNED_SKILL_LIST().size(), 2u);
    // The offer rules read the same run: a learned ball effect is no longer offered.
    auto offered = DB_Skill::InGameSkillCheck();
    EXPECT_EQ(std::count(offered.begin(), offered.end(), S::FIRE_BALL), 0);
    // The ice ball is the control: it shows that the list still offers ball effects and that just
    // the learned one was taken out.
    EXPECT_EQ(std::count(offered.begin(), offered.end(), S::ICE_BALL), 1);
    // The stored run holds both skills.
    auto stored = ProfileJson::ReadInts(
        DB_PlayerGameData::GetPrefString(HXConfig::USER_GAME_IS_PLAYING_LEARN_SKILL, ""));
    // Must stop here when parsing fails, since the next check dereferences the optional.
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(*stored, (std::vector<int>{S::ATTACK_1, S::FIRE_BALL}));
    // Codes outside the catalogue change nothing.
    DB_Skill::Skill_Learn(S::END);
    EXPECT_FLOAT_EQ(pd().RATE_UP_ATTACK(), attack + 0.15f);
}

TEST_F(SkillsTest, EverySetterChangesItsValue) {
    // Some skills move two values at once, so read packs both into one float, the first weighted
    // by ten. CONTINUOUS_FIRING is 1 * 10 + 1 = 11, and for CRITICAL_2 the 1.0 stands for a rate
    // gain of 0.1 and the 0.2 for the power gain.
    struct Case {
        S skill;
        std::function<float(SC_PlayData&)> read;
        float delta;  // the change one learning makes
    } cases[] = {
        {S::CONTINUOUS_FIRING, [](SC_PlayData& p) { return float(p.WEAPON_BULLET_MULTIPLE() * 10 + p.WEAPON_BULLET_MULTIPLE_SKILL_UP()); }, 11},
        {S::BALL_DOUBLE_BULLET, [](SC_PlayData& p) { return float(p.BALL_BULLET_MULTIPLE()); }, 1},
        {S::ATTACK_2, [](SC_PlayData& p) { return p.RATE_UP_ATTACK(); }, 0.3f},
        {S::SPEED_1, [](SC_PlayData& p) { return p.RATE_UP_SPEED_MOVE(); }, 0.05f},
        {S::SPEED_2, [](SC_PlayData& p) { return p.RATE_UP_SPEED_MOVE(); }, 0.1f},
        {S::CRITICAL_2, [](SC_PlayData& p) { return p.RATE_CRITICAL() * 10 + p.RATE_CRITICAL_POWER(); }, 1.0f + 0.2f},
        {S::IRON_WALL, [](SC_PlayData& p) { return p.RATE_ENEMY_DAMAGE_REDUCE(); }, 0.05f},
        {S::EVATION_UP, [](SC_PlayData& p) { return p.RATE_EVASION(); }, 0.05f},
        {S::DASH_CHARGING_SPEED_UP, [](SC_PlayData& p) { return p.PLAYING_DASH_COOLTIME(); }, -0.25f},
        {S::PET_ATTACK, [](SC_PlayData& p) { return p.PET_RATE_UP_ATTACK(); }, 0.2f},
        {S::PET_CRITICAL, [](SC_PlayData& p) { return p.PET_RATE_CRITICAL() * 10 + p.PET_RATE_CRITICAL_POWER(); }, 0.5f + 0.1f},
        {S::PET_ATTACK_SPEED, [](SC_PlayData& p) { return p.PET_RATE_ATTACK_SPEED(); }, 0.3f},
        {S::PET_CONTINUOUS_FIRING, [](SC_PlayData& p) { return float(p.PET_BULLET_MULTIPLE()); }, 1},
        {S::RESURRECTION, [](SC_PlayData& p) { return float(p.AVAILABLE_SKILL_RESURRECTION()); }, 1},
    };
    for (const Case& c : cases) {
        // Nothing is reset between cases, so the starting value is read anew each time; SPEED_2,
        // for one, starts from a speed SPEED_1 has already raised.
        float before = c.read(pd());
        DB_Skill::Skill_Learn(c.skill);
        EXPECT_NEAR(c.read(pd()), before + c.delta, 1e-5f) << DB_Skill::Catalogue()[c.skill].name;
    }
    // Learned twice, the dash comes back half a second sooner.
    EXPECT_NEAR(pd().PLAYING_DASH_COOLTIME(), HXConfig::GetPlayingDashCooltime() - 0.25f, 1e-5f);
    DB_Skill::Skill_Learn(S::DASH_CHARGING_SPEED_UP);
    EXPECT_NEAR(pd().PLAYING_DASH_COOLTIME(), HXConfig::GetPlayingDashCooltime() - 0.5f, 1e-5f);
    // The slow is set, not multiplied.
    DB_Skill::Skill_Learn(S::SLOW_ENEMY_BULLET);
    DB_Skill::Skill_Learn(S::SLOW_ENEMY_BULLET);
    // Multiplying twice would have given 0.85 * 0.85 = 0.7225.
    EXPECT_FLOAT_EQ(pd().SPEED_ENEMY_BULLET(), 0.85f);

    // The flag skills, and a fresh run start clears them all again.
    for (S s : {S::INVINCIBILITY, S::POTION, S::EXERTION, S::RAGE, S::DRAIN, S::INSTANT_DEATH, S::SLOW_IMMUNITY,
                S::JUMPING_IMMUNITY, S::MISSING_IMMUNITY, S::BULLET_FIRE, S::BULLET_ICE, S::BULLET_LIGHTNING,
                S::BULLET_POISON, S::EXPLOSION, S::SHOCKWAVE, S::EXPLOSION_ICE, S::GUIDE_MISSILE_FIRE,
                S::GUIDE_MISSILE_ICE, S::GUIDE_MISSILE_POSION, S::GUIDE_MISSILE_LIGHTNING, S::EFFICIENCY, S::SONIC,
                S::INCLINED_GLOVES, S::FIRE_ORB, S::ICE_ORB, S::LIGHTNING_ORB, S::POISON_ORB, S::ICE_BALL,
                S::LIGHTNING_BALL, S::POISON_BALL})
        DB_Skill::Skill_Learn(s);
    // This is a copy of the state at this moment and does not follow the stats, which is why it is
    // read again after the restart below.
    DB_Skill::RunState s = pd().SkillRunState();
    for (bool f : {s.AVAILABLE_INVINCIBILITY, s.AVAILABLE_EXP_UP, s.AVAILABLE_RAGE, s.AVAILABLE_DRAIN_HP,
                   s.AVAILABLE_INSTANT_DEATH, s.IMMUNED_SLOW, s.IMMUNED_JUMP, s.IMMUNED_LOCK, s.AVAILABLE_BULLET_FIRE,
                   s.AVAILABLE_BULLET_ICE, s.AVAILABLE_BULLET_LIGHTNING, s.AVAILABLE_BULLET_POISON,
                   s.AVAILABLE_EXPLOSION, s.AVAILABLE_SHOCKWAVE, s.AVAILABLE_EXPLOSION_ICE,
                   s.AVAILABLE_GUIDE_MISSILE_FIRE, s.AVAILABLE_GUIDE_MISSILE_ICE, s.AVAILABLE_GUIDE_MISSILE_POISON,
                   s.AVAILABLE_GUIDE_MISSILE_LIGHTNING, s.AVAILABLE_EFFICIENCY, s.AVAILABLE_SONIC,
                   s.AVAILABLE_INCLINED_GLOVES, s.AVAILABLE_ORB_FIRE, s.AVAILABLE_ORB_ICE, s.AVAILABLE_ORB_LIGHTNING,
                   s.AVAILABLE_ORB_POISON, s.AVAILABLE_BALL_ICE, s.AVAILABLE_BALL_LIGHTNING, s.AVAILABLE_BALL_POISON})
        EXPECT_TRUE(f);
    EXPECT_TRUE(pd().AVAILABLE_POTION_UP());
    screen.director->StartRun();
    screen.director->EnterFirstStage();
    s = pd().SkillRunState();
    // A sample from different groups of flags, joined with or, so a single one left set is enough
    // to fail.
    EXPECT_FALSE(s.AVAILABLE_RAGE || s.AVAILABLE_ORB_FIRE || s.AVAILABLE_GUIDE_MISSILE_LIGHTNING || s.IMMUNED_LOCK ||
                 pd().AVAILABLE_POTION_UP());
    // The counters and rates must fall back to their bases too, not just the flags; both of these
    // were raised by the table above.
    EXPECT_EQ(pd().PET_BULLET_MULTIPLE(), SC_PlayData::BASE_PET_BULLET_MULTIPLE);
    EXPECT_FLOAT_EQ(pd().PET_RATE_UP_ATTACK(), SC_PlayData::BASE_PET_RATE_UP_ATTACK);
    EXPECT_TRUE(DB_Skill::LEARNED_SKILL_LIST().empty());
}

TEST_F(SkillsTest, AddBulletByWeaponAndItsCap) {
    // counts[0] is what the weapon fires before any learning, and the rest follow one learning
    // each. Types 1, 2 and 0 gain two bullets a time, the others one: type 2 goes 3, 5, 7, 9 and
    // type 5 goes 1, 2, 3, 4.
    struct Case {
        int weapon;
        int counts[4];
    } cases[] = {
        {1, {5, 7, 9, 11}}, {2, {3, 5, 7, 9}}, {3, {2, 3, 4, 5}}, {4, {2, 3, 4, 5}},
        {5, {1, 2, 3, 4}},  {6, {1, 2, 3, 4}}, {0, {1, 3, 5, 7}},
    };
    for (const Case& c : cases) {
        ProfileState(profile()).Equip_Item_Weapon_Type() = c.weapon;
        // Has to follow the change of weapon: it works out the starting count from the equipped
        // type and takes the learned count back to zero, so each case gets its own three
        // learnings.
        pd().Skill_Init();
        EXPECT_EQ(pd().WEAPON_BULLET_CNT(), c.counts[0]) << c.weapon;
        for (int i = 1; i < 4; ++i) {
            DB_Skill::Skill_Learn(S::ADD_BULLET);
            EXPECT_EQ(pd().WEAPON_BULLET_CNT(), c.counts[i]) << c.weapon << " #" << i;
        }
        // The fourth is refused: nothing changes and the log is flooded.
        qx::log::Capture log;
        DB_Skill::Skill_Learn(S::ADD_BULLET);
        EXPECT_EQ(pd().WEAPON_BULLET_CNT(), c.counts[3]) << c.weapon;
        // The refused learning must not be counted either, or the learned count would drift away
        // from the bullets.
        EXPECT_EQ(pd().WEAPON_BULLET_CNT_SKILL_UP(), 3);
        // The capture begins after the three accepted learnings, so these lines all come from the
        // refusal.
        EXPECT_EQ(log.lines(), 50);
    }
    // The ball's step follows the weapon by its own rule: type 4 adds two here though its own
    // bullets rise by one. Type 9 is not among the weapons above and also gets two.
    for (auto [weapon, add] : {std::pair{1, 2}, {4, 2}, {5, 1}, {6, 1}, {9, 2}}) {
        ProfileState(profile()).Equip_Item_Weapon_Type() = weapon;
        pd().Skill_Init();
        DB_Skill::Skill_Learn(S::BALL_ADD_BULLET);
        EXPECT_EQ(pd().BALL_BULLET_CNT(), SC_PlayData::BASE_BALL_BULLET_CNT + add) << weapon;
    }
}

TEST_F(SkillsTest, BallSpeedSkillsStartFromTheChaptersSpeed) {
    float base = SC_PlayData::BASE_SPEED_BALL_MOVE();
    // With a base of 0 the comparisons below would hold whatever the skills did.
    ASSERT_GT(base, 0.0f);
    DB_Skill::Skill_Learn(S::BALL_SPEED_DOWN);
    EXPECT_FLOAT_EQ(pd().SPEED_BALL_MOVE(), base * 0.8f);
    DB_Skill::Skill_Learn(S::BALL_SPEED_UP);
    // The factor applies to the chapter's speed, not to the current one; otherwise down and then
    // up would give 0.8 * 1.2 = 0.96 of the base, and a second up 1.44.
    EXPECT_FLOAT_EQ(pd().SPEED_BALL_MOVE(), base * 1.2f);
    DB_Skill::Skill_Learn(S::BALL_SPEED_UP);
    EXPECT_FLOAT_EQ(pd().SPEED_BALL_MOVE(), base * 1.2f);
    // Learning one does not clear the other's flag; the speed itself follows the skill learned
    // last.
    EXPECT_TRUE(pd().AVAILABLE_BALL_SPEED_UP() && pd().AVAILABLE_BALL_SPEED_DOWN());
}

TEST_F(SkillsTest, CriticalSkillRaisesTheStoredRateOnly) {
    pd().SetHP_MAX(1000);
    // 200 of 1000 is 20 %, under the 30 % the ball option asks for, so its bonus of 0.1 is in
    // force from the start.
    pd().setHP(200);
    ProfileState(profile()).Equip_Item_Ball_Option() = static_cast<int>(SC_PlayData::BallOption::HP_30_DOWN_CRITICAL);
    ProfileState(profile()).Equip_Item_Ball_Option_Value() = 0.1f;
    float rate = pd().RATE_CRITICAL(), power = pd().RATE_CRITICAL_POWER();
    DB_Skill::Skill_Learn(S::CRITICAL_1);
    EXPECT_FLOAT_EQ(pd().RATE_CRITICAL(), rate + 0.05f);
    EXPECT_FLOAT_EQ(pd().RATE_CRITICAL_POWER(), power + 0.1f);
    // The option's bonus is added when the rate is asked for and is absent from the stored rate,
    // so it cannot pile up as skills are learned.
    EXPECT_FLOAT_EQ(pd().GET_RATE_CRITICAL(), rate + 0.05f + 0.1f);
    // 301 of 1000 is just over 30 %, and the bonus goes at once without any skill being touched.
    pd().setHP(301);
    EXPECT_FLOAT_EQ(pd().GET_RATE_CRITICAL(), rate + 0.05f);
}

TEST_F(SkillsTest, VitalityAndAngelRecovery) {
    FinalMaxHp1000();
    // The skill adds 0.2 to the rate, so the maximum goes from 1000 to 1200 and the hit points
    // rise by the same 200, from 400 to 600. Efficiency doubles the healing but not the maximum:
    // 400 + 400 = 800.
    struct Case {
        bool efficiency;
        int wantHp;
    } cases[] = {{false, 600}, {true, 800}};
    for (const Case& c : cases) {
        // The rate and the maximum are both put back, since the previous case left them at 1.2 and
        // 1200.
        pd().SetRATE_UP_HP_MAX(1.0f);
        pd().SetHP_MAX(1000);
        pd().setHP(400);
        pd().SetAVAILABLE_EFFICIENCY(c.efficiency);
        DB_Skill::Skill_Learn(S::VITALITY);
        EXPECT_EQ(pd().HP_MAX(), 1200);
        EXPECT_EQ(pd().HP(), c.wantHp) << c.efficiency;
        // Both values are in the store straight after the learning, without a separate save; the
        // default of 0 makes a missing key fail.
        EXPECT_FLOAT_EQ(DB_PlayerGameData::GetPrefFloat(HXConfig::USER_GAME_IS_PLAYING_MAX_HP_RATE, 0), 1.2f);
        EXPECT_EQ(DB_PlayerGameData::GetPrefInt(HXConfig::USER_GAME_IS_PLAYING_MAX_HP, 0), 1200);
    }
    // Left on from the last case, it would double the recovery measured next.
    pd().SetAVAILABLE_EFFICIENCY(false);
    // Half the maximum, halves to the even neighbour: 500.5 heals 500.
    pd().SetHP_MAX(1001);
    // Starting from nothing, the hit points afterwards are exactly the amount healed.
    pd().setHP(0);
    DB_Skill::Skill_Learn(S::ANGEL_RECOVERY);
    EXPECT_EQ(pd().HP(), 500);
}

TEST_F(SkillsTest, DevilBargainCutsTheMaximum) {
    FinalMaxHp1000();
    // The bargain takes 0.2 off the rate, less the ball's reduction: with 0.05 it takes 0.15, so
    // 1000 becomes 850. Hit points are only cut down to the new maximum, and the label shows what
    // was cut: 1000 - 850 = 150, but nothing for a hero at 300.
    struct Case {
        float ballReduction;
        int hpBefore;
        float wantRate;
        int wantMax, wantHp;
        const char* label;  // the damage number shown, "" for none
    } cases[] = {
        {0.0f, 1000, 0.8f, 800, 800, "200"},
        {0.0f, 800, 0.8f, 800, 800, ""},  // at exactly the new maximum nothing is shown
        {0.0f, 300, 0.8f, 800, 300, ""},
        {0.05f, 1000, 0.85f, 850, 850, "150"},
    };
    for (const Case& c : cases) {
        ProfileState(profile()).Equip_Item_Ball_Devil_Skill_HP_Minus() = c.ballReduction;
        pd().SetRATE_UP_HP_MAX(1.0f);
        pd().SetHP_MAX(1000);
        pd().setHP(c.hpBefore);
        int labels = pd().damamgeLabelCount();
        pd().DevilSkillLearn_SubHPMax();
        EXPECT_FLOAT_EQ(pd().RATE_UP_HP_MAX(), c.wantRate);
        EXPECT_EQ(pd().HP_MAX(), c.wantMax);
        EXPECT_EQ(pd().HP(), c.wantHp);
        if (*c.label) {
            // Stops the test before LastLabel can read an older label, which might happen to show
            // the same number.
            ASSERT_NE(pd().damamgeLabelCount(), labels);
            EXPECT_EQ(LastLabel()->plainText(), c.label);
        } else {
            EXPECT_EQ(pd().damamgeLabelCount(), labels) << c.hpBefore;
        }
        // The new maximum is stored in every case, including those that show no damage.
        EXPECT_EQ(DB_PlayerGameData::GetPrefInt(HXConfig::USER_GAME_IS_PLAYING_MAX_HP, 0), c.wantMax);
    }
}

TEST_F(SkillsTest, DevilBargainsDownToNothingEndInTheDeathDecision) {
    FinalMaxHp1000();
    ProfileState(profile()).Equip_Item_Ball_Devil_Skill_HP_Minus() = 0.0f;
    hero().SetDontDie(false);
    // Two bargains of 0.2 take the rate from 0.3 to 0.1 and then to -0.1, so the maximum goes from
    // 300 to 100 and would then be -100 if it were not held at 0.
    pd().SetRATE_UP_HP_MAX(0.3f);
    pd().SetHP_MAX(300);
    pd().setHP(300);
    pd().DevilSkillLearn_SubHPMax();
    EXPECT_EQ(pd().HP_MAX(), 100);
    pd().DevilSkillLearn_SubHPMax();
    // The factor is below 0 now; the maximum stays at 0 and nothing divides by it.
    EXPECT_LT(pd().RATE_UP_HP_MAX(), 0.0f);
    EXPECT_EQ(pd().HP_MAX(), 0);
    EXPECT_EQ(pd().HP(), 0);
    EXPECT_EQ(hero().hpGaugeWidth(), 0);
    // Which of the three comes depends on whether a revive can be offered, so any of them counts
    // as the decision having been made.
    EXPECT_TRUE(hero().isPlayerDead() || hero().isGameOver() || screen.director->IsResurrectionOfferOpen());
    pd().SetAVAILABLE_EFFICIENCY(true);
    pd().SetAVAILABLE_SONIC(true);
    pd().SetAVAILABLE_RAGE(true);
    // Hit points are held to the maximum, so with a maximum of 0 even a heal leaves them at 0.
    pd().AddHP(100);
    EXPECT_EQ(pd().HP(), 0);
    // A speed spoiled by dividing 0 by 0 would be NaN, and this comparison is false for NaN as
    // well.
    EXPECT_GT(pd().GetSpeedMove(), 0.0f);
    Frames(5);
}

TEST_F(SkillsTest, BigSmashAndShield) {
    qx::Object* shield = scene().CreateObject("Shield", hero().object());
    // Hidden before it is attached, so that finding it active later can only be the skill's doing.
    shield->SetActive(false);
    hero().AttachShield(shield);
    DB_Skill::Skill_Learn(S::SHIELD);
    EXPECT_TRUE(shield->activeSelf());
    DB_Skill::Skill_Learn(S::BIG_SIZE_SMASH);
    auto* circle = hero().object()->GetComponent<qx::CircleCollider>();
    ASSERT_NE(circle, nullptr);
    EXPECT_FLOAT_EQ(circle->radius(), HXConfig::GetSmashAreaRadius() * 1.1f);
    EXPECT_TRUE(hero().isBigSmashSkin());
    EXPECT_FLOAT_EQ(hero().fScaleEffectSmash(), 1.4f);
    // The next run starts without the shield.
    screen.director->StartRun();
    screen.director->EnterFirstStage();
    // The object outlives the run, so the new run has to hide it as well as clear the flag.
    EXPECT_FALSE(shield->activeSelf());
    EXPECT_FALSE(pd().AVAILABLE_SHIELD());
}

TEST_F(SkillsTest, LevelUpGlowsUntilThePickEnds) {
    // Both atlases must exist and differ in use: were both null, the comparisons of the bar's
    // foreground below would hold without any glow.
    ASSERT_NE(pd().ui_Atlas(), nullptr);
    ASSERT_NE(pd().ui_Atlas_Add(), nullptr);
    EXPECT_EQ(pd().expBarForeground(), pd().ui_Atlas());
    pd().AddEXP(static_cast<int>(pd().needExp()));
    // Time for the bar to fill and the level-up to be handled, which happens over frames and not
    // inside AddEXP.
    Frames(30);
    EXPECT_EQ(pd().LEVEL_UP_AVAIALBLE_SKILL_CNT(), 1);
    EXPECT_EQ(pd().expBarForeground(), pd().ui_Atlas_Add());
    Learn(S::POTION);
    EXPECT_EQ(pd().expBarForeground(), pd().ui_Atlas());
    EXPECT_FLOAT_EQ(pd().expTimer(), 0.0f);
    // A bar with nothing needed never divides by it.
    pd().SetneedExp(0.0f);
    pd().AddEXP(10);
    Frames(3);
    EXPECT_FLOAT_EQ(pd().expBarValue(), 0.0f);
}

TEST_F(SkillsTest, AStoredRunComesBackWithItsSkills) {
    FinalMaxHp1000();
    pd().SetRATE_UP_HP_MAX(1.0f);
    pd().SetHP_MAX(1000);
    pd().setHP(1000);
    // Each adds 0.2 to the rate, 1.0 to 1.4, which gives the maximum of 1400 checked below. The
    // same skill is learned twice on purpose, so that a load that drops repeats is caught.
    Learn(S::VITALITY);
    Learn(S::VITALITY);
    Learn(S::ATTACK_1);
    // Leaves the hit points below the maximum, so a load that simply fills them up cannot pass.
    pd().AddHP(-250);
    pd().playingAcheiveItemList.emplace_back(100000000, 0, 77);
    pd().SetEXP(12.0f);
    ASSERT_NE(pd().scPlayer.get(), nullptr);
    pd().scPlayer->SetPlayingLevel(3);
    pd().SetiPlayingLevel(3);
    pd().GameDataTempSave();
    // Kept in locals because Restart replaces the screen and its stats; a reference taken before
    // it must not be used afterwards.
    int hp = pd().HP(), hpMax = pd().HP_MAX();
    float rate = pd().RATE_UP_HP_MAX();
    EXPECT_EQ(hpMax, 1400);

    Restart();
    // The profile is set up again before the load, so that the maximum is worked out from the same
    // 1000.
    FinalMaxHp1000();
    Frames(1);
    screen.stats->GameDataTempLoad();
    SC_PlayData& back = *screen.stats;
    EXPECT_EQ(DB_Skill::LEARNED_SKILL_LIST(), (std::vector<S>{S::VITALITY, S::VITALITY, S::ATTACK_1}));
    EXPECT_FLOAT_EQ(back.RATE_UP_ATTACK(), SC_PlayData::BASE_RATE_UP_ATTACK + profile().Equip_Item_Weapon_DamageMultiplier_Add() + 0.15f);
    // The stored rate already contains both vitality gains; adding them again while the skills are
    // relearned would give 1.8 in place of 1.4.
    EXPECT_FLOAT_EQ(back.RATE_UP_HP_MAX(), rate);
    EXPECT_EQ(back.HP_MAX(), hpMax);
    EXPECT_EQ(back.HP(), hp);
    EXPECT_FLOAT_EQ(back.EXP(), 12.0f);
    ASSERT_EQ(back.playingAcheiveItemList.size(), 1u);
    EXPECT_EQ(back.playingAcheiveItemList[0].value, 77);
    EXPECT_EQ(fielddraw::HudCoinText(screen.director->run()), "77");
    EXPECT_EQ(fielddraw::HudLevelText(screen.director->run()), "Lv 3") << "the HUD shows the stored level";
}

TEST_F(SkillsTest, StoredValuesOutOfRangeAreNotUsed) {
    // No hit points left ends the run; its result (which marks every revive used) is not what
    // this reads.
    qx::Links<PlayLinks>(scene()).ShowButton_GotoMain = [](bool) {};
    // A regular save comes first, so the other keys hold usable values and just the four
    // overwritten below are at fault.
    pd().GameDataTempSave();
    // 21 is the one code that survives, as RAGE; 99, -1 and 56 are dropped one by one without
    // losing the rest of the list.
    DB_PlayerGameData::SetPrefString(HXConfig::USER_GAME_IS_PLAYING_LEARN_SKILL, "[21,99,-1,56]");
    DB_PlayerGameData::SetPrefInt(HXConfig::USER_GAME_IS_PLAYING_MAX_HP, -50);
    DB_PlayerGameData::SetPrefInt(HXConfig::USER_GAME_IS_PLAYING_HP, 500);
    DB_PlayerGameData::SetPrefInt(HXConfig::USER_GAME_IS_PLAYING_SKILL_RESURRECTION, 7);
    qx::log::Capture log;
    pd().GameDataTempLoad();
    EXPECT_EQ(DB_Skill::LEARNED_SKILL_LIST(), (std::vector<S>{S::RAGE}));
    EXPECT_TRUE(pd().AVAILABLE_RAGE());
    // The stored -50 is raised to 0, and the stored 500 hit points are then held to that maximum.
    EXPECT_EQ(pd().HP_MAX(), 0);
    EXPECT_EQ(pd().HP(), 0);
    EXPECT_EQ(pd().AVAILABLE_SKILL_RESURRECTION(), SC_PlayData::NON_RESSURRECTION);
    EXPECT_NE(log.text().find("outside the catalogue"), std::string::npos);
}

TEST_F(SkillsTest, TheRunLeavesWithTheRunStats) {
    // The links belong to the scene, so this reference stays usable after the stats are destroyed.
    TablesLinks& run = qx::Links<TablesLinks>(scene());
    ASSERT_TRUE(run.HasRun());
    EXPECT_EQ(run.SkillRunState().WEAPON_BULLET_CNT_SKILL_UP, 0);
    DB_Skill::Skill_Learn(S::ADD_BULLET);
    // The state is read through the link at each call, so a learning shows without registering the
    // stats again.
    EXPECT_EQ(run.SkillRunState().WEAPON_BULLET_CNT_SKILL_UP, 1);
    scene().Destroy(&pd());
    Frames(1);
    EXPECT_FALSE(run.HasRun());
    // The profile's snapshot no longer reads the destroyed stats.
    EXPECT_EQ(profile().links().Capture().maxHp, 0);
}

TEST_F(SkillsTest, FocusLossAndReturnKeepTheRun) {
    ProfileState(profile()).isLoaded() = true;
    Learn(S::VITALITY);
    Learn(S::SPEED_1);
    pd().AddHP(-100);
    int hp = pd().HP(), hpMax = pd().HP_MAX();
    float speed = pd().RATE_UP_SPEED_MOVE();
    scene().SendApplicationFocus(false);
    // Whatever happens to the stats while away, the return brings the stored run back.
    pd().SetRATE_UP_SPEED_MOVE(9.0f);
    pd().SetHP_MAX(1);
    scene().SendApplicationFocus(true);
    EXPECT_FLOAT_EQ(pd().RATE_UP_SPEED_MOVE(), speed);
    EXPECT_EQ(pd().HP_MAX(), hpMax);
    EXPECT_EQ(pd().HP(), hp);
    EXPECT_EQ(DB_Skill::LEARNED_SKILL_LIST().size(), 2u);
    // Out of a run nothing is restored.
    screen.director->SetUpRunOver();
    pd().SetRATE_UP_SPEED_MOVE(9.0f);
    scene().SendApplicationFocus(true);
    EXPECT_FLOAT_EQ(pd().RATE_UP_SPEED_MOVE(), 9.0f);
}

TEST_F(SkillsTest, LearnedSkillIcons) {
    qx::Object* o = scene().CreateObject("LearnedSkill");
    auto* icon = o->AddComponent<SC_LearnedSkill>();
    // Init writes to this sprite, so it has to be set before the first call.
    icon->Sprite_LearnedSkillIcon = o->AddComponent<qx::UISprite>();
    icon->Init(S::RAGE);
    EXPECT_EQ(icon->Sprite_LearnedSkillIcon->spriteName(), DB_Skill::SkillIcon()[S::RAGE]);
    {
        qx::log::Capture log;
        icon->Init(static_cast<S>(77));
        // A code outside the catalogue still changes the sprite, so the icon of the skill shown
        // before does not linger.
        EXPECT_EQ(icon->Sprite_LearnedSkillIcon->spriteName(), "null");
        EXPECT_EQ(log.lines(), 1);
    }
    // The longer side becomes 65 (sprites of the UI atlas: 64 x 56, 64 x 72, 32 x 32).
    struct Case {
        const char* sprite;
        int w, h;
    } cases[] = {{"triangle", 65, 57}, {"hexagon", 58, 65}, {"white", 65, 65}};
    for (const Case& c : cases) {
        qx::UISprite& s = *icon->Sprite_LearnedSkillIcon.get();
        s.setAtlas("Atlas_UI");
        s.setSpriteName(c.sprite);
        SC_LearnedSkill::FitIcon(s);
        EXPECT_EQ(s.width(), c.w) << c.sprite;
        EXPECT_EQ(s.height(), c.h) << c.sprite;
    }
}
