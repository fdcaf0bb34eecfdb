// Phases and rage, the festival carriers and the boss's end: the phase change at its share of
// hit points with the rage copy gone after its time, the timed rage that never changes the
// phase, the re-arm, the festival's rings, and what the boss's death or removal does to the
// stage's other cells.
#include <cmath>
#include <set>

#include "run/FieldDraw.h"
#include "boss_fixture.h"
#include "engine/links.h"
#include "engine/resources.h"
#include "field/FieldLinks.h"
#include "field/SC_CellHitPoint.h"
#include "run/UIManagerPlay.h"
#include "tests/field/bullet_test_access.h"
#include "tests/bosses/pattern_test_access.h"

namespace {
int RageCopies(qx::Object* boss) {
    int n = 0;
    for (qx::Object* c : boss->children())
        if (c->GetComponent<SC_BossRageCopy>() && !c->pendingDestroy()) ++n;
    return n;
}
}  // namespace

TEST_F(BossTest, HitPointShareRaisesThePhaseOnePerFrameWithARageEach) {
    Load("Base", Pattern(0, "\"bulletTargetPhase\": 1, \"fTermFireBossBullet\": 9.0"),
         R"([{"nextContion": 0, "value": 0.5}, {"nextContion": 0, "value": 0.2}])");
    auto* run = screen.director;
    // At exactly half the condition holds.
    SC_Cell_TestAccess::iCellHP(*boss) = SC_Cell_TestAccess::iCellHPMax(*boss) / 2;
    ASSERT_EQ(boss->iCellHPMax() % 2, 0);
    Frame();
    EXPECT_EQ(boss->bossPhase(), BOSS_PHASE::PHASE_1);
    EXPECT_EQ(boss->rageCount(), 1);
    // The phase-1 pattern was re-armed: queued in the next pass although its period is 9 s.
    Frame();
    EXPECT_EQ(boss->BOSS_BULLET_FIRE_QUEUE().size(), 1u);
    // 60 % down to 10 % in one hit: phase 2 needs one more frame.
    Load("Base", Pattern(0, ""), R"([{"nextContion": 0, "value": 0.5}, {"nextContion": 0, "value": 0.2}])");
    SC_Cell_TestAccess::iCellHP(*boss) = SC_Cell_TestAccess::iCellHPMax(*boss) / 10;
    Frame();
    EXPECT_EQ(boss->bossPhase(), BOSS_PHASE::PHASE_1);
    Frame();
    EXPECT_EQ(boss->bossPhase(), BOSS_PHASE::PHASE_2);
    EXPECT_EQ(boss->rageCount(), 2);
    EXPECT_EQ(RageCopies(boss->object()), 2);
    // The copies fade out in 34 steps of 0.03 s (each step resumes on the second frame at 60 Hz)
    // and are gone; the rage marks stay beyond the copies for their own time.
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_EQ(RageCopies(boss->object()), 2);
    for (int i = 0; i < 12; ++i) Frame();
    EXPECT_EQ(RageCopies(boss->object()), 0);
    (void)run;
    // No further condition: the phase stays.
    SC_Cell_TestAccess::iCellHP(*boss) = 1;
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(boss->bossPhase(), BOSS_PHASE::PHASE_2);
    EXPECT_EQ(boss->rageCount(), 2);
}

TEST_F(BossTest, RageCopyFadesFromFullRedByStepsOfThreeHundredths) {
    Load("Base", Pattern(0, ""), R"([{"nextContion": 0, "value": 0.5}])");
    SC_Cell_TestAccess::iCellHP(*boss) = 1;
    Frame();
    SC_BossRageCopy* copy = nullptr;
    for (qx::Object* c : boss->object()->children())
        if (auto* r = c->GetComponent<SC_BossRageCopy>()) copy = r;
    ASSERT_NE(copy, nullptr);
    EXPECT_FLOAT_EQ(copy->tint.a, 1.0f);
    EXPECT_EQ(copy->tint.r, 1.0f);
    EXPECT_EQ(copy->tint.g, 0.0f);
    qx::Ref<SC_BossRageCopy> ref(copy);
    float last = 1.0f;
    while (ref) {
        last = ref->tint.a;
        Frame();
    }
    EXPECT_NEAR(last, 0.01f, 0.001f);
    // A boss drawn without a figure rages without a copy.
    Load("Base", Pattern(0, ""), R"([{"nextContion": 0, "value": 0.5}])", ", \"hasSkeleton\": false");
    SC_Cell_TestAccess::iCellHP(*boss) = 1;
    Frame();
    EXPECT_EQ(boss->rageCount(), 1);
    EXPECT_EQ(RageCopies(boss->object()), 0);
}

TEST_F(BossTest, TimedConditionRagesAgainAndAgainInTheSamePhase) {
    Load("Base", Pattern(0, "\"bulletTargetPhase\": 0, \"fTermFireBossBullet\": 30.0"),
         R"([{"nextContion": 1, "value": 2.0}, {"nextContion": 0, "value": 0.9}])");
    SC_Cell_TestAccess::iCellHP(*boss) = 1;  // the hit-point condition after it is never reached
    const int first = Until([&] { return boss->rageCount() == 1; });
    EXPECT_NEAR(first, 120, 1);
    const int second = Until([&] { return boss->rageCount() == 2; });
    EXPECT_NEAR(second - first, 120, 1);
    EXPECT_EQ(boss->bossPhase(), BOSS_PHASE::PHASE_0);
    // Each event re-arms the phase-0 pattern: queued in the next pass, not at 30 s.
    Frame();
    EXPECT_FALSE(boss->BOSS_BULLET_FIRE_QUEUE().empty());
    // The first version re-arms nothing.
    Load("004", Pattern(0, "\"bulletTargetPhase\": 0, \"fTermFireBossBullet\": 30.0"), R"([{"nextContion": 1, "value": 2.0}])");
    Until([&] { return boss->rageCount() == 1; });
    Frame();
    EXPECT_TRUE(boss->BOSS_BULLET_FIRE_QUEUE().empty());
}

// The phase filter itself is a table in rules_test.cpp; here its use at the head of the queue:
// an only-same-phase copy queued in phase 0 that ends its pre-delay in phase 1 leaves unfired.
TEST_F(BossTest, OnlySamePhaseCopyLeavesUnfiredAfterThePhaseChanges) {
    Load("Base", Pattern(0, "\"isOnlySamePhase\": true, \"bulletTargetPhase\": 0, \"fTermFireBossBulletPreDelay\": 1.0"));
    Until([&] { return !boss->BOSS_BULLET_FIRE_QUEUE().empty(); });
    boss->SetPhase(BOSS_PHASE::PHASE_1);
    Until([&] { return boss->BOSS_BULLET_FIRE_QUEUE().empty(); });
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_EQ(boss->launches(), 0);
}

TEST_F(BossTest, CopySharesMuzzlesAndLinesButOwnsItsTimingRecords) {
    Load("Base", Pattern(0, "\"enemyBossBulletType\": 2, \"enemyBossGuideBullet\": [{\"fAimDelay\": 1}]"));
    auto& src = *boss->enemyBossBulletList()[0];
    EnemyBossBullet_TestAccess::fDelayFireBossBullet(src) = 1.5f;
    auto copy = src.Clone();
    EXPECT_EQ(EnemyBossBullet_TestAccess::BOSS_BULLET_START_POS(*copy), EnemyBossBullet_TestAccess::BOSS_BULLET_START_POS(src));
    EXPECT_EQ(copy->bossGuideLine(), src.bossGuideLine());
    EXPECT_EQ(copy->fDelayFireBossBullet(), 1.5f);
    EnemyBossBullet_TestAccess::enemyBossGuideBullet(*copy)[0].fAimDelay = 9.0f;
    EXPECT_EQ(src.enemyBossGuideBullet()[0].fAimDelay, 1.0f);
    // Stepping a line through the copy moves the line the record owns.
    SC_GuideLine* line = (*src.bossGuideLine())[0].get();
    ASSERT_NE(line, nullptr);
    const float before = line->fAimTimer();
    (*copy->bossGuideLine())[0]->GuideLineUpdate();
    EXPECT_NE(line->fAimTimer(), before);
}

TEST_F(BossTest, FestivalCarrierThrowsThreeRingsAndGoes) {
    Load("New_015", Pattern(0, "\"enemyBossBulletType\": 1004, \"BOSS_BULLET_START_ANGLE\": [200], \"fTermFireBossBullet\": 30.0, "
                               "\"fDelayFireBossBullet\": 29.9, \"fSpeedBossBullet\": 0.3"),
         "[]", ", \"radiusX\": 60");
    auto& pool = boss->enemyBossBulletList()[0]->bulletFestival();
    ASSERT_EQ(pool.size(), 30u);
    EXPECT_EQ(pool[0]->object()->name(), "Boss_Festival_Bullet_0");
    const int launched = Until([&] { return boss->launches() == 1; });
    SC_Bullet* carrier = boss->arBossBullet()[0][0].get();
    ASSERT_TRUE(carrier->object()->activeSelf());
    // Straight down, whatever the start angles say.
    EXPECT_NEAR(carrier->Direction().x, 0.0f, 1e-4f);
    EXPECT_NEAR(carrier->Direction().y, -1.0f, 1e-4f);
    // Rings by the carrier's own count; every pool bullet is thrown exactly once.
    std::set<SC_Bullet*> thrown;
    int rings[4] = {launched, 0, 0, 0};
    int gone = -1;
    for (int i = 0; i < 200 && gone < 0; ++i) {
        Frame();
        for (int k = 1; k <= 3; ++k)
            if (!rings[k] && SC_Bullet_TestAccess::festivalCount(*carrier) == k) rings[k] = frame;
        for (auto& b : pool)
            if (b->object()->activeSelf()) thrown.insert(b.get());
        if (!carrier->object()->activeSelf()) gone = frame;
    }
    for (int k = 1; k <= 3; ++k) EXPECT_NEAR(rings[k] - rings[k - 1], 30, 2) << "ring " << k;
    EXPECT_EQ(thrown.size(), 30u);
    // Ring three's first bullet leaves at 36 degrees.
    const qx::Vec2 d = pool[20]->Direction();
    EXPECT_NEAR(std::atan2(d.y, d.x) * 180.0 / 3.14159265358979, 36.0, 0.1);
    EXPECT_NEAR(gone - launched, 120, 3);
    // The boss's death takes its ring bullets with it.
    qx::ObjRef ringBullet(pool[25]->object());
    boss->DoDead(SC_CellHitPoint::ATTACKER_TYPE_NONE);
    Frame();
    EXPECT_FALSE(ringBullet.get());
}

TEST_F(BossTest, DeathEndsTheStagesOtherCellsWithTheirCountsAndClears) {
    Load("Base", Pattern(0, ""));
    auto* ui = screen.director;
    const int cleared = ui->StagesCleared();
    ASSERT_TRUE(sc->isBossStage);
    EXPECT_EQ(sc->bossNumbering, 100000);
    ASSERT_TRUE(ui->run().bossBar.shown);
    EXPECT_EQ(fielddraw::HudBossHpText(ui->run().bossBar), std::to_string(boss->iCellHP()) + "/" + std::to_string(boss->iCellHPMax()));
    qx::ObjRef block(sc->object()->FindChild("BlockA"));
    boss->SubDamage(boss->iCellHPMax(), SC_CellHitPoint::ATTACKER_TYPE_STAR_BALL, false, false);
    Frame();
    EXPECT_FALSE(block.get());
    EXPECT_FALSE(sc->isBossStage);
    EXPECT_FALSE(ui->run().bossBar.shown);
    EXPECT_EQ(sc->iEnemyTotalCount, 0);
    // Every pooled bullet went with the boss.
    EXPECT_EQ(scene().FindIncludingInactive("Boss_Base_Bullet_0"), nullptr);
    // The dead cells rolled their drops; the stage clears once they are picked up.
    ASSERT_FALSE(sc->dropItemList.empty());
    EXPECT_EQ(ui->StagesCleared(), cleared);
    while (!sc->dropItemList.empty()) sc->GotDropItem(sc->dropItemList.front().get());
    EXPECT_EQ(ui->StagesCleared(), cleared + 1);
}

TEST_F(BossTest, RemovalWithoutDeathTakesTheCellsAwayWithoutDying) {
    Load("Base", Pattern(0, ""));
    auto* ui = screen.director;
    const int cleared = ui->StagesCleared();
    const size_t drops = sc->createdDrops.size();
    SC_Cell* block = sc->object()->FindChild("BlockA")->GetComponent<SC_Cell>();
    qx::Ref<SC_Cell> ref(block);
    int died = 0;
    block->SubscribeDestroyed([&](SC_Cell* c) { died += c->isDead() ? 1 : 0; });
    scene().Destroy(boss->object());
    Frame();
    EXPECT_FALSE(ref.get());
    EXPECT_EQ(died, 0);
    EXPECT_EQ(sc->createdDrops.size(), drops);
    EXPECT_EQ(ui->StagesCleared(), cleared);
    EXPECT_FALSE(sc->isBossStage);
}

// A plain block dying on a revival boss's stage goes to that boss; other cells and other
// stages keep their blocks.
TEST_F(BossTest, DyingPlainBlocksReachTheRevivalBossOnly) {
    Load("New_002", Pattern(0, ""));
    std::vector<int> handed;
    qx::Links<FieldLinks>(scene()).SaveCellObj = [&](qx::Object*, int numbering) { handed.push_back(numbering); };
    sc->bossNumbering = 100100;
    sc->object()->FindChild("BlockA")->GetComponent<SC_Cell>()->DoDead(SC_CellHitPoint::ATTACKER_TYPE_NONE);
    sc->object()->FindChild("Octopus")->GetComponent<SC_Cell>()->DoDead(SC_CellHitPoint::ATTACKER_TYPE_NONE);
    sc->bossNumbering = 100000;
    sc->object()->FindChild("BlockB")->GetComponent<SC_Cell>()->DoDead(SC_CellHitPoint::ATTACKER_TYPE_NONE);
    EXPECT_EQ(handed, std::vector<int>{100100});
}
