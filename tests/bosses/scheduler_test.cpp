// The boss template's scheduler frame by frame: when a pattern is queued, fires and leaves,
// the copy rule, bursts, the volley's timing, the forms of the roster that change the timing,
// and the pools and aiming lines built at the start.
#include <cmath>
#include <vector>

#include "boss_fixture.h"

namespace {
constexpr double kFrame = 1.0 / 60.0;
int At(double seconds) { return static_cast<int>(std::lround(seconds / kFrame)); }
}  // namespace

// The frame an event is seen may come one frame after the exact time (float sums of 1/60).
#define EXPECT_NEAR_FRAME(actual, seconds) EXPECT_NEAR(actual, At(seconds), 1) << "at " << (seconds) << " s"

TEST_F(BossTest, ClonePatternQueuesFiresWaitsAndLeaves) {
    Load("Base", Pattern(0, "\"fTermFireBossBulletPreDelay\": 0.5, \"fTermFireBossBulletAfterDelay\": 1.0"));
    const int queued = Until([&] { return !boss->BOSS_BULLET_FIRE_QUEUE().empty(); });
    EXPECT_NEAR_FRAME(queued, 2.0);
    // A copy is queued, not the record itself.
    EXPECT_NE(boss->BOSS_BULLET_FIRE_QUEUE().front(), boss->enemyBossBulletList()[0]);
    const int fired = Until([&] { return boss->isAllBossBulletEndFire(); });
    EXPECT_NEAR_FRAME(fired, 2.5);
    const int gone = Until([&] { return boss->BOSS_BULLET_FIRE_QUEUE().empty(); });
    EXPECT_NEAR(gone - fired, At(1.0), 1);
    const int again = Until([&] { return !boss->BOSS_BULLET_FIRE_QUEUE().empty(); });
    EXPECT_NEAR(again - queued, At(2.0), 1);
    EXPECT_EQ(boss->launches(), 1);
}

TEST_F(BossTest, DuePatternWaitsForItsQueuedCopyWithItsTimerRunning) {
    Load("Base", Pattern(0, "\"fTermFireBossBulletPreDelay\": 0.5, \"fTermFireBossBulletAfterDelay\": 3.0"));
    Until([&] { return !boss->BOSS_BULLET_FIRE_QUEUE().empty(); });
    const auto copy = boss->BOSS_BULLET_FIRE_QUEUE().front();
    const int left = Until([&] { return boss->BOSS_BULLET_FIRE_QUEUE().empty() || boss->BOSS_BULLET_FIRE_QUEUE().front() != copy; });
    ASSERT_NE(left, -1);
    // Never two copies: the copy leaves at 5.5 s and the due pattern is queued in that pass.
    EXPECT_EQ(boss->BOSS_BULLET_FIRE_QUEUE().size(), 1u);
    EXPECT_NEAR(left, At(5.5), 2);
    EXPECT_NEAR(boss->enemyBossBulletList()[0]->fDelayFireBossBullet(), 1.5, 0.05);
}

TEST_F(BossTest, BurstRestsAfterItsCountThenResumesWhereItStopped) {
    Load("Base", Pattern(0, "\"fTermFireBossBullet\": 0.5, \"fDelayFireBossBulletContinuousFiringCount\": 3, "
                            "\"bDelayFireBossBulletContinuousFiringTerm\": 2.0"));
    EnemyBossBullet& p = *boss->enemyBossBulletList()[0];
    const int third = Until([&] { return p.fDelayFireBossBulletContinuousFiringCounter() >= 3.0f; });
    EXPECT_NEAR_FRAME(third, 1.5);
    const float stopped = p.fDelayFireBossBullet();
    // The rest runs until its timer exceeds 2 s (121 passes) and ends in the pass after; the
    // period timer stands still meanwhile.
    const int resumed = Until([&] { return p.fDelayFireBossBulletContinuousFiringCounter() < 3.0f; });
    EXPECT_NEAR(resumed - third, At(2.0) + 2, 1);
    EXPECT_FLOAT_EQ(p.fDelayFireBossBullet(), stopped);
    EXPECT_NEAR(p.bDelayFireBossBulletContinuousFiringDealy(), 0.0f, 0.03f);
    EXPECT_EQ(p.fDelayFireBossBulletContinuousFiringCounter(), 0.0f);
    // Without a count (-1 or 0) a pattern never rests.
    for (const char* count : {"-1", "0"}) {
        SCOPED_TRACE(count);
        Load("Base", Pattern(0, std::string("\"fTermFireBossBullet\": 0.5, \"fDelayFireBossBulletContinuousFiringCount\": ") + count));
        for (int i = 0; i < At(5.0); ++i) Frame();
        EXPECT_EQ(boss->enemyBossBulletList()[0]->bDelayFireBossBulletContinuousFiringDealy(), 0.0f);
        EXPECT_GE(boss->launches(), 8);
    }
}

TEST_F(BossTest, VolleyLaunchesEachMuzzleOnItsOwnDelaySteps) {
    Load("Base", Pattern(0, "\"BOSS_BULLET_START_POS\": [\"Muzzle\", \"MuzzleL\", \"MuzzleR\"], "
                            "\"fBossBulletStartDelaytime\": [0.1, 0.2, 0.3], \"iOnetimeBossBulletNumber\": 2, "
                            "\"fTermFireBossBullet\": 1.0"));
    const int fired = Until([&] { return boss->isAllBossBulletEndFire(); });
    ASSERT_NE(fired, -1);
    std::vector<int> launchFrames;
    int seen = 0;
    for (int i = 0; i < At(0.8); ++i) {
        Frame();
        for (; seen < boss->launches(); ++seen) launchFrames.push_back(frame - fired);
    }
    const double expect[] = {0.1, 0.2, 0.2, 0.3, 0.4, 0.6};
    ASSERT_EQ(launchFrames.size(), 6u);
    for (size_t i = 0; i < 6; ++i) EXPECT_NEAR(launchFrames[i], At(expect[i]), 1) << i;
}

TEST_F(BossTest, PoolsAndAimingLinesAreBuiltOnceAtTheStart) {
    const std::string guide = "\"enemyBossBulletType\": 2, \"BOSS_BULLET_START_POS\": [\"Muzzle\", \"MuzzleL\", \"MuzzleR\", \"Muzzle4\"], "
                              "\"fBossBulletStartDelaytime\": [0.1, 0.1, 0.1, 0.1], \"enemyBossGuideBullet\": [{\"fAimDelay\": 1}]";
    Load("Base", Pattern(0, "") + "," + Pattern(1, guide) + "," + Pattern(2, ""));
    int named[3] = {0, 0, 0};
    for (size_t i = 0; i < boss->arBossBullet().size(); ++i)
        for (auto& b : boss->arBossBullet()[i]) {
            ASSERT_TRUE(b.get());
            EXPECT_FALSE(b->object()->activeSelf());
            if (b->object()->name() == "Boss_Base_Bullet_" + std::to_string(i)) ++named[i];
        }
    EXPECT_EQ(named[0], 15);
    EXPECT_EQ(named[1], 15);
    EXPECT_EQ(named[2], 15);
    EXPECT_EQ(boss->enemyBossBulletList()[1]->bossGuideLine()->size(), 4u);
    EXPECT_TRUE(boss->enemyBossBulletList()[0]->bossGuideLine()->empty());
    // The pool is reused in turn: the sixteenth launch takes the first bullet again.
    Load("Base", Pattern(0, "\"fTermFireBossBullet\": 0.1"));
    Until([&] { return boss->launches() == 16; }, 3000);
    EXPECT_EQ(boss->iOrderBossBullet()[0], 1);
    // The roster's pool sizes and names follow the class.
    Load("New_009", Pattern(0, ""));
    EXPECT_EQ(boss->arBossBullet()[0].size(), 30u);
    EXPECT_EQ(boss->arBossBullet()[0][0]->object()->name(), "Boss_New_009_Bullet_0");
}

TEST_F(BossTest, HeroDeathHoldsTheBossStill) {
    Load("Base", Pattern(0, ""));
    for (int i = 0; i < 30; ++i) Frame();
    SC_Player* hero = screen.hero;
    hero->isPlayerDead = true;
    const float t = boss->enemyBossBulletList()[0]->fDelayFireBossBullet();
    const float run = boss->runningTime();
    for (int i = 0; i < 200; ++i) Frame();
    EXPECT_EQ(boss->enemyBossBulletList()[0]->fDelayFireBossBullet(), t);
    EXPECT_EQ(boss->runningTime(), run);
    EXPECT_TRUE(boss->BOSS_BULLET_FIRE_QUEUE().empty());
    hero->isPlayerDead = false;
}

// The forms of the roster that move the timeline: the head examined one pass later, the
// period timer restarted at 0, and the first version's scheduler.
TEST_F(BossTest, RosterFormsShiftTheTimelineAsTheirRowsSay) {
    auto firstLaunch = [&](const char* cls, const std::string& extra) {
        Load(cls, Pattern(0, extra));
        return Until([&] { return boss->launches() > 0 || boss->isAllBossBulletEndFire(); });
    };
    const std::string pre = "\"fTermFireBossBulletPreDelay\": 0.5";
    const int base = firstLaunch("Base", pre);
    const int nextPass = firstLaunch("New_001", pre);
    // The launch itself waits its 0.1 s step, so compare the firing passes.
    EXPECT_EQ(nextPass, base + 1);
    // First version: queued at 2 s with the timer at 0, fired and gone 0.5 s later, again at 4 s.
    Load("004", Pattern(0, pre));
    const int q1 = Until([&] { return !boss->BOSS_BULLET_FIRE_QUEUE().empty(); });
    EXPECT_NEAR_FRAME(q1, 2.0);
    EXPECT_EQ(boss->enemyBossBulletList()[0]->fDelayFireBossBullet(), 0.0f);
    EXPECT_EQ(boss->BOSS_BULLET_FIRE_QUEUE().front(), boss->enemyBossBulletList()[0]);  // the record itself
    const int out1 = Until([&] { return boss->BOSS_BULLET_FIRE_QUEUE().empty(); });
    EXPECT_NEAR_FRAME(out1, 2.5);
    const int q2 = Until([&] { return !boss->BOSS_BULLET_FIRE_QUEUE().empty(); });
    EXPECT_NEAR_FRAME(q2, 4.0);
    // A pre-delay longer than the period: queued at 2 s, fired at 5 s, then every 3 s.
    Load("004", Pattern(0, "\"fTermFireBossBulletPreDelay\": 3.0"));
    std::vector<int> fires;
    float before = 0.0f;
    for (int i = 0; i < At(12.0); ++i) {
        Frame();
        const float now = boss->enemyBossBulletList()[0]->fDelayFireBossBulletPreDelay();
        if (before > 2.9f && now == 0.0f) fires.push_back(frame);
        before = now;
    }
    ASSERT_EQ(fires.size(), 3u);
    EXPECT_NEAR_FRAME(fires[0], 5.0);
    // One firing every 3 s (each cycle's float sum of frames may take a frame or two more).
    EXPECT_NEAR(fires[1] - fires[0], At(3.0), 2);
    EXPECT_NEAR(fires[2] - fires[1], At(3.0), 2);
}

TEST_F(BossTest, PathFollowsItsClassFormula) {
    struct Case { const char* cls; const char* extra; float t; float x; float y; };
    const float t = 0.6f;
    const double c3 = std::pow(std::cos(t), 3.0), s2 = std::sin(2.0 * t);
    const Case cases[] = {
        {"Base", "", t, static_cast<float>(400 * c3), static_cast<float>(70 * s2 + 400)},
        {"New_001", "", t, static_cast<float>(200 * std::cos(t)), 400.0f},
        {"008", ", \"isLefe\": false", t, static_cast<float>(-200 * c3), static_cast<float>(-70 * s2 + 400)},
        {"New_009", "", t, static_cast<float>(260 * c3), static_cast<float>(100 * s2 + 500)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        Load(c.cls, Pattern(0, ""), "[]", c.extra);
        const qx::Vec2 p = boss->PathAt(c.t);
        EXPECT_NEAR(p.x, c.x, 0.01f);
        EXPECT_NEAR(p.y, c.y, 0.01f);
    }
}

TEST_F(BossTest, AnglesFollowTheFiringForm) {
    auto directions = [&](const char* cls, const std::string& extra) {
        Load(cls, Pattern(0, "\"BOSS_BULLET_START_POS\": [\"Muzzle\", \"MuzzleL\", \"MuzzleR\"], "
                             "\"fBossBulletStartDelaytime\": [0.05, 0.05, 0.05], \"fTermFireBossBullet\": 0.5" + extra));
        Until([&] { return boss->launches() >= 3; });
        std::vector<float> deg;
        for (auto& b : boss->arBossBullet()[0])
            if (b->object()->activeSelf())
                deg.push_back(static_cast<float>(std::atan2(b->Direction().y, b->Direction().x) * 180.0 / 3.14159265358979) + 360.0f);
        return deg;
    };
    // New_002's default angles for muzzles without start angles.
    auto d = directions("New_002", "");
    ASSERT_EQ(d.size(), 3u);
    EXPECT_NEAR(d[0], 270.0f, 0.01f);
    EXPECT_NEAR(d[1], 264.0f, 0.01f);
    EXPECT_NEAR(d[2], 276.0f, 0.01f);
    // A reflection pattern draws its angles on the template, takes its start angles on the older forms.
    d = directions("New_004", ", \"enemyBossBulletType\": 9, \"BOSS_BULLET_START_ANGLE\": [250, 260, 280]");
    ASSERT_EQ(d.size(), 3u);
    EXPECT_NEAR(d[0], 250.0f, 0.01f);
    EXPECT_NEAR(d[2], 280.0f, 0.01f);
    d = directions("Base", ", \"enemyBossBulletType\": 9, \"BOSS_BULLET_START_ANGLE\": [250, 260, 280]");
    ASSERT_EQ(d.size(), 3u);
    for (float a : d) {
        EXPECT_GE(a, 235.0f - 0.01f);
        EXPECT_LE(a, 304.0f + 0.01f);
        EXPECT_NEAR(a, std::round(a), 0.01f);
    }
}

// What queuing does to a pattern's period timer, and what is queued, by the roster's row: a
// pattern due at 2.03 s of a 2 s period keeps 0.03 s on the "- term" forms and loses it on
// the "0" forms; the clone scheduler queues a copy, the others the record itself.
TEST_F(BossTest, QueuingResetsThePeriodTimerAsTheClassSays) {
    struct Case { const char* cls; float timer; bool copy; };
    const Case cases[] = {
        {"Base", 0.03f, true}, {"New_015", 0.03f, true}, {"New_004", 0.03f, false}, {"New_001", 0.03f, false},
        {"New_011", 0.0f, false}, {"New_009", 0.0f, false}, {"004", 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        // Target phase 0: the first version counts a PHASE_ALL pattern even before the boss fires.
        Load(c.cls, Pattern(0, "\"bulletTargetPhase\": 0, \"fTermFireBossBulletPreDelay\": 5.0, \"fDelayFireBossBullet\": " +
                                   std::to_string(2.03 - kFrame)));
        Frame();
        ASSERT_EQ(boss->BOSS_BULLET_FIRE_QUEUE().size(), 1u);
        EXPECT_NEAR(boss->enemyBossBulletList()[0]->fDelayFireBossBullet(), c.timer, 1e-4f);
        EXPECT_EQ(boss->BOSS_BULLET_FIRE_QUEUE().front() != boss->enemyBossBulletList()[0], c.copy);
    }
}

// The first version counts PHASE_ALL patterns while the boss does not fire: the pattern is
// queued in the pause and fires once firing resumes; the other patterns stand still.
TEST_F(BossTest, FirstVersionQueuesAPhaseAllPatternDuringAPause) {
    Load("004", Pattern(0, "") + "," + Pattern(1, "\"bulletTargetPhase\": 0"), "[]", "", false);
    const int queued = Until([&] { return !boss->BOSS_BULLET_FIRE_QUEUE().empty(); }, 400);
    EXPECT_NEAR(queued, At(2.0), 1);
    EXPECT_EQ(boss->enemyBossBulletList()[1]->fDelayFireBossBullet(), 0.0f);
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_EQ(boss->launches(), 0);
    SC_Cell_TestAccess::isFiring(*boss) = true;
    EXPECT_NE(Until([&] { return boss->launches() > 0; }, 60), -1);
}

// An aiming-line pattern fires along each line that reaches its fire state, only those; the
// first version keeps the head waiting until one does.
TEST_F(BossTest, AimingLinesFireOnlyWhenTheyReachTheirFireState) {
    const std::string guide = "\"enemyBossBulletType\": 2, \"BOSS_BULLET_START_POS\": [\"MuzzleL\", \"MuzzleR\"], "
                              "\"fBossBulletStartDelaytime\": [0.05, 0.05], \"iOnetimeBossBulletNumber\": 2, "
                              "\"fTermFireBossBullet\": 0.5, \"enemyBossGuideBullet\": [{\"fAimDelay\": 1.0, "
                              "\"fAimWatingDelay\": 0.5, \"fRefireDelay\": 30.0}]";
    for (const char* cls : {"Base", "004"}) {
        SCOPED_TRACE(cls);
        Load(cls, Pattern(0, guide));
        auto& lines = *boss->enemyBossBulletList()[0]->bossGuideLine();
        ASSERT_EQ(lines.size(), 2u);
        // The right line is held in its recharge for the whole test.
        lines[1]->Recharge();
        const int queued = Until([&] { return !boss->BOSS_BULLET_FIRE_QUEUE().empty(); });
        // Until the left line has aimed and held (1.5 s of head passes), nothing fires.
        for (int i = 0; i < At(1.2); ++i) Frame();
        EXPECT_EQ(boss->launches(), 0);
        EXPECT_FALSE(boss->BOSS_BULLET_FIRE_QUEUE().empty());
        Until([&] { return boss->launches() == 2; }, At(1.0));
        for (int i = 0; i < At(0.5); ++i) Frame();
        EXPECT_EQ(boss->launches(), 2) << "only the left line's two bullets";
        EXPECT_EQ(lines[1]->guideLineStatus(), GuideShot::GUILD_LINE_STATUS::RECHARGE);
        (void)queued;
    }
}

// The contains scheduler queues the record itself, so an after-delay that ran past its term
// keeps the rest for the next wait: nine waits of 0.037 s take 20 frames in all (9 x 0.037 s
// rounded up to whole frames), not 3 each. A copy of the clone scheduler starts each wait from
// the record's own timer, which never runs, so there every wait takes its 3 frames.
TEST_F(BossTest, AfterDelayKeepsItsRemainderAcrossCyclesOnTheRecordItself) {
    struct Case { const char* cls; int frames; float firstRest; };
    const Case cases[] = {{"New_004", 20, static_cast<float>(3.0 * kFrame - 0.037)}, {"Base", 27, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        Load(c.cls, Pattern(0, "\"fTermFireBossBullet\": 0.01, \"fTermFireBossBulletAfterDelay\": 0.037"));
        int waits = 0, waiting = 0;
        bool was = false;
        for (int i = 0; i < 400 && waits < 9; ++i) {
            Frame();
            if (boss->isAllBossBulletEndFire()) ++waiting;
            if (was && !boss->isAllBossBulletEndFire() && ++waits == 1) {
                EXPECT_NEAR(boss->enemyBossBulletList()[0]->fDelayFireBossBulletAfterDelay(), c.firstRest, 1e-4f);
            }
            was = boss->isAllBossBulletEndFire();
        }
        ASSERT_EQ(waits, 9);
        EXPECT_EQ(waiting, c.frames);
    }
}

// The first version lets every pattern whose phase is the boss's or an earlier one take part,
// whatever its only-same-phase flag: patterns of phase 1 keep firing in phase 2, one of
// phase 3 waits, and in phase 0 none of them counts.
TEST_F(BossTest, FirstVersionKeepsFiringEarlierPhasesPatternsInLaterPhases) {
    const std::string patterns = Pattern(0, "\"bulletTargetPhase\": 1, \"fTermFireBossBullet\": 0.5") + "," +
                                 Pattern(1, "\"bulletTargetPhase\": 1, \"isOnlySamePhase\": true, \"fTermFireBossBullet\": 0.5") + "," +
                                 Pattern(2, "\"bulletTargetPhase\": 3, \"fTermFireBossBullet\": 0.5");
    for (const char* cls : {"004", "007", "008", "009"}) {
        SCOPED_TRACE(cls);
        Load(cls, patterns);
        for (int i = 0; i < At(1.0); ++i) Frame();
        for (const auto& p : boss->enemyBossBulletList()) EXPECT_EQ(p->fDelayFireBossBullet(), 0.0f);
        EXPECT_EQ(boss->launches(), 0);
        boss->SetPhase(BOSS_PHASE::PHASE_2);
        for (int i = 0; i < At(3.0); ++i) Frame();
        EXPECT_GE(boss->iOrderBossBullet()[0], 4) << "phase 1 in phase 2";
        EXPECT_GE(boss->iOrderBossBullet()[1], 4) << "only-same-phase changes nothing here";
        EXPECT_EQ(boss->iOrderBossBullet()[2], 0);
        EXPECT_EQ(boss->enemyBossBulletList()[2]->fDelayFireBossBullet(), 0.0f);
        boss->SetPhase(BOSS_PHASE::PHASE_4);
        const int before = boss->launches();
        for (int i = 0; i < At(2.0); ++i) Frame();
        EXPECT_GE(boss->launches() - before, 9) << "all three in phase 4";
    }
}
