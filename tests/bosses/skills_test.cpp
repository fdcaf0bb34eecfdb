// The special skills of the boss classes on the template: New_010's heal window and New_003's
// side walls.
#include <cmath>

#include "boss_fixture.h"
#include "bosses/SC_BossRevival.h"
#include "bosses/SC_Boss_005.h"
#include "bosses/SC_Boss_006.h"
#include "bosses/SC_Boss_007.h"
#include "bosses/SC_Boss_009.h"
#include "bosses/SC_Boss_New_003.h"
#include "bosses/SC_Boss_New_009.h"
#include "bosses/SC_Boss_New_010.h"
#include "bosses/SC_Boss_New_012.h"
#include "bosses/SC_Boss_New_013.h"
#include "core/UNIT.h"
#include "field/BulletPools.h"
#include "field/SC_CellHitPoint.h"
#include "field/SC_GuideLine.h"
#include "stage/PlayRunState.h"
#include "stage/SC_PlayData.h"

namespace {
const char* kTwoPhases = R"([{"nextContion": 0, "value": 0.5}, {"nextContion": 0, "value": 0.1}])";
const char* kHeal = R"(, "SpecialSkillTerm": 2.0, "SpecialSkillRetentionTimeTerm": 1.0, "SpecialSkillAniIdle": "heal")";
}  // namespace

// A window opens the frame after phase 1 begins, holds the boss still and silent while its hit
// points climb evenly by a tenth of the maximum (uncapped, and undoing blows that do not kill),
// then closes, restores the animations and lets the boss move and fire again.
TEST_F(BossTest, HealWindowRaisesHitPointsEvenlyWhileTheBossStandsStill) {
    struct Case { float share; float condition; };
    for (const Case c : {Case{0.4f, 0.5f}, Case{0.95f, 0.96f}}) {
        SCOPED_TRACE(c.share);
        const std::string cond = "[{\"nextContion\": 0, \"value\": " + std::to_string(c.condition) +
                                 "}, {\"nextContion\": 0, \"value\": 0.05}]";
        Load("New_010", Pattern(0, "\"fTermFireBossBullet\": 0.5, \"isMoveAble\": true"), cond, kHeal);
        auto* h = dynamic_cast<SC_Boss_New_010*>(boss);
        ASSERT_NE(h, nullptr);
        for (int i = 0; i < 90; ++i) Frame();
        EXPECT_EQ(h->windowsOpened(), 0) << "phase 0 has no window";
        const int max = boss->iCellHPMax();
        const int start = static_cast<int>(static_cast<float>(max) * c.share);
        SC_Cell_TestAccess::iCellHP(*boss) = start;
        Frame();
        ASSERT_EQ(boss->bossPhase(), BOSS_PHASE::PHASE_1);
        EXPECT_EQ(h->windowsOpened(), 0);
        Frame();
        ASSERT_EQ(h->windowsOpened(), 1);
        EXPECT_EQ(boss->AName_Idle(), "heal");
        EXPECT_EQ(boss->AName_Beshot(), "heal");
        const qx::Vec2 at = boss->object()->localPosition();
        const size_t queued = boss->BOSS_BULLET_FIRE_QUEUE().size();
        const int launchesBefore = boss->launches();
        const int target = static_cast<int>(static_cast<float>(start) + 0.1f * static_cast<float>(max));
        int last = start;
        bool evenRise = true;
        for (int i = 0; i < 59; ++i) {
            Frame();
            if (boss->iCellHP() < last) evenRise = false;
            last = boss->iCellHP();
            if (i == 29) {
                // About half way the blend stands half way; a blow that does not kill is undone next frame.
                EXPECT_NEAR(boss->iCellHP(), start + (target - start) / 2, (target - start) / 10 + 2);
                SC_Cell_TestAccess::iCellHP(*boss) -= 50;
                Frame();
                ++i;
                EXPECT_GT(boss->iCellHP(), last - 50);
                last = boss->iCellHP();
            }
        }
        EXPECT_TRUE(evenRise);
        // The retention time has run out: the top is reached truncated, then the window closes.
        for (int i = 0; i < 3 && h->bossSpecialSkillStatus() != SC_Boss_New_010::BossSpecialSkillStatus::End; ++i) Frame();
        EXPECT_EQ(boss->iCellHP(), target);
        EXPECT_EQ(boss->object()->localPosition(), at);
        EXPECT_EQ(boss->BOSS_BULLET_FIRE_QUEUE().size(), queued);
        EXPECT_LE(boss->launches() - launchesBefore, 1) << "only shots scheduled before the window leave";
        Frame();
        EXPECT_EQ(h->bossSpecialSkillStatus(), SC_Boss_New_010::BossSpecialSkillStatus::Start);
        EXPECT_EQ(boss->AName_Idle(), "idle");
        EXPECT_EQ(boss->currentAnimation(), h->SpecialSkillAniEnd());
        Frame();
        EXPECT_NE(boss->object()->localPosition(), at);
        // The next window waits its term (2 s) after the close.
        const int closed = frame;
        EXPECT_NEAR(Until([&] { return h->windowsOpened() == 2; }) - closed, 119, 1);
    }
}

// A window that opens in the frame the phase rule moves the boss on to phase 2 stops there: no
// close runs, and the skill's idle stays the boss's idle; phase 2 opens no windows.
TEST_F(BossTest, HealWindowCutShortByPhaseTwoKeepsTheSkillIdle) {
    Load("New_010", Pattern(0, ""), kTwoPhases, kHeal);
    auto* h = dynamic_cast<SC_Boss_New_010*>(boss);
    ASSERT_NE(h, nullptr);
    SC_Cell_TestAccess::iCellHP(*boss) = SC_Cell_TestAccess::iCellHPMax(*boss) * 4 / 10;
    Frame();
    ASSERT_EQ(boss->bossPhase(), BOSS_PHASE::PHASE_1);
    SC_Cell_TestAccess::iCellHP(*boss) = SC_Cell_TestAccess::iCellHPMax(*boss) / 20;
    Frame();
    EXPECT_EQ(h->windowsOpened(), 1);
    EXPECT_EQ(boss->bossPhase(), BOSS_PHASE::PHASE_2);
    for (int i = 0; i < 400; ++i) Frame();
    EXPECT_EQ(h->windowsOpened(), 1);
    EXPECT_EQ(boss->AName_Idle(), "heal");
    EXPECT_GT(boss->launches(), 0);
}

// Walls rise only in phase 1, for weapon 1 on the left half and weapon 0 on the right half.
TEST_F(BossTest, SideWallRisesOnlyForItsWeaponOnItsHalfInPhaseOne) {
    struct Case { int phase; int weapon; float x; int left; int right; };
    const Case cases[] = {
        {1, 1, -50, 1, 0}, {1, 0, 50, 0, 1}, {1, 1, 50, 0, 0}, {1, 0, -50, 0, 0},
        {1, 0, 0, 0, 0}, {1, 1, 0, 0, 0}, {1, 2, -50, 0, 0}, {0, 1, -50, 0, 0}, {2, 0, 50, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "phase " << c.phase << " weapon " << c.weapon << " x " << c.x);
        Load("New_003", Pattern(0, ""), "[]", "", false);
        auto* w = dynamic_cast<SC_Boss_New_003*>(boss);
        ASSERT_NE(w, nullptr);
        boss->SetPhase(static_cast<BOSS_PHASE>(c.phase));
        boss->object()->setLocalPosition({c.x, 400.0f});
        w->RaiseWall(c.weapon);
        EXPECT_EQ(w->leftWall.get() != nullptr, c.left == 1);
        EXPECT_EQ(w->rightWall.get() != nullptr, c.right == 1);
        if (qx::Object* l = w->leftWall.get()) {
            EXPECT_EQ(l->localPosition(), (qx::Vec2{-180.0f, -500.0f}));
        }
        if (qx::Object* r = w->rightWall.get()) {
            EXPECT_EQ(r->localPosition(), (qx::Vec2{180.0f, -500.0f}));
        }
    }
}

// Through the scheduler: phase-1 volleys raise the walls, which sink a fifth a second, rise
// again at full height on the next matching shot, keep sinking in phase 2 and go with the boss.
TEST_F(BossTest, SideWallsSinkRiseAgainAndGoWithTheBoss) {
    Load("New_003", Pattern(0, "\"fTermFireBossBullet\": 0.6") + "," + Pattern(1, "\"fTermFireBossBullet\": 0.6"), kTwoPhases);
    auto* w = dynamic_cast<SC_Boss_New_003*>(boss);
    ASSERT_NE(w, nullptr);
    for (int i = 0; i < 300; ++i) Frame();
    EXPECT_FALSE(w->leftWall.get() || w->rightWall.get()) << "phase 0 raises nothing";
    SC_Cell_TestAccess::iCellHP(*boss) = SC_Cell_TestAccess::iCellHPMax(*boss) * 4 / 10;
    ASSERT_GT(Until([&] { return w->leftWall.get() && w->rightWall.get(); }, 1200), 0);
    // Stop firing: the walls only sink now.
    SC_Cell_TestAccess::isFiring(*boss) = false;
    qx::Object* left = w->leftWall.get();
    const float y0 = left->localScale().y;
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_NEAR(y0 - left->localScale().y, 0.2f, 0.01f);
    EXPECT_EQ(left->layer(), 14);
    boss->object()->setLocalPosition({-40.0f, 400.0f});
    w->RaiseWall(1);
    EXPECT_EQ(left->localScale().y, 1.0f);
    EXPECT_EQ(w->leftWall.get(), left) << "a wall is made once";
    SC_Cell_TestAccess::iCellHP(*boss) = SC_Cell_TestAccess::iCellHPMax(*boss) / 20;
    Frame();
    ASSERT_EQ(boss->bossPhase(), BOSS_PHASE::PHASE_2);
    w->RaiseWall(0);
    boss->object()->setLocalPosition({40.0f, 400.0f});
    w->RaiseWall(0);
    for (int i = 0; i < 301; ++i) Frame();
    EXPECT_LE(left->localScale().y, 0.0f) << "flat within 5 s in phase 2, never raised again";
    qx::ObjRef l(w->leftWall), r(w->rightWall);
    SC_Cell_TestAccess::iCellHP(*boss) = 0;
    boss->DoDead(SC_CellHitPoint::ATTACKER_TYPE_NONE);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(l.get(), nullptr);
    EXPECT_EQ(r.get(), nullptr);
}

namespace {
const char* kTackleTerms = R"(, "SpecialSkillTerm": 1.0, "SpecialSkill_Idle_Term": 1.0, "SpecialSkill_Scale_Term": 1.0,
  "SpecialSkill__BodyTackleStart_Term": 1.0, "SpecialSkill__BodyTackling_Term": 1.0, "SpecialSkill__BodyTackleBack_Term": 1.0)";
const char* kTackleBox = R"(, {"name": "BodyTackle", "layer": "Ball",
  "components": {"SC_Boss_New_012_BodyTackle": {}, "CircleCollider": {"radius": 50, "trigger": true}}})";
}  // namespace

// With every term 1: after 1 s of firing it stands 1 s, swells 1 s over a widening zone, dives to
// -400 in 0.2 s with its hit colliders off, stays 1 s with them on, rises and shrinks in 0.2 s
// with them off again, and is back on its path (at the same path time) the frame after.
TEST_F(BossTest, BodyTackleRunsItsStatesForTheirTerms) {
    using St = SC_Boss_New_012::BossSpecialSkillAttackStatus;
    Load("New_012", Pattern(0, "\"fTermFireBossBullet\": 0.3"), "[]", kTackleTerms, true, kTackleBox);
    auto* t = dynamic_cast<SC_Boss_New_012*>(boss);
    ASSERT_NE(t, nullptr);
    ASSERT_NE(t->SpecialBullet_BodyTackle().get(), nullptr);
    qx::Object* zone = t->Obj_RedZone().get();
    ASSERT_NE(zone, nullptr);
    qx::Object* box = t->SpecialBullet_BodyTackle()->object();
    EXPECT_FALSE(zone->activeSelf());
    EXPECT_FALSE(box->activeSelf());
    struct Seen { St state; int frames = 0; bool zone = true, box = true, colliders = true, low = true; };
    std::vector<Seen> seen;
    float pathTime = -1.0f;
    qx::Vec2 start{};
    bool pathStill = true;
    int firingFrames = 0;
    for (int i = 0; i < 900 && !(t->tackles() == 1 && t->bodyTackleStatus() == St::Idle); ++i) {
        const bool tackling = t->SpecialSkillDelay() >= t->SpecialSkillTerm();
        if (!tackling) {
            ++firingFrames;
            start = boss->object()->localPosition();
            pathTime = boss->runningTime();
        }
        Frame();
        if (t->SpecialSkillDelay() < t->SpecialSkillTerm()) continue;
        if (boss->runningTime() != pathTime) pathStill = false;
        if (seen.empty() || seen.back().state != t->bodyTackleStatus()) seen.push_back({t->bodyTackleStatus()});
        Seen& s = seen.back();
        ++s.frames;
        s.zone = s.zone && zone->activeSelf();
        s.box = s.box && box->activeSelf();
        s.colliders = s.colliders && t->HitCollidersOn();
        s.low = s.low && std::fabs(boss->object()->localPosition().y + 400.0f) < 0.01f;
        if (t->bodyTackleStatus() == St::BodyTackling) {
            EXPECT_FLOAT_EQ(boss->object()->localScale().x, 1.5f);
        }
    }
    EXPECT_NEAR(firingFrames, 60, 1);
    ASSERT_EQ(seen.size(), 5u);
    const St order[] = {St::Idle, St::Start, St::BodyTackleStart, St::BodyTackling, St::BodyTackleBack};
    const int frames[] = {60, 60, 12, 60, 12};
    for (size_t k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(seen[k].state, order[k]);
        EXPECT_NEAR(seen[k].frames, frames[k], 1);
    }
    // Idle is entered from the gate's frame on; the zone and hitbox show from Start on.
    EXPECT_TRUE(seen[1].zone && seen[2].zone && seen[3].zone);
    EXPECT_TRUE(seen[1].box && seen[2].box);
    EXPECT_FALSE(seen[3].box) << "the hitbox hides once it has landed";
    EXPECT_FALSE(seen[2].colliders);
    EXPECT_TRUE(seen[3].colliders && seen[3].low);
    EXPECT_FALSE(seen[4].colliders);
    EXPECT_TRUE(pathStill);
    EXPECT_EQ(t->tackles(), 1);
    EXPECT_FALSE(zone->activeSelf());
    EXPECT_TRUE(t->HitCollidersOn());
    Frame();
    EXPECT_NEAR(boss->object()->localPosition().y, start.y, 2.0f) << "back on its path";
    EXPECT_FLOAT_EQ(boss->object()->localScale().x, 1.0f);
    // Dying mid-tackle takes the zone with it.
    ASSERT_GT(Until([&] { return t->bodyTackleStatus() == St::Start; }, 300), 0);
    qx::ObjRef z(zone);
    SC_Cell_TestAccess::iCellHP(*boss) = 0;
    boss->DoDead(SC_CellHitPoint::ATTACKER_TYPE_NONE);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(z.get(), nullptr);
}

// The hitbox hurts the hero's hit point for twice the attack the boss had when it started, once
// per 0.3 s window; an evaded contact spends the window too, and other colliders do nothing.
TEST_F(BossTest, TackleHitboxHurtsOncePerWindowForDoubleTheStartingAttack) {
    Load("New_012", Pattern(0, ""), "[]", kTackleTerms, false, kTackleBox);
    auto* t = dynamic_cast<SC_Boss_New_012*>(boss);
    ASSERT_NE(t, nullptr);
    SC_Boss_New_012_BodyTackle* box = t->SpecialBullet_BodyTackle().get();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->iDamage(), 2 * boss->iAttackPower());
    const int damage = box->iDamage();
    SC_Cell_TestAccess::iAttackPower(*boss) += 100;
    box->Contact(UNIT::TAG_PLAYER_HIT_POINT);
    EXPECT_EQ(box->hits(), 0) << "a hidden hitbox hurts nobody";
    box->object()->SetActive(true);
    box->Contact(UNIT::TAG_PLAYER);
    EXPECT_EQ(box->hits(), 0);
    // Align with the re-arm clock so the window is whole.
    Until([&] { return !box->isDamage(); }, 1);
    box->Contact(UNIT::TAG_PLAYER_HIT_POINT);
    box->Contact(UNIT::TAG_PLAYER_HIT_POINT);
    EXPECT_EQ(box->hits(), 1);
    EXPECT_EQ(box->iDamage(), damage);
    ASSERT_GT(Until([&] { return !box->isDamage(); }, 30), 0);
    SC_PlayData::Ins()->RATE_EVASION = 1.0f;
    box->Contact(UNIT::TAG_PLAYER_HIT_POINT);
    EXPECT_TRUE(box->isDamage());
    SC_PlayData::Ins()->RATE_EVASION = 0.0f;
    box->Contact(UNIT::TAG_PLAYER_HIT_POINT);
    EXPECT_EQ(box->hits(), 1) << "the evaded contact spent its window";
    const int from = frame;
    const int waited = Until([&] { return !box->isDamage(); }, 30) - from;
    EXPECT_GT(waited, 0);
    EXPECT_LE(waited, 19);
}

// The rake waits for phase 1 and a fired queue head (not for its 10 s the first time), freezes
// the patterns and the bob for its 3.8 s, takes one side in phase 1, and leaves its lane markers
// hidden and its strikes gone.
TEST_F(BossTest, RakeStartsOnAFiredHeadAndFreezesTheBossForItsCourse) {
    Load("New_013", Pattern(0, "\"fTermFireBossBullet\": 0.5, \"isMoveAble\": true, \"fTermFireBossBulletAfterDelay\": 0.5"),
         kTwoPhases);
    auto* k = dynamic_cast<SC_Boss_New_013*>(boss);
    ASSERT_NE(k, nullptr);
    for (int i = 0; i < 300; ++i) Frame();
    EXPECT_EQ(k->rakes(), 0);
    EXPECT_FLOAT_EQ(k->SpecialSkill_Delay(), 10.0f);
    SC_Cell_TestAccess::iCellHP(*boss) = SC_Cell_TestAccess::iCellHPMax(*boss) * 4 / 10;
    const int from = frame;
    ASSERT_GT(Until([&] { return k->rakes() == 1; }, 120), 0);
    EXPECT_LT(frame - from, 90) << "the first rake needs no 10 s wait";
    EXPECT_TRUE(boss->isAllBossBulletEndFire());
    EXPECT_TRUE(k->lastTarget() == 0 || k->lastTarget() == 1);
    const float path = boss->runningTime();
    const float timer = boss->enemyBossBulletList()[0]->fDelayFireBossBullet();
    const int started = frame;
    bool struck = false, frozen = true;
    ASSERT_GT(Until([&] {
        struck = struck || k->leftRakeAttack().get() || k->rightRakeAttack().get();
        if (!k->isSpecialSkillEnd())
            frozen = frozen && boss->runningTime() == path && boss->enemyBossBulletList()[0]->fDelayFireBossBullet() == timer;
        return k->isSpecialSkillEnd();
    }, 400), 0);
    EXPECT_NEAR(frame - started, 228, 2);
    EXPECT_TRUE(struck);
    EXPECT_TRUE(frozen) << "no bob and no pattern timer while it rakes";
    ASSERT_NE(k->leftRedZone().get(), nullptr);
    ASSERT_NE(k->rightRedZone().get(), nullptr);
    EXPECT_FALSE(k->leftRedZone()->activeSelf());
    EXPECT_FALSE(k->rightRedZone()->activeSelf());
    EXPECT_EQ(k->leftRakeAttack().get(), nullptr);
    EXPECT_EQ(k->rightRakeAttack().get(), nullptr);
    Frame();
    Frame();
    EXPECT_NE(boss->runningTime(), path) << "the bob resumes";
    // The next rake waits its 10 s of idle time.
    const int idle = frame;
    ASSERT_GT(Until([&] { return k->rakes() == 2; }, 900), 0);
    EXPECT_GE(frame - idle, 596);
    // Markers and strikes go with the boss.
    qx::ObjRef l(k->leftRedZone()), r(k->rightRedZone());
    SC_Cell_TestAccess::iCellHP(*boss) = 0;
    boss->DoDead(SC_CellHitPoint::ATTACKER_TYPE_NONE);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(l.get(), nullptr);
    EXPECT_EQ(r.get(), nullptr);
}

// Each lane reaches 90 either side of its centre, bounds included; a raked hero takes five times
// the boss's attack.
TEST_F(BossTest, RakeLanesCatchTheHeroWithinNinetyOfTheirCentre) {
    Load("New_013", Pattern(0, ""), "[]", "", false);
    auto* k = dynamic_cast<SC_Boss_New_013*>(boss);
    ASSERT_NE(k, nullptr);
    SC_Player* hero = SC_PlayData::Ins()->scPlayer.get();
    ASSERT_NE(hero, nullptr);
    const float y = hero->object()->localPosition().y;
    // Five times the attack reaches the hero, truncated; the hero's own reduction is set to none.
    SC_Cell_TestAccess::iAttackPower(*boss) = 33;
    hero->object()->setLocalPosition({90.0f, y});
    hero->idInvincibility_On = false;
    SC_PlayData::Ins()->RATE_ENEMY_DAMAGE_REDUCE = 0.0f;
    SC_PlayData::Ins()->setHP(1000);
    PlayRunState::Ins()->SetCurrentStage(sc);  // the hero takes damage only on a running stage
    const int hp = SC_PlayData::Ins()->HP();
    k->SpecialSkillDamage(0);
    EXPECT_EQ(hp - SC_PlayData::Ins()->HP(), 165);
    struct Case { float x; int lanesHit[4]; };
    const Case cases[] = {
        {0.0f, {1, 0, 0, 1}}, {180.0f, {1, 1, 0, 0}}, {361.0f, {0, 0, 0, 0}}, {-360.0f, {0, 0, 1, 0}}, {-181.0f, {0, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        hero->object()->setLocalPosition({c.x, y});
        for (int lane = 0; lane < 4; ++lane) {
            const int before = k->rakeHits();
            k->SpecialSkillDamage(lane);
            EXPECT_EQ(k->rakeHits() - before, c.lanesHit[lane]) << "lane " << lane;
        }
    }
}

// Plain blocks that die while the boss lives are kept hidden (a monster is not); the phase change
// to phase 1 opens a window in the same frame, blocks come back at 2 s and 4 s with the balls
// slowed from the first, and the window closes at 5 s with their speed back. New_002 stands still
// in a window; 008 moves on.
TEST_F(BossTest, RevivalWindowBringsKeptBlocksBackAndSlowsTheBalls) {
    struct Case { const char* cls; int index; bool movesInWindow; };
    for (const Case c : {Case{"New_002", 100100, false}, Case{"008", 10310, true}}) {
        SCOPED_TRACE(c.cls);
        const std::string extra = R"(, "specialSkillTerm": 30, "specialSkillCreateCellTerm": 2, "specialSkillRetentionTime": 5,
                                     "specialSkillCreateCellDelay": 0)";
        Load(c.cls, Pattern(0, "\"isMoveAble\": true, \"fTermFireBossBullet\": 0.4"), kTwoPhases, extra);
        auto* v = dynamic_cast<SC_BossRevival*>(boss);
        ASSERT_NE(v, nullptr);
        SC_Cell_TestAccess::enemyIndex(*boss) = static_cast<DB_Enemy::EnemyIndex>(c.index);
        sc->bossNumbering = c.index;
        qx::Object* root = sc->object();
        for (const char* name : {"BlockA", "BlockB", "Octopus"})
            root->FindChild(name)->GetComponent<SC_Cell>()->DoDead(SC_CellHitPoint::ATTACKER_TYPE_NONE);
        Frame();
        ASSERT_EQ(v->saveCellObj().size(), 2u) << "the two plain blocks, not the monster";
        for (const qx::ObjRef& r : v->saveCellObj()) EXPECT_FALSE(r->activeSelf());
        for (int i = 0; i < 120; ++i) Frame();
        EXPECT_FALSE(v->isCellCreate()) << "no window in phase 0";
        SC_PlayData* pd = SC_PlayData::Ins();
        const float speed = pd->SPEED_BALL_MOVE;
        SC_Cell_TestAccess::iCellHP(*boss) = SC_Cell_TestAccess::iCellHPMax(*boss) * 4 / 10;
        Frame();
        ASSERT_EQ(boss->bossPhase(), BOSS_PHASE::PHASE_1);
        EXPECT_TRUE(v->isCellCreate()) << "the window opens with the phase";
        const int opened = frame;
        const float path = boss->runningTime();
        std::vector<int> backAt;
        bool still = true;
        int closedAt = -1;
        while (frame - opened < 400 && closedAt < 0) {
            const int before = v->revived();
            Frame();
            if (v->revived() != before) backAt.push_back(frame - opened);
            if (v->isCellCreate()) {
                still = still && boss->runningTime() == path;
                if (!backAt.empty()) {
                    EXPECT_FLOAT_EQ(pd->SPEED_BALL_MOVE, 0.1f);
                }
            } else {
                closedAt = frame - opened;
            }
        }
        ASSERT_EQ(backAt.size(), 2u);
        EXPECT_NEAR(backAt[0], 120, 1);
        // Each step restarts its timer from 0, so the float sums may land one frame late each time.
        EXPECT_NEAR(backAt[1], 240, 2);
        EXPECT_NEAR(closedAt, 300, 1);
        EXPECT_EQ(still, !c.movesInWindow);
        EXPECT_FLOAT_EQ(pd->SPEED_BALL_MOVE, speed);
        EXPECT_TRUE(v->saveCellObj().empty());
        int shown = 0;
        for (SC_Cell* cell : root->GetComponentsInChildren<SC_Cell>(false))
            if (cell->enemyType() == DB_Enemy::EnemyType::Block) ++shown;
        EXPECT_EQ(shown, 2) << "each copy came back once";
    }
}

// The fragment stays hidden in phase 0, shows the frame after phase 1 begins, flies the boss's
// path mirrored, repeats volleys scheduled while it is shown, is driven off by the tenth ball hit
// (the ninth leaves it) while the boss still takes every hit, and comes back 10 s later.
TEST_F(BossTest, FragmentMirrorsRepeatsAndIsDrivenOffByTenBallHits) {
    Load("New_009",
         Pattern(0, "\"BOSS_BULLET_START_POS\": [\"MuzzleL\", \"MuzzleR\"], \"fBossBulletStartDelaytime\": [0.1, 0.1], "
                    "\"fTermFireBossBullet\": 0.5, \"isMoveAble\": true"),
         kTwoPhases);
    auto* g = dynamic_cast<SC_Boss_New_009*>(boss);
    ASSERT_NE(g, nullptr);
    ASSERT_NE(g->fragmentationTransfom().get(), nullptr);
    for (int i = 0; i < 300; ++i) Frame();
    EXPECT_FALSE(g->FragmentShown());
    EXPECT_EQ(g->repeats(), 0);
    const int ownLaunches = boss->launches();
    EXPECT_GT(ownLaunches, 0);
    SC_Cell_TestAccess::iCellHP(*boss) = SC_Cell_TestAccess::iCellHPMax(*boss) * 4 / 10;
    Frame();
    ASSERT_EQ(boss->bossPhase(), BOSS_PHASE::PHASE_1);
    EXPECT_FALSE(g->FragmentShown());
    Frame();
    EXPECT_TRUE(g->FragmentShown());
    Frame();
    const qx::Vec2 b = boss->object()->localPosition(), f = g->fragmentationTransfom()->localPosition();
    EXPECT_NEAR(f.x, -b.x, 0.01f);
    EXPECT_NEAR(f.y, 600.0f - (b.y - boss->posY()), 0.01f);
    // Volleys from now on are repeated: twice the shots leave.
    const int before = boss->launches();
    ASSERT_GT(Until([&] { return g->repeats() >= 4; }, 300), 0);
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_GE(boss->launches() - before, 8);
    const int hp = boss->iCellHP();
    for (int i = 0; i < 9; ++i) g->Hit_Ball(nullptr, true, 1, 1.0f);
    EXPECT_TRUE(g->FragmentShown()) << "the ninth hit leaves it";
    g->Hit_Ball(nullptr, true, 1, 1.0f);
    EXPECT_FALSE(g->FragmentShown()) << "the tenth drives it off";
    EXPECT_LT(boss->iCellHP(), hp) << "every hit still hurt the boss";
    EXPECT_EQ(g->fragmentationHp(), 10);
    g->Hit_Ball(nullptr, true, 1, 1.0f);
    EXPECT_EQ(g->fragmentationHp(), 10) << "hits while it is away do not count";
    const int repeats = g->repeats();
    const int gone = frame;
    ASSERT_GT(Until([&] { return g->FragmentShown(); }, 900), 0);
    EXPECT_NEAR(frame - gone, 600, 2);
    EXPECT_EQ(g->repeats(), repeats) << "volleys while it was away were not repeated";
    qx::ObjRef frag(g->fragmentationTransfom());
    SC_Cell_TestAccess::iCellHP(*boss) = 0;
    boss->DoDead(SC_CellHitPoint::ATTACKER_TYPE_NONE);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(frag.get(), nullptr);
}

// An aiming line that fires throws the special bullet at the point it locked onto (unless it is
// out already): it lands there in 0.5 s, lies until 2.5 s, is drawn back and hidden by 2.875 s.
// Contact hurts the hero per 0.2 s gathered, carried across touches.
TEST_F(BossTest, SpecialBulletFliesToTheLockedPointAndComesBack) {
    const std::string line = Pattern(0, R"("enemyBossBulletType": 2, "BOSS_BULLET_START_POS": ["MuzzleL", "MuzzleR"],
        "fBossBulletStartDelaytime": [0.1, 0.1], "fTermFireBossBullet": 1.0,
        "enemyBossGuideBullet": [{"guideLineWidth": 4, "fAimDelay": 0.6, "fAimWatingDelay": 0.3, "fRefireDelay": 0.5}])");
    Load("009", line, "[]", "", true, R"(, {"name": "ThrowPoint", "position": [0, -30]})");
    auto* n = dynamic_cast<SC_Boss_009*>(boss);
    ASSERT_NE(n, nullptr);
    SC_Boss_SpecialBullet* sb = n->specialBullet().get();
    ASSERT_NE(sb, nullptr);
    qx::Object* o = sb->object();
    EXPECT_FALSE(o->activeSelf());
    ASSERT_GT(Until([&] { return n->throws() == 1; }, 600), 0);
    const int thrown = frame;
    EXPECT_TRUE(o->activeSelf());
    SC_GuideLine* l0 = (*boss->enemyBossBulletList()[0]->bossGuideLine())[0].get();
    ASSERT_NE(l0, nullptr);
    const qx::Vec2 target = l0->lastTargetPos();
    for (int i = 0; i < 33; ++i) Frame();
    EXPECT_NEAR(o->localPosition().x, target.x, 0.5f);
    EXPECT_NEAR(o->localPosition().y, target.y, 0.5f);
    EXPECT_EQ(n->throws(), 1) << "two lines firing together throw once";
    ASSERT_GT(Until([&] { return !o->activeSelf(); }, 400), 0);
    EXPECT_NEAR(frame - thrown, 173, 2);
    // The bullet lay where the line locked onto the hero: its trigger hurt the hero through the
    // physics world while it was out.
    EXPECT_GT(sb->hits(), 0);
    // Contact: 12 frames' worth gathers 0.2 s, the next hurts; the time gathered carries over.
    sb->ResetContact();
    o->SetActive(true);
    for (int i = 0; i < 12; ++i) sb->Contact(UNIT::TAG_PLAYER_HIT_POINT);
    EXPECT_EQ(sb->hits(), 0);
    sb->Contact(UNIT::TAG_PLAYER);
    EXPECT_EQ(sb->hits(), 0);
    sb->Contact(UNIT::TAG_PLAYER_HIT_POINT);
    EXPECT_EQ(sb->hits(), 1);
    for (int i = 0; i < 9; ++i) sb->Contact(UNIT::TAG_PLAYER_HIT_POINT);
    EXPECT_NEAR(sb->damageDelay(), 0.15f, 0.001f);
    for (int i = 0; i < 4; ++i) sb->Contact(UNIT::TAG_PLAYER_HIT_POINT);
    EXPECT_EQ(sb->hits(), 2) << "a further 0.05 s after a 0.15 s touch";
}


// The shield goes up in the frame the phase becomes 1, stays 3 s, rests 5 s, and so on; while it
// is up ball, orb and bullet hits do nothing and the ball's hit reports the boss alive.
TEST_F(BossTest, ShieldAlternatesFromPhaseOneAndStopsEveryHit) {
    Load("007", Pattern(0, ""), kTwoPhases, R"(, "specialSkillTerm": 5, "SpecialSkillRetentionTime": 3)", true,
         R"(, {"name": "Shield"})");
    auto* d = dynamic_cast<SC_Boss_007*>(boss);
    ASSERT_NE(d, nullptr);
    for (int i = 0; i < 200; ++i) Frame();
    EXPECT_FALSE(d->ShieldUp()) << "down in phase 0";
    SC_Cell_TestAccess::iCellHP(*boss) = SC_Cell_TestAccess::iCellHPMax(*boss) * 4 / 10;
    Frame();
    ASSERT_EQ(boss->bossPhase(), BOSS_PHASE::PHASE_1);
    EXPECT_TRUE(d->ShieldUp());
    const int hp = boss->iCellHP();
    EXPECT_EQ(d->Hit_Ball(nullptr, true, 50, 1.0f), SC_Cell::STATE_ALIVE);
    d->Hit_Bullet(nullptr);
    d->Hit_Orb(nullptr);
    EXPECT_EQ(boss->iCellHP(), hp);
    std::vector<int> switches;
    bool up = true;
    const int start = frame;
    while (frame - start < 1000 && switches.size() < 3) {
        Frame();
        if (d->ShieldUp() != up) {
            up = d->ShieldUp();
            switches.push_back(frame - start);
        }
    }
    ASSERT_EQ(switches.size(), 3u);
    EXPECT_NEAR(switches[0], 180, 1);
    EXPECT_NEAR(switches[1], 480, 2);
    EXPECT_NEAR(switches[2], 660, 3);
    // Down: the ball's blow lands.
    Until([&] { return !d->ShieldUp(); }, 400);
    d->Hit_Ball(nullptr, true, 50, 1.0f);
    EXPECT_LT(boss->iCellHP(), hp);
}

// 006 enters phase 1 at exactly half its hit points; its dash glides 1 s to a side under a red
// zone, fires exactly ten volleys at its fire term, glides back 1 s and resumes its path where
// it left it.
TEST_F(BossTest, HandCodedSideDashGlidesFiresTenVolleysAndComesBack) {
    using St = SC_Boss_006::BossStatus;
    Load("006", "", "[]", "", true,
         R"(, {"name": "Muzzle0"}, {"name": "Muzzle1"}, {"name": "Muzzle2"}, {"name": "Muzzle3"}, {"name": "Muzzle4"})");
    auto* h = dynamic_cast<SC_Boss_006*>(boss);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->iOrderBossBulletLimite_001(), 30);
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_GE(h->volleys(), 3);
    EXPECT_EQ(h->dashes(), 0);
    ASSERT_EQ(boss->iCellHPMax() % 2, 0);
    SC_Cell_TestAccess::iCellHP(*boss) = SC_Cell_TestAccess::iCellHPMax(*boss) / 2 + 1;
    Frame();
    EXPECT_EQ(boss->bossPhase(), BOSS_PHASE::PHASE_0);
    SC_Cell_TestAccess::iCellHP(*boss) = SC_Cell_TestAccess::iCellHPMax(*boss) / 2;
    Frame();
    ASSERT_EQ(boss->bossPhase(), BOSS_PHASE::PHASE_1);
    ASSERT_GT(Until([&] { return h->dashes() == 1; }, 30), 0);
    const float path = boss->runningTime();
    const qx::Vec2 before = h->specialSkillBeforePos();
    const bool right = h->bossStatus() == St::Move_Right;
    qx::Object* zone = (right ? h->Obj_RightRedZone() : h->Obj_LeftRedZone()).get();
    ASSERT_NE(zone, nullptr);
    EXPECT_TRUE(zone->activeSelf());
    int from = frame;
    ASSERT_GT(Until([&] { return h->bossStatus() == St::SpecialSkill; }, 200), 0);
    EXPECT_NEAR(frame - from, 60, 1);
    EXPECT_NEAR(boss->object()->localPosition().x, right ? 180.0f : -180.0f, 5.0f);
    const int volleys = h->volleys();
    from = frame;
    ASSERT_GT(Until([&] { return h->bossStatus() == St::Move_Back; }, 600), 0);
    EXPECT_EQ(h->volleys() - volleys, 10);
    // Ten volleys at 0.6 s, the first sooner by what the fire clock had gathered before the dash.
    EXPECT_GE(frame - from, 9 * 36);
    EXPECT_LE(frame - from, 10 * 36 + 2);
    EXPECT_FALSE(zone->activeSelf());
    from = frame;
    ASSERT_GT(Until([&] { return h->bossStatus() == St::Move; }, 200), 0);
    EXPECT_NEAR(frame - from, 60, 1);
    EXPECT_NEAR(boss->object()->localPosition().x, before.x, 5.0f);
    EXPECT_EQ(boss->runningTime(), path);
}

// 005's first skill starts on the first movement frame of phase 1: three markers 0.2 s apart on
// the hero, then three aimed volleys at the marks in dropping order, then a 5-14 s pause.
TEST_F(BossTest, HandCodedMarkersAreDroppedThenShotInOrder) {
    using St = SC_Boss_005::BossStatus;
    Load("005", "", "[]", "", true,
         R"(, {"name": "Muzzle0"}, {"name": "Muzzle1"}, {"name": "Muzzle2"}, {"name": "Muzzle3"}, {"name": "Muzzle5"})");
    auto* h = dynamic_cast<SC_Boss_005*>(boss);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->iOrderBossBulletLimite_001(), 100);
    SC_Cell_TestAccess::iCellHP(*boss) = SC_Cell_TestAccess::iCellHPMax(*boss) / 2;
    Frame();
    ASSERT_EQ(boss->bossPhase(), BOSS_PHASE::PHASE_1);
    Frame();
    EXPECT_EQ(h->bossStatus(), St::SpecialSkill);
    SC_Player* hero = SC_PlayData::Ins()->scPlayer.get();
    ASSERT_NE(hero, nullptr);
    // Each mark is where the hero stood in the frame it was dropped, 0.2 s apart.
    std::vector<qx::Vec2> stood;
    std::vector<int> at;
    for (int k = 0; k < 3; ++k) {
        const size_t n = h->targetPosList().size();
        ASSERT_GT(Until([&] { return h->targetPosList().size() > n; }, 20), 0);
        stood.push_back(hero->object()->position());
        at.push_back(frame);
    }
    ASSERT_EQ(h->targetPosList().size(), 3u);
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_NEAR(h->targetPosList()[k].x, stood[k].x, 0.01f);
        EXPECT_NEAR(h->targetPosList()[k].y, stood[k].y, 0.01f);
    }
    EXPECT_NEAR(at[1] - at[0], 12, 1);
    EXPECT_NEAR(at[2] - at[1], 12, 1);
    const std::vector<qx::Vec2> marks = h->targetPosList();
    const qx::Object* m0 = boss->object()->FindChild("Muzzle0");
    for (size_t k = 0; k < 3; ++k) {
        const int v = h->volleys();
        ASSERT_GT(Until([&] { return h->volleys() > v; }, 120), 0);
        ASSERT_FALSE(h->lastVolleyAngles().empty());
        EXPECT_NEAR(h->lastVolleyAngles()[0],
                    boss->GetBulletAngle(m0->position(), marks[k], SC_Bullet::BULLET_TYPE::BULLET_TARGETING_ANGLE, 270.0f), 0.01f);
    }
    ASSERT_GT(Until([&] { return h->bossStatus() == St::Move; }, 120), 0);
    EXPECT_GE(h->fSpecialSkillTerm(), 5.0f);
    EXPECT_LE(h->fSpecialSkillTerm(), 14.0f);
    EXPECT_EQ(h->fSpecialSkillTerm(), std::floor(h->fSpecialSkillTerm()));
}
