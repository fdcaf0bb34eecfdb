#include "bosses/BossRules.h"

namespace bossrules {

bool BurstRest(EnemyBossBullet& p, float dt) {
    if (!(p.fDelayFireBossBulletContinuousFiringCount > 0.0f &&
          p.fDelayFireBossBulletContinuousFiringCounter >= p.fDelayFireBossBulletContinuousFiringCount))
        return false;
    if (p.bDelayFireBossBulletContinuousFiringDealy <= p.bDelayFireBossBulletContinuousFiringTerm) {
        p.bDelayFireBossBulletContinuousFiringDealy += dt;
    } else {
        p.bDelayFireBossBulletContinuousFiringDealy -= p.bDelayFireBossBulletContinuousFiringTerm;
        p.fDelayFireBossBulletContinuousFiringCounter -= p.fDelayFireBossBulletContinuousFiringCount;
    }
    return true;
}

bool PeriodDue(EnemyBossBullet& p, float dt) {
    p.fDelayFireBossBullet += dt;
    return p.fDelayFireBossBullet >= p.fTermFireBossBullet;
}

void Queued(EnemyBossBullet& p, bool restartAtZero, bool bursts) {
    if (restartAtZero) p.fDelayFireBossBullet = 0.0f;
    else p.fDelayFireBossBullet -= p.fTermFireBossBullet;
    if (bursts && p.fDelayFireBossBulletContinuousFiringCount > 0.0f) p.fDelayFireBossBulletContinuousFiringCounter += 1.0f;
}

bool PreDelayOver(EnemyBossBullet& head, bool fired, float dt, bool nextPass) {
    if (nextPass) {
        if (!fired && head.fDelayFireBossBulletPreDelay < head.fTermFireBossBulletPreDelay) {
            head.fDelayFireBossBulletPreDelay += dt;
            return false;
        }
        return true;
    }
    if (!fired) head.fDelayFireBossBulletPreDelay += dt;
    return head.fDelayFireBossBulletPreDelay >= head.fTermFireBossBulletPreDelay;
}

bool FirstPreDelayOver(EnemyBossBullet& head, float dt) {
    head.fDelayFireBossBulletPreDelay += dt;
    return head.fDelayFireBossBulletPreDelay >= head.fTermFireBossBulletPreDelay;
}

bool AfterDelayOver(EnemyBossBullet& head, float dt) {
    head.fDelayFireBossBulletAfterDelay += dt;
    if (head.fDelayFireBossBulletAfterDelay < head.fTermFireBossBulletAfterDelay) return false;
    head.fDelayFireBossBulletAfterDelay -= head.fTermFireBossBulletAfterDelay;
    head.fDelayFireBossBulletPreDelay -= head.fTermFireBossBulletPreDelay;
    return true;
}

bool ShareAtMost(int hp, int hpMax, float share) {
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
        if (p->bulletTargetPhase == phase) p->fDelayFireBossBullet = p->fTermFireBossBullet;
}

bool HitWindowEnds(float& clock, float dt, float window) {
    clock += dt;
    bool ended = false;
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
