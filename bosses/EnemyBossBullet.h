// A boss's fire pattern as its template authors it, with the running timers the boss's
// scheduler moves, and the condition that ends a phase. The muzzle points, fixed angles and
// start delays belong to the boss's template: every copy of a record shares them, and a copy
// shares the aiming lines of its source too.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene.h"
#include "field/EnemyBullet.h"
#include "field/SC_Bullet.h"
#include "field/SC_GuideLine.h"

// The phases of a boss; the values are what the templates write.
enum class BOSS_PHASE { PHASE_0 = 0, PHASE_1 = 1, PHASE_2 = 2, PHASE_3 = 3, PHASE_4 = 4, PHASE_ALL = 5, DIE = 100 };

struct NextPhaseCondition {
    enum class NEXT_PHASE_CONDITION { HP_RATE = 0, TIMER_SEC = 1 };
    NEXT_PHASE_CONDITION nextContion = NEXT_PHASE_CONDITION::HP_RATE;
    float value = 0.0f;
};

struct EnemyBossBullet {
    using BT = SC_Bullet::BULLET_TYPE;
    template <class T>
    using Shared = std::shared_ptr<std::vector<T>>;

    int weaponIndex = 0;
    bool isMoveAble = false;
    BT enemyBossBulletType = BT::BULLET_NORMAL_CIRCLE;
    SC_Bullet::BULLET_EFFECT_TYPE bulletEffectType = SC_Bullet::BULLET_EFFECT_TYPE::EFFECT_NORMAL;
    SC_Bullet::BULLET_IMAGE_TYPE enemyBossBulletImageType = SC_Bullet::BULLET_IMAGE_TYPE::ENEMY_BULLET_001;
    SC_Bullet::BULLET_SOUND enemyBossBulletSound = SC_Bullet::BULLET_SOUND::ENEMY_BULLET_001;
    Shared<qx::ObjRef> Obj_BossGuideLine = std::make_shared<std::vector<qx::ObjRef>>();
    Shared<qx::Ref<SC_GuideLine>> bossGuideLine = std::make_shared<std::vector<qx::Ref<SC_GuideLine>>>();
    std::vector<EnemyGuideBullet> enemyBossGuideBullet;
    std::string enemyBossBulletAnimation;
    float enemyBossBulletAnimationDelay = 0.0f;
    bool isOnlySamePhase = false;
    BOSS_PHASE bulletTargetPhase = BOSS_PHASE::PHASE_0;
    // The muzzles as the template names them (children of the boss); found when the boss starts.
    std::vector<std::string> muzzleNames;
    Shared<qx::ObjRef> BOSS_BULLET_START_POS = std::make_shared<std::vector<qx::ObjRef>>();
    Shared<float> BOSS_BULLET_START_ANGLE = std::make_shared<std::vector<float>>();
    Shared<float> fBossBulletStartDelaytime = std::make_shared<std::vector<float>>();
    float fNewScale = 1.0f;
    float fDamageRate = 1.0f;
    float fSpeedBossBullet = 0.0f;
    int iOnetimeBossBulletNumber = 0;
    float fOnetimeBossBulletDelaytime = 0.0f;
    bool bOnetimeSamePosition = false;
    float fTermFireBossBullet = 0.0f;
    float fTermFireBossBulletPreDelay = 0.0f;
    float fTermFireBossBulletAfterDelay = 0.0f;
    float fDelayFireBossBullet = 0.0f;
    float fDelayFireBossBulletPreDelay = 0.0f;
    float fDelayFireBossBulletAfterDelay = 0.0f;
    float fDelayFireBossBulletContinuousFiringCount = -1.0f;
    float fDelayFireBossBulletContinuousFiringCounter = 0.0f;
    float bDelayFireBossBulletContinuousFiringTerm = 0.0f;
    float bDelayFireBossBulletContinuousFiringDealy = 0.0f;
    std::vector<qx::Ref<SC_Bullet>> bulletFestival = std::vector<qx::Ref<SC_Bullet>>(24);

    // The queued copy of the clone scheduler: settings and timers as they stand, the shared
    // arrays and aiming lines; effect, image, sound, burst counter, rest term and festival
    // pool stay at their defaults (a launch reads those from the authored record).
    std::shared_ptr<EnemyBossBullet> Clone() const {
        auto c = std::make_shared<EnemyBossBullet>();
        c->weaponIndex = weaponIndex;
        c->isMoveAble = isMoveAble;
        c->enemyBossBulletType = enemyBossBulletType;
        for (const EnemyGuideBullet& g : enemyBossGuideBullet) c->enemyBossGuideBullet.push_back(g.Clone());
        c->enemyBossBulletAnimation = enemyBossBulletAnimation;
        c->bulletTargetPhase = bulletTargetPhase;
        c->muzzleNames = muzzleNames;
        c->BOSS_BULLET_START_POS = BOSS_BULLET_START_POS;
        c->BOSS_BULLET_START_ANGLE = BOSS_BULLET_START_ANGLE;
        c->fBossBulletStartDelaytime = fBossBulletStartDelaytime;
        c->fNewScale = fNewScale;
        c->fDamageRate = fDamageRate;
        c->fSpeedBossBullet = fSpeedBossBullet;
        c->iOnetimeBossBulletNumber = iOnetimeBossBulletNumber;
        c->fOnetimeBossBulletDelaytime = fOnetimeBossBulletDelaytime;
        c->bOnetimeSamePosition = bOnetimeSamePosition;
        c->fTermFireBossBullet = fTermFireBossBullet;
        c->fTermFireBossBulletPreDelay = fTermFireBossBulletPreDelay;
        c->fTermFireBossBulletAfterDelay = fTermFireBossBulletAfterDelay;
        c->fDelayFireBossBullet = fDelayFireBossBullet;
        c->fDelayFireBossBulletPreDelay = fDelayFireBossBulletPreDelay;
        c->fDelayFireBossBulletAfterDelay = fDelayFireBossBulletAfterDelay;
        c->fDelayFireBossBulletContinuousFiringCount = fDelayFireBossBulletContinuousFiringCount;
        c->bDelayFireBossBulletContinuousFiringDealy = bDelayFireBossBulletContinuousFiringDealy;
        c->isOnlySamePhase = isOnlySamePhase;
        c->enemyBossBulletAnimationDelay = enemyBossBulletAnimationDelay;
        c->Obj_BossGuideLine = Obj_BossGuideLine;
        c->bossGuideLine = bossGuideLine;
        return c;
    }

    // The phase filter: whether the pattern takes part in a pass of a boss in `phase`.
    static bool IsActiveIn(bool onlySamePhase, BOSS_PHASE target, BOSS_PHASE phase) {
        if (target == BOSS_PHASE::PHASE_ALL) return true;
        if (onlySamePhase) return target == phase;
        return static_cast<int>(phase) >= static_cast<int>(target);
    }
    bool IsActiveIn(BOSS_PHASE phase) const { return IsActiveIn(isOnlySamePhase, bulletTargetPhase, phase); }
};
