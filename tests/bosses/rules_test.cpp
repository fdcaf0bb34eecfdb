// The boss rules that need no world, as tables: a pattern's period and burst rest, the head's
// pre- and after-delay, a volley's launch delays, the phase rule and filter, the re-arm, and
// the damage of the bosses' own attacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "bosses/BossRules.h"
#include "tests/bosses/pattern_test_access.h"

namespace {
using P = BOSS_PHASE;
using Cond = NextPhaseCondition::NEXT_PHASE_CONDITION;
constexpr float kDt = 1.0f / 60.0f;
constexpr float kQuarter = 0.25f;  // a step the timers add without rounding

EnemyBossBullet Pattern(float term, float period) {
    EnemyBossBullet p;
    EnemyBossBullet_TestAccess::fTermFireBossBullet(p) = term;
    EnemyBossBullet_TestAccess::fDelayFireBossBullet(p) = period;
    return p;
}
}  // namespace

TEST(BossRules, PeriodComesDueAtItsTermAndRestartsAsTheClassSays) {
    struct Case { float term, period; bool due; bool zero; float after; };
    const Case cases[] = {
        {2.0f, 1.5f, false, false, 0.0f},   // one step short
        {2.0f, 1.75f, true, false, 0.0f},   // reaches the term exactly: due, nothing left over
        {2.0f, 2.5f, true, false, 0.75f},   // kept waiting for its queued copy: the overshoot stays
        {2.0f, 2.5f, true, true, 0.0f},     // the classes that restart at 0
        {0.0f, 0.0f, true, false, 0.25f},   // no period: due every pass
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.term << " " << c.period << " zero " << c.zero);
        EnemyBossBullet p = Pattern(c.term, c.period);
        ASSERT_EQ(bossrules::PeriodDue(p, kQuarter), c.due);
        if (!c.due) continue;
        bossrules::Queued(p, c.zero, false);
        EXPECT_FLOAT_EQ(p.fDelayFireBossBullet(), c.after);
    }
}

TEST(BossRules, BurstRestsAfterItsCountUntilTheRestTimerPassesItsTerm) {
    struct Case { float count, counter, rest; bool rests; float restAfter, counterAfter; };
    const Case cases[] = {
        {-1.0f, 5.0f, 0.0f, false, 0.0f, 5.0f},        // no count: never rests
        {0.0f, 5.0f, 0.0f, false, 0.0f, 5.0f},         // a count of 0 neither
        {3.0f, 2.0f, 0.0f, false, 0.0f, 2.0f},         // not yet the count
        {3.0f, 3.0f, 1.0f, true, 1.25f, 3.0f},         // resting
        {3.0f, 3.0f, 2.0f, true, 2.25f, 3.0f},         // at the term it still grows
        {3.0f, 3.0f, 2.01f, true, 0.01f, 0.0f},        // past it: both drop, still a pass of rest
        {3.0f, 7.0f, 2.5f, true, 0.5f, 4.0f},          // a counter over the count drops by the count only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " " << c.counter << " " << c.rest);
        EnemyBossBullet p = Pattern(0.5f, 0.1f);
        EnemyBossBullet_TestAccess::fDelayFireBossBulletContinuousFiringCount(p) = c.count;
        EnemyBossBullet_TestAccess::fDelayFireBossBulletContinuousFiringCounter(p) = c.counter;
        EnemyBossBullet_TestAccess::bDelayFireBossBulletContinuousFiringDealy(p) = c.rest;
        EnemyBossBullet_TestAccess::bDelayFireBossBulletContinuousFiringTerm(p) = 2.0f;
        EXPECT_EQ(bossrules::BurstRest(p, kQuarter), c.rests);
        EXPECT_NEAR(p.bDelayFireBossBulletContinuousFiringDealy(), c.restAfter, 1e-5f);
        EXPECT_FLOAT_EQ(p.fDelayFireBossBulletContinuousFiringCounter(), c.counterAfter);
        EXPECT_FLOAT_EQ(p.fDelayFireBossBullet(), 0.1f);  // the rest never touches the period
    }
    // Queuing counts the entry only for a burst form with a count.
    struct Count { bool bursts; float count; float counterAfter; };
    for (const Count& c : {Count{true, 3.0f, 1.0f}, Count{true, -1.0f, 0.0f}, Count{false, 3.0f, 0.0f}}) {
        EnemyBossBullet p = Pattern(0.5f, 0.5f);
        EnemyBossBullet_TestAccess::fDelayFireBossBulletContinuousFiringCount(p) = c.count;
        bossrules::Queued(p, false, c.bursts);
        EXPECT_FLOAT_EQ(p.fDelayFireBossBulletContinuousFiringCounter(), c.counterAfter) << c.bursts << " " << c.count;
    }
}

TEST(BossRules, HeadWaitsItsPreDelayFiresAndLeavesAfterItsAfterDelay) {
    struct Case { float pre; bool fired, nextPass; bool examined; float preAfter; };
    const Case cases[] = {
        {0.0f, false, false, false, 0.25f},
        {0.25f, false, false, true, 0.5f},   // examined in the pass it reaches the term
        {0.25f, false, true, false, 0.5f},   // one pass later with the next-pass form
        {0.5f, false, true, true, 0.5f},     // ... where it no longer grows
        {0.5f, true, false, true, 0.5f},     // a fired head's pre-delay stands
        {0.25f, true, false, false, 0.25f},  // short of its term a fired head is not looked at
        {0.25f, true, true, true, 0.25f},    // the next-pass form looks at a fired head whatever its pre-delay
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pre << " fired " << c.fired << " next " << c.nextPass);
        EnemyBossBullet h;
        EnemyBossBullet_TestAccess::fTermFireBossBulletPreDelay(h) = 0.5f;
        EnemyBossBullet_TestAccess::fDelayFireBossBulletPreDelay(h) = c.pre;
        EXPECT_EQ(bossrules::PreDelayOver(h, c.fired, kQuarter, c.nextPass), c.examined);
        EXPECT_FLOAT_EQ(h.fDelayFireBossBulletPreDelay(), c.preAfter);
    }
    // The first version's head always grows and fires at its term.
    EnemyBossBullet first;
    EnemyBossBullet_TestAccess::fTermFireBossBulletPreDelay(first) = 0.5f;
    EXPECT_FALSE(bossrules::FirstPreDelayOver(first, kQuarter));
    EXPECT_TRUE(bossrules::FirstPreDelayOver(first, kQuarter));
    EXPECT_FLOAT_EQ(first.fDelayFireBossBulletPreDelay(), 0.5f);  // the scheduler sets it back to 0 as it fires
    // The after-delay: at its term both timers drop by their terms, keeping their remainders.
    EnemyBossBullet h;
    EnemyBossBullet_TestAccess::fTermFireBossBulletPreDelay(h) = 0.5f;
    EnemyBossBullet_TestAccess::fTermFireBossBulletAfterDelay(h) = 1.0f;
    EnemyBossBullet_TestAccess::fDelayFireBossBulletPreDelay(h) = 0.51f;
    EnemyBossBullet_TestAccess::fDelayFireBossBulletAfterDelay(h) = 0.5f;
    EXPECT_FALSE(bossrules::AfterDelayOver(h, kQuarter));
    EXPECT_NEAR(h.fDelayFireBossBulletPreDelay(), 0.51f, 1e-5f);
    EXPECT_TRUE(bossrules::AfterDelayOver(h, kQuarter));
    EXPECT_FLOAT_EQ(h.fDelayFireBossBulletAfterDelay(), 0.0f);
    EXPECT_NEAR(h.fDelayFireBossBulletPreDelay(), 0.01f, 1e-5f);
}

TEST(BossRules, VolleyLaunchDelaysStepPerMuzzle) {
    // Three muzzles, two bullets each, steps 0.1, 0.2 and 0.3 s: launches at 0.1, 0.2, 0.2, 0.3,
    // 0.4 and 0.6 s; with spacing each bullet also waits the per-bullet delay.
    struct Case { bool spacing; std::vector<float> at; };
    const Case cases[] = {{false, {0.1f, 0.2f, 0.2f, 0.3f, 0.4f, 0.6f}}, {true, {0.15f, 0.25f, 0.3f, 0.35f, 0.5f, 0.7f}}};
    for (const Case& c : cases) {
        std::vector<float> at;
        for (float step : {0.1f, 0.2f, 0.3f}) {
            float delay = 0.0f;
            for (int j = 0; j < 2; ++j) at.push_back(delay = bossrules::NextLaunchDelay(delay, step, 0.05f, c.spacing));
        }
        std::sort(at.begin(), at.end());
        ASSERT_EQ(at.size(), c.at.size());
        for (size_t i = 0; i < at.size(); ++i) EXPECT_NEAR(at[i], c.at[i], 1e-5f) << "spacing " << c.spacing << " #" << i;
    }
    EXPECT_FLOAT_EQ(bossrules::GuideLaunchDelay(1, 0.05f, 0.1f), 0.15f);
    EXPECT_FLOAT_EQ(bossrules::GuideLaunchDelay(3, 0.05f, 0.1f), 0.45f);
}

TEST(BossRules, PhaseRuleTable) {
    const std::vector<NextPhaseCondition> none, hp{{Cond::HP_RATE, 0.5f}, {Cond::HP_RATE, 0.2f}},
        timed{{Cond::TIMER_SEC, 2.0f}, {Cond::HP_RATE, 0.9f}};
    struct Case { const char* what; const std::vector<NextPhaseCondition>& c; P phase; int hp, max; float delay; bool event; P after; float delayAfter; };
    const Case cases[] = {
        {"no conditions", none, P::PHASE_0, 1, 100, 0.5f, false, P::PHASE_0, 0.5f},
        {"exactly half", hp, P::PHASE_0, 50, 100, 0.7f, true, P::PHASE_1, 0.0f},
        {"just over half", hp, P::PHASE_0, 51, 100, 0.7f, false, P::PHASE_0, 0.7f},
        {"no maximum", hp, P::PHASE_0, 0, 0, 0.0f, false, P::PHASE_0, 0.0f},
        {"the second condition", hp, P::PHASE_1, 10, 100, 0.0f, true, P::PHASE_2, 0.0f},
        {"past the last", hp, P::PHASE_2, 0, 100, 0.0f, false, P::PHASE_2, 0.0f},
        {"dying", hp, P::DIE, 0, 100, 0.0f, false, P::DIE, 0.0f},
        {"timer runs", timed, P::PHASE_0, 1, 100, 1.0f, false, P::PHASE_0, 1.0f + kDt},
        {"timer rages in its phase", timed, P::PHASE_0, 1, 100, 1.99f, true, P::PHASE_0, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bossrules::PhaseStep s = bossrules::CheckPhase(c.c, c.phase, c.hp, c.max, c.delay, kDt);
        EXPECT_EQ(s.event, c.event);
        EXPECT_EQ(s.phase, c.after);
        EXPECT_NEAR(s.delay, c.delayAfter, 1e-5f);
    }
    // The hand-coded bosses: phase 1 at half, once.
    struct Half { int hp, max; P phase; bool raises; };
    for (const Half& c : {Half{50, 100, P::PHASE_0, true}, Half{51, 100, P::PHASE_0, false}, Half{1, 100, P::PHASE_1, false},
                          Half{0, 0, P::PHASE_0, false}})
        EXPECT_EQ(bossrules::HalfShareRaises(c.hp, c.max, c.phase), c.raises) << c.hp << "/" << c.max;
}

TEST(BossRules, PhaseFilterAndReArm) {
    struct Case { bool only; P target; P phase; bool active; };
    const Case cases[] = {
        {false, P::PHASE_1, P::PHASE_0, false}, {false, P::PHASE_1, P::PHASE_1, true}, {false, P::PHASE_1, P::PHASE_4, true},
        {true, P::PHASE_1, P::PHASE_1, true},   {true, P::PHASE_1, P::PHASE_2, false}, {false, P::PHASE_ALL, P::PHASE_3, true},
        {true, P::PHASE_ALL, P::PHASE_0, true}, {false, P::DIE, P::PHASE_4, false},    {true, P::DIE, P::PHASE_0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EnemyBossBullet::IsActiveIn(c.only, c.target, c.phase), c.active)
            << c.only << " " << static_cast<int>(c.target) << " " << static_cast<int>(c.phase);
    // The re-arm makes the new phase's patterns due; the others, those of every phase included, keep their timers.
    std::vector<std::shared_ptr<EnemyBossBullet>> list;
    for (P target : {P::PHASE_0, P::PHASE_1, P::PHASE_ALL}) {
        list.push_back(std::make_shared<EnemyBossBullet>(Pattern(3.0f, 0.25f)));
        EnemyBossBullet_TestAccess::bulletTargetPhase(*list.back()) = target;
    }
    bossrules::Rearm(list, P::PHASE_1);
    EXPECT_FLOAT_EQ(list[0]->fDelayFireBossBullet(), 0.25f);
    EXPECT_FLOAT_EQ(list[1]->fDelayFireBossBullet(), 3.0f);
    EXPECT_FLOAT_EQ(list[2]->fDelayFireBossBullet(), 0.25f);
}

TEST(BossRules, AttackDamageTable) {
    EXPECT_EQ(bossrules::TackleDamage(12), 24);
    EXPECT_EQ(bossrules::RakeDamage(12), 60);
    // The rake reaches 90 either side of its lane's centre, the edges included.
    struct Reach { float x, centre; bool hits; };
    for (const Reach& c : {Reach{100.0f, 10.0f, true}, Reach{-80.0f, 10.0f, true}, Reach{100.5f, 10.0f, false},
                           Reach{-80.5f, 10.0f, false}, Reach{-270.0f, -200.0f, true}})
        EXPECT_EQ(bossrules::RakeReaches(c.x, c.centre), c.hits) << c.x << " " << c.centre;
    // The tackle hitbox's 0.3 s windows, the clock keeping what runs over (several may pass in one step).
    struct Window { float clock, dt; bool ends; float after; };
    for (const Window& c : {Window{0.0f, 0.1f, false, 0.1f}, Window{0.29f, 0.02f, true, 0.01f}, Window{0.0f, 0.62f, true, 0.02f}}) {
        float clock = c.clock;
        EXPECT_EQ(bossrules::HitWindowEnds(clock, c.dt, 0.3f), c.ends) << c.clock << " + " << c.dt;
        EXPECT_NEAR(clock, c.after, 1e-5f);
    }
    // 009's special bullet: a touch hurts once its clock has reached the term, which then restarts.
    struct Touch { float clock; bool hurts; float after; };
    for (const Touch& c : {Touch{0.0f, false, kDt}, Touch{0.2f - kDt, false, 0.2f}, Touch{0.2f, true, 0.0f}}) {
        float clock = c.clock;
        EXPECT_EQ(bossrules::TouchHurts(clock, 0.2f, kDt), c.hurts) << c.clock;
        EXPECT_NEAR(clock, c.after, 1e-5f);
    }
}
