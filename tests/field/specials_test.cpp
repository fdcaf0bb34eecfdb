// The bullets that do not fly straight, and the figures, on the headless play screen: the
// reflection bomb's landing, countdown, smash-back and bursts; both sides' reflection bullets;
// the meteor's burst, push and trap; the boomerang's hits, return and its shooter's death; the
// frozen bullet's floor; the festival carrier's rings; the figures' descent and hand-over.
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "../stage/stage_fixture.h"
#include "core/UNIT.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/resources.h"
#include "field/BulletPools.h"
#include "field/FieldLabel.h"
#include "field/SC_Ball.h"
#include "field/SC_Bullet.h"
#include "field/SC_Cell.h"
#include "field/SC_CellHitPoint.h"
#include "field/SC_Figure.h"
#include "run/FieldDraw.h"
#include "stage/PlayController.h"
#include "stage/PlayerHitPoint.h"
#include "stage/SC_ElevatorLever.h"
#include "stage/SC_PlayData.h"
#include "stage/SC_Player.h"
#include "stage/SC_Trap.h"
#include "stage/StageController.h"
#include "tables/DB_Chapter.h"
#include "texts/TD.h"
#include "tests/field/bullet_test_access.h"

namespace {
using BT = SC_Bullet::BULLET_TYPE;
using BE = SC_Bullet::BULLET_EFFECT_TYPE;
using BI = SC_Bullet::BULLET_IMAGE_TYPE;
using ET = DB_Enemy::EnemyType;
constexpr float kUnit = 1.0f / 640.0f;  // one field unit in world units
const char* kStage2 = "Prefabs/Chapter/Chapter001/StageController_C01_002A";
}  // namespace

class SpecialsTest : public StageTest {
protected:
    StageController* sc = nullptr;
    SC_Cell* monster = nullptr;
    SC_PlayData* pd = nullptr;
    void SetUp() override {
        screen.director->SetStageNumber(2);
        sc = screen.director->LoadStage(kStage2);
        ASSERT_NE(sc, nullptr);
        screen.director->SetCurrentStage(sc);
        Frames(1);
        pd = SC_PlayData::Ins();
        ASSERT_NE(pd, nullptr);
        for (auto& c : sc->arCells)
            if (c.get() && c->enemyType() == ET::Enemy) monster = c.get();
        ASSERT_NE(monster, nullptr);
        pd->RATE_EVASION = 0.0f;
        pd->RATE_CRITICAL = 0.0f;
    }
    // A switched-off enemy bullet of a template, as a shooter's pool holds it.
    SC_Bullet* Pool(const std::string& path, bool heroSide = false) {
        qx::Object* o = qx::Resources::Instantiate(path, BulletPools::EnemyPanel(RunRef::Of(scene())));
        SC_Bullet* b = o ? o->GetComponent<SC_Bullet>() : nullptr;
        if (!b) return nullptr;
        o->setLocalScale(1.0f);
        SC_Bullet_TestAccess::isPlayerBullet(*b) = heroSide;
        SC_Bullet_TestAccess::iTypeBullet(*b) = heroSide ? SC_Bullet::TYPE_BULLET_PLAYER : SC_Bullet::TYPE_BULLET_ENEMY;
        o->SetActive(false);
        return b;
    }
    void Fire(SC_Bullet* b, qx::Vec2 local, float angle, float damage, float speed, SC_Cell* owner = nullptr) {
        b->FireBullet(ET::Enemy, BE::EFFECT_NORMAL, local * kUnit, angle, damage, 1.0f, 0.0f, 1.5f, speed,
                      SC_Bullet::BULLET_SOUND::NONE, owner ? owner : monster, 1.0f);
    }
    SC_Player& hero() { return *screen.hero; }
    qx::Vec2 HeroLocal() { return hero().object()->localPosition(); }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    // Steps until `done` holds; false when it never does within the frames.
    template <class F>
    bool Until(F done, int frames = 900) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    int Traps() { return static_cast<int>(scene().FindObjectsOfType<SC_Trap>().size()); }
};

// ---- the reflection bomb -------------------------------------------------------------------

TEST_F(SpecialsTest, ABombLandsWhereTheHeroStandsCountsDownFiveSecondsAndBursts) {
    SC_Bullet* b = Pool("Prefabs/Bullet/Special/Bullet_Enemy_Delay_Bomb_001");
    ASSERT_NE(b, nullptr);
    pd->RATE_EVASION = 1.0f;  // a burst makes no evasion roll
    const int hp = pd->HP();
    // Far to the side of the hero, straight down.
    Fire(b, {200.0f, -250.0f}, 270.0f, 40.0f, 0.5f);
    ASSERT_NE(SC_Bullet_TestAccess::Label_Reflection_Bomb(*b).get(), nullptr);
    EXPECT_EQ(SC_Bullet_TestAccess::Label_Reflection_Bomb(*b)->text, "5");
    ASSERT_TRUE(Until([&] { return b->Direction().x == 0.0f && b->Direction().y == 0.0f; }));
    EXPECT_FLOAT_EQ(b->object()->position().y, hero().object()->position().y);
    EXPECT_EQ(pd->HP(), hp) << "the hero stood far from the landing";
    Seconds(2.0f);
    const std::string shown = SC_Bullet_TestAccess::Label_Reflection_Bomb(*b)->text;
    char want[16];
    std::snprintf(want, sizeof want, "%.2f", static_cast<double>(b->bombTimer()));
    EXPECT_EQ(shown, want);
    EXPECT_NEAR(b->bombTimer(), 3.0f, 0.05f);
    Seconds(2.85f);
    EXPECT_TRUE(b->object()->activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(b->object()->activeSelf()) << "burst 5 s after landing";
    EXPECT_EQ(pd->HP(), hp);

    // A burst next to the hero hurts without a roll.
    Fire(b, {200.0f, -250.0f}, 270.0f, 40.0f, 0.5f);
    ASSERT_TRUE(Until([&] { return b->Direction().x == 0.0f && b->Direction().y == 0.0f; }));
    b->object()->setPosition(hero().object()->position() + qx::Vec2{60.0f * kUnit, 0.0f});
    SC_Bullet_TestAccess::bombTimer(*b) = 0.001f;
    Frames(2);
    EXPECT_FALSE(b->object()->activeSelf());
    EXPECT_EQ(pd->HP(), hp - 40);
}

TEST_F(SpecialsTest, ABombLandingBesideTheHeroHurtsAndATouchRollsItAway) {
    SC_Bullet* b = Pool("Prefabs/Bullet/Special/Bullet_Enemy_Delay_Bomb_001");
    ASSERT_NE(b, nullptr);
    pd->RATE_EVASION = 1.0f;
    const int hp = pd->HP();
    // Just outside the hero's body circle, so its look-ahead passes the hero by.
    Fire(b, {HeroLocal().x + 80.0f, -250.0f}, 270.0f, 25.0f, 0.5f);
    ASSERT_TRUE(Until([&] { return pd->HP() < hp; }, 300));
    EXPECT_EQ(pd->HP(), hp - 25) << "the landing itself hurts, before any burst";
    EXPECT_GT(b->bombTimer(), 4.5f);
    // A bomb lying still that the hero's body touches rolls to the right, and stops counting.
    SC_Bullet_TestAccess::Direction(*b) = {0.0f, 0.0f};
    b->OnTriggerEnter(*hero().object()->GetComponent<qx::Collider>());
    EXPECT_FLOAT_EQ(b->Direction().x, 1.0f);
    EXPECT_FLOAT_EQ(b->Direction().y, 0.0f);
    const float timer = b->bombTimer();
    Frames(10);
    EXPECT_FLOAT_EQ(b->bombTimer(), timer);
    // Two side-wall bounces on, the nudge brings it down to the floor: it lands again and
    // the countdown goes on. (The hero's body steps aside: it would smash the bomb back as it passes.)
    hero().object()->GetComponent<qx::Collider>()->setEnabled(false);
    ASSERT_TRUE(Until([&] { return b->Direction().x == 0.0f && b->Direction().y == 0.0f; }, 1800));
    EXPECT_GE(SC_Bullet_TestAccess::iLRWallCrashCount(*b), 2);
    Frames(10);
    EXPECT_LT(b->bombTimer(), timer);
}

TEST_F(SpecialsTest, TheHeroSmashesABombBackAndItBurstsAmongTheCellsWithTheHerosAttack) {
    SC_Bullet* b = Pool("Prefabs/Bullet/Special/Bullet_Enemy_Delay_Bomb_001");
    ASSERT_NE(b, nullptr);
    std::vector<std::pair<qx::Ref<SC_Cell>, int>> cells;
    for (auto& c : sc->arCells) cells.emplace_back(c.get(), c->iCellHP());
    const int shots = hero().shotCount;
    // Straight onto the hero's head.
    Fire(b, {HeroLocal().x, -250.0f}, 270.0f, 40.0f, 0.5f);
    ASSERT_TRUE(Until([&] { return SC_Bullet_TestAccess::bFistPlayerHit(*b); }, 300));
    EXPECT_GT(b->Direction().y, 0.0f);
    const float a = std::atan2(b->Direction().y, b->Direction().x) * 180.0f / 3.14159265f;
    EXPECT_GE(a, 15.0f);
    EXPECT_LE(a, 165.0f);
    EXPECT_EQ(hero().shotCount, shots + 1) << "the hero swings at it";
    ASSERT_TRUE(Until([&] { return !b->object()->activeSelf(); }, 300));
    EXPECT_GT(b->bombTimer(), 0.0f) << "it burst on a cell, not by its countdown";
    const int attack = pd->GET_ATTACK_DAMAGE();
    int hit = 0;
    for (auto& [ref, before] : cells) {
        SC_Cell* c = ref.get();
        const int now = c && !c->isDead() ? c->iCellHP() : 0;
        if (now == before) continue;
        ++hit;
        EXPECT_EQ(before - now, std::min(before, attack));
    }
    EXPECT_GE(hit, 1);
}

// ---- reflection bullets --------------------------------------------------------------------

TEST_F(SpecialsTest, AHeroReflectionBulletHitsCellsUntilItsLifeIsSpent) {
    SC_Bullet* b = Pool("Prefabs/Bullet/Special/Bullet_Enemy_Reflection_001", true);
    ASSERT_NE(b, nullptr);
    SC_Bullet_TestAccess::Reflection_BulletMAXLife(*b) = 1;
    // Up into the middle column of blocks.
    Fire(b, {0.0f, 150.0f}, 90.0f, 10.0f, 1.0f);
    EXPECT_EQ(SC_Bullet_TestAccess::reflection_BulletLife(*b), 1);
    int total = 0;
    for (auto& c : sc->arCells) total += c->iCellHP();
    ASSERT_TRUE(Until([&] { return SC_Bullet_TestAccess::reflection_BulletLife(*b) == 0; }, 200));
    EXPECT_LT(b->Direction().y, 0.0f) << "it turned back off the cell";
    int after = 0;
    for (auto& c : sc->arCells) after += c && !c->isDead() ? c->iCellHP() : 0;
    EXPECT_LT(after, total);
    EXPECT_TRUE(b->object()->activeSelf());
    Frames(3);
    EXPECT_FALSE(b->object()->activeSelf()) << "switched off in the step after its last hit";

    // Past the side limit it is put back five units inside, not on the line.
    Fire(b, {-440.0f, 0.0f}, 0.0f, 10.0f, 1.0f);
    b->FixedUpdate();
    EXPECT_FLOAT_EQ(b->object()->localPosition().x, 5.0f - screen.controller->LIMITE_SIDE_BULLET_X);
}

TEST_F(SpecialsTest, AnEnemyReflectionBulletBouncesOffFloorAndWallsUntilItMeetsTheHero) {
    SC_Bullet* b = Pool("Prefabs/Bullet/Special/Bullet_Enemy_Reflection_001");
    ASSERT_NE(b, nullptr);
    const int hp = pd->HP();
    // Down onto the floor well away from the hero: it comes back up.
    Fire(b, {250.0f, -500.0f}, 270.0f, 20.0f, 0.3f);
    ASSERT_TRUE(Until([&] { return b->Direction().y > 0.0f; }, 120));
    EXPECT_TRUE(b->object()->activeSelf());
    // Nearly flat into the left wall after one side bounce: the second one starts the nudge,
    // down for a bullet on its way down.
    Fire(b, {-300.0f, 0.0f}, 185.0f, 20.0f, 0.3f);
    const float y0 = b->Direction().y;
    SC_Bullet_TestAccess::iLRWallCrashCount(*b) = 1;
    ASSERT_TRUE(Until([&] { return b->Direction().x > 0.0f; }, 120));
    EXPECT_EQ(SC_Bullet_TestAccess::iLRWallCrashCount(*b), 2);
    EXPECT_NEAR(b->Direction().y, y0 - 0.07f, 1e-5f);
    // Onto the hero: a hit, and the bullet is spent.
    Fire(b, HeroLocal() + qx::Vec2{0.0f, 90.0f}, 270.0f, 20.0f, 0.3f);
    ASSERT_TRUE(Until([&] { return !b->object()->activeSelf(); }, 120));
    EXPECT_EQ(pd->HP(), hp - 20);
}

// ---- meteor --------------------------------------------------------------------------------

TEST(MeteorPush, GrowsTowardsTheImpactAndPointsAway) {
    const struct {
        float d;
        bool left;
        float want;
    } cases[] = {{0.0f, false, 30.0f}, {0.05f, false, 10.0f}, {0.05f, true, -10.0f}, {0.06f, false, 5.0f},
                 {0.07f, false, 5.0f}, {0.5f, true, -5.0f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(SC_Bullet::MeteorKnockForce(c.d, c.left), c.want) << c.d;
}

TEST_F(SpecialsTest, AMeteorFallsToTheHerosHeightBurstsAndLeavesItsFragment) {
    SC_Bullet* m = Pool("Prefabs/Bullet/Special/Bullet_Enemy_Meteor_001");
    ASSERT_NE(m, nullptr);
    pd->RATE_EVASION = 1.0f;
    const int hp = pd->HP();
    const qx::Vec2 heroWorld = hero().object()->position();
    // A little to the hero's right: the hero is pushed left, away from it.
    Fire(m, {HeroLocal().x + 32.0f, 200.0f}, 270.0f, 30.0f, 0.5f);
    EXPECT_FLOAT_EQ(SC_Bullet_TestAccess::targetPos(*m).y, heroWorld.y - 0.1f);
    Seconds(0.5f);
    EXPECT_TRUE(m->object()->activeSelf()) << "still falling";
    ASSERT_TRUE(Until([&] { return !m->object()->activeSelf(); }, 300));
    EXPECT_EQ(pd->HP(), hp - 30);
    const float x0 = HeroLocal().x;
    Frames(6);
    EXPECT_LT(HeroLocal().x, x0) << "pushed away from the burst";
    const float x1 = HeroLocal().x;
    Seconds(2.0f);
    EXPECT_LT(HeroLocal().x, x1);
    const float x2 = HeroLocal().x;
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(HeroLocal().x, x2) << "and the push dies out";
    ASSERT_EQ(Traps(), 1);
    SC_Trap* trap = scene().FindObjectsOfType<SC_Trap>().front();
    EXPECT_EQ(trap->trapType, SC_Trap::TRAP_TYPE::TRAP_METEOR_FRAGMENT);
    EXPECT_NEAR(trap->object()->position().y, hero().object()->position().y, 1e-6f);

    // Far from the hero it harms nobody and still leaves its fragment.
    const int after = pd->HP();
    Fire(m, {250.0f, 200.0f}, 270.0f, 30.0f, 0.5f);
    ASSERT_TRUE(Until([&] { return !m->object()->activeSelf(); }, 300));
    EXPECT_EQ(pd->HP(), after);
    EXPECT_EQ(Traps(), 2);
}

// ---- boomerang -----------------------------------------------------------------------------

TEST_F(SpecialsTest, ABoomerangHitsWhileTouchingExceptDuringADashAndFliesBackToItsShooter) {
    SC_Bullet* b = Pool("Prefabs/Bullet/Special/Bullet_Enemy_Boomerang_001");
    ASSERT_NE(b, nullptr);
    screen.controller->Controller_Not_Available();
    const int hp = pd->HP();
    Fire(b, {0.0f, 200.0f}, 270.0f, 10.0f, 0.5f);
    EXPECT_EQ(SC_Bullet_TestAccess::targetPos(*b), hero().object()->position());
    // Dashing (on the spot) while it arrives and hovers: never a hit.
    for (int i = 0; i < 75; ++i) {
        hero().bSlidingDoing = true;
        hero().vSlidingMoveTarget = HeroLocal();
        Frames(1);
    }
    EXPECT_EQ(pd->HP(), hp);
    EXPECT_LT((b->object()->position() - hero().object()->position()).length(), 0.002f);
    // The dash ends: a hit at once, then about one every 0.2 s of contact.
    hero().bSlidingDoing = false;
    Frames(2);
    EXPECT_EQ(pd->HP(), hp - 10);
    Seconds(0.6f);
    EXPECT_GE(pd->HP(), hp - 50);
    EXPECT_LE(pd->HP(), hp - 30);
    // Two seconds after leaving it heads back to where its shooter stands, and ends there.
    ASSERT_TRUE(Until([&] { return !b->object()->activeSelf(); }, 120));
    EXPECT_LT((b->object()->position() - monster->object()->position()).length(), 1e-4f);
}

TEST_F(SpecialsTest, ABoomerangVanishesWhenItsShooterDiesAndReturnsWhenTheShooterIsOnlyGone) {
    SC_Bullet* b = Pool("Prefabs/Bullet/Special/Bullet_Enemy_Boomerang_001");
    ASSERT_NE(b, nullptr);
    // A shooter that dies in flight, its object gone before the boomerang's next step.
    Fire(b, {0.0f, 200.0f}, 270.0f, 10.0f, 0.5f);
    Seconds(0.3f);
    // (The boomerang sits out the frame of the death, so only its marker can tell.)
    b->setEnabled(false);
    monster->DoDead(SC_CellHitPoint::ATTACKER_TYPE_STAR_BALL);
    Frames(1);
    ASSERT_FALSE(SC_Bullet_TestAccess::scCellBulletOwner(*b));
    b->setEnabled(true);
    Frames(3);
    EXPECT_FALSE(b->object()->activeSelf()) << "a dead shooter takes its boomerang with it";

    // A shooter removed without dying: back to where the boomerang was launched.
    SC_Cell* other = nullptr;
    for (auto& c : sc->arCells)
        if (c.get() && !c->isDead()) other = c.get();
    ASSERT_NE(other, nullptr);
    Fire(b, {-100.0f, 150.0f}, 270.0f, 10.0f, 0.5f, other);
    const qx::Vec2 start = SC_Bullet_TestAccess::startPos(*b);
    scene().DestroyImmediate(other->object());
    Seconds(1.5f);
    EXPECT_TRUE(b->object()->activeSelf());
    ASSERT_TRUE(Until([&] { return !b->object()->activeSelf(); }, 150));
    EXPECT_LT((b->object()->position() - start).length(), 1e-4f);
}

// ---- frozen bullet -------------------------------------------------------------------------

TEST_F(SpecialsTest, AFrozenBulletLeavesItsFloorAtTheHerosHeightWhereverItMeetsAWall) {
    SC_Bullet* b = Pool("Prefabs/Bullet/Special/Bullet_Enemy_Frozon_001");
    ASSERT_NE(b, nullptr);
    const int hp = pd->HP();
    struct Case {
        qx::Vec2 from;
        float angle;
    } cases[] = {{{250.0f, 0.0f}, 90.0f}, {{-250.0f, 0.0f}, 270.0f}};  // the top wall; the floor
    int traps = 0;
    for (const Case& c : cases) {
        Fire(b, c.from, c.angle, 10.0f, 0.5f);
        ASSERT_TRUE(Until([&] { return !b->object()->activeSelf(); }, 300)) << c.angle;
        ++traps;
        ASSERT_EQ(Traps(), traps);
        SC_Trap* trap = scene().FindObjectsOfType<SC_Trap>().back();
        EXPECT_EQ(trap->trapType, SC_Trap::TRAP_TYPE::TRAP_FROZON_FLOOR);
        EXPECT_NEAR(trap->object()->position().x, c.from.x * kUnit, 1e-4f);
        EXPECT_FLOAT_EQ(trap->object()->position().y, hero().object()->position().y);
    }
    EXPECT_EQ(pd->HP(), hp) << "the bullet itself never hurts";
}

// ---- festival carrier ----------------------------------------------------------------------

TEST_F(SpecialsTest, AFestivalCarrierReleasesThreeTurningRingsOfTenAndEnds) {
    SC_Bullet* carrier = Pool("Prefabs/Bullet/Special/Bullet_Enemy_Festival_001");
    ASSERT_NE(carrier, nullptr);
    carrier->FillFestival();
    ASSERT_EQ(carrier->bulletFestival().size(), 24u);
    for (auto& s : carrier->bulletFestival()) ASSERT_TRUE(s);
    Fire(carrier, {0.0f, 300.0f}, 270.0f, 10.0f, 0.3f);
    auto active = [&] {
        int n = 0;
        for (auto& s : carrier->bulletFestival()) n += s->object()->activeSelf() ? 1 : 0;
        return n;
    };
    // The rings leave 0.5, 1.0 and 1.5 s after the launch, each turned a further 12 degrees:
    // slots 0-9, 10-19, then 20-23 and around again to 0-5.
    Seconds(0.45f);
    EXPECT_EQ(active(), 0);
    Seconds(0.1f);
    ASSERT_EQ(active(), 10);
    for (int i = 0; i < 10; ++i) EXPECT_FLOAT_EQ(carrier->bulletFestival()[static_cast<size_t>(i)]->angle(), 12.0f + 36.0f * i);
    Seconds(0.5f);
    for (int i = 0; i < 10; ++i) EXPECT_FLOAT_EQ(carrier->bulletFestival()[static_cast<size_t>(10 + i)]->angle(), 24.0f + 36.0f * i);
    Seconds(0.5f);
    for (int i = 0; i < 10; ++i)
        EXPECT_FLOAT_EQ(carrier->bulletFestival()[static_cast<size_t>((20 + i) % 24)]->angle(), 36.0f + 36.0f * i);
    EXPECT_TRUE(carrier->object()->activeSelf());
    Seconds(0.5f);
    EXPECT_FALSE(carrier->object()->activeSelf()) << "spent after its third ring";
    EXPECT_EQ(SC_Bullet_TestAccess::festivalCount(*carrier), 0);
}

// ---- template rules ------------------------------------------------------------------------

TEST(SpecialTemplates, APatternsImageMustNameATemplateOfItsOwnFlight) {
    const struct {
        BI image;
        BT type;
        bool ok;
    } cases[] = {
        {BI::ENEMY_BULLET_DELAY_BOMB, BT::BULLET_REFLECTION_BOMB, true}, {BI::ENEMY_BULLET_METEOR, BT::BULLET_METEOR, true},
        {BI::ENEMY_BULLET_BOOMERANG, BT::BULLET_BOOMERANG, true},       {BI::ENEMY_BULLET_FROZON, BT::BULLET_FROZON, true},
        {BI::ENEMY_BULLET_METEOR, BT::BULLET_NORMAL_CIRCLE, false},     {BI::ENEMY_BULLET_FROZON, BT::BULLET_METEOR, false},
        {BI::ENEMY_BULLET_001, BT::BULEET_SCATTER, true},               {BI::ENEMY_BULLET_025, BT::BULLET_TARGETING_ANGLE, true},
        {BI::ENEMY_BULLET_001, BT::BULLET_REFLECTION, false},           {BI::ENEMY_BULLET_018, BT::BULLET_FESTIVAL, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SC_Bullet::ImageTypeAgrees(c.image, c.type), c.ok)
            << static_cast<int>(c.image) << " / " << static_cast<int>(c.type);
}

// ---- figures -------------------------------------------------------------------------------

class FigureTest : public StageTest {
protected:
    // The figure stage in the chapter's angel slot, as the run director loads it.
    SC_Figure* Load(const std::string& path) {
        screen.director->StartRun();
        screen.director->EnterFirstStage();
        Frames(1);
        // The hero stands aside, so the figure comes down out of its reach.
        screen.controller->Controller_Not_Available();
        screen.hero->object()->setLocalPosition({250.0f, screen.hero->object()->localPosition().y});
        StageController* old = screen.director->CurrentStage();
        screen.director->SetStageNumber(6);
        StageController* sc = screen.director->LoadStage(path);
        if (!sc) return nullptr;
        if (old) scene().Destroy(old->object());
        screen.director->SetCurrentStage(sc);
        Frames(1);
        return sc->arCells.size() == 1 ? dynamic_cast<SC_Figure*>(sc->arCells.front().get()) : nullptr;
    }
    qx::Collider& HitCollider(SC_Figure* f) { return *f->object()->GetComponentInChildren<qx::Collider>(); }
    PlayerHitPoint& HitBox() { return *screen.hero->playerHitPoint->GetComponent<PlayerHitPoint>(); }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
};

TEST_F(FigureTest, EveryKindOfHitCallsTheAngelDownOnceAndDealsNothing) {
    const std::function<void(SC_Figure*, SC_Bullet*)> hits[] = {
        [](SC_Figure* f, SC_Bullet*) { f->object()->GetComponentInChildren<SC_CellHitPoint>()->Hit_Ball(nullptr, 1.5f); },
        [](SC_Figure* f, SC_Bullet*) { f->object()->GetComponentInChildren<SC_CellHitPoint>()->Hit_Ball(500, true); },
        [](SC_Figure* f, SC_Bullet* b) { f->Hit_Bullet(b); },
        [](SC_Figure* f, SC_Bullet*) { f->SubDamage(500, SC_CellHitPoint::ATTACKER_TYPE_ORB, false, false); },
    };
    for (const auto& hit : hits) {
        SC_Figure* angel = Load(DB_Chapter::ANGEL);
        ASSERT_NE(angel, nullptr);
        screen.hero->ServeReady();
        ASSERT_TRUE(screen.hero->isServeReady);
        qx::Object* o = qx::Resources::Instantiate("Prefabs/Bullet/Bullet_Enemy_001", nullptr);
        SC_Bullet* bullet = o->GetComponent<SC_Bullet>();
        SC_Bullet_TestAccess::iTypeBullet(*bullet) = SC_Bullet::TYPE_BULLET_PLAYER;
        const int hp = angel->iCellHP();
        hit(angel, bullet);
        EXPECT_FALSE(angel->isHitable());
        EXPECT_TRUE(angel->isCalled());
        EXPECT_EQ(angel->iCellHP(), hp);
        EXPECT_FALSE(screen.hero->isServeReady) << "the hero's balls are taken away";
        // A second hit half-way down starts nothing new: the descent ends on time.
        Seconds(0.5f);
        hit(angel, bullet);
        Seconds(0.55f);
        EXPECT_NEAR(angel->object()->localPosition().y, screen.hero->object()->localPosition().y + 93.6f, 0.01f);
        EXPECT_FALSE(angel->isDead());
    }
}

TEST_F(FigureTest, TheHerosTouchSendsTheFigureOffAndEndsItsStageOnceCountingOnlyTheAngel) {
    const struct {
        const std::string& path;
        bool counted;
        PlayRunState::StageReward reward;
    } cases[] = {{DB_Chapter::ANGEL, true, PlayRunState::StageReward::ANGEL},
                 {DB_Chapter::DEVIL, false, PlayRunState::StageReward::DEVIL},
                 {DB_Chapter::DARK_MERCHANT, false, PlayRunState::StageReward::DARK_MERCHANT}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        SC_Figure* f = Load(c.path);
        ASSERT_NE(f, nullptr);
        UIManagerPlay& ui = *screen.director;
        f->CheckAngleDevilSpecial();
        Seconds(1.1f);
        // The caption asks the hero over.
        ASSERT_TRUE(f->Label_Move());
        EXPECT_TRUE(f->Label_Move()->object()->activeInHierarchy());
        if (TD* td = TD::Ins()) {
            EXPECT_EQ(f->Label_Move()->text, td->MOVE);
        }
        const int cleared = ui.StageEnds(), chapterCleared = ui.getClearChapterStage(), offers = ui.RewardOffersDue();
        HitBox().OnTriggerEnter(HitCollider(f));
        HitBox().OnTriggerEnter(HitCollider(f));  // a second touch starts nothing
        EXPECT_TRUE(ui.StageRewardTaken(c.reward));
        EXPECT_TRUE(f->isLeaving());
        Seconds(0.25f);
        EXPECT_EQ(ui.StageEnds(), cleared) << "not before the figure has narrowed";
        Seconds(0.1f);
        EXPECT_EQ(ui.StageEnds(), cleared + 1);
        EXPECT_EQ(ui.getClearChapterStage(), chapterCleared + (c.counted ? 1 : 0));
        EXPECT_LT(f->object()->localPosition().y, 1400.0f) << "the stage ends while it still flies up";
        EXPECT_FLOAT_EQ(f->object()->localScale().x, 0.3f);
        Seconds(0.8f);
        EXPECT_EQ(ui.RewardOffersDue(), offers + 1);
        EXPECT_EQ(ui.StageEnds(), cleared + 1);
    }
}

// ---- the picture ---------------------------------------------------------------------------

namespace {
struct Rgb {
    int r, g, b;
};
Rgb At(const std::vector<uint32_t>& px, int w, qx::Vec2 p) {
    uint32_t v = px[static_cast<size_t>(static_cast<int>(p.y) * w + static_cast<int>(p.x))];
    return {static_cast<int>((v >> 16) & 255), static_cast<int>((v >> 8) & 255), static_cast<int>(v & 255)};
}
bool Near(Rgb a, qx::Color c, int tol = 30) {
    return std::abs(a.r - static_cast<int>(c.r * 255)) <= tol && std::abs(a.g - static_cast<int>(c.g * 255)) <= tol &&
           std::abs(a.b - static_cast<int>(c.b * 255)) <= tol;
}
}  // namespace

TEST_F(SpecialsTest, TheFieldShowsTheSpecialBulletsAndTheLeverAtTheSizeTheyWereMade) {
    SC_Bullet* bomb = Pool("Prefabs/Bullet/Special/Bullet_Enemy_Delay_Bomb_001");
    SC_Bullet* frozen = Pool("Prefabs/Bullet/Special/Bullet_Enemy_Frozon_001");
    ASSERT_TRUE(bomb && frozen);
    Fire(bomb, {-200.0f, 0.0f}, 270.0f, 10.0f, 0.0f);
    Fire(frozen, {200.0f, 0.0f}, 90.0f, 10.0f, 0.0f);
    // The rest in flight around them, for the picture.
    for (const char* path : {"Prefabs/Bullet/Special/Bullet_Enemy_Meteor_001", "Prefabs/Bullet/Special/Bullet_Enemy_Boomerang_001",
                             "Prefabs/Bullet/Special/Bullet_Enemy_Reflection_001"})
        if (SC_Bullet* other = Pool(path)) Fire(other, {-60.0f, 250.0f}, 300.0f, 10.0f, 0.1f);
    SC_Bullet* carrier = Pool("Prefabs/Bullet/Special/Bullet_Enemy_Festival_001");
    ASSERT_NE(carrier, nullptr);
    carrier->FillFestival();
    Fire(carrier, {100.0f, 150.0f}, 270.0f, 10.0f, 0.2f);
    SC_ElevatorLever* lever = SC_ElevatorLever::Ins();
    ASSERT_NE(lever, nullptr);
    lever->ComeIn_EvelatorLever(0);
    Frames(40);
    auto r = qx::Renderer::CreateOffscreen();
    ASSERT_NE(r, nullptr);
    r->Clear(qx::Color::Black());
    ASSERT_TRUE(fielddraw::Draw(scene(), *r));
    if (const char* out = std::getenv("QX_SPECIALS_PNG")) r->SavePng(out);
    const auto px = r->ReadPixels();
    const int w = r->width();
    // The bomb's glowing core fills its middle, the template's 22 units across, and its
    // countdown stands over it.
    const qx::Object* core = bomb->object()->FindChild("Core");
    const SC_Sprite* coreSprite = core->GetComponent<SC_Sprite>();
    const qx::Vec2 c = fielddraw::WorldToScreen(core->position());
    EXPECT_TRUE(Near(At(px, w, c), coreSprite->color));
    EXPECT_TRUE(Near(At(px, w, c + qx::Vec2{9.0f, 0.0f}), coreSprite->color)) << "inside its 11 px radius";
    EXPECT_FALSE(Near(At(px, w, c + qx::Vec2{14.0f, 0.0f}), coreSprite->color)) << "and not past it";
    // The lever's board in its colour, beside the floor counter.
    const qx::Object* board = lever->object()->FindChild("Board");
    const SC_Sprite* boardSprite = board->GetComponent<SC_Sprite>();
    const qx::Vec2 b = fielddraw::WorldToScreen(board->position());
    EXPECT_TRUE(Near(At(px, w, b + qx::Vec2{0.0f, 30.0f}), boardSprite->color));
    // The frozen crystal's white spokes cross at its middle.
    const qx::Vec2 f = fielddraw::WorldToScreen(frozen->object()->position());
    EXPECT_TRUE(Near(At(px, w, f), frozen->object()->FindChild("Crystal")->GetComponent<SC_Sprite>()->color, 40));
}
