// The state of a boss's fire pattern that tests set up or look at directly, where no play code
// may: the one way past the pattern's accessors (EnemyBossBullet names it its friend).
#pragma once

#include "bosses/EnemyBossBullet.h"

struct EnemyBossBullet_TestAccess {
    static auto& bDelayFireBossBulletContinuousFiringDealy(EnemyBossBullet& p) { return p.bDelayFireBossBulletContinuousFiringDealy_; }
    static auto& bDelayFireBossBulletContinuousFiringTerm(EnemyBossBullet& p) { return p.bDelayFireBossBulletContinuousFiringTerm_; }
    static auto& BOSS_BULLET_START_POS(EnemyBossBullet& p) { return p.BOSS_BULLET_START_POS_; }
    static auto& bulletTargetPhase(EnemyBossBullet& p) { return p.bulletTargetPhase_; }
    static auto& enemyBossGuideBullet(EnemyBossBullet& p) { return p.enemyBossGuideBullet_; }
    static auto& fDelayFireBossBullet(EnemyBossBullet& p) { return p.fDelayFireBossBullet_; }
    static auto& fDelayFireBossBulletAfterDelay(EnemyBossBullet& p) { return p.fDelayFireBossBulletAfterDelay_; }
    static auto& fDelayFireBossBulletContinuousFiringCount(EnemyBossBullet& p) { return p.fDelayFireBossBulletContinuousFiringCount_; }
    static auto& fDelayFireBossBulletContinuousFiringCounter(EnemyBossBullet& p) { return p.fDelayFireBossBulletContinuousFiringCounter_; }
    static auto& fDelayFireBossBulletPreDelay(EnemyBossBullet& p) { return p.fDelayFireBossBulletPreDelay_; }
    static auto& fTermFireBossBullet(EnemyBossBullet& p) { return p.fTermFireBossBullet_; }
    static auto& fTermFireBossBulletAfterDelay(EnemyBossBullet& p) { return p.fTermFireBossBulletAfterDelay_; }
    static auto& fTermFireBossBulletPreDelay(EnemyBossBullet& p) { return p.fTermFireBossBulletPreDelay_; }
};
