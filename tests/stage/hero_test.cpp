// The hero on the headless play screen: damage intake with reduction, invincibility and status
// effects, the death decision (resurrection skill, revive offer, game over), and the dash with
// its double press, cool-down and gauge.
#include "base/HXConfig.h"
#include "core/UNIT.h"
#include "server/HXServerAction.h"
#include "field/SC_Ball.h"
#include "run/PopUpResurrection.h"
#include "stage/SC_PlayData.h"
#include "stage/SC_Player.h"
#include "stage/PlayController.h"
#include "stage_fixture.h"
#include "../profile/profile_test_access.h"

namespace {
using FX = SC_Player::BULLET_EFFECT_TYPE;
}

class HeroTest : public StageTest {
protected:
    SC_PlayData& pd() { return *screen.stats; }
    SC_Player& hero() { return *screen.hero; }
    void SetUp() override {
        screen.director->StartRun();
        screen.director->EnterFirstStage();
        Frames(1);
        pd().HP_MAX = 1000;
        pd().setHP(1000);
        pd().RATE_ENEMY_DAMAGE_REDUCE = 0.0f;
        HXServerAction::TIME_SERVER_STATUS() = HXConfig::SERVER_TIME_CONNECTED;
    }
    void TearDown() override { HXServerAction::TIME_SERVER_STATUS() = HXConfig::SERVER_TIME_DISCONNECTED; }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
};

TEST_F(HeroTest, ReductionRoundsHalvesToEven) {
    struct Case {
        int damage;
        float reduce;
        int lost;
    } cases[] = {{1, 0.5f, 1}, {3, 0.5f, 1}, {5, 0.5f, 3}, {100, 0.25f, 75}, {100, 0.0f, 100}};
    for (const Case& c : cases) {
        pd().setHP(1000);
        pd().RATE_ENEMY_DAMAGE_REDUCE = c.reduce;
        hero().idInvincibility_On = false;
        hero().AddDamage(FX::EFFECT_NORMAL, c.damage, 0, 0.0f, nullptr);
        EXPECT_EQ(1000 - pd().HP(), c.lost) << c.damage << " at " << c.reduce;
    }
}

TEST_F(HeroTest, InvincibilityStartsAtTheNextFrameAndEnds) {
    hero().AddDamage(FX::EFFECT_NORMAL, 10, 0, 0.0f, nullptr);
    hero().AddDamage(FX::EFFECT_NORMAL, 10, 0, 0.0f, nullptr);  // same step: both count
    EXPECT_EQ(pd().HP(), 980);
    Frames(1);
    EXPECT_TRUE(hero().idInvincibility_On);
    hero().AddDamage(FX::EFFECT_NORMAL, 10, 0, 0.0f, nullptr);
    EXPECT_EQ(pd().HP(), 980);
    Frames(10);
    EXPECT_FALSE(hero().idInvincibility_On);
    // While the stage is cleared nothing lands, not even a boss-stage count.
    hero().SetDontDie(true);
    int boss = hero().bossHitCount;
    hero().AddDamage(FX::EFFECT_NORMAL, 10, 0, 0.0f, nullptr);
    EXPECT_EQ(pd().HP(), 980);
    EXPECT_EQ(hero().bossHitCount, boss);
}

TEST_F(HeroTest, StatusEffectsAndImmunities) {
    struct Case {
        FX type;
        int A;
        float B;
        bool immune;
    } cases[] = {{FX::EFFECT_SLOW, 30, 0.0f, false}, {FX::EFFECT_SLOW, 0, 2.0f, false}, {FX::EFFECT_LOCK, 0, 0.0f, false},
                 {FX::EFFECT_JUMP, 0, 0.0f, false},  {FX::EFFECT_SLOW, 30, 0.0f, true}};
    for (const Case& c : cases) {
        hero().fSlowRate = hero().fSlowDelay = hero().fLockDelay = 0.0f;
        hero().idInvincibility_On = false;
        pd().IMMUNED_SLOW = c.immune;
        qx::Vec2 before = hero().object()->position();
        int hp = pd().HP();
        hero().AddDamage(c.type, 5, c.A, c.B, nullptr);
        EXPECT_EQ(pd().HP(), hp - 5);  // the damage lands even when the effect does not
        if (c.type == FX::EFFECT_SLOW && !c.immune) {
            EXPECT_FLOAT_EQ(hero().fSlowRate, c.A == 0 ? 0.5f : c.A * 0.01f);
            EXPECT_FLOAT_EQ(hero().fSlowDelay, c.B == 0.0f ? 3.0f : c.B);
        } else if (c.type == FX::EFFECT_SLOW) {
            EXPECT_EQ(hero().fSlowRate, 0.0f);
        } else if (c.type == FX::EFFECT_LOCK) {
            EXPECT_FLOAT_EQ(hero().fLockDelay, 1.0f);
        } else {
            EXPECT_NEAR(hero().object()->position().y - before.y, 0.3f, 1e-4f);
        }
    }
}

TEST_F(HeroTest, DeathUsesTheSkillFirstThenTheOfferThenGameOver) {
    pd().AVAILABLE_SKILL_RESURRECTION = SC_PlayData::AVAILABLE_RESSURRECTION;
    pd().AVAILABLE_POPUP_RESURRECTION = SC_PlayData::AVAILABLE_RESSURRECTION;
    hero().AddDamage(FX::EFFECT_NORMAL, 5000, 0, 0.0f, nullptr);
    EXPECT_EQ(pd().AVAILABLE_SKILL_RESURRECTION, SC_PlayData::USING_RESSURRECTION);
    EXPECT_EQ(pd().AVAILABLE_POPUP_RESURRECTION, SC_PlayData::AVAILABLE_RESSURRECTION);
    EXPECT_FALSE(hero().isGameOver);
    Seconds(0.6f);
    EXPECT_FALSE(hero().isPlayerDead);
    EXPECT_EQ(pd().HP(), pd().HP_MAX);
    EXPECT_TRUE(hero().isServeReady);
    // The revived hero is invincible for a while; its end marks the skill used.
    hero().AddDamage(FX::EFFECT_NORMAL, 10, 0, 0.0f, nullptr);
    EXPECT_EQ(pd().HP(), pd().HP_MAX);
    Seconds(1.7f);
    EXPECT_EQ(pd().AVAILABLE_SKILL_RESURRECTION, SC_PlayData::USED_RESSURRECTION);

    // The next death opens the revive offer once; a second hit changes nothing.
    hero().AddDamage(FX::EFFECT_NORMAL, 5000, 0, 0.0f, nullptr);
    EXPECT_TRUE(screen.director->IsResurrectionOfferOpen());
    EXPECT_TRUE(hero().isPlayerDead);
    EXPECT_FALSE(hero().isGameOver);
    hero().AddDamage(FX::EFFECT_NORMAL, 5000, 0, 0.0f, nullptr);
    EXPECT_FALSE(hero().isGameOver);
    // Accepting it (with a revive kit) revives the hero; dying again after it is a game over
    // of a used offer.
    profile().setResurectionKit(1);
    ASSERT_NE(screen.director->BuiltResurrectionPopUp(), nullptr);
    screen.director->BuiltResurrectionPopUp()->PressResurrection(PopUpResurrection::RESURRECTION_TYPE_KIT);
    Seconds(2.5f);
    EXPECT_FALSE(hero().isPlayerDead);
    EXPECT_EQ(pd().AVAILABLE_POPUP_RESURRECTION, SC_PlayData::USED_RESSURRECTION);
    hero().AddDamage(FX::EFFECT_NORMAL, 5000, 0, 0.0f, nullptr);
    EXPECT_TRUE(hero().isGameOver);
    EXPECT_EQ(hero().lastDeathEvent.rfind(HXConfig::STAGE_RESURRECTION_DIE, 0), 0u) << hero().lastDeathEvent;
    EXPECT_EQ(hero().hpGaugeWidth, 0);
}

TEST_F(HeroTest, GameOverWithoutAServerOrWhenDeclined) {
    // Stage 2 of chapter 0 is the game's stage 1.
    pd().AVAILABLE_POPUP_RESURRECTION = SC_PlayData::AVAILABLE_RESSURRECTION;
    HXServerAction::TIME_SERVER_STATUS() = HXConfig::SERVER_TIME_DISCONNECTED;
    hero().AddDamage(FX::EFFECT_NORMAL, 5000, 0, 0.0f, nullptr);
    EXPECT_TRUE(hero().isGameOver);
    EXPECT_FALSE(screen.director->IsResurrectionOfferOpen());
    EXPECT_EQ(hero().lastDeathEvent, std::string(HXConfig::STAGE_DIE) + "0001");
}

TEST_F(HeroTest, DeclinedOfferEndsTheRun) {
    pd().AVAILABLE_POPUP_RESURRECTION = SC_PlayData::AVAILABLE_RESSURRECTION;
    hero().AddDamage(FX::EFFECT_NORMAL, 5000, 0, 0.0f, nullptr);
    ASSERT_TRUE(screen.director->IsResurrectionOfferOpen());
    ASSERT_NE(screen.director->BuiltResurrectionPopUp(), nullptr);
    screen.director->BuiltResurrectionPopUp()->Exit();
    EXPECT_TRUE(hero().isGameOver);
    EXPECT_EQ(hero().lastDeathEvent.rfind(HXConfig::STAGE_DIE, 0), 0u);
}

TEST_F(HeroTest, AZeroMaximumStillReachesTheDeathDecision) {
    pd().AVAILABLE_POPUP_RESURRECTION = SC_PlayData::NON_RESSURRECTION;
    pd().HP_MAX = 0;
    pd().setHP(0);
    hero().RefreshHPGaugeAndText();
    EXPECT_EQ(hero().hpGaugeWidth, 0);
    hero().AddDamage(FX::EFFECT_NORMAL, 1, 0, 0.0f, nullptr);
    EXPECT_TRUE(hero().isGameOver);
}

TEST_F(HeroTest, GaugeWidthIsTruncatedAndCapped) {
    struct Case {
        int hp, hpMax, width;
    } cases[] = {{1000, 1000, 116}, {1500, 1000, 116}, {500, 1000, 58}, {999, 1000, 115}, {1, 1000, 0}};
    for (const Case& c : cases) {
        pd().HP_MAX = c.hpMax;
        pd().setHP(c.hp);
        hero().RefreshHPGaugeAndText();
        EXPECT_EQ(hero().hpGaugeWidth, c.width) << c.hp << "/" << c.hpMax;
    }
}

TEST_F(HeroTest, DoublePressDashesOnlyWhenCharged) {
    pd().PLAYING_DASH_COOLTIME = 2.0f;
    hero().MoveLeft();
    Seconds(0.2f);
    hero().MoveLeft();
    EXPECT_TRUE(hero().bSlidingDoing);
    EXPECT_FALSE(hero().isDashable);

    // Back at 90 % of the cool-down; the ready signal comes at 100 %.
    int signals = hero().dashReadySignals;
    Seconds(1.7f);
    EXPECT_FALSE(hero().DashReady());
    hero().MoveLeft();  // during the cool-down: not counted
    Seconds(0.15f);
    EXPECT_TRUE(hero().DashReady());
    EXPECT_FLOAT_EQ(screen.director->DashGauge(), 1.0f);
    EXPECT_EQ(hero().dashReadySignals, signals);
    hero().MoveLeft();  // the first counted press of a pair
    EXPECT_FALSE(hero().bSlidingDoing);
    Seconds(0.2f);
    EXPECT_EQ(hero().dashReadySignals, signals + 1);

    // Presses 0.4 s apart, or on opposite sides, do not dash.
    Seconds(0.4f);
    hero().MoveLeft();
    EXPECT_FALSE(hero().bSlidingDoing);
    hero().MoveRight();
    EXPECT_FALSE(hero().bSlidingDoing);
    Seconds(0.1f);
    hero().MoveLeft();
    EXPECT_FALSE(hero().bSlidingDoing);
}

TEST_F(HeroTest, DashLengthSlowAndSideLimit) {
    float dist = pd().SLIDING_DISTANCE;
    ASSERT_GT(dist, 0.0f);
    struct Case {
        float x0;
        int dir;
        float slow;
        float target;
    } cases[] = {
        {200.0f, -1, 0.5f, 200.0f - dist * 0.5f},  // a slow shortens a left dash
        {-300.0f, 1, 0.5f, std::min(hero().fLimitSideOut, -300.0f + dist)},  // but not a right one
        {-250.0f, -1, 0.0f, -hero().fLimitSideOut},
    };
    for (const Case& c : cases) {
        hero().object()->setLocalPosition({c.x0, hero().object()->localPosition().y});
        hero().fSlowRate = c.slow;
        hero().fSlowDelay = 10.0f;
        hero().isDashable = true;
        ASSERT_TRUE(hero().Dash(c.dir));
        EXPECT_FLOAT_EQ(hero().vSlidingMoveTarget.x, c.target);
        // The hit box lets projectiles through for the slide and a little after it.
        EXPECT_EQ(hero().playerHitPoint->tag, UNIT::TAG_PLAYER_INVINCIBILITY);
        Seconds(0.4f);
        EXPECT_FALSE(hero().bSlidingDoing);
        EXPECT_NEAR(hero().object()->localPosition().x, c.target, 3.0f);
        Seconds(0.3f);
        EXPECT_EQ(hero().playerHitPoint->tag, UNIT::TAG_PLAYER_HIT_POINT);
    }
}

TEST_F(HeroTest, WalkingStopsWhileLockedButAPressStillSteps) {
    hero().object()->setLocalPosition({0.0f, hero().object()->localPosition().y});
    hero().fLockDelay = 1.0f;
    hero().isDashable = false;  // no double-press dash in the way
    hero().MoveRight();
    float afterPress = hero().object()->localPosition().x;
    EXPECT_GT(afterPress, 0.0f);
    hero().bMoveRight = true;
    hero().Update();
    EXPECT_FLOAT_EQ(hero().object()->localPosition().x, afterPress);
}

TEST_F(HeroTest, InvincibilitySkillGivesTwoSecondsEveryTenOfVulnerability) {
    pd().AVAILABLE_INVINCIBILITY = true;
    // Frame indices of each switch on and off.
    std::vector<int> ons, offs;
    bool was = hero().idInvincibility_On;
    for (int f = 1; f <= 60 * 26; ++f) {
        Frames(1);
        bool now = hero().idInvincibility_On;
        if (now && !was) ons.push_back(f);
        if (!now && was) offs.push_back(f);
        was = now;
    }
    ASSERT_GE(ons.size(), 2u);
    ASSERT_GE(offs.size(), 1u);
    // The first window comes once more than 10 s have passed, lasts 2 s, and the next one
    // follows 10 s after it ended.
    EXPECT_NEAR(ons[0] / 60.0f, 10.0f, 0.1f);
    EXPECT_NEAR((offs[0] - ons[0]) / 60.0f, 2.0f, 0.05f);
    EXPECT_NEAR((ons[1] - offs[0]) / 60.0f, 10.0f, 0.05f);
}

TEST_F(HeroTest, ServeSendsTheBallsOneAfterAnotherAlongTheAngle) {
    // Two more balls like the play screen's.
    for (int i = 0; i < 2; ++i) {
        qx::Object* o = scene().CreateObject("ExtraBall", screen.ball->object()->parent());
        o->setLayer(screen.ball->object()->layer());
        auto* b = o->AddComponent<SC_Ball>();
        b->SetHero(&hero());
        hero().balls.emplace_back(b);
        o->SetActive(false);
    }
    pd().BALL_CNT = 3;
    pd().spawnFrequencyBase = 0.2f;
    hero().isServeReady = false;
    hero().ServeReady();
    EXPECT_EQ(hero().nowAni, hero().AName_Serve_Ready);
    hero().Serve(UNIT::SIDE::RIGHT, 45.0f);
    EXPECT_EQ(hero().nowAni, hero().AName_Serve);  // the guide arrow is on
    EXPECT_TRUE(hero().isDoingShot);
    std::vector<int> launched(3, -1);
    for (int f = 0; f <= 40; ++f) {
        for (int i = 0; i < 3; ++i) {
            SC_Ball* b = hero().balls[i].get();
            if (launched[i] < 0 && b->stepEnabled()) {
                launched[i] = f;
                EXPECT_NEAR(b->Direction().x, 0.70710678f, 1e-5f);
                EXPECT_NEAR(b->Direction().y, 0.70710678f, 1e-5f);
            }
        }
        Frames(1);
    }
    EXPECT_EQ(launched[0], 0);
    EXPECT_EQ(launched[1], 12);
    EXPECT_EQ(launched[2], 24);
}

TEST_F(HeroTest, StrikeAnimationTurnAndShotState) {
    screen.controller->isFirstStart = false;  // the serve is behind: no serve pose is held
    struct Case {
        float angle;
        bool justAnim;
        bool smash;
    } cases[] = {{63.0f, false, false}, {63.5f, false, true}, {117.0f, false, true}, {117.5f, false, false},
                 {90.0f, true, false}};
    for (const Case& c : cases) {
        hero().PlayAnimationShot(UNIT::SIDE::RIGHT, c.angle, c.justAnim, false);
        EXPECT_EQ(hero().nowAni, c.smash ? hero().AName_Smash : hero().AName_Shot) << c.angle;
    }
    Seconds(0.5f);
    // Struck from the left, a hero facing right turns; the earliest strike ends the shot state.
    hero().SetSkeletonFlip(UNIT::SIDE::RIGHT);
    hero().PlayAnimationShot(UNIT::SIDE::LEFT, 30.0f, false, false);
    EXPECT_EQ(hero().GetCharacterDirection(), UNIT::SIDE::LEFT);
    Seconds(0.3f);
    hero().PlayAnimationShot(UNIT::SIDE::LEFT, 30.0f, false, false);
    Seconds(0.05f);
    EXPECT_TRUE(hero().isDoingShot);
    Seconds(0.1f);
    EXPECT_FALSE(hero().isDoingShot);
    EXPECT_EQ(hero().nowAni, hero().AName_Idle);
}

TEST_F(HeroTest, ServeHeightFollowsTheChapterAndADeadHeroDoesNotReady) {
    struct Case {
        int chapter;
        float y;
    } cases[] = {{0, -430.0f}, {3, -537.0f}, {6, -537.0f}, {5, -430.0f}, {8, 123.0f}};
    for (const Case& c : cases) {
        profile().setSelectedChapter(c.chapter);
        hero().object()->setLocalPosition({0.0f, 123.0f});
        hero().ServeReady();
        EXPECT_FLOAT_EQ(hero().object()->localPosition().y, c.y) << c.chapter;
    }
    profile().setSelectedChapter(0);
    hero().isServeReady = false;
    hero().isPlayerDead = true;
    hero().ServeReady();
    EXPECT_FALSE(hero().isServeReady);
}

namespace {

// The smash circle follows the weapon the run is played with, from the worn item the profile
// loads to the radius the hero's circle gets at the run's start.
class HeroWeaponTest : public StageTest {};

TEST_F(HeroWeaponTest, TheSmashCircleTakesTheSizeOfTheRunsWeapon) {
    const struct {
        int weapon;
        float factor;
    } cases[] = {{1, 1.0f}, {2, 1.05f}, {3, 0.95f}, {4, 0.93f}, {5, 0.95f}, {6, 0.93f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.weapon);
        Restart();
        ProfileState(profile()).Equip_Item_Weapon_Type() = c.weapon;
        screen.director->StartRun();
        screen.director->EnterFirstStage();
        auto* circle = screen.hero->object()->GetComponent<qx::CircleCollider>();
        ASSERT_NE(circle, nullptr);
        EXPECT_EQ(screen.stats->WEAPON_TYPE, c.weapon);
        EXPECT_FLOAT_EQ(circle->radius(), HXConfig::STATS_CHARACTER_SMASH_AREA_RADIUS * c.factor);
    }
}

}  // namespace
