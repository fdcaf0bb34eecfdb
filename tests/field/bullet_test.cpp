// Projectiles on the headless play screen: the launch rules, the straight flight and its ends,
// the contacts with the hero, walls and cells, the monsters' fire patterns and their timings,
// aimed angles, the aiming line, and the loader's and validator's view of patterns.
#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/field/cell_test_access.h"
#include "../stage/stage_fixture.h"
#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody.h"
#include "field/SC_Bullet.h"
#include "field/SC_Cell.h"
#include "field/SC_GuideLine.h"
#include "stage/PlayController.h"
#include "stage/SC_PlayData.h"
#include "stage/SC_Player.h"
#include "stage/StageController.h"
#include "tests/field/bullet_test_access.h"

namespace {
const char* kStage2 = "Prefabs/Chapter/Chapter001/StageController_C01_002A";
using BT = SC_Bullet::BULLET_TYPE;
using BE = SC_Bullet::BULLET_EFFECT_TYPE;
using ET = DB_Enemy::EnemyType;
}  // namespace

class BulletTest : public StageTest {
protected:
    StageController* sc = nullptr;
    SC_Cell* monster = nullptr;
    SC_PlayData* pd = nullptr;
    void SetUp() override {
        screen.director->SetStageNumber(2);
        sc = screen.director->LoadStage(kStage2);
        screen.director->SetCurrentStage(sc);
        Frames(1);
        ASSERT_NE(sc, nullptr);
        pd = SC_PlayData::Ins();
        ASSERT_NE(pd, nullptr);
        for (auto& c : sc->arCells)
            if (c.get() && c->enemyType() == ET::Enemy) monster = c.get();
        ASSERT_NE(monster, nullptr);
        pd->RATE_EVASION = 0.0f;
    }
    // A pooled enemy bullet of the octopus's first pattern.
    SC_Bullet* PoolBullet(size_t i = 0) {
        if (monster->arBullet().empty() || monster->arBullet()[0].size() <= i) return nullptr;
        return monster->arBullet()[0][i].get();
    }
    qx::Vec2 HeroPos() { return screen.hero->object()->position(); }
    static constexpr float kUnit = 1.0f / 640.0f;  // one field unit in world units
};

TEST_F(BulletTest, TheOctopusBuildsOnePoolOfTenSwitchedOffEnemyBullets) {
    ASSERT_EQ(monster->arBullet().size(), 1u);
    ASSERT_EQ(monster->arBullet()[0].size(), 10u);
    EXPECT_EQ(monster->iOrderBulletLimite()[0], 10);
    for (auto& ref : monster->arBullet()[0]) {
        SC_Bullet* b = ref.get();
        ASSERT_NE(b, nullptr);
        EXPECT_FALSE(b->object()->activeSelf());
        EXPECT_FALSE(b->isPlayerBullet());
        EXPECT_EQ(b->iTypeBullet(), SC_Bullet::TYPE_BULLET_ENEMY);
        EXPECT_FLOAT_EQ(b->fSpeed(), monster->enemyBulletList()[0].fSpeedBullet);
    }
}

TEST_F(BulletTest, LaunchRulesForDamageSpeedScaleAndOwner) {
    SC_Bullet* b = PoolBullet();
    ASSERT_NE(b, nullptr);
    pd->SPEED_ENEMY_BULLET = 0.5f;
    struct Case {
        ET kind;
        float damage, rate, scale;
        int wantDamage;
        float wantSpeed, wantScale;
    } cases[] = {
        {ET::Enemy, 37.9f, 1.0f, 0.0f, 37, 0.5f, 1.0f},  // truncated; scale 0 keeps the template's
        {ET::Block, 40.0f, 0.0f, 1.5f, 40, 0.5f, 1.5f},  // rate 0: the damage unscaled
        {ET::Boss, 40.0f, 0.5f, 1.5f, 20, 0.5f, 1.5f},
        {ET::NPC, 40.0f, 2.0f, 1.0f, 80, 1.0f, 1.0f},    // figures and owner-less shots keep their speed
        {ET::None, 40.0f, 1.0f, 1.0f, 40, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind) * 100 + c.wantDamage);
        b->FireBullet(c.kind, BE::EFFECT_NORMAL, {0.0f, 0.0f}, 270.0f, c.damage, c.rate, 0.0f, 1.5f, 1.0f,
                      SC_Bullet::BULLET_SOUND::NONE, monster, c.scale);
        EXPECT_EQ(b->iDamage(), c.wantDamage);
        EXPECT_FLOAT_EQ(b->fSpeed(), c.wantSpeed);
        EXPECT_FLOAT_EQ(b->object()->localScale().x, c.wantScale);
        EXPECT_TRUE(b->isDamagable());
        EXPECT_TRUE(b->object()->activeSelf());
        // The first advance already moved it down along its direction.
        EXPECT_LT(b->object()->position().y, 0.0f);
    }
    // A launch without an owner keeps the last one; a relaunch while in flight keeps its target.
    qx::Vec2 target = SC_Bullet_TestAccess::targetPos(*b);
    screen.hero->object()->setLocalPosition({200.0f, -440.0f});
    b->FireBullet({0.1f, 0.2f}, 90.0f);
    EXPECT_EQ(SC_Bullet_TestAccess::scCellBulletOwner(*b).get(), monster);
    EXPECT_EQ(SC_Bullet_TestAccess::targetPos(*b), target);
    EXPECT_NEAR(b->Direction().y, 1.0f, 1e-6f);
}

TEST_F(BulletTest, AnEnemyBulletEndsPastTenSecondsOrOutsideTheField) {
    SC_Bullet* b = PoolBullet();
    ASSERT_NE(b, nullptr);
    // Flying sideways high up, far from anything it could touch.
    b->FireBullet(ET::None, BE::EFFECT_NORMAL, qx::Vec2{-300.0f, 600.0f} * kUnit, 0.0f, 10.0f, 1.0f, 0.0f, 1.5f, 0.0f,
                  SC_Bullet::BULLET_SOUND::NONE, monster, 1.0f);
    SC_Bullet_TestAccess::fGeneratedTime(*b) = 9.97f;
    b->FixedUpdate();
    EXPECT_TRUE(b->object()->activeSelf());
    b->FixedUpdate();
    EXPECT_FALSE(b->object()->activeSelf());
    EXPECT_FALSE(b->isDamagable());
    // Past the side limit (400 field units) it ends at once.
    b->FireBullet(ET::None, BE::EFFECT_NORMAL, qx::Vec2{399.0f, 600.0f} * kUnit, 0.0f, 10.0f, 1.0f, 0.0f, 1.5f, 1.0f,
                  SC_Bullet::BULLET_SOUND::NONE, monster, 1.0f);
    b->FixedUpdate();
    EXPECT_FALSE(b->object()->activeSelf());
}

TEST_F(BulletTest, AnEnemyBulletHurtsTheHeroOnlyThroughItsHitBox) {
    SC_Bullet* b = PoolBullet();
    ASSERT_NE(b, nullptr);
    const int hp = pd->HP();
    // From just above the hero's hit box, straight down.
    auto launch = [&] {
        b->FireBullet(ET::Enemy, BE::EFFECT_SLOW, HeroPos() + qx::Vec2{0.0f, 80.0f * kUnit}, 270.0f, 30.0f, 1.0f, 0.0f,
                      1.5f, 0.6f, SC_Bullet::BULLET_SOUND::ENEMY_BULLET_001, monster, 1.0f);
    };
    launch();
    for (int i = 0; i < 30 && b->object()->activeSelf(); ++i) Frames(1);
    EXPECT_FALSE(b->object()->activeSelf());
    EXPECT_EQ(pd->HP(), hp - 30);
    EXPECT_TRUE(screen.hero->bEffectOn_Slow);  // the bullet's effect reaches the intake
    // During a dash the hit box carries "PlayerInvincibility": the bullet vanishes, no harm.
    Frames(30);  // the hit's invincibility runs out
    const int after = pd->HP();
    qx::Object* box = screen.hero->playerHitPoint.get();
    ASSERT_NE(box, nullptr);
    box->tag = UNIT::TAG_PLAYER_INVINCIBILITY;
    launch();
    for (int i = 0; i < 30 && b->object()->activeSelf(); ++i) Frames(1);
    EXPECT_FALSE(b->object()->activeSelf());
    EXPECT_EQ(pd->HP(), after);
    box->tag = UNIT::TAG_PLAYER_HIT_POINT;
    // Certain evasion: the bullet is spent and the hero unharmed.
    pd->RATE_EVASION = 1.0f;
    launch();
    for (int i = 0; i < 30 && b->object()->activeSelf(); ++i) Frames(1);
    EXPECT_FALSE(b->object()->activeSelf());
    EXPECT_EQ(pd->HP(), after);
}

TEST_F(BulletTest, ABulletWhoseShooterDiedStillHitsWithoutItsOwner) {
    SC_Bullet* b = PoolBullet();
    ASSERT_NE(b, nullptr);
    b->FireBullet(ET::Enemy, BE::EFFECT_NORMAL, HeroPos() + qx::Vec2{0.0f, 90.0f * kUnit}, 270.0f, 25.0f, 1.0f, 0.0f,
                  1.5f, 0.6f, SC_Bullet::BULLET_SOUND::NONE, monster, 1.0f);
    // Gone with its object (a death would clear this one-monster stage and spare the hero).
    scene().Destroy(monster->object());
    const int hp = pd->HP();
    Frames(2);  // the cell is gone at the end of its frame
    EXPECT_EQ(SC_Bullet_TestAccess::scCellBulletOwner(*b).get(), nullptr);
    for (int i = 0; i < 30 && b->object()->activeSelf(); ++i) Frames(1);
    EXPECT_EQ(pd->HP(), hp - 25);
}

TEST_F(BulletTest, AnEnemyBulletEndsOnTheWallsAndPassesTheHerosBody) {
    SC_Bullet* b = PoolBullet();
    ASSERT_NE(b, nullptr);
    // Toward the left wall at mid height.
    b->FireBullet(ET::None, BE::EFFECT_NORMAL, qx::Vec2{-300.0f, 0.0f} * kUnit, 180.0f, 10.0f, 1.0f, 0.0f, 1.5f, 1.0f,
                  SC_Bullet::BULLET_SOUND::NONE, monster, 1.0f);
    int frames = 0;
    for (; frames < 60 && b->object()->activeSelf(); ++frames) Frames(1);
    EXPECT_FALSE(b->object()->activeSelf());
    // It ended at the wall's face (x -355), well inside the side limit of 400.
    EXPECT_GT(b->object()->localPosition().x, -380.0f);
    // Only the smash circle ("Player") in the way: it flies on.
    b->FireBullet(ET::None, BE::EFFECT_NORMAL, qx::Vec2{0.0f, 0.0f}, 270.0f, 10.0f, 1.0f, 0.0f, 1.5f, 1.0f,
                  SC_Bullet::BULLET_SOUND::NONE, monster, 1.0f);
    b->OnTriggerEnter(*screen.hero->object()->GetComponent<qx::Collider>());
    EXPECT_TRUE(b->object()->activeSelf());
}

TEST_F(BulletTest, HeroSideBulletsDamageCellsByOwnerKindAndVolleySlot) {
    pd->RATE_CRITICAL = 0.0f;
    qx::Object* o = scene().CreateObject("HeroShot");
    auto* b = o->AddComponent<SC_Bullet>();
    SC_Bullet_TestAccess::isPlayerBullet(*b) = true;
    SC_Cell* cell = nullptr;
    for (auto& c : sc->arCells)
        if (c.get() && c->enemyType() == ET::Block) cell = c.get();
    ASSERT_NE(cell, nullptr);
    SC_Cell_TestAccess::iCellHPMax(*cell) = SC_Cell_TestAccess::iCellHP(*cell) = 1000000;
    const int full = pd->GetDamage(SC_PlayData::HeroDamageType::WEAPON_TYPE_HERO_BULLET, cell->enemyType());
    ASSERT_GT(full, 10);
    struct Case {
        int kind;
        float order;
        int damage;  // 0: no damage step at all
        float crit;
    } cases[] = {
        {SC_Bullet::TYPE_BULLET_PLAYER, 0.0f, full, 0.0f},
        {SC_Bullet::TYPE_BULLET_PLAYER, 2.0f, static_cast<int>(full + full * (2.0f * -0.2f)), 0.0f},
        {SC_Bullet::TYPE_BULLET_PLAYER, 6.0f, 1, 0.0f},  // a negative share still deals 1
        {SC_Bullet::TYPE_BULLET_PET, 3.0f, 50, 0.0f},    // the pet's own damage, no volley cut
        {SC_Bullet::TYPE_BULLET_PET, 0.0f, 100, 1.0f},   // its sure critical doubles it
        {SC_Bullet::TYPE_BULLET_ENEMY, 0.0f, 0, 0.0f},   // another side's bullet does nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind * 100 + static_cast<int>(c.order));
        SC_Bullet_TestAccess::iTypeBullet(*b) = c.kind;
        SC_Bullet_TestAccess::iOrderNo(*b) = c.order;
        SC_Bullet_TestAccess::iDamage(*b) = 50;
        SC_Bullet_TestAccess::fCriticalRate(*b) = c.crit;
        SC_Bullet_TestAccess::fCriticalDamageRate(*b) = 2.0f;
        int before = cell->iCellHP();
        cell->Hit_Bullet(b);
        EXPECT_EQ(before - cell->iCellHP(), c.damage);
    }
}

TEST_F(BulletTest, AHeroBulletEndsOnACellAfterHittingItAndPassesWalls) {
    pd->RATE_CRITICAL = 0.0f;
    // The lowest block, so nothing stands between it and the shot from below.
    SC_Cell* cell = nullptr;
    for (auto& c : sc->arCells)
        if (c.get() && c->enemyType() == ET::Block &&
            (!cell || c->object()->localPosition().y < cell->object()->localPosition().y))
            cell = c.get();
    ASSERT_NE(cell, nullptr);
    SC_Cell_TestAccess::iCellHPMax(*cell) = SC_Cell_TestAccess::iCellHP(*cell) = 1000000;
    qx::Object* o = scene().CreateObject("HeroShot", screen.panel);
    o->setLayer(qx::Physics2D::NameToLayer("Ball"));
    o->AddComponent<qx::CircleCollider>(6.0f)->setTrigger(true);
    o->AddComponent<qx::Rigidbody2D>()->setBodyType(qx::BodyType::Kinematic);
    auto* b = o->AddComponent<SC_Bullet>();
    SC_Bullet_TestAccess::isPlayerBullet(*b) = true;
    SC_Bullet_TestAccess::iTypeBullet(*b) = SC_Bullet::TYPE_BULLET_PET;
    SC_Bullet_TestAccess::iDamage(*b) = 77;
    b->FireBullet(cell->object()->position() + qx::Vec2{0.0f, -100.0f * kUnit}, 90.0f);
    const int hp = cell->iCellHP();
    for (int i = 0; i < 60 && o->activeSelf(); ++i) Frames(1);
    EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(hp - cell->iCellHP(), 77);
    // Against a wall a hero bullet flies on.
    b->FireBullet(qx::Vec2{-340.0f, 0.0f} * kUnit, 180.0f);
    Frames(3);
    EXPECT_LT(o->localPosition().x, -355.0f);  // inside the wall
    EXPECT_TRUE(o->activeSelf());
}

// ---- fire patterns ----

class PatternTest : public BulletTest {
protected:
    // The frames (counted from the shot) at which each pool bullet left, in launch order.
    std::vector<int> LaunchFrames(int frames) {
        std::vector<int> out;
        std::vector<bool> was(monster->arBullet()[0].size(), false);
        for (int f = 1; f <= frames; ++f) {
            Frames(1);
            for (size_t i = 0; i < was.size(); ++i) {
                bool on = monster->arBullet()[0][i]->object()->activeSelf();
                if (on && !was[i]) out.push_back(f);
                was[i] = on;
            }
        }
        return out;
    }
    // Frames of the nominal times, give or take the one a float sum of the delays may add.
    static void ExpectNear(const std::vector<int>& got, const std::vector<int>& want) {
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1) << i;
    }
    void TwoMuzzles(bool inOrder) {
        qx::Object* a = scene().CreateObject("MA", monster->object());
        qx::Object* c = scene().CreateObject("MB", monster->object());
        EnemyBullet& p = SC_Cell_TestAccess::enemyBulletList(*monster)[0];
        p.BULLET_START_POS = {a, c};
        p.BULLET_START_ANGLE = {250.0f};
        p.iOnetimeBulletNumber = 3;
        p.fBulletDelaySametime = 0.1f;
        p.bBulletPositionInOrder = inOrder;
        p.fSpeedBullet = 0.0f;  // they stay where they were launched
    }
};

TEST_F(PatternTest, MuzzlesFireTogetherOrOneAfterAnother) {
    // Together: three from each muzzle at 0, 0.1, 0.2 s (a wait always lasts at least a frame).
    TwoMuzzles(false);
    monster->FireBullet(0, monster->enemyBulletList()[0], 270.0f);
    ExpectNear(LaunchFrames(40), {1, 1, 6, 6, 12, 12});
    // One after another: the second muzzle goes on at 0.3, 0.4, 0.5 s.
    for (auto& r : monster->arBullet()[0]) r->object()->SetActive(false);
    SC_Cell_TestAccess::iOrderBullet(*monster)[0] = 0;
    TwoMuzzles(true);
    monster->FireBullet(0, monster->enemyBulletList()[0], 270.0f);
    ExpectNear(LaunchFrames(40), {1, 6, 12, 18, 24, 30});
    // The start angle list has one entry: the first muzzle uses it, the second straight down.
    float first = monster->arBullet()[0][0]->angle(), second = monster->arBullet()[0][3]->angle();
    EXPECT_FLOAT_EQ(first, 250.0f);
    EXPECT_FLOAT_EQ(second, 270.0f);
}

TEST_F(PatternTest, APatternJoinsTheQueueOnItsPeriodPlusTheRandomTerm) {
    EnemyBullet& p = SC_Cell_TestAccess::enemyBulletList(*monster)[0];
    p.fTermFireBullet = 2.0f;
    p.fTermRandomFireBullet = 1.0f;
    p.fTermPreFireBullet = 0.0f;
    p.fAfterShotDelay = 0.0f;
    p.fDelayFireBullet = 0.0f;
    SC_Cell_TestAccess::BULLET_FIRE_QUEUE(*monster).clear();
    std::vector<int> joins;
    for (int step = 1; step <= 1000; ++step) {
        size_t before = monster->BULLET_FIRE_QUEUE().size();
        monster->FirePatternStep(0.02f);
        if (monster->BULLET_FIRE_QUEUE().size() > before || (before == 0 && !monster->BULLET_FIRE_QUEUE().empty()))
            joins.push_back(step);
    }
    ASSERT_GE(joins.size(), 5u);
    EXPECT_NEAR(joins[0], 100, 1);
    for (size_t i = 1; i < joins.size(); ++i) {
        EXPECT_GE(joins[i] - joins[i - 1], 99);
        EXPECT_LE(joins[i] - joins[i - 1], 151);
    }
    // Period 0: due every step, back in the queue as soon as it has left.
    p.fTermFireBullet = 0.0f;
    SC_Cell_TestAccess::BULLET_FIRE_QUEUE(*monster).clear();
    SC_Cell_TestAccess::isAllNormalBulletEndFire(*monster) = false;
    int queued = 0;
    for (int step = 0; step < 20; ++step) {
        monster->FirePatternStep(0.02f);
        queued += monster->BULLET_FIRE_QUEUE().empty() ? 0 : 1;
    }
    EXPECT_EQ(queued, 20);
}

TEST_F(PatternTest, AimedAndRandomAngles) {
    using V = qx::Vec2;
    // Aimed: toward the hero, right or left of the muzzle.
    EXPECT_NEAR(monster->GetBulletAngle(V{0, 0}, V{100, -300}, BT::BULLET_TARGETING_ANGLE, 0.0f), -71.565f, 0.01f);
    EXPECT_NEAR(monster->GetBulletAngle(V{0, 0}, V{-100, -300}, BT::BULLET_TARGETING_ANGLE, 0.0f), -108.435f, 0.01f);
    EXPECT_NEAR(monster->GetBulletAngle(V{0, 0}, V{0, -300}, BT::BULLET_TARGETING_ANGLE, 0.0f), -90.0f, 0.01f);
    // A hero on the muzzle itself gives no direction: the last aim stands.
    EXPECT_NEAR(monster->GetBulletAngle(V{5, 5}, V{5, 5}, BT::BULLET_TARGETING_ANGLE, 0.0f), -90.0f, 0.01f);
    // Other types keep the angle they were given.
    EXPECT_FLOAT_EQ(monster->GetBulletAngle(V{0, 0}, V{1, 1}, BT::BULLET_NORMAL_CIRCLE, 123.0f), 123.0f);
    // Random fans lean toward the middle for cells near a side.
    struct Case { float x, lo, hi; } cases[] = {{-150.0f, 260.0f, 300.0f}, {150.0f, 240.0f, 280.0f}, {0.0f, 240.0f, 300.0f}};
    qx::Object* centre = monster->transformCenterOfCharacter().get();
    ASSERT_NE(centre, nullptr);
    for (const Case& c : cases) {
        monster->object()->setLocalPosition({c.x - centre->localPosition().x, 432.0f});
        for (int i = 0; i < 50; ++i) {
            float a = monster->GetBulletAngle(V{0, 0}, V{0, -1}, BT::BULLET_RANDOM_ANGLE, 0.0f);
            EXPECT_GE(a, c.lo);
            EXPECT_LE(a, c.hi);
        }
    }
}

TEST_F(PatternTest, TheStageMonstersShootAtTheHeroOnceTheStageStarts) {
    // The frog's aimed pattern on the real play: a shot leaves toward where the hero stands.
    SC_Cell_TestAccess::enemyBulletList(*monster)[0].enemyBulletType = BT::BULLET_TARGETING_ANGLE;
    SC_Cell_TestAccess::isFiring(*monster) = true;
    SC_Cell_TestAccess::isFiringFinalCheck(*monster) = true;
    screen.hero->object()->setLocalPosition({200.0f, -440.0f});
    SC_Bullet* b = PoolBullet();
    for (int i = 0; i < 60 * 12 && !b->object()->activeSelf(); ++i) Frames(1);
    ASSERT_TRUE(b->object()->activeSelf());
    qx::Vec2 to = (HeroPos() - b->object()->position()).normalized();
    EXPECT_GT(qx::Dot(to, b->Direction()), 0.999f);
    EXPECT_EQ(SC_Bullet_TestAccess::scCellBulletOwner(*b).get(), monster);
    EXPECT_EQ(b->iDamage(), static_cast<int>(static_cast<float>(monster->iAttackPower()) * monster->enemyBulletList()[0].fDamageRate));
}

TEST_F(PatternTest, AnAimedLinePatternFiresAlongItsLineAndWaitsWithoutOne) {
    EnemyBullet& p = SC_Cell_TestAccess::enemyBulletList(*monster)[0];
    p.enemyBulletType = BT::BULLET_TARGETING_GUIDELINE_ANGLE;
    p.enemyGuideBullet = {EnemyGuideBullet(4, 1.0f, 0.5f, 2.0f)};
    p.fTermPreFireBullet = 0.0f;
    p.fTermFireBullet = 0.0f;
    p.fAfterShotDelay = 0.0f;
    monster->InitBullet();
    // The line steps on the scene's clock; the pattern is stepped with the same length.
    const float dt = scene().clock().deltaTime();
    auto steps = [dt](float seconds) { return static_cast<int>(std::lround(seconds / dt)); };
    ASSERT_EQ(monster->guideLine().size(), 1u);
    SC_GuideLine* line = monster->guideLine()[0].get();
    ASSERT_NE(line, nullptr);
    // Follows for 1 s, holds 0.5 s, then the shot leaves and the line recharges 2 s.
    std::vector<std::pair<int, GuideShot::GUILD_LINE_STATUS>> changes;
    auto last = line->guideLineStatus();
    int firstShot = -1;
    float shotAngle = 0.0f;
    for (int step = 1; step <= 250; ++step) {
        monster->FirePatternStep(dt);
        if (line->guideLineStatus() != last) changes.emplace_back(step, last = line->guideLineStatus());
        if (firstShot < 0 && line->guideLineStatus() == GuideShot::GUILD_LINE_STATUS::RECHARGE) {
            firstShot = step;
            shotAngle = line->fGuideAngle() - 90.0f;
        }
    }
    // The shot of that step leaves along the line.
    Frames(1);
    SC_Bullet* shot = PoolBullet();
    ASSERT_TRUE(shot->object()->activeSelf());
    EXPECT_FLOAT_EQ(shot->angle(), shotAngle);
    EXPECT_GT(qx::Dot((HeroPos() - shot->object()->position()).normalized(), shot->Direction()), 0.99f);
    ASSERT_GE(changes.size(), 3u);
    // The pattern joins in step 1; the line steps from step 2 on.
    EXPECT_NEAR(changes[0].first, 1 + steps(1.0f), 1);
    EXPECT_EQ(changes[0].second, GuideShot::GUILD_LINE_STATUS::TARGETING);
    EXPECT_NEAR(changes[1].first, changes[0].first + steps(0.5f), 1);
    // The step that finds FIRE fires and sets it to RECHARGE at once.
    EXPECT_EQ(changes[1].second, GuideShot::GUILD_LINE_STATUS::RECHARGE);
    // One step to leave the queue and rejoin, then the recharge.
    EXPECT_NEAR(changes[2].first - changes[1].first, 1 + steps(2.0f), 1);
    EXPECT_EQ(changes[2].second, GuideShot::GUILD_LINE_STATUS::AIM);
    // Without timing records the line never leaves its first state and nothing fires.
    p.enemyGuideBullet.clear();
    monster->InitBullet();
    for (int step = 0; step < 300; ++step) monster->FirePatternStep(0.02f);
    EXPECT_EQ(monster->guideLine()[0]->guideLineStatus(), GuideShot::GUILD_LINE_STATUS::AIM);
    EXPECT_EQ(monster->BULLET_FIRE_QUEUE().size(), 1u);
}

TEST_F(BulletTest, AnAimingLineTurnsTowardItsTargetAndMeasuresItsLength) {
    qx::Object* lineObj = qx::Resources::Instantiate("Prefabs/InGame/GuideLine/Prefab_GuideLine", screen.panel);
    ASSERT_NE(lineObj, nullptr);
    auto* line = lineObj->GetComponent<SC_GuideLine>();
    ASSERT_NE(line, nullptr);
    qx::Object* muzzle = scene().CreateObject("Muzzle", screen.panel);
    qx::Object* target = scene().CreateObject("Target", screen.panel);
    line->Init(muzzle, target, 6, 10.0f, 1.0f, 1.0f);
    struct Case { qx::Vec2 at; float angle; int length; } cases[] = {
        {{100.0f, -300.0f}, 18.43f, 416}, {{-100.0f, -300.0f}, -18.43f, 416}, {{250.7f, 0.0f}, 90.0f, 350}};
    for (const Case& c : cases) {
        target->setLocalPosition(c.at);
        line->GuideLineUpdate();
        EXPECT_NEAR(line->fGuideAngle(), c.angle, 0.01f);
        EXPECT_EQ(static_cast<int>(line->Sprite_GuideLine()->size.y), c.length);
        EXPECT_TRUE(line->Shown());
    }
    EXPECT_FLOAT_EQ(line->Sprite_GuideLine()->size.x, 6.0f);
}

// ---- the loader and the validator ----

TEST_F(BulletTest, TheLoaderReadsPatternsAndLeavesBadValuesOut) {
    ASSERT_TRUE(prefabs::RegisterJson("Test/Prefab/Shooter", R"({
      "use": "Prefabs/InGame/Cell/Enemy_Frog",
      "components": {"SC_Cell": {"isFireableEnemy": true, "enemyBulletList": [
        {"weaponIndex": 0, "enemyBulletType": 0, "enemyBulletImageType": 5, "BULLET_START_POS": ["Muzzle"],
         "BULLET_START_ANGLE": [240, 300], "iOnetimeBulletNumber": 2, "fBulletDelaySametime": 0.25,
         "fTermFireBullet": 3, "bBulletPositionInOrder": true},
        {"weaponIndex": 1, "enemyBulletType": 77, "enemyBulletImageType": 20, "fSpeedBullet": -1,
         "iOnetimeBulletNumber": 2.5, "BULLET_START_POS": [3]}]}}})"));
    qx::log::Capture log;
    qx::Object* o = qx::Resources::Instantiate("Test/Prefab/Shooter", nullptr);
    ASSERT_NE(o, nullptr);
    auto* c = o->GetComponent<SC_Cell>();
    ASSERT_EQ(c->enemyBulletList().size(), 2u);
    const EnemyBullet& a = c->enemyBulletList()[0];
    EXPECT_EQ(a.enemyBulletImageType, static_cast<SC_Bullet::BULLET_IMAGE_TYPE>(5));
    EXPECT_EQ(a.muzzleNames, std::vector<std::string>{"Muzzle"});
    EXPECT_EQ(a.BULLET_START_ANGLE, (std::vector<float>{240.0f, 300.0f}));
    EXPECT_EQ(a.iOnetimeBulletNumber, 2);
    EXPECT_TRUE(a.bBulletPositionInOrder);
    const EnemyBullet& b = c->enemyBulletList()[1];
    EnemyBullet plain;
    EXPECT_EQ(b.enemyBulletType, plain.enemyBulletType);
    EXPECT_EQ(b.enemyBulletImageType, plain.enemyBulletImageType);
    EXPECT_FLOAT_EQ(b.fSpeedBullet, plain.fSpeedBullet);
    EXPECT_EQ(b.iOnetimeBulletNumber, plain.iOnetimeBulletNumber);
    EXPECT_TRUE(b.muzzleNames.empty());
    for (const char* key : {"enemyBulletType", "enemyBulletImageType", "fSpeedBullet", "iOnetimeBulletNumber", "BULLET_START_POS"})
        EXPECT_NE(log.text().find(key), std::string::npos) << key;
    // Image types name their templates; unknown ones fall back to the first.
    using IT = SC_Bullet::BULLET_IMAGE_TYPE;
    EXPECT_EQ(SC_Cell::ENEMY_BULLET_NAME(static_cast<IT>(1)), "Prefabs/Bullet/Bullet_Enemy_002");
    EXPECT_EQ(SC_Cell::ENEMY_BULLET_NAME(static_cast<IT>(17)), "Prefabs/Bullet/Bullet_Enemy_018");
    EXPECT_EQ(SC_Cell::ENEMY_BULLET_NAME(IT::ENEMY_BULLET_025), "Prefabs/Bullet/Bullet_Enemy_025");
    EXPECT_EQ(SC_Cell::ENEMY_BULLET_NAME(static_cast<IT>(20)), "Prefabs/Bullet/Bullet_Enemy_001");
    EXPECT_EQ(SC_Cell::ENEMY_BULLET_NAME(IT::ENEMY_BULLET_METEOR), "Prefabs/Bullet/Special/Bullet_Enemy_Meteor_001");
}

TEST_F(BulletTest, TheValidatorReportsPatternsThatCannotFire) {
    struct Case {
        const char* cell;
        const char* problem;
    } cases[] = {
        {R"("isFireableEnemy": true, "enemyBulletList": [])", "isFireableEnemy without patterns"},
        {R"("isFireableEnemy": false)", "patterns on a cell that never fires"},
        {R"("enemyBulletList": [{"weaponIndex": 1}])", "weaponIndex 1"},
        {R"("enemyBulletList": [{"BULLET_START_POS": ["Nowhere"]}])", "no muzzle Nowhere"},
        {R"("enemyBulletList": [{"enemyBulletType": 2}])", "without enemyGuideBullet"},
        {R"("enemyBulletList": [{"iOnetimeBulletNumber": 0}])", "fires no bullets"},
    };
    int n = 0;
    for (const Case& k : cases) {
        std::string path = "Test/Prefab/BadShooter" + std::to_string(n++);
        ASSERT_TRUE(prefabs::RegisterJson(
            path, std::string(R"({"use": "Prefabs/InGame/Cell/Enemy_Frog", "components": {"SC_Cell": {)") + k.cell + "}}}"));
        auto problems = prefabs::Validate(path);
        bool found = std::any_of(problems.begin(), problems.end(),
                                 [&](const std::string& p) { return p.find(k.problem) != std::string::npos; });
        EXPECT_TRUE(found) << k.cell;
    }
}
