// The rules of a boss fight that need no world: the scheduler's timing (a pattern's burst rest
// and period, the head's pre- and after-delay, a volley's launch delays), the phase rule, and
// the damage of the bosses' own attacks. Each works on numbers and the timers of a pattern
// record only; the boss template and the mechanics call them in their frames, and the tests
// read them as tables.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "bosses/EnemyBossBullet.h"

namespace bossrules {

// ---- the scheduler's timing ----

// A pattern's burst rest: after `fDelayFireBossBulletContinuousFiringCount` queued entries (a
// count of 0 or less never rests) its period stands still while the rest timer grows; the pass
// that finds the timer past the rest term drops it by the term and the counter by the count.
// True while the pattern rests: nothing else happens to it in that pass.
bool BurstRest(EnemyBossBullet& p, float dt);

// The period: grows by `dt`; true when it has reached its term (the pattern is due).
bool PeriodDue(EnemyBossBullet& p, float dt);

// A due pattern was queued: its period restarts, at 0 or keeping what ran over the term, and a
// pattern with a burst count counts the entry.
void Queued(EnemyBossBullet& p, bool restartAtZero, bool bursts);

// The head's pre-delay in one pass while the head has not fired (`fired` false it grows by
// `dt`); true when the head is examined in this pass. With `nextPass` the pre-delay stops at its
// term and the head is examined only in a pass where it did not grow.
bool PreDelayOver(EnemyBossBullet& head, bool fired, float dt, bool nextPass);

// The first version's head: its pre-delay grows by `dt`; true when it has reached its term.
bool FirstPreDelayOver(EnemyBossBullet& head, float dt);

// A fired head's after-delay: grows by `dt`; true when it has reached its term (the head
// leaves), the after- and pre-delay then dropping by their terms.
bool AfterDelayOver(EnemyBossBullet& head, float dt);

// The delay of a volley's next bullet from one muzzle after the one before it at `delay`: one
// start-delay step, or with `spacing` the step and the per-bullet delay.
inline float NextLaunchDelay(float delay, float step, float perBullet, bool spacing) {
    return delay + (spacing ? step + perBullet : step);
}

// The delay of the j-th bullet (from 1) of an aiming line's firing.
inline float GuideLaunchDelay(int j, float perBullet, float step) { return static_cast<float>(j) * (perBullet + step); }

// ---- the phase rule ----

// What one phase check decided.
struct PhaseStep {
    bool event = false;  // a phase event: the rage voice of the phase before, the re-arm, the rage
    BOSS_PHASE phase = BOSS_PHASE::PHASE_0;  // the phase after the check
    float delay = 0.0f;                      // the time run toward a timed condition after the check
};

// Whether hit points `hp` of `hpMax` are at most `share` of the maximum (never without a maximum).
bool ShareAtMost(int hp, int hpMax, float share);

// The check of the condition that ends `phase`: a hit-point condition raises the phase when
// the share has fallen to its value; a timed one adds `dt` to `delay` and, when it reaches its
// value, repeats the event in the same phase. Without a condition for the phase nothing happens.
PhaseStep CheckPhase(std::span<const NextPhaseCondition> conditions, BOSS_PHASE phase, int hp, int hpMax, float delay,
                     float dt);

// The hand-coded bosses' rule: phase 1 at half the hit points, once.
inline bool HalfShareRaises(int hp, int hpMax, BOSS_PHASE phase) {
    return phase <= BOSS_PHASE::PHASE_0 && ShareAtMost(hp, hpMax, 0.5f);
}

// The re-arm of a phase event: every pattern aimed at `phase` (the new phase after a raise) is
// due in the next pass; the patterns of other phases, those of every phase included, keep their
// timers.
void Rearm(const std::vector<std::shared_ptr<EnemyBossBullet>>& patterns, BOSS_PHASE phase);

// ---- the damage of the bosses' own attacks, from the boss's attack power ----

// New_012's tackle hitbox: twice the attack the boss started with, once a window.
inline int TackleDamage(int attack) { return 2 * attack; }
// The hitbox's windows: `clock` grows by `dt`; true when at least one window of `window` s has
// ended (the hitbox may hurt again), the clock keeping what ran over.
bool HitWindowEnds(float& clock, float dt, float window);

// New_013's rake: five times the attack, for a hero within 90 of the lane's centre.
inline int RakeDamage(int attack) { return static_cast<int>(static_cast<float>(attack) * 5.0f); }
inline bool RakeReaches(float heroX, float laneCentre) { return heroX >= laneCentre - 90.0f && heroX <= laneCentre + 90.0f; }

// 009's special bullet: the attack itself for each touch; a touch that goes on hurts again once
// its clock has reached `term`. True when this frame's touch hurts (the clock restarts), else
// the clock grows by `dt`.
bool TouchHurts(float& clock, float term, float dt);

}  // namespace bossrules
