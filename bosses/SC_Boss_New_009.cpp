/*
 * Gives the boss a second object that is switched between hidden and shown. The path hook drives
 * it: while hidden it counts up a clock and then shows the fragment, while shown it moves it.
 * Firing asks once per volley whether it is shown, and ball hits count it down until it hides
 * again. All of this rests on the object Awake builds; without it the boss acts alone.
 */
#include "bosses/SC_Boss_New_009.h"

#include "bosses/BossFields.h"
#include <cmath>

#include "core/SC_EffectController.h"
#include "engine/log.h"
#include "engine/resources.h"

// ---- New_009: the companion fragment ---------------------------------------------------------

void SC_Boss_New_009::Awake() {
    SC_Boss::Awake();
    fragmentationTerm_ = 10.0f;
    fragmentationDelay_ = 10.0f;
    fragmentationMaxHp_ = fragmentationHp_ = 10;
    // The fragment hangs under the boss's parent, so both move in the same local space and the
    // boss's scale, not inherited, has to be copied below.
    qx::Object* f = qx::Resources::HasPrefab(TemplateFragmentation_) ? qx::Resources::Instantiate(TemplateFragmentation_, object()->parent()) : nullptr;
    if (!f) {
        qx::log::Error("[ SC_Boss_New_009 ] fragment template " + TemplateFragmentation_ + " did not build; the boss fights alone");
        return;
    }
    fragmentationTransfom_ = f;
    f->setLocalScale(object()->localScale());
    const auto& kids = f->children();
    // Child 2 serves the boss's first muzzle and child 1 the second; a missing child falls back to
    // the fragment itself.
    FRAGMENTATION_BULLET_START_POS_[0] = kids.size() > 2 ? kids[2] : f;
    FRAGMENTATION_BULLET_START_POS_[1] = kids.size() > 1 ? kids[1] : f;
    f->SetActive(false);
}

void SC_Boss_New_009::Start() {
    SC_Boss::Start();
    // The full clock lets the first path step past phase 0 show the fragment without a wait.
    fragmentationDelay_ = fragmentationTerm_;
}

void SC_Boss_New_009::BossAI() {
    BossBullestController();
    if (PhaseUpTo4(ReadPhase())) NextPhaseCheck();
}

bool SC_Boss_New_009::FragmentShown() const {
    const qx::Object* f = fragmentationTransfom_.get();
    return f && f->activeInHierarchy();
}

void SC_Boss_New_009::AfterPathStep() {
    qx::Object* f = fragmentationTransfom_.get();
    if (!f || static_cast<int>(bossPhase_) <= 0) return;
    if (f->activeSelf()) {
        // At runningTime_ 0 this gives x = -2 * radiusX_, y = 600; at pi/4 it gives about x =
        // -0.71 * radiusX_, y = 600 - radiusY_.
        const double t = runningTime_, c = std::cos(t), c3 = c * c * c;
        f->setLocalPosition({static_cast<float>(-2.0 * radiusX_ * c3), static_cast<float>(-radiusY_ * std::sin(2.0 * t) + 600.0)});
        return;
    }
    // The clock stands at 0 while the fragment is shown, so the full term is counted from the
    // moment it is driven off.
    fragmentationDelay_ += Dt();
    if (fragmentationDelay_ >= fragmentationTerm_) {
        f->SetActive(true);
        fragmentationDelay_ = 0.0f;
    }
}

int SC_Boss_New_009::Hit_Ball(SC_Ball* ball, bool isFixedDamage, int fixedDamage, float damageRate) {
    // The && keeps hits from counting while the fragment is hidden. From 10, the tenth hit reaches
    // 0, refills the count for the next visit and hides it; the hit still goes on to the base
    // class.
    if (FragmentShown() && --fragmentationHp_ <= 0) {
        fragmentationHp_ = fragmentationMaxHp_;
        DisappearFragmentation();
    }
    return SC_Boss::Hit_Ball(ball, isFixedDamage, fixedDamage, damageRate);
}

void SC_Boss_New_009::DisappearFragmentation() {
    qx::Object* f = fragmentationTransfom_.get();
    if (!f) return;
    f->SetActive(false);
    if (SC_EffectController* fx = SC_EffectController::Ins()) fx->ShowEffect_EnemyDie(f->position(), enemyDieType_);
}

void SC_Boss_New_009::FireBossBullet(int targetIndex, const EB& bossBullet, float fAngle) {
    using BT = SC_Bullet::BULLET_TYPE;
    const BT type = bossBullet->enemyBossBulletType();
    const auto& muzzles = bossBullet->BOSS_BULLET_START_POS();
    const auto& angles = bossBullet->BOSS_BULLET_START_ANGLE();
    const auto& delays = bossBullet->fBossBulletStartDelaytime();
    // Whether the fragment repeats the volley is settled now, not when the shots leave.
    const bool repeat = FragmentShown();
    for (size_t i = 0; i < muzzles.size(); ++i) {
        const float step = i < delays.size() ? delays[i] : 0.0f;
        for (int j = 1; j <= bossBullet->iOnetimeBossBulletNumber(); ++j) {
            float angle = fAngle;
            bool fixed = true;
            qx::Object* m = muzzles[i].get();
            if (type == BT::BULLET_TARGETING_ANGLE) {
                angle = GetBulletAngle(m ? m->position() : object()->position(), heroPosition(), type, angle);
            } else if (type == BT::BULLET_RANDOM_ANGLE) {
                fixed = false;
            } else if (type != BT::BULLET_TARGETING_GUIDELINE_ANGLE && !angles.empty()) {
                // A short list lends its last angle to the remaining muzzles: with {170, 190} a
                // third muzzle fires at 190.
                angle = i < angles.size() ? angles[i] : angles.back();
            }
            // j starts at 1, so even the first shot waits one step: three shots at 0.2 leave after
            // 0.2, 0.4 and 0.6 s.
            const float delay = static_cast<float>(j) * step;
            StartRoutine(GenerateBossBullet(targetIndex, bossBullet, muzzles[i], true, delay, iAttackPower_,
                                            bossBullet->fSpeedBossBullet(), fixed, angle));
            if (!repeat || i >= 2) continue;
            qx::Object* fm = FRAGMENTATION_BULLET_START_POS_[i].get();
            if (!fm) continue;
            // An aimed shot is aimed again from the fragment's own muzzle; the other types reuse
            // the boss's angle.
            const float fragAngle =
                type == BT::BULLET_TARGETING_ANGLE ? GetBulletAngle(fm->position(), heroPosition(), type, angle) : angle;
            ++repeats_;
            StartRoutine(GenerateBossBullet(targetIndex, bossBullet, fm, true, delay, iAttackPower_, bossBullet->fSpeedBossBullet(),
                                            fixed, fragAngle));
        }
    }
}

void SC_Boss_New_009::OnBossEnd() {
    // As a sibling of the boss the fragment would outlive it, so it is destroyed here.
    if (qx::Object* f = fragmentationTransfom_.get()) scene().Destroy(f);
}

void SC_Boss_New_009::Digest(uint64_t& h) const {
    SC_Boss::Digest(h);
    qx::DigestValue(h, FragmentShown());
    qx::DigestValue(h, fragmentationDelay_);
    qx::DigestValue(h, fragmentationHp_);
}

void SC_Boss_New_009::ReadOwnFields(const nlohmann::ordered_json& f, const std::string& /*who*/) {
    prefabs::Text(f, "TemplateFragmentation", TemplateFragmentation_);
}

void SC_Boss_New_009::CheckOwn(const std::string& who, std::vector<std::string>& problems) const {
    const qx::Object* f = fragmentationTransfom_.get();
    if (!f || f->children().size() < 3) problems.push_back(who + ": the fragment " + TemplateFragmentation_ + " needs three children");
}
