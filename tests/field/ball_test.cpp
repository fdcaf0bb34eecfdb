// The star ball and cell hits on the headless play screen: the smash angle clamp, bounces off
// the side walls, cells and the floor, the speed by height, and a block killed with criticals
// and instant kills.
#include <cmath>

#include "tests/field/cell_test_access.h"
#include "../stage/stage_fixture.h"
#include "engine/physics/collider.h"
#include "field/FieldServices.h"
#include "field/SC_Ball.h"
#include "field/SC_Cell.h"
#include "field/SC_CellHitPoint.h"
#include "stage/SC_PlayData.h"
#include "stage/SC_Player.h"
#include "stage/StageController.h"
#include "../profile/profile_test_access.h"

class BallTest : public StageTest {
protected:
    SC_Ball& ball() { return *screen.ball; }
    SC_PlayData& pd() { return *screen.stats; }
    void SetUp() override {
        screen.director->StartRun();
        screen.director->EnterFirstStage();
        Frames(1);
        ball().object()->SetActive(true);
        ball().Init();
        pd().HP_MAX = 1000;
        pd().setHP(1000);
        pd().RATE_CRITICAL = 0.0f;
        ProfileState(profile()).Equip_Item_Ball_Option() = -1;
    }
    // A wall or the floor of the play screen (the frame's walls or the field's floor).
    qx::Object* Named(const char* name) { return screen.director->object()->FindChild(name); }
    qx::RaycastHit2D Hit(qx::Object* o, qx::Vec2 normal) {
        qx::RaycastHit2D h;
        h.collider = o->GetComponent<qx::Collider>();
        h.normal = normal;
        return h;
    }
    SC_Cell* Block() {
        for (auto& r : screen.director->CurrentStage()->arCells)
            if (r && r->enemyType() == DB_Enemy::EnemyType::Block) return r.get();
        return nullptr;
    }
    float Angle() const { return field::Angle360(screen.ball->Direction()); }
};

TEST_F(BallTest, SmashLeavesBetween15And165) {
    struct Case {
        float in;
        qx::Vec2 normal;
        float out;
    } cases[] = {{200, {0, 1}, 160}, {190, {0, 1}, 165}, {350, {0, 1}, 15}, {240, {1, 0}, 15},
                 {270, {0, 1}, 90},  {180, {0, 1}, 165}};
    for (const Case& c : cases) {
        ball().SetSmashable(true);
        ball().ForgetLastHit();
        ball().SetDirection(field::AngleDir(c.in));
        int shots = screen.hero->shotCount;
        ball().ProcessColliderAction(Hit(screen.hero->object(), c.normal));
        EXPECT_NEAR(Angle(), c.out, 1e-3f) << c.in;
        EXPECT_NEAR(ball().Direction().length(), 1.0f, 1e-5f);
        EXPECT_FALSE(ball().isSmashable());
        EXPECT_EQ(screen.hero->shotCount, shots + 1);
        EXPECT_NEAR(screen.hero->lastShotAngle, c.out, 1e-3f);
    }
    // Rising (exactly right counts as rising): no smash, and not smashable until a wall or cell.
    ball().SetSmashable(true);
    ball().ForgetLastHit();
    ball().SetDirection({1.0f, 0.0f});
    int shots = screen.hero->shotCount;
    ball().ProcessColliderAction(Hit(screen.hero->object(), {0, 1}));
    EXPECT_EQ(screen.hero->shotCount, shots);
    EXPECT_FALSE(ball().isSmashable());
    EXPECT_NEAR(Angle(), 0.0f, 1e-4f);
}

TEST_F(BallTest, SideWallsKeepTheVerticalSenseAndSendTheBallInward) {
    qx::Object* left = Named("Wall_Left");
    qx::Object* right = Named("Wall_Right");
    ASSERT_TRUE(left && right);
    struct Case {
        qx::Object* wall;
        float in;
        qx::Vec2 normal;
        bool rising, rightward;
    } cases[] = {
        {right, 30, {-1, 0}, true, false},
        {left, 200, {1, 0}, false, true},
        // A corner normal whose plain reflection would turn the ball down and outward.
        {right, 30, {-0.6f, -0.8f}, true, false},
        {left, 150, {0.6f, 0.8f}, true, true},
    };
    for (const Case& c : cases) {
        ball().ForgetLastHit();
        ball().SetWallBefore(-1);
        ball().SetDirection(field::AngleDir(c.in));
        ball().ProcessColliderAction(Hit(c.wall, c.normal));
        EXPECT_EQ(ball().Direction().y > 0.0f, c.rising) << c.in;
        EXPECT_EQ(ball().Direction().x > 0.0f, c.rightward) << c.in;
        EXPECT_TRUE(ball().isSmashable());
    }
    // The same wall twice in a row pushes the ball 10 units inside.
    ball().object()->setLocalPosition({-360.0f, 0.0f});
    ball().SetDirection(field::AngleDir(200));
    ball().ProcessColliderAction(Hit(left, {1, 0}));
    EXPECT_FLOAT_EQ(ball().object()->localPosition().x, -ball().fLimitSidePosX() + 10.0f);
}

TEST_F(BallTest, TwoFlatSideBouncesTiltTheBall) {
    qx::Object* left = Named("Wall_Left");
    qx::Object* right = Named("Wall_Right");
    ball().SetDirection(field::AngleDir(182));  // leaves the left wall at 358
    ball().ProcessColliderAction(Hit(left, {1, 0}));
    EXPECT_EQ(ball().iLRWallCrashCount(), 1);
    ball().SetDirection(field::AngleDir(358));  // and the right wall at 182
    ball().ProcessColliderAction(Hit(right, {-1, 0}));
    EXPECT_EQ(ball().iLRWallCrashCount(), 0);
    EXPECT_NEAR(ball().Direction().y, std::sin(182.0 * 3.14159265358979 / 180.0) - 0.07, 1e-5);
    // Leaving the left wall at exactly 0 degrees is not counted.
    ball().SetDirection({-1.0f, 0.0f});
    ball().ProcessColliderAction(Hit(left, {1, 0}));
    EXPECT_EQ(ball().iLRWallCrashCount(), 0);
}

TEST_F(BallTest, FloorCostsTheChapterDamageAndBouncesUp) {
    qx::Object* floor = Named("Floor");
    ASSERT_NE(floor, nullptr);
    ball().SetDirection(field::AngleDir(250));
    ball().SetSpeed(0.1f);
    ball().ProcessColliderAction(Hit(floor, {0, 1}));
    EXPECT_EQ(pd().HP(), 1000 - pd().GetDamageBallHitGround());
    EXPECT_GT(pd().GetDamageBallHitGround(), 0);
    EXPECT_GT(ball().Direction().y, 0.0f);
    EXPECT_FLOAT_EQ(ball().Speed_Ball_Move(), pd().SPEED_BALL_MOVE);
}

TEST_F(BallTest, SpeedByHeight) {
    float base = pd().SPEED_BALL_MOVE;
    struct Case {
        float y, angle, speed;
        bool firstDown;
        float want;
    } cases[] = {
        {0, 90, base, false, base * screen.director->run().tuning.smashSpeedRate},  // rising after a serve
        {0, 90, base, true, base},                                // rising after falling once
        {0, 270, base, false, base},                              // falling above the slow line
        {ball().ballSlowPosY() - 20, 270, base, true, base * screen.director->run().tuning.heightBelowEasyBallSpeed},
        {0, 270, 0.05f, false, 0.05f},                            // the tutorial's slow motion
    };
    for (const Case& c : cases) {
        ball().object()->setLocalPosition({0.0f, c.y});
        ball().SetDirection(field::AngleDir(c.angle));
        ball().SetSpeed(c.speed);
        ball().SetFirstDown(c.firstDown);
        ball().SetStepping(true);
        ball().LateUpdate();
        EXPECT_FLOAT_EQ(ball().Speed_Ball_Move(), c.want) << c.y << " " << c.angle;
    }
    // Past the side limit it is put back 5 units inside.
    ball().object()->setLocalPosition({ball().fLimitSidePosX() + 0.5f, 0.0f});
    ball().SetDirection(field::AngleDir(90));
    ball().LateUpdate();
    EXPECT_FLOAT_EQ(ball().object()->localPosition().x, ball().fLimitSidePosX() - 5.0f);
}

// The frame's inner faces and the floor's top in world units, as they stand now.
struct Faces {
    float left, right, top, floor;
};

TEST_F(BallTest, AtSpeedTheBallKeepsInsideAtTheCeilingAndInTheCorners) {
    for (auto& c : screen.director->CurrentStage()->arCells)
        if (c) c->object()->SetActive(false);
    pd().HP_MAX = 1000000;
    pd().setHP(1000000);
    // Twice the chapter's speed: a step of some 45 units, a good part of the way into a wall.
    pd().SPEED_BALL_MOVE *= 2.0f;
    const auto face = [&](const char* name, bool side, float sign) {
        qx::Object* o = Named(name);
        const qx::Vec2 half = o->GetComponent<qx::BoxCollider>()->size() * 0.5f;
        const qx::Vec2 s = o->lossyScale();
        return (side ? o->position().x : o->position().y) + sign * (side ? half.x * s.x : half.y * s.y);
    };
    const float u = 1.0f / 640.0f;  // one field unit in world units
    struct Target {
        const char* what;
        qx::Vec2 at;  // from the frame's centre, the floor's top for the bottom
        bool bottom;
        float angles[3];
    } targets[] = {
        {"ceiling", {0, 620}, false, {60, 90, 120}},
        {"top left", {-335, 620}, false, {100, 135, 170}},
        {"top right", {335, 620}, false, {10, 45, 80}},
        {"bottom left", {-335, 20}, true, {190, 225, 260}},
        {"bottom right", {335, 20}, true, {280, 315, 350}},
    };
    // The play panel at its place and off it (as overlapping shakes leave it); the frame stays.
    const qx::Vec2 offsets[] = {{0, 0}, {-7.67f, -17.12f}, {15.81f, 10.06f}};
    enum Before { Plain, Corrected, SameWallAgain };
    for (const qx::Vec2 off : offsets) {
        screen.panel->setLocalPosition(off * u);
        for (const Target& t : targets)
            for (float a : t.angles)
                for (Before before : {Plain, Corrected, SameWallAgain}) {
                    const Faces f{face("Wall_Left", true, 1), face("Wall_Right", true, -1), face("Wall_Top", false, -1),
                                  face("Floor", false, 1)};
                    ball().object()->setPosition({t.at.x * u, t.bottom ? f.floor + t.at.y * u : t.at.y * u});
                    ball().SetDirection(field::AngleDir(a));
                    // Two low-angle corrections leave the heading longer than 1.
                    if (before == Corrected) ball().SetDirection(ball().Direction() + qx::Vec2{0.0f, t.bottom ? -0.14f : 0.14f});
                    // The wall ahead counts as the one met last: its contact pushes the ball off it.
                    const int ahead = t.bottom ? -1 : t.at.x < 0 ? SC_Ball::WALL_ID_LEFT : t.at.x > 0 ? SC_Ball::WALL_ID_RIGHT
                                                                                              : SC_Ball::WALL_ID_TOP;
                    ball().SetWallBefore(before == SameWallAgain ? ahead : -1);
                    ball().ForgetLastHit();
                    ball().SetSmashable(false);
                    ball().SetFirstDown(true);
                    ball().SetSpeed(pd().SPEED_BALL_MOVE);
                    ball().SetStepping(true);
                    bool turned = false;
                    for (int step = 0; step < 12; ++step) {
                        ball().LateUpdate();
                        const qx::Vec2 p = ball().object()->position();
                        const float eps = 0.01f * u;
                        const bool inside =
                            p.x >= f.left - eps && p.x <= f.right + eps && p.y <= f.top + eps && p.y >= f.floor - eps;
                        EXPECT_TRUE(inside) << t.what << " at " << a << " (" << before << "), panel off by " << off.x
                                            << ", " << off.y << ": step " << step << " at " << p.x / u << ", " << p.y / u;
                        if (!inside) break;
                        turned = turned || (t.bottom ? ball().Direction().y > 0.0f : ball().Direction().y < 0.0f);
                    }
                    EXPECT_TRUE(turned) << t.what << " at " << a << " (" << before << "), panel off by " << off.x << ", "
                                        << off.y << ": still heading out";
                }
    }
}

TEST_F(BallTest, CellHitsDeflectUntilTheKillingHit) {
    SC_Cell* block = Block();
    ASSERT_NE(block, nullptr);
    qx::Object* hitObj = block->object()->GetComponentInChildren<SC_CellHitPoint>()->object();
    pd().ATTACK_DAMAGE = 20;
    pd().RATE_UP_ATTACK = 1.0f;
    int hp0 = block->iCellHP();
    // The first hit after the hero deals 1.5 times the damage and deflects the ball.
    ball().ProcessColliderAction(Hit(screen.hero->object(), {0, 1}));  // not smashable: passes
    ball().SetDirection(field::AngleDir(80));
    ball().ProcessColliderAction(Hit(hitObj, {0, -1}));
    EXPECT_EQ(block->iCellHP(), hp0 - 30);
    EXPECT_NEAR(Angle(), 280.0f, 1e-3f);
    // The same cell is not taken twice in a row.
    ball().ProcessColliderAction(Hit(hitObj, {0, -1}));
    EXPECT_EQ(block->iCellHP(), hp0 - 30);
    ball().ProcessColliderAction(Hit(Named("Wall_Top"), {0, -1}));
    ball().ProcessColliderAction(Hit(hitObj, {0, 1}));
    EXPECT_EQ(block->iCellHP(), hp0 - 50);
    // The killing hit lets the ball fly straight on.
    pd().ATTACK_DAMAGE = 100000;
    ball().ProcessColliderAction(Hit(Named("Wall_Top"), {0, -1}));
    qx::Vec2 d = ball().Direction();
    ball().ProcessColliderAction(Hit(hitObj, {0, 1}));
    EXPECT_TRUE(block->isDead());
    EXPECT_EQ(ball().iHitableCrashState(), SC_Cell::STATE_DEAD);
    EXPECT_FLOAT_EQ(ball().Direction().x, d.x);
    EXPECT_FLOAT_EQ(ball().Direction().y, d.y);
}

TEST_F(BallTest, CriticalsAndInstantKills) {
    SC_Cell* block = Block();
    ASSERT_NE(block, nullptr);
    // A critical fixed hit of 10 at factor 1.5 and rate 1.5: 15, then 22.
    pd().RATE_CRITICAL = 1.0f;
    pd().RATE_CRITICAL_POWER = 1.5f;
    int hp0 = block->iCellHP();
    EXPECT_EQ(block->Hit_Ball(nullptr, true, 10, 1.5f), SC_Cell::STATE_ALIVE);
    EXPECT_EQ(block->iCellHP(), hp0 - 22);

    // The full-HP instant kill: never on a damaged cell or without the skill.
    pd().AVAILABLE_INSTANT_DEATH = true;
    for (int i = 0; i < 200; ++i) EXPECT_FALSE(block->IsInstantKill());
    SC_Cell_TestAccess::iCellHP(*block) = SC_Cell_TestAccess::iCellHPMax(*block);
    int kills = 0;
    for (int i = 0; i < 4000; ++i) kills += block->IsInstantKill();
    EXPECT_GT(kills, 100);
    EXPECT_LT(kills, 320);
    pd().AVAILABLE_INSTANT_DEATH = false;
    for (int i = 0; i < 200; ++i) EXPECT_FALSE(block->IsInstantKill());

    // The weapon's low-HP instant death: at exactly 20 % it still rolls, above it does not.
    pd().RATE_CRITICAL = 0.0f;
    pd().ATTACK_DAMAGE = 1;
    ProfileState(profile()).Equip_Item_Weapon_InstantDeathPer() = 1.0f;
    SC_Cell_TestAccess::iCellHP(*block) = SC_Cell_TestAccess::iCellHPMax(*block) / 5 + 2;
    EXPECT_EQ(block->Hit_Ball(nullptr, true, 1, 1.0f), SC_Cell::STATE_ALIVE);
    ASSERT_EQ(block->iCellHPMax() % 5, 0);
    EXPECT_EQ(block->Hit_Ball(nullptr, true, 1, 1.0f), SC_Cell::STATE_DEAD);
    EXPECT_TRUE(block->isDead());
}

TEST_F(BallTest, UnboundHitColliderAnswersAlive) {
    qx::Object* o = scene().CreateObject("Loose", screen.panel);
    auto* hp = o->AddComponent<SC_CellHitPoint>();
    EXPECT_EQ(hp->Hit_Ball(&ball(), 1.0f), SC_Cell::STATE_ALIVE);
}

TEST_F(BallTest, SpinFollowsTheQuadrantAndStandsOnTheAxes) {
    // Start turning right so the first left quadrant is a change of sense.
    ball().SetTurningLeft(false);
    ball().SetSpinPeriod(0.5f);
    struct Case {
        float angle;
        bool on, left;
        float period;  // seconds per turn afterwards
    } cases[] = {
        {45.0f, true, true, 0.1f + (1.0f - 0.6f * 0.5f)},   // change to left: new period
        {30.0f, true, true, 0.1f + (1.0f - 0.6f * 0.5f)},   // same sense: the running period stays
        {90.0f, false, true, 0.1f + (1.0f - 0.6f * 0.5f)},  // on an axis the spin stands
        {135.0f, true, false, 0.1f + 0.6f * 0.5f},          // right
        {225.0f, true, true, 0.1f + (1.0f - 0.6f * 0.5f)},  // left again
        {315.0f, true, false, 0.1f + 0.6f * 0.5f},
        {0.0f, false, false, 0.1f + 0.6f * 0.5f},
    };
    for (const Case& c : cases) {
        ball().SetRotationDirection(c.angle);
        EXPECT_EQ(ball().spinOn(), c.on) << c.angle;
        EXPECT_EQ(ball().bTurningLeft(), c.left) << c.angle;
        EXPECT_NEAR(ball().spinPeriod(), c.period, 1e-5f) << c.angle;
    }
}

TEST_F(BallTest, ARemoteWallCorrectionBelowOneIsClampedToOne) {
    int saved = HXConfig::BALL_WALL_CRASH_MAX;
    for (int remote : {0, -3}) {
        HXConfig::BALL_WALL_CRASH_MAX = remote;
        ball().Init();
        EXPECT_EQ(ball().iWallCrashCountMax(), 1) << remote;
    }
    HXConfig::BALL_WALL_CRASH_MAX = saved;
}

TEST_F(BallTest, AKilledCellRaisesItsDestroyedEventOnceAtTheEndOfTheFrame) {
    SC_Cell* block = Block();
    ASSERT_NE(block, nullptr);
    int raised = 0, dropped = 0;
    block->SubscribeDestroyed([&](SC_Cell* c) { raised += c == block ? 1 : 100; });
    int id = block->SubscribeDestroyed([&](SC_Cell*) { ++dropped; });
    block->UnsubscribeDestroyed(id);
    EXPECT_EQ(block->Hit_Ball(nullptr, true, block->iCellHP(), 1.0f), SC_Cell::STATE_DEAD);
    EXPECT_EQ(raised, 0);  // the object goes at the end of the frame
    Frames(1);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(dropped, 0);
}
