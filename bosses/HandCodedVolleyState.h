// The volley state the hand-coded bosses 005 and 006 both keep, and the volley kinds they fire
// (bosses/HandCodedVolleys.h works on it): the muzzles, the fire term and its clock, the
// bullets' speed, the boss's own pool of plain enemy bullets with the next one to fire, and the
// volley picked last.
#pragma once

#include <vector>

#include "engine/scene.h"

class SC_Bullet;

namespace bosses {

enum class VolleyAttack { Right = 0, Left = 1, All = 2, Special = 3 };

struct HandCodedVolleyState {
    // Seconds between two volleys and the bullets' speed: each boss its own.
    HandCodedVolleyState(float term, float speed) : fBossTermFireBullet_01(term), fBossBulletSpeed_01(speed) {}
    float fBossTermFireBullet_01;
    float fBossBulletSpeed_01;
    // Seconds since the last volley.
    float fDelayFireBossBullet_01 = 0.0f;
    // The muzzles by the index the volleys name them by (the boss itself where one is missing).
    std::vector<qx::ObjRef> BOSS_BULLET_START_POS_01;
    std::vector<qx::Ref<SC_Bullet>> arBossBullet_001;
    // The next bullet of the pool to fire, and the pool's size.
    int iOrderBossBullet_001 = 0;
    int iOrderBossBulletLimite_001 = 0;
    VolleyAttack attackStatus = VolleyAttack::Right;
};

}  // namespace bosses
