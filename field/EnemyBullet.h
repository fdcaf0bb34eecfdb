// The fire patterns a block or monster carries on its template: what it shoots, from where,
// how many at a time and on which timings, plus the aiming-line timings of aimed patterns.
#pragma once

#include <string>
#include <vector>

#include "engine/scene.h"
#include "field/SC_Bullet.h"

// How long an aiming line follows, holds and recharges.
struct EnemyGuideBullet {
    int guideLineWidth = 4;
    float fAimDelay = 1.0f;
    float fAimWatingDelay = 0.5f;
    float fRefireDelay = 2.0f;
    EnemyGuideBullet() = default;
    EnemyGuideBullet(int _guideLineWidth, float _fAimDelay, float _fAimWatingDelay, float _fRefireDelay)
        : guideLineWidth(_guideLineWidth), fAimDelay(_fAimDelay), fAimWatingDelay(_fAimWatingDelay),
          fRefireDelay(_fRefireDelay) {}
    EnemyGuideBullet Clone() const { return *this; }
};

struct EnemyBullet {
    int weaponIndex = 0;
    SC_Bullet::BULLET_TYPE enemyBulletType = SC_Bullet::BULLET_TYPE::BULLET_NORMAL_CIRCLE;
    SC_Bullet::BULLET_EFFECT_TYPE bulletEffectType = SC_Bullet::BULLET_EFFECT_TYPE::EFFECT_NORMAL;
    SC_Bullet::BULLET_IMAGE_TYPE enemyBulletImageType = SC_Bullet::BULLET_IMAGE_TYPE::ENEMY_BULLET_001;
    SC_Bullet::BULLET_SOUND enemyBulletSound = SC_Bullet::BULLET_SOUND::ENEMY_BULLET_001;
    std::vector<EnemyGuideBullet> enemyGuideBullet;
    bool bBulletPositionInOrder = false;
    // The muzzles as the template names them (children of the cell); the cell finds them at
    // set-up. None: the cell itself is the one muzzle.
    std::vector<std::string> muzzleNames;
    std::vector<qx::ObjRef> BULLET_START_POS;
    std::vector<float> BULLET_START_ANGLE;
    float fNewScale = 1.0f;
    float fDamageRate = 1.0f;
    float fSpeedBullet = 0.5f;
    int iOnetimeBulletNumber = 1;
    float fBulletDelaySametime = 0.0f;
    float fTermFireBullet = 3.0f;
    float fTermRandomFireBullet = 0.0f;
    float fTermPreFireBullet = 0.0f;
    float fAfterShotDelay = 0.0f;
    // The running timers.
    float fDelayFireBullet = 0.0f;
    float fDelayFireBulletPreDelay = 0.0f;
    float fDelayFireAfterDelay = 0.0f;
};
