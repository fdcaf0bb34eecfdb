// The elements on a cell: the four element operations that start damage over time (fire,
// poison), a freeze (ice) or a short tint (lightning), the debuff tick of the cell's physics
// step, the element tint of each frame, and the elemental orbs' hit.
#include <cmath>
#include <cstddef>
#include <string>

#include "base/HXConfig.h"
#include "base/OS_Support.h"
#include "engine/log.h"
#include "field/FieldServices.h"
#include "field/HitDamage.h"
#include "field/SC_Cell.h"
#include "field/SC_CellHitPoint.h"
#include "field/SC_Orb.h"
#include "stage/SC_PlayData.h"

using SE = Skill::SKILL_ELEMENTAL;
using DT = Skill_DeBuff::DE_BUFF_TYPE;

namespace {

void LogElement(const char* name) {
    if (OS_Support::LOG_PLAY_ELEMENTAL_DAMAGE)
        qx::log::Plain(std::string("[ CELL ] - Add Damage - Elemental < ") + name + " >-\n");
}

}  // namespace

// Fire and poison share one rule: a running debuff of the element that came from a hit (its
// cool-down is the element's own) is refilled; only when there is none is a new one added. A
// refill leaves the tick value and the time gathered toward the next tick as they were.
static void DamageOverTime(SC_Cell& cell, SE element, float coolTime, int maxCount,
                           SC_PlayData::HeroDamageType kind) {
    if (cell.RefillDeBuff(element, coolTime, maxCount)) return;
    auto* pd = cell.run(cell.scene()).stats();
    float value = pd ? static_cast<float>(pd->GetDamage(kind, cell.enemyType())) : 0.0f;
    cell.AddDeBuff(element, DT::DAMAGE, coolTime, 0.0f, maxCount, value);
}

void SC_Cell::AddDamage_Elemental_Fire() {
    LogElement("FIRE");
    DamageOverTime(*this, SE::FIRE, HXConfig::FIRE_EFFECT_DOT_DAMAGE_COOLTIME, HXConfig::FIRE_EFFECT_DOT_DAMAGE_MAX_COUNT,
                   SC_PlayData::HeroDamageType::EFFECT_DAMAGE_FIRE);
    field::PlaySound("Weapon/8_fire_shoot_02");
}

void SC_Cell::AddDamage_Elemental_Poison() {
    LogElement("POISON");
    DamageOverTime(*this, SE::POISON, HXConfig::POISON_EFFECT_DOT_DAMAGE_COOLTIME,
                   HXConfig::POSION_EFFECT_DOT_DAMAGE_MAX_COUNT, SC_PlayData::HeroDamageType::EFFECT_DAMAGE_POISON);
    field::PlaySound("Elemental/bubble2");
}

void SC_Cell::AddDamage_Elemental_Ice(float _fDamageGot_Ice) {
    LogElement("ICE");
    // Freezes are never refilled: each hit adds its own, and they run side by side.
    float t = HXConfig::ICE_EFFECT_FREEZING_TIME;
    if (enemyType_ == DB_Enemy::EnemyType::Boss) t = HXConfig::ICE_EFFECT_FREEZING_TIME_BOSS;
    else if (_fDamageGot_Ice != 0.0f) t = HXConfig::ICE_EFFECT_FREEZING_TIME_SUB;
    deBuffList_.emplace_back(SE::ICE, DT::DAMAGE, t, t, 1, 0.0f);
    field::PlaySound("Weapon/sound_hit_ice");
}

void SC_Cell::AddDamage_Elemental_Lightning() {
    LogElement("LIGHTNING");
    fEffectLightning_ = 0.1f;
    field::PlaySound("Weapon/Electric 1");
}

void SC_Cell::DeBuffStep(float dt) {
    // By index, reading the size again each time: a tick's damage step may kill the cell, and
    // a kill may add to this very list; the walk still finishes it.
    for (size_t i = 0; i < deBuffList_.size();) {
        if (deBuffList_[i].deBuffCount < 1) {
            deBuffList_.erase(deBuffList_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        Skill_DeBuff& d = deBuffList_[i];
        if (d.deBuffTickDelay < d.deBuffTickCollTime) d.deBuffTickDelay += dt;
        if (d.deBuffTickDelay < d.deBuffTickCollTime || d.deBuffType != DT::DAMAGE) {
            ++i;
            continue;
        }
        auto* pd = run(scene()).stats();
        if (d.skillElemental == SE::ICE) {
            if (d.IsDeBuffActive(dt)) {
                if (isFiring_ || isMoving_) {
                    Freeze();
                    fEffectIce_ = d.deBuffDurationTimer;
                }
                ++i;
                continue;
            }
            d.deBuffCount -= 1;
            d.deBuffTickDelay -= d.deBuffTickCollTime;
            bool critical = pd && pd->isCritical();
            SubDamage(field::HitDamage(0.0f, critical, critical ? pd->GET_RATE_CRITICAL_POWER() : 1.0f),
                      SC_CellHitPoint::ATTACKER_TYPE_DOT_DAMAGE, critical, false);
            // Every cell thaws into firing and moving, also one that never fired.
            Unfreeze();
            ++i;
            continue;
        }
        d.deBuffCount -= 1;
        d.deBuffTickDelay -= d.deBuffTickCollTime;
        const SE element = d.skillElemental;
        const float value = d.skillValue;
        bool critical = pd && pd->isCritical();
        // `d` may not outlive this call: the step can add to the list.
        SubDamage(field::HitDamage(value, critical, critical ? pd->GET_RATE_CRITICAL_POWER() : 1.0f),
                  SC_CellHitPoint::ATTACKER_TYPE_DOT_DAMAGE, critical, false);
        if (element == SE::FIRE) fEffectFire_ = 0.1f;
        else if (element == SE::LIGHTNING) fEffectLightning_ = 0.1f;
        else if (element == SE::POISON) fEffectPoison_ = 0.1f;
        ++i;
    }
}

void SC_Cell::ElementTintStep(float dt) {
    // The first running tint that is not the one shown takes over, so two at once alternate
    // frame by frame.
    if (fEffectIce_ > 0.0f && iStateColor_Character_ != COLOR_ICE) iStateColor_Character_ = COLOR_ICE;
    else if (fEffectLightning_ > 0.0f && iStateColor_Character_ != COLOR_LIGHTNING) iStateColor_Character_ = COLOR_LIGHTNING;
    else if (fEffectFire_ > 0.0f && iStateColor_Character_ != COLOR_FIRE) iStateColor_Character_ = COLOR_FIRE;
    else if (fEffectPoison_ > 0.0f && iStateColor_Character_ != COLOR_POISON) iStateColor_Character_ = COLOR_POISON;
    else if (fEffectIce_ <= 0.0f && fEffectLightning_ <= 0.0f && fEffectFire_ <= 0.0f && fEffectPoison_ <= 0.0f &&
             iStateColor_Character_ != COLOR_WHITE)
        iStateColor_Character_ = COLOR_WHITE;
    for (float* t : {&fEffectIce_, &fEffectLightning_, &fEffectFire_, &fEffectPoison_})
        if (*t >= 0.0f) *t -= dt;
}

void SC_Cell::Hit_Orb(SC_Orb* orb) {
    if (!orb || !isHitable_) return;
    using HD = SC_PlayData::HeroDamageType;
    HD kind;
    switch (orb->orbType()) {
        case SC_Orb::ORB_TYPE::ORB_FIRE: kind = HD::WEAPON_TYPE_HERO_ORB_FIRE; break;
        case SC_Orb::ORB_TYPE::ORB_ICE: kind = HD::WEAPON_TYPE_HERO_ORB_ICE; break;
        case SC_Orb::ORB_TYPE::ORB_LIGHTNING: kind = HD::WEAPON_TYPE_HERO_ORB_LIGHTNING; break;
        case SC_Orb::ORB_TYPE::ORB_POISON: kind = HD::WEAPON_TYPE_HERO_ORB_POISON; break;
        default: return;
    }
    auto* pd = run(scene()).stats();
    float d = pd ? static_cast<float>(pd->GetDamage(kind, enemyType_)) : 0.0f;
    bool critical = pd && pd->isCritical();
    SubDamage(field::HitDamage(d, critical, critical ? pd->GET_RATE_CRITICAL_POWER() : 1.0f),
              SC_CellHitPoint::ATTACKER_TYPE_ORB, critical, false);
    switch (orb->orbType()) {
        case SC_Orb::ORB_TYPE::ORB_FIRE: AddDamage_Elemental_Fire(); break;
        case SC_Orb::ORB_TYPE::ORB_ICE: AddDamage_Elemental_Ice(0.0f); break;
        case SC_Orb::ORB_TYPE::ORB_LIGHTNING: AddDamage_Elemental_Lightning(); break;
        case SC_Orb::ORB_TYPE::ORB_POISON: AddDamage_Elemental_Poison(); break;
    }
}
