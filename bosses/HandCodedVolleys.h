// What the hand-coded bosses 005 and 006 share: their own pool of plain enemy bullets, the pick
// of the volley every fire term, and the launch of one pooled bullet after its delay.
#pragma once

#include <string>
#include <vector>

#include "base/OS_Support.h"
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
    using Attack = typename Boss::BossAttackStatus;
    if (!boss.isFiring()) return;
    boss.fDelayFireBossBullet_01_ += boss.scene().clock().deltaTime();
    if (boss.fDelayFireBossBullet_01_ < boss.fBossTermFireBullet_01_) return;
    boss.attackStatus_ = SharedRandom().Range(0, 2) == 0 ? Attack::Right : Attack::Left;
    boss.fDelayFireBossBullet_01_ = 0.0f;
    if (boss.bossPhase() == BOSS_PHASE::PHASE_1) boss.attackStatus_ = static_cast<Attack>(SharedRandom().Range(0, 3));
    if (boss.bossStatus_ == Boss::BossStatus::SpecialSkill) boss.attackStatus_ = Attack::Special;
    boss.FireVolley(boss.attackStatus_);
}

// One bullet of the boss's pool, after its delay, from a muzzle (or the boss) at an angle.
template <class Boss>
qx::Routine FirePooledBullet(Boss& boss, std::string tag, float fGenDelay, qx::ObjRef from, float angle) {
    if (OS_Support::LOG_PLAY_BOSS)
        qx::log::Error(tag + " - GenerateBullet_Normal() - fGenDelay : " + std::to_string(fGenDelay) + "\n");
    co_await qx::WaitSeconds(fGenDelay);
    if (HXManagerSound* snd = HXManagerSound::Ins()) snd->PlaySound_Volume("Enemy_Bullet/sci-fi_weapon_laser_small_01", 0.5f);
    if (boss.arBossBullet_001_.empty()) co_return;
    SC_Bullet* b = boss.arBossBullet_001_[static_cast<size_t>(boss.iOrderBossBullet_001_)].get();
    const qx::Vec2 at = from.get() ? from->position() : boss.object()->position();
    if (b)
        b->FireBullet(boss.enemyType(), SC_Player::BULLET_EFFECT_TYPE::EFFECT_NORMAL, at, angle,
                      static_cast<float>(boss.iAttackPower()), 1.0f, 0.0f, 1.5f, boss.fBossBulletSpeed_01_,
                      SC_Bullet::BULLET_SOUND::ENEMY_BULLET_001, &boss, 1.0f);
    if (++boss.iOrderBossBullet_001_ >= boss.iOrderBossBulletLimite_001_) boss.iOrderBossBullet_001_ = 0;
}

}  // namespace bosses
