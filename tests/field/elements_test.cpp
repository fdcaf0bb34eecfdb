// The elements of play on the headless play screen: damage over time, the freeze, the lightning
// strike and the tints on cells, the armour's reflection, the star ball's wall volleys, shockwave
// and slow, the orb ring, the falling-ball guide and the serve arrow's dots, and their picture.
#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/field/cell_test_access.h"
#include "../stage/stage_fixture.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/tween/tween_components.h"
#include "field/FieldServices.h"
#include "field/HX_ID.h"
#include "field/SC_Ball.h"
#include "field/SC_Bullet.h"
#include "tests/field/bullet_test_access.h"
#include "field/SC_Cell.h"
#include "field/SC_GuideBall.h"
#include "field/SC_Orb.h"
#include "field/SC_OrbController.h"
#include "run/FieldDraw.h"
#include "stage/SC_PlayData.h"
#include "stage/SC_Player.h"
#include "stage/StageController.h"
#include "../profile/profile_test_access.h"

namespace {
const char* kStage2 = "Prefabs/Chapter/Chapter001/StageController_C01_002A";
// DeBuffStep is called by hand with this step of 0.02 s, so a cool-down of 2 s is 100 calls.
// Frames() is a separate clock that runs the whole screen at 60 frames a second.
constexpr float kStep = 0.02f;
using SE = Skill::SKILL_ELEMENTAL;
using DT = Skill_DeBuff::DE_BUFF_TYPE;
}  // namespace

// Puts each test on a freshly loaded second stage with the hero's chance effects turned off, and
// offers short ways to its cells, bullets and guide line. sc points at the loaded stage and is set
// before any test body runs.
class ElementsTest : public StageTest {
protected:
    StageController* sc = nullptr;
    SC_PlayData& pd() { return *screen.stats; }
    SC_Ball& ball() { return *screen.ball; }
    // The order matters: the run and its first stage must be started before another stage can
    // replace it, and the stage number is set before the stage is loaded. If the load fails, the
    // fatal assertion leaves SetUp and the test body is not run, so tests use sc without checking
    // it.
    void SetUp() override {
        screen.director->StartRun();
        screen.director->EnterFirstStage();
        Frames(1);
        screen.director->SetStageNumber(2);
        sc = screen.director->LoadStage(kStage2);
        ASSERT_NE(sc, nullptr);
        screen.director->SetCurrentStage(sc);
        Frames(1);
        // No critical hits, so a hit's expected amount can be computed once with GetDamage and
        // compared exactly. A test that wants criticals raises the rate itself.
        pd().RATE_CRITICAL = 0.0f;
        ProfileState(profile()).Equip_Item_Ball_Option() = -1;
        // The serve is not pending, so the hero does not hold the ball at its feet.
        screen.hero->isServeReady = false;
    }
    SC_Cell* Cell(DB_Enemy::EnemyType type, size_t nth = 0) {
        // nth is counted down only on a cell of the right type, because && stops at the first
        // false part. With nth = 2 the first two matches lower it to 1 and 0, and the third is
        // returned. With too few matches the result is null, which callers must check.
        for (auto& r : sc->arCells)
            if (r && r->enemyType() == type && nth-- == 0) return r.get();
        return nullptr;
    }
    // A block that nothing but the test touches: full of hit points, not firing.
    SC_Cell* Block(size_t nth = 0) {
        SC_Cell* c = Cell(DB_Enemy::EnemyType::Block, nth);
        // Sets the maximum and the current hit points together. Asking for the same nth again
        // gives the same cell refilled, but its debuffs stay, which is why tests clear deBuffList
        // themselves.
        if (c) SC_Cell_TestAccess::iCellHP(*c) = SC_Cell_TestAccess::iCellHPMax(*c) = 1000000;
        return c;
    }
    // Counts the active bullets of the ball's wall pool. The pool keeps its idle bullets, so its
    // size says nothing about how many are flying.
    int BulletsInFlight() const {
        int n = 0;
        for (auto& r : screen.ball->arBullet_002())
            if (r && r->object()->activeSelf()) ++n;
        return n;
    }
    // Looked up afresh on each call instead of being kept, since the component can be removed
    // during a test and this must then give null.
    SC_GuideBallLine* Line() { return ball().object()->GetComponent<SC_GuideBallLine>(); }
    int GhostsShown() {
        int n = 0;
        for (auto& g : Line()->guideBall())
            if (g && g->object()->activeSelf()) ++n;
        return n;
    }
};

// ---- damage over time ----

TEST_F(ElementsTest, FireAndPoisonTickOnTheirCoolDownsForTheirCounts) {
    // Each row names the method that adds the debuff, then the cool-down and tick count it must
    // produce. The poison row runs with a certain critical, so both damage paths are covered.
    struct Case {
        const char* name;
        void (SC_Cell::*add)();
        float cool;
        int count;
        SC_PlayData::HeroDamageType kind;
        bool critical;
    } cases[] = {
        {"fire", &SC_Cell::AddDamage_Elemental_Fire, 2.0f, 5, SC_PlayData::HeroDamageType::EFFECT_DAMAGE_FIRE, false},
        {"poison", &SC_Cell::AddDamage_Elemental_Poison, 4.0f, 20, SC_PlayData::HeroDamageType::EFFECT_DAMAGE_POISON, true},
    };
    pd().ATTACK_DAMAGE = 123;
    for (const Case& c : cases) {
        SC_Cell* cell = Block();
        ASSERT_NE(cell, nullptr);
        // Both rows use the same block, so anything left from the row before would break the count
        // of one below.
        SC_Cell_TestAccess::deBuffList(*cell).clear();
        pd().RATE_CRITICAL = c.critical ? 1.0f : 0.0f;
        // The critical amount is the plain damage times the power, cut down to a whole number by
        // the cast. It is worked out before the debuff is added, from the same attack value.
        const int tick = c.critical ? static_cast<int>(static_cast<float>(pd().GetDamage(c.kind, cell->enemyType())) *
                                                       pd().GET_RATE_CRITICAL_POWER())
                                    : pd().GetDamage(c.kind, cell->enemyType());
        (cell->*c.add)();
        ASSERT_EQ(cell->deBuffList().size(), 1u) << c.name;
        // The first tick comes at the next step, then one every cool-down.
        std::vector<int> ticks;
        // Runs 2 s longer than cool-down times count: about 600 steps for fire and 4100 for
        // poison. The last ticks are due near steps 400 and 3800, so the steps after them would
        // reveal one tick too many.
        const int steps = static_cast<int>((c.cool * static_cast<float>(c.count) + 2.0f) / kStep);
        for (int s = 0; s < steps; ++s) {
            int before = cell->iCellHP();
            cell->DeBuffStep(kStep);
            // A tick is recognised by the change in hit points, so the damage has to be above zero
            // for it to be counted.
            if (cell->iCellHP() != before) {
                EXPECT_EQ(before - cell->iCellHP(), tick) << c.name << " step " << s;
                ticks.push_back(s);
            }
        }
        ASSERT_EQ(static_cast<int>(ticks.size()), c.count) << c.name;
        const int period = static_cast<int>(std::lround(c.cool / kStep));
        // Tick k is due at k periods: 0, 100, 200 and so on for fire, 0, 200, 400 for poison. Each
        // may be one step off, as the timer adds up fractions that floats cannot hold exactly, but
        // the error may not grow with k.
        for (size_t k = 0; k < ticks.size(); ++k) EXPECT_NEAR(ticks[k], static_cast<int>(k) * period, 1) << c.name;
        EXPECT_TRUE(cell->deBuffList().empty()) << c.name << ": spent, then gone";
    }
}

TEST_F(ElementsTest, AnotherHitRefillsItsOwnElementOnly) {
    SC_Cell* cell = Block();
    ASSERT_NE(cell, nullptr);
    SC_Cell_TestAccess::deBuffList(*cell).clear();
    cell->AddDamage_Elemental_Fire();
    for (int s = 0; s < 150; ++s) cell->DeBuffStep(kStep);  // ticks at 0 and 2 s
    // A copy, not a reference, because the next hit changes this same entry and the old delay and
    // value are needed for comparison. Of the five ticks two are spent, leaving 3.
    const Skill_DeBuff before = cell->deBuffList().front();
    ASSERT_EQ(before.deBuffCount, 3);
    cell->AddDamage_Elemental_Fire();
    ASSERT_EQ(cell->deBuffList().size(), 1u);
    EXPECT_EQ(cell->deBuffList().front().deBuffCount, 5);
    // Only the count goes back to 5. The running delay is kept, so a stream of hits neither
    // hurries the next tick nor puts it off.
    EXPECT_EQ(cell->deBuffList().front().deBuffTickDelay, before.deBuffTickDelay);
    EXPECT_EQ(cell->deBuffList().front().skillValue, before.skillValue);
    // A fire debuff of another cool-down (the smart watch's) is not the hit's: a second one joins.
    SC_Cell_TestAccess::deBuffList(*cell).clear();
    // This entry has the fire element but a cool-down of 0.4 s, while the hit's own is 2 s.
    // Refilling matches on more than the element, so the hit appends a second fire entry and
    // poison a third, in the order they were added.
    SC_Cell_TestAccess::deBuffList(*cell).emplace_back(SE::FIRE, DT::DAMAGE, 0.4f, 0.0f, 5, 10.0f);
    cell->AddDamage_Elemental_Fire();
    cell->AddDamage_Elemental_Poison();
    ASSERT_EQ(cell->deBuffList().size(), 3u);
    EXPECT_EQ(cell->deBuffList()[1].skillElemental, SE::FIRE);
    EXPECT_EQ(cell->deBuffList()[2].skillElemental, SE::POISON);
}

// ---- freeze ----

TEST_F(ElementsTest, AFreezeHoldsFiringAndTweensForItsTimeThenSetsBothGoing) {
    SC_Cell* cell = Block();
    ASSERT_NE(cell, nullptr);
    // A block frozen with amount 0 holds for 0.15 s and with amount 5 for 0.1 s, while a boss
    // frozen with the same 5 holds for only 0.075 s.
    struct Case {
        DB_Enemy::EnemyType type;
        float amount, time;
    } cases[] = {{DB_Enemy::EnemyType::Block, 0.0f, 0.15f},
                 {DB_Enemy::EnemyType::Block, 5.0f, 0.1f},
                 {DB_Enemy::EnemyType::Boss, 5.0f, 0.075f}};
    auto* bob = cell->object()->AddComponent<qx::TweenPosition>();
    bob->style = qx::TweenComponent::Style::PingPong;
    // Registering the tween in moveAnimations is what lets the freeze find it. A component merely
    // added to the object would not be in that list.
    SC_Cell_TestAccess::moveAnimations(*cell).emplace_back(bob);
    for (const Case& c : cases) {
        // One cell plays all three rows by having its type overwritten, so it is still a boss
        // after the loop and has to be set back to Block further down.
        SC_Cell_TestAccess::enemyType(*cell) = c.type;
        SC_Cell_TestAccess::deBuffList(*cell).clear();
        SC_Cell_TestAccess::isFiring(*cell) = SC_Cell_TestAccess::isMoving(*cell) = true;
        cell->AddDamage_Elemental_Ice(c.amount);
        ASSERT_EQ(cell->deBuffList().size(), 1u);
        EXPECT_FLOAT_EQ(cell->deBuffList()[0].getDeBuffDurationTimer(), c.time);
        int frozenSteps = 0;
        // Ends as soon as the debuff is gone. The limit of 30 steps, 0.6 s, is well over the
        // longest freeze and keeps a debuff that never ends from hanging the test.
        for (int s = 0; s < 30 && !cell->deBuffList().empty(); ++s) {
            cell->DeBuffStep(kStep);
            // A step after which the cell is firing is not a frozen one, such as the step that
            // ends the freeze. Only the others are counted, and the total may differ from the set
            // time by one step: 0.15 s is 7.5 steps and cannot be met exactly.
            if (cell->isFiring()) continue;
            ++frozenSteps;
            EXPECT_FALSE(cell->isMoving());
            EXPECT_FALSE(bob->enabled());
            EXPECT_FLOAT_EQ(cell->fEffectIce(), c.time);
        }
        EXPECT_NEAR(static_cast<float>(frozenSteps) * kStep, c.time, kStep) << c.time;
        EXPECT_TRUE(cell->isFiring() && cell->isMoving());
        EXPECT_TRUE(bob->enabled());
        EXPECT_TRUE(cell->deBuffList().empty());
    }
    // A cell neither firing nor moving is given no tint by the freeze, yet its end sets both.
    SC_Cell_TestAccess::enemyType(*cell) = DB_Enemy::EnemyType::Block;
    SC_Cell_TestAccess::isFiring(*cell) = SC_Cell_TestAccess::isMoving(*cell) = false;
    // A negative marker that a tint would overwrite with a positive time. After 5 steps, 0.1 s
    // into a freeze of 0.15 s, it must still be negative; 10 more steps pass the end, where both
    // flags come on although they were off before.
    SC_Cell_TestAccess::fEffectIce(*cell) = -1.0f;
    cell->AddDamage_Elemental_Ice(0.0f);
    for (int s = 0; s < 5; ++s) cell->DeBuffStep(kStep);
    EXPECT_LT(cell->fEffectIce(), 0.0f);
    for (int s = 0; s < 10; ++s) cell->DeBuffStep(kStep);
    EXPECT_TRUE(cell->isFiring() && cell->isMoving());
}

TEST_F(ElementsTest, AFrozenCellFiresNothingInItsPhysicsStep) {
    SC_Cell* monster = Cell(DB_Enemy::EnemyType::Enemy);
    ASSERT_NE(monster, nullptr);
    SC_Cell_TestAccess::isFiring(*monster) = true;
    SC_Cell_TestAccess::isFiringFinalCheck(*monster) = true;
    // With no resting time left to wait out, the freeze is what can hold the fire counter still.
    SC_Cell_TestAccess::fRestingCooltime_Max(*monster) = 0.0f;
    SC_Cell_TestAccess::fRestingTime_Delay(*monster) = -1.0f;
    monster->AddDamage_Elemental_Ice(0.0f);
    // The freeze lasts 0.15 s, or 9 frames. These 2 frames let it take hold, the next 4 end at 0.1
    // s, still frozen, and the last 10 reach about 0.27 s, when firing has resumed.
    Frames(2);
    EXPECT_FALSE(monster->isFiring());
    // Read only once the cell is frozen, so that a fire step taken before the freeze took hold
    // does not count against it.
    const int fired = monster->firingSteps();
    Frames(4);
    EXPECT_EQ(monster->firingSteps(), fired) << "frozen: no fire step";
    Frames(10);
    EXPECT_TRUE(monster->isFiring());
    EXPECT_GT(monster->firingSteps(), fired);
}

// ---- lightning, strikes and tints ----

TEST_F(ElementsTest, LightningTintsOnlyAndTheWatchStrikeHitsEveryStep) {
    SC_Cell* cell = Block();
    ASSERT_NE(cell, nullptr);
    SC_Cell_TestAccess::deBuffList(*cell).clear();
    // Three hits in a row leave the tint at 0.1 s, not 0.3: the time is set anew, not added to.
    for (int i = 0; i < 3; ++i) cell->AddDamage_Elemental_Lightning();
    EXPECT_TRUE(cell->deBuffList().empty());
    EXPECT_FLOAT_EQ(cell->fEffectLightning(), 0.1f);
    // The smart watch's strike: no cool-down, one hit a step until its three are spent.
    SC_Cell_TestAccess::deBuffList(*cell).emplace_back(SE::LIGHTNING, DT::DAMAGE, 0.0f, 0.0f, 3, 40.0f);
    const int hp = cell->iCellHP();
    for (int s = 1; s <= 3; ++s) {
        cell->DeBuffStep(kStep);
        EXPECT_EQ(cell->iCellHP(), hp - 40 * s);
    }
    // A fourth step must take nothing: the three hits of 40 make 120, and the spent entry is gone
    // from the list.
    cell->DeBuffStep(kStep);
    EXPECT_EQ(cell->iCellHP(), hp - 120);
    EXPECT_TRUE(cell->deBuffList().empty());
}

TEST_F(ElementsTest, TwoTintsAtOnceAlternateAndWhiteComesBack) {
    SC_Cell* cell = Block();
    ASSERT_NE(cell, nullptr);
    Frames(2);
    // At 1/60 s a frame, 0.04 s lasts for three frames, with about 0.04, 0.023 and 0.007 s left at
    // their starts. Those three show ice, fire, ice, and from the fourth both times are used up
    // and white returns.
    SC_Cell_TestAccess::fEffectIce(*cell) = 0.04f;
    SC_Cell_TestAccess::fEffectFire(*cell) = 0.04f;
    std::vector<int> shown;
    for (int f = 0; f < 6; ++f) {
        cell->ElementTintStep(1.0f / 60.0f);
        shown.push_back(cell->iStateColor_Character());
    }
    const std::vector<int> want = {SC_Cell::COLOR_ICE, SC_Cell::COLOR_FIRE, SC_Cell::COLOR_ICE,
                                   SC_Cell::COLOR_WHITE, SC_Cell::COLOR_WHITE, SC_Cell::COLOR_WHITE};
    EXPECT_EQ(shown, want);
}

// ---- the armour's reflection ----

TEST_F(ElementsTest, TheArmourReflectsItsElementsOntoTheShooter) {
    SC_Cell* shooter = Block();
    ASSERT_NE(shooter, nullptr);
    pd().HP_MAX = 1000;
    pd().setHP(1000);
    ProfileState(profile()).Equip_Item_Armor_ISFireReflectionDamage() = true;
    ProfileState(profile()).Equip_Item_Armor_ISIceReflectionDamage() = true;
    ProfileState(profile()).Equip_Item_Armor_ISLightningReflectionDamage() = true;
    ProfileState(profile()).Equip_Item_Armor_ISPoisonReflectionDamage() = false;
    SC_Cell_TestAccess::deBuffList(*shooter).clear();
    screen.hero->AddDamage(SC_Player::BULLET_EFFECT_TYPE::EFFECT_NORMAL, 10, 0, 0.0f, nullptr);
    EXPECT_TRUE(shooter->deBuffList().empty()) << "no shooter, nothing reflected";
    // Cleared by hand because the first hit can leave the hero invincible, and the second must
    // land for anything to be reflected.
    screen.hero->idInvincibility_On = false;
    screen.hero->AddDamage(SC_Player::BULLET_EFFECT_TYPE::EFFECT_NORMAL, 10, 0, 0.0f, shooter);
    // Three reflections are on but only two entries appear, since lightning leaves a tint and no
    // debuff. Poison is off and adds nothing.
    ASSERT_EQ(shooter->deBuffList().size(), 2u);
    EXPECT_EQ(shooter->deBuffList()[0].skillElemental, SE::FIRE);
    EXPECT_EQ(shooter->deBuffList()[1].skillElemental, SE::ICE);
    EXPECT_FLOAT_EQ(shooter->fEffectLightning(), 0.1f);
    // Both hits of 10 cost the hero hit points: reflecting does not lessen the damage taken.
    EXPECT_EQ(pd().HP(), 980);
}

// ---- the star ball's wall volleys ----

TEST_F(ElementsTest, WallFansByWallAndCount) {
    // A fan is centred on the direction into the field, 0 from the left wall, 180 from the right
    // and 270 from the top, with 15 degrees between shots. An even count has its extra shot on the
    // lower side: 4 from the right gives 150 to 195. Counts above 7 give 7, and zero, the bottom
    // or an unknown wall gives none.
    struct Case {
        int wall, count;
        std::vector<float> angles;
    } cases[] = {
        {SC_Ball::WALL_ID_LEFT, 1, {0}},
        {SC_Ball::WALL_ID_LEFT, 3, {15, 0, 345}},
        {SC_Ball::WALL_ID_RIGHT, 4, {150, 165, 180, 195}},
        {SC_Ball::WALL_ID_TOP, 7, {225, 240, 255, 270, 285, 300, 315}},
        {SC_Ball::WALL_ID_TOP, 9, {225, 240, 255, 270, 285, 300, 315}},
        {SC_Ball::WALL_ID_LEFT, 0, {}},
        {SC_Ball::WALL_ID_BOTTOM, 3, {}},
        {7, 3, {}},
    };
    for (const Case& c : cases) {
        // Holds the widest fan, so WallFan must cap its count before writing: a request for 9
        // would otherwise run past the end. Only the first n values are written, and only those
        // are compared.
        float got[7];
        int n = SC_Ball::WallFan(c.wall, c.count, got);
        EXPECT_EQ(std::vector<float>(got, got + n), c.angles) << "wall " << c.wall << " count " << c.count;
    }
}

TEST_F(ElementsTest, ANewWallThrowsItsVolleysFromWhereTheBallWas) {
    ball().object()->SetActive(true);
    ball().Init();
    ASSERT_EQ(static_cast<int>(ball().arBullet_002().size()), SC_Ball::kWallBulletPoolSize);
    pd().BALL_BULLET_CNT = 3;
    pd().BALL_BULLET_MULTIPLE = 2;
    ball().object()->setLocalPosition({-340.0f, 100.0f});
    // position() is in world units, as are the bullets' start positions, while setLocalPosition
    // takes field units. The two must not be mixed in the distances below.
    const qx::Vec2 start = ball().object()->position();
    ball().FireBullet_Wall(SC_Ball::WALL_ID_LEFT);
    EXPECT_EQ(BulletsInFlight(), 0) << "even an undelayed shot waits a frame";
    Frames(1);
    std::vector<float> angles;
    for (auto& r : ball().arBullet_002())
        if (r->object()->activeSelf()) angles.push_back(r->angle());
    EXPECT_EQ(angles, (std::vector<float>{15, 0, 345}));
    EXPECT_EQ(ball().arBullet_002()[0]->iTypeBullet(), SC_Bullet::TYPE_BULLET_BALL);
    EXPECT_TRUE(ball().arBullet_002()[0]->isPlayerBullet());
    EXPECT_NEAR((SC_Bullet_TestAccess::startPos(*ball().arBullet_002()[1].get()) - start).length(), 0.0f, 0.03f) << "from the ball, a first step on";
    // The second volley 0.15 s later, from the same place though the ball has moved.
    ball().object()->setLocalPosition({0.0f, 0.0f});
    // With the first frame this makes 8 frames, about 0.133 s, so the second volley is still
    // waiting and the order stands at 3. Two more frames reach about 0.167 s, past the delay of
    // 0.15 s, and three more shots make it 6.
    Frames(7);
    EXPECT_EQ(ball().iOrderBullet_002(), 3);
    Frames(2);
    ASSERT_EQ(ball().iOrderBullet_002(), 6);
    // Pairs each shot of the second volley with the same shot of the first. Equal starts show that
    // the place is fixed when the wall is hit, not read again when the delay ends.
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR((SC_Bullet_TestAccess::startPos(*ball().arBullet_002()[i + 3].get()) - SC_Bullet_TestAccess::startPos(*ball().arBullet_002()[i].get())).length(), 0.0f, 1e-5f) << i;
    // The pool goes round: the 51st shot takes the first bullet again.
    ball().SetNextWallBullet(49);
    pd().BALL_BULLET_MULTIPLE = 1;
    ball().FireBullet_Wall(SC_Ball::WALL_ID_TOP);
    Frames(1);
    EXPECT_EQ(ball().iOrderBullet_002(), 2);
    // Hiding the ball calls back the shots still waiting.
    pd().BALL_BULLET_MULTIPLE = 3;
    ball().FireBullet_Wall(SC_Ball::WALL_ID_RIGHT);
    Frames(1);
    ball().DismissBall();
    Frames(20);
    EXPECT_EQ(ball().iOrderBullet_002(), 5);
}

TEST_F(ElementsTest, AWallBulletDealsTheBallBulletDamage) {
    ball().object()->SetActive(true);
    ball().Init();
    SC_Cell* cell = Block();
    ASSERT_NE(cell, nullptr);
    // Into the open middle of the field, where nothing else stands in the shot's way.
    cell->object()->setLocalPosition({0.0f, 0.0f});
    pd().BALL_BULLET_CNT = 1;
    pd().BALL_BULLET_MULTIPLE = 1;
    const int want = pd().GetDamage(SC_PlayData::HeroDamageType::WEAPON_TYPE_HERO_BALL_BULLET, cell->enemyType());
    // From below the block, straight up into it.
    const qx::Vec2 below = cell->object()->position() - qx::Vec2{0.0f, 60.0f / 640.0f};
    // The shot's routine is started directly because FireBullet_Wall has no fan for the bottom
    // wall and so cannot send a shot straight up.
    ball().StartRoutine(ball().GenerateBullet_Normal(0.0f, below, 90.0f));
    const int hp = cell->iCellHP();
    // Stops at the first frame that shows damage, or after half a second, so the difference below
    // is that of a single hit. The bullet must also be gone by then.
    for (int i = 0; i < 30 && cell->iCellHP() == hp; ++i) Frames(1);
    EXPECT_EQ(hp - cell->iCellHP(), want);
    EXPECT_EQ(BulletsInFlight(), 0);
}

// ---- shockwave and slow ----

TEST_F(ElementsTest, TheShockwaveHitsCellsNearTheBallEveryFiveSecondsOfMovingTime) {
    SC_Cell* centre = Block(10);
    ASSERT_NE(centre, nullptr);
    SC_Cell* far = nullptr;
    for (auto& r : sc->arCells)
        if (r && (r->object()->position() - centre->object()->position()).length() > 0.2f) far = r.get();
    ASSERT_NE(far, nullptr);
    SC_Cell_TestAccess::iCellHP(*far) = SC_Cell_TestAccess::iCellHPMax(*far) = 1000000;
    ball().object()->SetActive(true);
    ball().object()->setPosition(centre->object()->position());
    pd().ATTACK_DAMAGE = 77;
    pd().AVAILABLE_SHOCKWAVE = false;
    ball().PassiveSkillAble();
    EXPECT_EQ(ball().shockWaveDelay(), 0.0f) << "not learned: the counter stands";
    pd().AVAILABLE_SHOCKWAVE = true;
    ball().SetShockWaveDelay(4.99f);
    ball().PassiveSkillAble();
    EXPECT_GT(ball().shockWaveDelay(), 4.99f) << "below the term: time is added";
    // What exceeds the 5 s term is carried over: 5.3 leaves 0.3, not 0, so waves do not drift
    // later.
    ball().SetShockWaveDelay(5.3f);
    const int hp = centre->iCellHP(), farHp = far->iCellHP();
    ball().PassiveSkillAble();
    EXPECT_NEAR(ball().shockWaveDelay(), 0.3f, 1e-5f) << "the wave takes the term off and adds no time";
    // 5 frames are about 0.083 s, short of the splash's 0.1 s delay, and 3 more bring it to about
    // 0.133 s. The wave deals the plain attack value of 77 and leaves the far cell alone.
    Frames(5);
    EXPECT_EQ(centre->iCellHP(), hp) << "the splash lands 0.1 s later";
    Frames(3);
    EXPECT_EQ(centre->iCellHP(), hp - 77);
    EXPECT_EQ(far->iCellHP(), farHp);
    // A parked ball does not count toward the next wave.
    ball().SetStepping(false);
    Frames(30);
    EXPECT_NEAR(ball().shockWaveDelay(), 0.3f, 1e-5f);
}

TEST_F(ElementsTest, SlowsKeepTheFirstSavedSpeedAndEffectsFollowTheSkills) {
    pd().SPEED_BALL_MOVE = 1.25f;
    screen.hero->Ball_SetEffectSlow(true);
    // The second call must not save the slowed speed of 0.1 over the first one's 1.25, or
    // switching the slow off would leave the ball slow for good.
    screen.hero->Ball_SetEffectSlow(true);
    EXPECT_FLOAT_EQ(pd().SPEED_BALL_MOVE, 0.1f);
    EXPECT_TRUE(ball().Obj_Effect_Slow()->activeSelf());
    screen.hero->Ball_SetEffectSlow(false);
    EXPECT_FLOAT_EQ(pd().SPEED_BALL_MOVE, 1.25f);
    // A value other than the 1.25 saved before, so that restoring a stale speed a second time
    // would show.
    pd().SPEED_BALL_MOVE = 0.9f;
    screen.hero->Ball_SetEffectSlow(false);
    EXPECT_FLOAT_EQ(pd().SPEED_BALL_MOVE, 0.9f) << "an off without a saved speed leaves the run's";
    EXPECT_FALSE(ball().Obj_Effect_Slow()->activeSelf());
    // The element ball skills show their effects on the ball; the run start hides them.
    pd().SkillUpActive_Ball_Effect_Fire();
    pd().SkillUpActive_Ball_Effect_Poison();
    EXPECT_TRUE(ball().Obj_Effect_Fire()->activeSelf());
    EXPECT_TRUE(ball().Obj_Effect_Posion()->activeSelf());
    EXPECT_FALSE(ball().Obj_Effect_Ice()->activeSelf());
    ball().DoReset_FirstStart();
    EXPECT_FALSE(ball().Obj_Effect_Fire()->activeSelf());
    EXPECT_FALSE(ball().Obj_Effect_Posion()->activeSelf());
}

// ---- orbs ----

TEST_F(ElementsTest, LitOrbsSpreadEvenlyInTypeOrder) {
    SC_OrbController* ring = ball().scOrbController().get();
    ASSERT_NE(ring, nullptr);
    ASSERT_EQ(ring->iLenOrbs(), 4);
    // Gives one entry for each orb in type order, with -1 for an unlit one so that it cannot be
    // mistaken for an orb at 0 degrees.
    auto angles = [&] {
        std::vector<float> a;
        for (auto& o : ring->arObjOrb()) a.push_back(o->activeSelf() ? o->localRotation() : -1.0f);
        return a;
    };
    screen.hero->Orb_Add(0);
    screen.hero->Orb_Add(3);
    EXPECT_EQ(angles(), (std::vector<float>{0, -1, -1, 180}));
    pd().SkillUpActive_Orb_Ice();
    // Lighting a third orb moves those already lit. The spacing becomes 360 / 3 = 120, and an
    // orb's angle follows its place among the lit ones: type 3 is the third lit and moves from 180
    // to 240.
    EXPECT_EQ(angles(), (std::vector<float>{0, 120, -1, 240}));
    screen.hero->Orb_Add(1);
    EXPECT_EQ(ring->iOnOrbsCnt(), 3) << "a lit orb lights once";
    EXPECT_EQ(angles(), (std::vector<float>{0, 120, -1, 240}));
    screen.hero->Orb_Add(2);
    EXPECT_EQ(angles(), (std::vector<float>{0, 90, 180, 270}));
    // The ball shows and hides the ring; the run start puts every orb out.
    ball().ShowBall();
    EXPECT_TRUE(ring->object()->activeSelf());
    ball().DismissBall();
    EXPECT_FALSE(ring->object()->activeSelf());
    ring->DoReset_FirstStart();
    EXPECT_EQ(angles(), (std::vector<float>{-1, -1, -1, -1}));
}

TEST_F(ElementsTest, AnOrbHitsACellOnceForEachEntryWithItsElement) {
    SC_OrbController* ring = ball().scOrbController().get();
    ASSERT_NE(ring, nullptr);
    // The ring stands still, so the orb's offset from the ball, measured once below, stays right
    // wherever the ball is put.
    ring->SetTurnSpeed(0.0f);
    ball().ShowBall();
    screen.hero->Orb_Add(0);
    SC_Orb* orb = ring->arOrb()[0].get();
    ASSERT_NE(orb, nullptr);
    SC_Cell* cell = Block(3);
    ASSERT_NE(cell, nullptr);
    SC_Cell_TestAccess::deBuffList(*cell).clear();
    const qx::Vec2 offset = orb->object()->position() - ball().object()->position();
    // Places the ball so that the orb, not the ball, comes to rest on the cell's centre.
    const qx::Vec2 onCell = cell->object()->position() - offset;
    const qx::Vec2 away = onCell + qx::Vec2{0.0f, -0.5f};
    const int per = pd().GetDamage(SC_PlayData::HeroDamageType::WEAPON_TYPE_HERO_ORB_FIRE, cell->enemyType());
    ball().object()->setPosition(away);
    // Starting clear of the cell for a few frames makes the next move a true entry. The hit points
    // are read only after that.
    Frames(3);
    const int hp = cell->iCellHP();
    ball().object()->setPosition(onCell);
    Frames(10);
    ASSERT_EQ(cell->deBuffList().size(), 1u);
    EXPECT_EQ(cell->deBuffList()[0].skillElemental, SE::FIRE);
    // The orb's damage and the burn's first tick, once however long the orb stays.
    const int burn = static_cast<int>(cell->deBuffList()[0].skillValue);
    // 10 frames are enough for the burn's first tick, while its second is 2 s away. The difference
    // is therefore one orb hit and one tick, even with the orb lying on the cell throughout.
    EXPECT_EQ(hp - cell->iCellHP(), per + burn);
    ball().object()->setPosition(away);
    Frames(3);
    ball().object()->setPosition(onCell);
    Frames(3);
    EXPECT_EQ(hp - cell->iCellHP(), 2 * per + burn) << "a new entry hits again; the burn is refilled, not restarted";
    EXPECT_EQ(cell->deBuffList().size(), 1u);
}

// ---- the falling-ball guide and the serve arrow ----

TEST_F(ElementsTest, AFallingBallReleasesAGhostEveryTenthOfASecond) {
    ASSERT_NE(Line(), nullptr) << "chapter index 0 shows the guide";
    ball().object()->SetActive(true);
    Frames(1);  // the line makes its ghosts when it first runs, with its ball shown
    ASSERT_EQ(static_cast<int>(Line()->guideBall().size()), 50);
    ball().object()->SetActive(true);
    ball().SetStepping(false);  // held in place: only the guide moves
    ball().object()->setLocalPosition({0.0f, 300.0f});
    ball().SetDirection(field::AngleDir(260.0f));
    ball().SetSpeed(0.5f);
    ball().SetGuideLine(SC_Ball::GUIDE_LINE_ACTIVE);
    Frames(1);
    ASSERT_EQ(GhostsShown(), 1);
    SC_GuideBall* first = Line()->guideBall()[0].get();
    // A ghost moves at three times the ball's speed, 0.5 becoming 1.5, and starts with the ball's
    // heading.
    EXPECT_FLOAT_EQ(first->Speed_Ball_Move, 1.5f);
    EXPECT_EQ(first->Direction, ball().Direction());
    Frames(15);  // a quarter of a second more: three released
    EXPECT_EQ(GhostsShown(), 3);
    // The ghosts run ahead along the path, toward the hero's height, where they end.
    EXPECT_LT(first->object()->localPosition().y, 300.0f - 100.0f);
    // A rising ball shows no guide and clears the trail at once.
    ball().SetDirection(field::AngleDir(80.0f));
    Frames(1);
    EXPECT_EQ(GhostsShown(), 0);
    EXPECT_EQ(ball().guideLineStatus(), SC_Ball::GUIDE_LINE_RESET);
    // The line goes once the chapter's cleared stages reach its count (10 for chapter index 0).
    SC_GuideBallLine::RemoveAfterClears(*screen.hero, 9);
    EXPECT_NE(Line(), nullptr);
    SC_GuideBallLine::RemoveAfterClears(*screen.hero, 10);
    Frames(1);
    EXPECT_EQ(Line(), nullptr);
}

TEST_F(ElementsTest, AGhostBouncesOffWallsOnlyAndKeepsCorrectingAfterTwoFlatBounces) {
    ball().object()->SetActive(true);
    Frames(1);
    SC_GuideBall* g = Line()->guideBall()[0].get();
    ASSERT_NE(g, nullptr);
    qx::Object* left = screen.director->object()->FindChild("Wall_Left");
    qx::Object* right = screen.director->object()->FindChild("Wall_Right");
    // Builds a contact with only a collider and a normal, so that each bounce rule can be tried
    // without moving the ghost or casting a ray.
    auto hit = [](qx::Object* o, qx::Vec2 n) {
        qx::RaycastHit2D h;
        h.collider = o->GetComponent<qx::Collider>();
        h.normal = n;
        return h;
    };
    // A cell is passed through.
    SC_Cell* cell = Block();
    g->Direction = field::AngleDir(250.0f);
    g->ProcessColliderAction(hit(cell->object()->children()[0], {0, -1}));
    EXPECT_NEAR(field::Angle360(g->Direction), 250.0f, 1e-3f);
    // Flat side bounces: 182 off the left leaves at 358 (counted), then 182 off the right.
    g->Direction = field::AngleDir(182.0f);
    g->ProcessColliderAction(hit(left, {1, 0}));
    EXPECT_EQ(g->iLRWallCrashCount, 1);
    EXPECT_LT(g->Direction.y, 0.0f);
    EXPECT_GT(g->Direction.x, 0.0f);
    g->Direction = field::AngleDir(358.0f);
    g->ProcessColliderAction(hit(right, {-1, 0}));
    EXPECT_EQ(g->iLRWallCrashCount, 2);
    const float y = g->Direction.y;
    // The second flat bounce in a row bends the path down by 0.07: sin 182 is about -0.035, so y
    // becomes about -0.105. The third, with the count kept, takes off another 0.07 and gives about
    // -0.175.
    EXPECT_NEAR(y, std::sin(182.0 * 3.14159265358979 / 180.0) - 0.07, 1e-5);
    // Unlike the ball it keeps the count, so the next bounce is corrected again.
    g->ProcessColliderAction(hit(left, {1, 0}));
    EXPECT_NEAR(g->Direction.y, y - 0.07f, 1e-5f);
    // Leaving the left wall at exactly 0 degrees counts for the ghost.
    g->iLRWallCrashCount = 0;
    // Clears the remembered wall, which is still the left one from the hit before, so that the
    // next contact counts as a new wall.
    g->iWallBeforeCrashed = -1;
    g->Direction = {-1.0f, 0.0f};
    g->ProcessColliderAction(hit(left, {1, 0}));
    EXPECT_EQ(g->iLRWallCrashCount, 1);
}

TEST_F(ElementsTest, TheServeArrowShowsEightDotsAlongItself) {
    qx::Object* arrow = screen.hero->Obj_StarballGuideArrow.get();
    ASSERT_NE(arrow, nullptr);
    auto* line = arrow->GetComponent<SC_GuideArrowLine>();
    ASSERT_NE(line, nullptr) << "chapter index 0 puts the line on the arrow";
    screen.hero->ServeReady();
    Frames(1);
    ASSERT_TRUE(arrow->activeSelf());
    ASSERT_EQ(line->guideBall().size(), 8u);
    const qx::Vec2 d = field::AngleDir(arrow->localRotation());
    for (size_t i = 0; i < 8; ++i) {
        qx::Object* dot = line->guideBall()[i].get();
        ASSERT_NE(dot, nullptr);
        const qx::Vec2 off = dot->position() - arrow->position();
        // The dots start two spacings out: dot 0 at 0.2 world units from the arrow and dot 7 at
        // 0.9.
        EXPECT_NEAR(off.length(), 0.1f * static_cast<float>(i + 2), 1e-4f) << i;
        // d has length 1, so this cross product is the dot's distance from the arrow's line, and
        // zero means it lies on it.
        EXPECT_NEAR(off.x * d.y - off.y * d.x, 0.0f, 1e-4f) << "along the arrow";
        EXPECT_FLOAT_EQ(dot->localScale().x, 0.5f);
    }
    // The dots turn with the arrow, and go when the ball is served.
    Frames(20);
    const qx::Vec2 d2 = field::AngleDir(arrow->localRotation());
    // The farthest dot is checked, as a small error in the angle moves it the most.
    const qx::Vec2 off = line->guideBall()[7]->position() - arrow->position();
    EXPECT_NEAR(off.x * d2.y - off.y * d2.x, 0.0f, 1e-4f);
    screen.hero->Serve();
    Frames(1);
    EXPECT_TRUE(line->guideBall().empty());
    EXPECT_FALSE(arrow->activeSelf());
}

// ---- the picture ----

TEST_F(ElementsTest, TintsOrbsAndAurasAreDrawnInTheirColours) {
    struct Rgb {
        int r, g, b;
    };
    auto r = qx::Renderer::CreateOffscreen();
    ASSERT_NE(r, nullptr);
    SC_Cell* fire = Block(0);
    SC_Cell* ice = Block(2);
    ASSERT_TRUE(fire && ice);
    ball().ShowBall();
    ball().object()->setLocalPosition({0.0f, -100.0f});
    ball().scOrbController()->SetTurnSpeed(0.0f);
    screen.hero->Orb_Add(3);
    pd().SkillUpActive_Ball_Effect_Lightning();
    Frames(1);
    // The shown colours are set after the last frame and drawn at once. No tint time is running
    // behind them, so a further tint step would turn them white again.
    SC_Cell_TestAccess::iStateColor_Character(*fire) = SC_Cell::COLOR_FIRE;
    SC_Cell_TestAccess::iStateColor_Character(*ice) = SC_Cell::COLOR_ICE;
    r->Clear(qx::Color::Black());
    ASSERT_TRUE(fielddraw::Draw(scene(), *r));
    const auto px = r->ReadPixels();
    const int w = r->width();
    auto at = [&](qx::Vec2 p) {
        // Pixels are stored row by row, and each value holds red in bits 16 to 23, green in 8 to
        // 15 and blue in the lowest 8.
        uint32_t v = px[static_cast<size_t>(static_cast<int>(p.y) * w + static_cast<int>(p.x))];
        return Rgb{static_cast<int>((v >> 16) & 255), static_cast<int>((v >> 8) & 255), static_cast<int>(v & 255)};
    };
    // Away from the number in the middle of each block.
    const Rgb f = at(fielddraw::WorldToScreen(fire->object()->position()) + qx::Vec2{-12.0f, 12.0f});
    const Rgb i = at(fielddraw::WorldToScreen(ice->object()->position()) + qx::Vec2{-12.0f, 12.0f});
    EXPECT_GT(f.r, f.b + 60) << "fire reads red";
    EXPECT_GT(i.b, i.r + 40) << "ice reads blue";
    // Red and blue high with green low is the purple of orb type 3. The aura below is the
    // opposite, red and green high with blue low, which reads yellow.
    const Rgb o = at(fielddraw::WorldToScreen(ball().scOrbController()->arOrb()[3]->object()->position()) + qx::Vec2{2, 2});
    EXPECT_GT(o.r, 180);
    EXPECT_LT(o.g, 90);
    EXPECT_GT(o.b, 180) << "the poison orb";
    // The lightning ring, just inside 26 units from the ball's centre.
    const qx::Vec2 bc = fielddraw::WorldToScreen(ball().object()->position());
    const Rgb l = at({bc.x + 24.5f, bc.y});
    EXPECT_GT(l.r, 200);
    EXPECT_GT(l.g, 180);
    EXPECT_LT(l.b, 80) << "the lightning aura";
}
