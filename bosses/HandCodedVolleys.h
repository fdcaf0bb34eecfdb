// What the hand-coded bosses 005 and 006 share, over their volley state (HandCodedVolleyState.h):
// their own pool of plain enemy bullets, the pick of the volley every fire term, and the launch
// of one pooled bullet after its delay.
#pragma once

#include <string>
#include <vector>

#include "base/OS_Support.h"
#include "bosses/HandCodedVolleyState.h"
#include "bosses/SC_Boss.h"
#include "core/HXManagerSound.h"
#include "engine/log.h"
#include "profile/SharedRandom.h"
#include "stage/SC_Player.h"

namespace bosses {

// Fills `pool` with `count` plain enemy bullets parked switched off on the enemies' panel of
// `run`; it stops short when the bullet template cannot be made.
void FillPlainBulletPool(qx::Scene& scene, const RunRef& run, int count, std::vector<qx::Ref<SC_Bullet>>& pool);

// Every term, Right or Left at random (any of the three in phase 1), the special one while the
// special skill runs.
template <class Boss>
void PickAndFireVolley(Boss& boss) {
    if (!boss.isFiring()) return;
    HandCodedVolleyState& v = boss.volley_;
    v.fDelayFireBossBullet_01 += boss.scene().clock().deltaTime();
    if (v.fDelayFireBossBullet_01 < v.fBossTermFireBullet_01) return;
    v.attackStatus = SharedRandom().Range(0, 2) == 0 ? VolleyAttack::Right : VolleyAttack::Left;
    v.fDelayFireBossBullet_01 = 0.0f;
    if (boss.bossPhase() == BOSS_PHASE::PHASE_1) v.attackStatus = static_cast<VolleyAttack>(SharedRandom().Range(0, 3));
    if (boss.bossStatus_ == Boss::BossStatus::SpecialSkill) v.attackStatus = VolleyAttack::Special;
    boss.FireVolley(v.attackStatus);
}

// One bullet of the boss's pool, after its delay, from a muzzle (or the boss) at an angle.
template <class Boss>
qx::Routine FirePooledBullet(Boss& boss, std::string tag, float fGenDelay, qx::ObjRef from, float angle) {
    if (OS_Support::LOG_PLAY_BOSS)
        qx::log::Error(tag + " - GenerateBullet_Normal() - fGenDelay : " + std::to_string(fGenDelay) + "\n");
    co_await qx::WaitSeconds(fGenDelay);
    if (HXManagerSound* snd = HXManagerSound::Ins()) snd->PlaySound_Volume("Enemy_Bullet/sci-fi_weapon_laser_small_01", 0.5f);
    HandCodedVolleyState& v = boss.volley_;
    if (v.arBossBullet_001.empty()) co_return;
    SC_Bullet* b = v.arBossBullet_001[static_cast<size_t>(v.iOrderBossBullet_001)].get();
    const qx::Vec2 at = from.get() ? from->position() : boss.object()->position();
    if (b)
        b->FireBullet(boss.enemyType(), SC_Player::BULLET_EFFECT_TYPE::EFFECT_NORMAL, at, angle,
                      static_cast<float>(boss.iAttackPower()), 1.0f, 0.0f, 1.5f, v.fBossBulletSpeed_01,
                      SC_Bullet::BULLET_SOUND::ENEMY_BULLET_001, &boss, 1.0f);
    if (++v.iOrderBossBullet_001 >= v.iOrderBossBulletLimite_001) v.iOrderBossBullet_001 = 0;
}

}  // namespace bosses
