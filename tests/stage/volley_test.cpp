// The hero's weapon volleys on the headless play screen: the pool, each weapon's layout and
// timing (fans, fire points, the bat's ball shots, the blade's beams), the damage a volley
// deals by its slot, the guided missiles' turn, the launcher's cadence and the picture.
#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/field/cell_test_access.h"
#include "core/HXManagerSound.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/recording_backend.h"
#include "engine/render/renderer.h"
#include "field/SC_Ball.h"
#include "field/SC_Bullet.h"
#include "field/SC_Cell.h"
#include "field/FieldServices.h"
#include "run/FieldDraw.h"
#include "stage/PlayController.h"
#include "stage/PrefabLoader.h"
#include "stage/SC_MissileSkill.h"
#include "stage/SC_PlayData.h"
#include "stage/SC_Player.h"
#include "stage/StageController.h"
#include "stage_fixture.h"
#include "tests/field/bullet_test_access.h"
#include "tests/profile/profile_test_access.h"

namespace {

const char* kStage2 = "Prefabs/Chapter/Chapter001/StageController_C01_002A";
using SP = SC_Player::BULLET_START_POS;
using BT = SC_Bullet::BULLET_TYPE;

// One bullet as it left the pool: the frame of the volley it left in (1 = the first frame
// after the volley was laid out) and what it was fired with.
struct Launch {
    int frame;
    float angle, order, range;
    qx::Vec2 start, dir;
    SC_Bullet* bullet;
};

}  // namespace

class VolleyTest : public StageTest {
protected:
    SC_PlayData* pd = nullptr;
    SC_Player* hero = nullptr;
    qx::RecordingAudioBackend* rec = nullptr;

    void SetUp() override {
        HXManagerSound::Ins();
        rec = qx::AudioSystem::Of(scene()).recorder();
        Start(1);
    }
    // A run with the weapon worn, so its pool and fire points are the weapon's.
    void Start(int weapon) {
        ProfileState(profile()).Equip_Item_Weapon_Type() = weapon;
        screen.director->StartRun();
        screen.director->EnterFirstStage();
        Frames(1);
        pd = screen.stats;
        hero = screen.hero;
        pd->RATE_CRITICAL = 0.0f;
    }
    void Arm(int weapon, int count, int waves) {
        Start(weapon);
        pd->WEAPON_BULLET_CNT = count;
        pd->WEAPON_BULLET_MULTIPLE = waves;
    }
    // The second stage of the chapter in place of the run's first: rows of blocks with an
    // octopus in the middle column.
    StageController* LoadCells() {
        if (StageController* old = screen.director->CurrentStage()) scene().Destroy(old->object());
        screen.director->SetStageNumber(2);
        StageController* sc = screen.director->LoadStage(kStage2);
        screen.director->SetCurrentStage(sc);
        Frames(1);
        Toughen(sc);
        return sc;
    }
    // Cells that outlive every shot, so a hit shows as the hit points it took.
    static void Toughen(StageController* sc) {
        for (auto& r : sc->arCells)
            if (SC_Cell* c = r.get()) SC_Cell_TestAccess::iCellHP(*c) = SC_Cell_TestAccess::iCellHPMax(*c) = 1000000;
    }
    // Lays out one volley and plays `frames` frames, noting every bullet the pool lets go and
    // the frames in which the firing sound `sound` starts.
    std::vector<Launch> Volley(int frames, const char* sound = nullptr, std::vector<int>* soundFrames = nullptr) {
        std::vector<Launch> out;
        if (rec) rec->Clear();
        size_t heard = 0;
        hero->FireBullet_Normal(UNIT::SIDE::RIGHT);
        for (int f = 1; f <= frames; ++f) {
            int before = hero->iOrderBullet;
            Frames(1);
            for (int i = before; i != hero->iOrderBullet; i = (i + 1) % hero->iOrderBulletLimite) {
                SC_Bullet* b = hero->arBullet[static_cast<size_t>(i)].get();
                out.push_back({f, b->angle(), b->iOrderNo(), b->fBulletRange(), SC_Bullet_TestAccess::startPos(*b), b->Direction(), b});
            }
            if (sound && soundFrames && rec) {
                size_t n = rec->PlaysOf(std::string("Sound/") + sound).size();
                for (; heard < n; ++heard) soundFrames->push_back(f);
            }
        }
        return out;
    }
    qx::Vec2 PointAt(SP p) { return hero->FirePoint(p)->position(); }
};

TEST_F(VolleyTest, ThePoolHolds75SwitchedOffHeroBulletsOfTheWornWeaponAndCyclesThroughThem) {
    const struct {
        int weapon;
        float speed;
        BT type;
    } weapons[] = {{1, 1.3f, BT::BULLET_NORMAL_CIRCLE}, {2, 1.0f, BT::BULLET_NORMAL_CIRCLE},
                   {3, 1.3f, BT::BULLET_NORMAL_CIRCLE}, {4, 1.6f, BT::BULLET_NORMAL_CIRCLE},
                   {5, 1.0f, BT::BULLET_NORMAL_CIRCLE}, {6, 0.0f, BT::BULLET_ONE_FLASH},
                   {0, 1.3f, BT::BULLET_NORMAL_CIRCLE}};
    for (const auto& w : weapons) {
        SCOPED_TRACE(w.weapon);
        Start(w.weapon);  // a run start with another weapon builds that weapon's pool
        ASSERT_EQ(hero->arBullet.size(), 75u);
        EXPECT_EQ(hero->iOrderBulletLimite, 75);
        for (auto& r : hero->arBullet) {
            SC_Bullet* b = r.get();
            ASSERT_NE(b, nullptr);
            EXPECT_FALSE(b->object()->activeSelf());
            EXPECT_TRUE(b->isPlayerBullet());
            EXPECT_EQ(b->iTypeBullet(), SC_Bullet::TYPE_BULLET_PLAYER);
            EXPECT_FLOAT_EQ(b->fSpeed(), w.speed);
            EXPECT_EQ(b->bulletType(), w.type);
        }
    }
    // A run start that builds another weapon's pool ends the old pool's volleys with it.
    Arm(4, 5, 3);
    hero->FireBullet_Normal(UNIT::SIDE::LEFT);
    EXPECT_GT(hero->pendingVolleyReleases(), 0u);
    Start(5);
    EXPECT_EQ(hero->pendingVolleyReleases(), 0u);
    Frames(40);
    EXPECT_TRUE(std::none_of(hero->arBullet.begin(), hero->arBullet.end(), [](auto& r) { return r->object()->activeSelf(); }));
    // Seventy-six single shots: the 76th takes the first bullet again.
    Arm(1, 1, 76);
    SC_Bullet* first = hero->arBullet[static_cast<size_t>(hero->iOrderBullet)].get();
    std::vector<Launch> shots = Volley(76 * 9 + 2);
    ASSERT_EQ(shots.size(), 76u);
    EXPECT_EQ(shots[75].bullet, first);
    EXPECT_NE(shots[74].bullet, first);
    // Dismissing the balls takes every volley bullet off the field.
    PlayController::Ins()->TEST_PressButtonFireTestBullet();
    Frames(1);
    EXPECT_TRUE(std::any_of(hero->arBullet.begin(), hero->arBullet.end(), [](auto& r) { return r->object()->activeSelf(); }));
    hero->Ball_Disable();
    EXPECT_TRUE(std::none_of(hero->arBullet.begin(), hero->arBullet.end(), [](auto& r) { return r->object()->activeSelf(); }));
}

TEST_F(VolleyTest, FansSpreadEachWaveAndFollowOnAfterTheWeaponsDelay) {
    const struct {
        int weapon, count;
        std::vector<float> angles;  // one wave, right to left
        int secondWave;             // frame of the second wave (the first leaves in frame 1)
        const char* sound;
    } cases[] = {
        {1, 5, {65, 77.5f, 90, 102.5f, 115}, 9, "Bullet/laser1"},
        {1, 2, {65, 115}, 9, "Bullet/laser1"},
        {1, 7, {47.5f, 61.6667f, 75.8333f, 90, 104.1667f, 118.3333f, 132.5f}, 9, "Bullet/laser1"},
        {1, 11, {47.5f, 56, 64.5f, 73, 81.5f, 90, 98.5f, 107, 115.5f, 124, 132.5f}, 9, "Bullet/laser1"},
        {1, 1, {90}, 9, "Bullet/laser1"},
        {0, 1, {90}, 9, "Bullet/laser1"},  // an unknown weapon fires as the racket
        {2, 3, {70, 90, 110}, 12, "Bullet/burst fire"},
        {2, 5, {60, 75, 90, 105, 120}, 12, "Bullet/burst fire"},
        {2, 1, {90}, 12, "Bullet/burst fire"},  // a single hammer bullet goes straight up
        {1, 0, {}, 9, "Bullet/laser1"},         // no bullets, but the wave still sounds
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "weapon " << c.weapon << " count " << c.count);
        Arm(c.weapon, c.count, 2);
        const qx::Vec2 centre = PointAt(SP::Cetner);
        std::vector<int> sounds;
        std::vector<Launch> shots = Volley(20, c.sound, &sounds);
        ASSERT_EQ(shots.size(), 2 * c.angles.size());
        for (size_t i = 0; i < shots.size(); ++i) {
            const Launch& s = shots[i];
            const bool second = i >= c.angles.size();
            EXPECT_EQ(s.frame, second ? c.secondWave : 1) << i;
            EXPECT_NEAR(s.angle, c.angles[i % c.angles.size()], 1e-3f) << i;
            EXPECT_FLOAT_EQ(s.order, second ? 1.0f : 0.0f) << i;
            EXPECT_FALSE(std::isnan(s.dir.x));
            // From the centre point where it stood when the volley was laid out.
            EXPECT_NEAR(s.start.x, centre.x + s.dir.x * s.bullet->fSpeed() / 60.0f, 1e-5f) << i;
        }
        EXPECT_EQ(sounds, (std::vector<int>{1, c.secondWave}));
    }
}

TEST_F(VolleyTest, WandAndSaberFireStraightUpFromTheirFirePointsInSubWaves) {
    const struct {
        int weapon, count;
        std::vector<SP> points;
        std::vector<int> frames;  // of the sub-waves of the first wave
        std::vector<int> sounds;
        const char* sound;
    } cases[] = {
        {3, 3, {SP::Left_1, SP::Cetner, SP::Right_1}, {1, 5}, {5, 9}, "Bullet/sci-fi_weapon_laser_small_fun_01"},
        {3, 5, {SP::Left_2, SP::Left_1, SP::Cetner, SP::Right_1, SP::Right_2}, {1, 5}, {5, 9},
         "Bullet/sci-fi_weapon_laser_small_fun_01"},
        {3, 1, {}, {}, {5, 9}, "Bullet/sci-fi_weapon_laser_small_fun_01"},
        {3, 6, {}, {}, {5, 9}, "Bullet/sci-fi_weapon_laser_small_fun_01"},
        {4, 2, {SP::CetnerLeft_1, SP::CetnerRight_1}, {1, 6, 12, 18, 24}, {6, 12, 18, 24, 30},
         "Bullet/laser_shooting_sfx"},
        {4, 4, {SP::CetnerLeft_2, SP::CetnerLeft_1, SP::CetnerRight_1, SP::CetnerRight_2}, {1, 6, 12, 18, 24},
         {6, 12, 18, 24, 30}, "Bullet/laser_shooting_sfx"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "weapon " << c.weapon << " count " << c.count);
        Arm(c.weapon, c.count, 1);
        std::vector<int> sounds;
        std::vector<Launch> shots = Volley(40, c.sound, &sounds);
        ASSERT_EQ(shots.size(), c.points.size() * c.frames.size());
        for (size_t i = 0; i < shots.size(); ++i) {
            EXPECT_EQ(shots[i].frame, c.frames[i / c.points.size()]) << i;
            EXPECT_FLOAT_EQ(shots[i].angle, 90.0f);
            EXPECT_NEAR(shots[i].start.x, PointAt(c.points[i % c.points.size()]).x, 1e-5f) << i;
        }
        EXPECT_EQ(sounds, c.sounds);
    }
    // The wand spreads its points wide; its bullets leave from where the points are when they
    // go, so a hero walking between two sub-waves takes the second with him.
    Arm(3, 3, 1);
    EXPECT_FLOAT_EQ(hero->posHeroBulletFire_R1->localPosition().x, 80.0f);
    EXPECT_FLOAT_EQ(hero->posHeroBulletFire_R1->localPosition().y, 54.0f);
    hero->FireBullet_Normal(UNIT::SIDE::LEFT);
    Frames(2);
    const float before = PointAt(SP::Cetner).x;
    hero->object()->setLocalPosition(hero->object()->localPosition() + qx::Vec2{100.0f, 0.0f});
    Frames(4);
    // The centre bullet of the second sub-wave (the last three went left, centre, right).
    SC_Bullet* late = hero->arBullet[static_cast<size_t>((hero->iOrderBullet + 73) % 75)].get();
    EXPECT_GT(PointAt(SP::Cetner).x, before);
    EXPECT_NEAR(SC_Bullet_TestAccess::startPos(*late).x, PointAt(SP::Cetner).x, 1e-5f);
    // Light-saber waves overlap: the second begins 0.2 s in, while the first still fires.
    Arm(4, 2, 2);
    std::vector<Launch> shots = Volley(40);
    std::vector<int> frames;
    for (const Launch& s : shots) frames.push_back(s.frame);
    EXPECT_EQ(frames, (std::vector<int>{1, 1, 6, 6, 12, 12, 12, 12, 18, 18, 18, 18, 24, 24, 24, 24, 30, 30, 36, 36}));
}

TEST_F(VolleyTest, TheBatStrikesBallShotsAlongTheBallOrTheServeArrowWhenItStandsStill) {
    Arm(5, 3, 1);
    hero->isServeReady = false;  // the arrow holds still, and the ball stays where it is put
    SC_Ball* ball = hero->balls[0].get();
    ball->object()->SetActive(true);
    ball->object()->setLocalPosition({40.0f, -300.0f});
    const qx::Vec2 from = ball->object()->position();
    const float speed = pd->SPEED_BALL_MOVE * screen.director->run().tuning.smashSpeedRate;
    // A ball standing still: the shots take the arrow's heading, nudged sideways.
    ball->SetDirection({});
    hero->serveArrowAngle = 120.0f;
    std::vector<int> sounds;
    std::vector<Launch> shots = Volley(16, "Bullet/Rpg_A5_04123", &sounds);
    ASSERT_EQ(shots.size(), 3u);
    const qx::Vec2 arrow = field::AngleDir(120.0f);
    const float dx[] = {-0.1f, 0.0f, 0.1f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(shots[i].dir.x, arrow.x + dx[i], 1e-5f) << i;
        EXPECT_NEAR(shots[i].dir.y, arrow.y, 1e-5f) << i;
        EXPECT_FLOAT_EQ(shots[i].bullet->fSpeed(), speed);
        // Launched at angle 0 (the direction's z) with the pool's speed, it takes its first
        // step to the right before it is turned along the ball's way.
        EXPECT_NEAR(shots[i].start.x, from.x + 1.0f / 60.0f, 1e-5f);
        EXPECT_NEAR(shots[i].start.y, from.y, 1e-5f);
    }
    // The sound comes with the raised delay, 0.2 s in.
    EXPECT_EQ(sounds, (std::vector<int>{12}));
    // A moving ball: its own direction, nudged.
    ball->SetDirection({0.6f, 0.8f});
    shots = Volley(4);
    ASSERT_EQ(shots.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(shots[i].dir.x, 0.6f + dx[i], 1e-6f);
        EXPECT_NEAR(shots[i].dir.y, 0.8f, 1e-6f);
    }
    Arm(5, 6, 1);  // no row for six: nothing leaves
    EXPECT_TRUE(Volley(16).empty());
}

TEST_F(VolleyTest, TheBladesBeamsChainThroughTheNearestCellsAtFullDamageForTheirReach) {
    // Two waves of three: one beam a wave, 0.1 s apart, reaching further the more bullets.
    // With no stage to aim at and nothing above it, a beam stands and ends half a second on.
    Arm(6, 3, 2);
    screen.director->SetCurrentStage(nullptr);
    hero->object()->setLocalPosition({-300.0f, -430.0f});
    std::vector<Launch> shots = Volley(8);
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0].frame, 1);
    EXPECT_EQ(shots[1].frame, 6);
    EXPECT_FLOAT_EQ(shots[0].order, -2.0f);
    EXPECT_FLOAT_EQ(shots[1].order, -1.0f);
    EXPECT_FLOAT_EQ(shots[0].range, 0.007f);
    EXPECT_FLOAT_EQ(shots[1].angle, 90.0f);
    Frames(24);
    EXPECT_TRUE(shots[1].bullet->object()->activeSelf());
    Frames(8);
    EXPECT_FALSE(shots[1].bullet->object()->activeSelf());

    // Over the middle column of cells: the beam turns to the nearest and strikes the column
    // nearest first, the first three at full damage, the fourth 20 % less.
    Arm(6, 3, 1);
    StageController* sc = LoadCells();
    std::vector<SC_Cell*> column;
    for (auto& r : sc->arCells)
        if (SC_Cell* c = r.get(); c && c->object()->localPosition().x == 0.0f) column.push_back(c);
    std::sort(column.begin(), column.end(), [](SC_Cell* a, SC_Cell* b) { return a->object()->position().y < b->object()->position().y; });
    ASSERT_EQ(column.size(), 4u);
    std::vector<int> hp;
    for (SC_Cell* c : column) hp.push_back(c->iCellHP());
    shots = Volley(4);
    ASSERT_EQ(shots.size(), 1u);
    SC_Bullet* beam = shots[0].bullet;
    EXPECT_FALSE(beam->isDamagable());
    EXPECT_NEAR(beam->angle(), 90.0f, 1e-3f);
    EXPECT_FLOAT_EQ(beam->iOrderNo(), -2.0f + 4.0f);
    ASSERT_NE(beam->SpriteBullet().get(), nullptr);
    EXPECT_TRUE(beam->SpriteBullet()->activeSelf());
    for (size_t i = 0; i < column.size(); ++i) {
        const float d = static_cast<float>(pd->GetDamage(SC_PlayData::HeroDamageType::WEAPON_TYPE_HERO_BULLET, column[i]->enemyType()));
        const float slot = static_cast<float>(i) - 2.0f;
        const int want = slot > 0.0f ? static_cast<int>(d + d * (slot * -0.2f)) : static_cast<int>(d);
        EXPECT_EQ(hp[i] - column[i]->iCellHP(), want) << "cell " << i;
    }
    EXPECT_LT(hp[3] - column[3]->iCellHP(), hp[0] - column[0]->iCellHP());
    // The struck beam lingers a moment, fades and goes.
    Frames(12);
    EXPECT_TRUE(beam->object()->activeSelf());
    Frames(12);
    EXPECT_FALSE(beam->object()->activeSelf());
}

TEST_F(VolleyTest, EachSlotOfAVolleyDealsTwentyPercentLessThanTheOneBefore) {
    Arm(1, 1, 7);
    StageController* sc = LoadCells();
    SC_Cell* target = nullptr;
    for (auto& r : sc->arCells)
        if (SC_Cell* c = r.get(); c && c->object()->localPosition().x == 0.0f && (!target || c->object()->localPosition().y < target->object()->localPosition().y))
            target = c;
    ASSERT_NE(target, nullptr);
    hero->FireBullet_Normal(UNIT::SIDE::RIGHT);
    std::vector<int> losses;
    int hp = target->iCellHP();
    for (int f = 0; f < 240; ++f) {
        Frames(1);
        if (target->iCellHP() != hp) {
            losses.push_back(hp - target->iCellHP());
            hp = target->iCellHP();
        }
    }
    const float d = static_cast<float>(pd->GetDamage(SC_PlayData::HeroDamageType::WEAPON_TYPE_HERO_BULLET, target->enemyType()));
    std::vector<int> want;
    for (int w = 0; w < 7; ++w) {
        const float v = w > 0 ? d + d * (static_cast<float>(w) * -0.2f) : d;
        if (w == 5) continue;  // slot 5 deals 0 and leaves the hit points as they are
        want.push_back(v < 0.0f ? 1 : static_cast<int>(v));
    }
    EXPECT_EQ(losses, want);
    EXPECT_EQ(want.back(), 1);  // slot 6 and on: the least a hit takes
    // Every one of the seven reached the block: none is still out.
    for (auto& r : hero->arBullet) EXPECT_FALSE(r->object()->activeSelf());
}

TEST_F(VolleyTest, ALauncherMissileTurnsTowardTheNearestCellInItsFirstSecondAndHitsForTheHerosAttackThen) {
    StageController* sc = LoadCells();
    SC_MissileSkill* launcher = hero->skillMissileLauncher.get();
    ASSERT_NE(launcher, nullptr);
    // The ice missile: its element only freezes, so the hit is the damage alone.
    SC_Bullet* missile = launcher->launcherMissileIce.get();
    ASSERT_NE(missile, nullptr);
    EXPECT_EQ(missile->iTypeBullet(), SC_Bullet::TYPE_BULLET_LUNCHER_MISSILE);
    EXPECT_TRUE(missile->isElementalIce());
    EXPECT_TRUE(launcher->launcherMissileFire->isElementalFIre());
    EXPECT_TRUE(launcher->launcherMissilePoison->isElementalPoison());
    EXPECT_TRUE(launcher->launcherMissileLightning->isElementalLightning());
    // From the left edge the nearest cell lies up and to the right.
    hero->object()->setLocalPosition({-300.0f, -430.0f});
    launcher->object()->setLocalPosition(hero->object()->localPosition());
    launcher->FireBullet(missile);
    EXPECT_FLOAT_EQ(missile->angle(), 90.0f);
    Frames(15);
    const float early = missile->angle();
    EXPECT_LT(early, 90.0f);
    Frames(15);
    EXPECT_LT(missile->angle(), early);
    Frames(35);
    const float settled = missile->angle();
    EXPECT_GT(settled, 0.0f);
    EXPECT_NEAR(missile->Direction().x, std::cos(settled * 3.14159265f / 180.0f), 1e-5f);
    // The hit deals the hero's bullet damage as it is when the missile lands.
    pd->ATTACK_DAMAGE = 777;
    std::vector<int> hp;
    for (auto& r : sc->arCells) hp.push_back(r->iCellHP());
    for (int f = 0; f < 120 && missile->object()->activeSelf(); ++f) {
        Frames(1);
        if (missile->object()->activeSelf()) {
            EXPECT_FLOAT_EQ(missile->angle(), settled);
        }
    }
    EXPECT_FALSE(missile->object()->activeSelf());
    int took = 0;
    for (size_t i = 0; i < hp.size(); ++i) took += hp[i] - sc->arCells[i]->iCellHP();
    EXPECT_EQ(took, pd->GetDamage(SC_PlayData::HeroDamageType::WEAPON_TYPE_HERO_BULLET, DB_Enemy::EnemyType::Block));

    // With every cell switched off it heads for the far corner it was launched toward.
    for (auto& r : sc->arCells) r->object()->SetActive(false);
    hero->object()->setLocalPosition({0.0f, -430.0f});
    launcher->FireBullet(missile);
    Frames(60);
    EXPECT_NEAR(SC_Bullet_TestAccess::guidedTargetPos(*missile).x, 1000.0f, 1e-3f);
    EXPECT_LT(missile->angle(), 60.0f);
    EXPECT_GT(missile->angle(), 40.0f);
}

TEST_F(VolleyTest, TheLauncherFiresAtOnceWhenArmedThenEveryTenSecondsOneMissilePerLearnedElement) {
    SC_MissileSkill* launcher = hero->skillMissileLauncher.get();
    ASSERT_NE(launcher, nullptr);
    EXPECT_FALSE(launcher->object()->activeSelf());
    // The serve arms it only while a guided-missile skill is learned.
    hero->ServeReady();
    hero->Serve();
    EXPECT_FALSE(launcher->IsFire);
    Frames(30);
    EXPECT_EQ(launcher->volleys, 0);
    pd->AVAILABLE_GUIDE_MISSILE_FIRE = pd->AVAILABLE_GUIDE_MISSILE_POISON = true;
    hero->ServeReady();
    hero->Serve();
    EXPECT_TRUE(launcher->IsFire);
    // Ten seconds of play with nothing to end it: no harm to the hero, no clear of the stage.
    hero->SetDontDie(true);
    Toughen(screen.director->CurrentStage());
    Frames(1);
    EXPECT_EQ(launcher->volleys, 1);  // the count starts the run at ten
    EXPECT_TRUE(launcher->object()->activeSelf());
    EXPECT_EQ(launcher->object()->localPosition(), hero->object()->localPosition());
    // Fire, then poison: 0.7 s and 1.2 s after the 1 s shake; gone 3.5 s after the shake began.
    std::vector<int> launches;
    int gone = -1;
    for (int f = 1; f <= 600; ++f) {
        int n = launcher->missilesLaunched;
        Frames(1);
        for (; n < launcher->missilesLaunched; ++n) launches.push_back(f);
        if (gone < 0 && !launcher->object()->activeSelf()) gone = f;
        if (launcher->volleys == 2) {
            EXPECT_NEAR(f, 600, 2);  // the next volley, ten seconds after the first
            break;
        }
    }
    ASSERT_EQ(launches.size(), 2u);
    EXPECT_NEAR(launches[0], 102, 2);
    EXPECT_NEAR(launches[1], 132, 2);
    EXPECT_NEAR(gone, 210, 3);
    EXPECT_EQ(launcher->volleys, 2);
    // Dismissing the balls and a run start both disarm it.
    hero->Ball_Disable();
    EXPECT_FALSE(launcher->IsFire);
    launcher->IsFire = true;
    Start(1);
    EXPECT_FALSE(launcher->IsFire);
    EXPECT_FLOAT_EQ(hero->fSkillGuide_Missile_Launcher_Colltime, 10.0f);
}

TEST_F(VolleyTest, TheFieldDrawsABeamAlongItsHeadingAsWideAsItStrikesAndTheLauncherWhileItIsOut) {
    Arm(6, 5, 1);
    LoadCells();  // the nearest cell straight above the hero: the beam stands upright
    std::vector<Launch> shots = Volley(3);
    ASSERT_EQ(shots.size(), 1u);
    SC_Bullet* beam = shots[0].bullet;
    ASSERT_TRUE(beam->SpriteBullet()->activeSelf());
    auto r = qx::Renderer::CreateOffscreen();
    ASSERT_NE(r, nullptr);
    std::vector<uint32_t> px;
    auto draw = [&] {
        r->Clear(qx::Color::Black());
        ASSERT_TRUE(fielddraw::Draw(scene(), *r));
        px = r->ReadPixels();
    };
    draw();
    const int w = r->width();
    auto red = [&](qx::Vec2 p) {
        uint32_t v = px[static_cast<size_t>(static_cast<int>(p.y) * w + static_cast<int>(p.x))];
        return static_cast<int>((v >> 16) & 255) - static_cast<int>((v >> 8) & 255);
    };
    // Half way from the muzzle to the first cell: the beam's red beside its white core, as
    // wide as its reach (2 × 0.01 world units, 12.8 pixels) with a soft glow round it, and the
    // backdrop again 20 pixels off its line.
    const qx::Vec2 from = fielddraw::WorldToScreen(beam->object()->position());
    const qx::Vec2 mid{from.x + 4.0f, from.y - 200.0f};
    EXPECT_GT(red(mid), 60) << mid.x << "," << mid.y;
    EXPECT_GT(red({from.x - 4.0f, mid.y}), 60);
    EXPECT_LT(red({from.x + 20.0f, mid.y}), 20);
    EXPECT_LT(red({from.x - 20.0f, mid.y}), 20);
    // The launcher's pod over the hero, once its pop-up shake has settled.
    hero->skillMissileLauncher->FireBullet();
    Frames(70);
    draw();
    const qx::Vec2 pod = fielddraw::WorldToScreen(hero->skillMissileLauncher->object()->TransformPoint({0.0f, 84.0f}));
    uint32_t v = px[static_cast<size_t>(static_cast<int>(pod.y) * w + static_cast<int>(pod.x) - 12)];
    EXPECT_GT(static_cast<int>(v & 255), 80) << "pod at " << pod.x << "," << pod.y;
}

TEST_F(VolleyTest, TheTemplateCheckRejectsWeaponBeamsThatCannotShowOrEnd) {
    ASSERT_TRUE(prefabs::RegisterJson("Prefabs/Bullet/Bullet_Hero/Bullet_Hero_Test",
                                      R"({"layer":"Ball","components":{"SC_Bullet":{"iTypeBullet":1,"bulletType":10},
                                          "CircleCollider":{"radius":2,"trigger":true}}})"));
    ASSERT_TRUE(prefabs::RegisterJson("Prefabs/Bullet/Bullet_Hero/Bullet_Hero_Homing",
                                      R"({"layer":"Ball","components":{"SC_Bullet":{"iTypeBullet":1,"bulletType":4},
                                          "CircleCollider":{"radius":2,"trigger":true}}})"));
    auto joined = [](const std::vector<std::string>& v) {
        std::string s;
        for (const auto& x : v) s += x + "\n";
        return s;
    };
    const std::string beam = joined(prefabs::Validate("Prefabs/Bullet/Bullet_Hero/Bullet_Hero_Test"));
    EXPECT_NE(beam.find("SpriteBullet"), std::string::npos) << beam;
    EXPECT_NE(beam.find("SC_BeamFade"), std::string::npos) << beam;
    EXPECT_NE(joined(prefabs::Validate("Prefabs/Bullet/Bullet_Hero/Bullet_Hero_Homing")).find("flight 4"), std::string::npos);
    for (int i = 1; i <= 6; ++i) {
        const std::string path = "Prefabs/Bullet/Bullet_Hero/Bullet_Hero_00" + std::to_string(i);
        EXPECT_TRUE(prefabs::Validate(path).empty()) << joined(prefabs::Validate(path));
    }
}
