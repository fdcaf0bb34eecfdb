/*
 * Steps the timers kept inside a pattern record and decides phase changes, with the caller's `dt`
 * as the only source of time. BurstRest, PeriodDue and Queued handle a pattern waiting for its
 * turn; the pre-delay functions and AfterDelayOver handle it at the head of the queue. These
 * change the record in place, whereas CheckPhase returns its result, which the caller must store
 * for a timed condition to advance.
 */
#include "bosses/BossRules.h"

namespace bossrules {

bool BurstRest(EnemyBossBullet& p, float dt) {
    if (!(p.fDelayFireBossBulletContinuousFiringCount_ > 0.0f &&
          p.fDelayFireBossBulletContinuousFiringCounter_ >= p.fDelayFireBossBulletContinuousFiringCount_))
        return false;
    // The comparison includes the term, so reaching it exactly is still rest. With a term of 1 and
    // `dt` 0.5 the timer goes 0.5, 1, 1.5, and the fourth pass drops it to 0.5, still returning
    // true.
    if (p.bDelayFireBossBulletContinuousFiringDealy_ <= p.bDelayFireBossBulletContinuousFiringTerm_) {
        p.bDelayFireBossBulletContinuousFiringDealy_ += dt;
    } else {
        p.bDelayFireBossBulletContinuousFiringDealy_ -= p.bDelayFireBossBulletContinuousFiringTerm_;
        p.fDelayFireBossBulletContinuousFiringCounter_ -= p.fDelayFireBossBulletContinuousFiringCount_;
    }
    return true;
}

bool PeriodDue(EnemyBossBullet& p, float dt) {
    p.fDelayFireBossBullet_ += dt;
    return p.fDelayFireBossBullet_ >= p.fTermFireBossBullet_;
}

void Queued(EnemyBossBullet& p, bool restartAtZero, bool bursts) {
    if (restartAtZero) p.fDelayFireBossBullet_ = 0.0f;
    else p.fDelayFireBossBullet_ -= p.fTermFireBossBullet_;
    if (bursts && p.fDelayFireBossBulletContinuousFiringCount_ > 0.0f) p.fDelayFireBossBulletContinuousFiringCounter_ += 1.0f;
}

bool PreDelayOver(EnemyBossBullet& head, bool fired, float dt, bool nextPass) {
    if (nextPass) {
        if (!fired && head.fDelayFireBossBulletPreDelay_ < head.fTermFireBossBulletPreDelay_) {
            head.fDelayFireBossBulletPreDelay_ += dt;
            return false;
        }
        return true;
    }
    if (!fired) head.fDelayFireBossBulletPreDelay_ += dt;
    return head.fDelayFireBossBulletPreDelay_ >= head.fTermFireBossBulletPreDelay_;
}

bool FirstPreDelayOver(EnemyBossBullet& head, float dt) {
    head.fDelayFireBossBulletPreDelay_ += dt;
    return head.fDelayFireBossBulletPreDelay_ >= head.fTermFireBossBulletPreDelay_;
}

bool AfterDelayOver(EnemyBossBullet& head, float dt) {
    head.fDelayFireBossBulletAfterDelay_ += dt;
    if (head.fDelayFireBossBulletAfterDelay_ < head.fTermFireBossBulletAfterDelay_) return false;
    head.fDelayFireBossBulletAfterDelay_ -= head.fTermFireBossBulletAfterDelay_;
    head.fDelayFireBossBulletPreDelay_ -= head.fTermFireBossBulletPreDelay_;
    return true;
}

bool ShareAtMost(int hp, int hpMax, float share) {
    // The maximum is tested first to avoid dividing by zero, and the casts prevent integer
    // division, where 1 / 2 would give 0.
    return hpMax > 0 && static_cast<float>(hp) / static_cast<float>(hpMax) <= share;
}

PhaseStep CheckPhase(std::span<const NextPhaseCondition> conditions, BOSS_PHASE phase, int hp, int hpMax, float delay,
                     float dt) {
    PhaseStep s{false, phase, delay};
    const int k = static_cast<int>(phase);
    if (k < 0 || k >= static_cast<int>(conditions.size())) return s;
    const NextPhaseCondition& c = conditions[static_cast<size_t>(k)];
    if (c.nextContion == NextPhaseCondition::NEXT_PHASE_CONDITION::HP_RATE) {
        if (!ShareAtMost(hp, hpMax, c.value)) return s;
        // One step per check: a hit that passes two thresholds needs two checks.
        s.phase = static_cast<BOSS_PHASE>(k + 1);
    } else {
        s.delay += dt;
        if (s.delay < c.value) return s;
    }
    s.event = true;
    s.delay = 0.0f;
    return s;
}

void Rearm(const std::vector<std::shared_ptr<EnemyBossBullet>>& patterns, BOSS_PHASE phase) {
    for (const auto& p : patterns)
        if (p->bulletTargetPhase_ == phase) p->fDelayFireBossBullet_ = p->fTermFireBossBullet_;
}

bool HitWindowEnds(float& clock, float dt, float window) {
    clock += dt;
    bool ended = false;
    // A window of 0 would never end this loop. With a window of 0.5, a clock at 1.2 drops to 0.2
    // and reports one hit, not two.
    while (window > 0.0f && clock >= window) {
        clock -= window;
        ended = true;
    }
    return ended;
}

bool TouchHurts(float& clock, float term, float dt) {
    if (clock < term) {
        clock += dt;
        return false;
    }
    clock = 0.0f;
    return true;
}

}  // namespace bossrules
