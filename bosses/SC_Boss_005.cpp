/*
 * Drives a boss that alternates between moving with ordinary volleys and a standing round of aimed
 * ones. LateUpdate calls BossAI, which either steps the Markers routine or moves the boss, fires
 * and counts towards the next round. Within a round, TargetingActive records the hero's spots in
 * targetPosList_, and FireVolley then uses them up in the same order. The volley timer, muzzles
 * and bullet pool sit in volley_, which Start must fill before anything fires.
 */
#include "bosses/SC_Boss_005.h"

#include <cmath>

#include "bosses/BossRules.h"
#include "bosses/HandCodedVolleys.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/tween/tween.h"
#include "profile/SharedRandom.h"
#include "stage/PlayRunState.h"
#include "stage/SC_PlayData.h"

// ---- 005: the hand-coded targeting markers ----------------------------------------------------

void SC_Boss_005::Awake() {
    SC_Boss::Awake();
    volley_.fBossTermFireBullet_01 = 0.7f;
    specialSkillStatus_ = SpecialSkillStatus::Targeting;
    PlayRunState* ui = run(scene()).state();
    // The markers go under the play panel when there is one, otherwise beside the boss.
    qx::Object* holder = ui && ui->PlayPanel() ? ui->PlayPanel() : object()->parent();
    for (int i = 0; i < targetingMAXCount_; ++i) {
        qx::Object* m = qx::Resources::HasPrefab(TemplateTargeting_) ? qx::Resources::Instantiate(TemplateTargeting_, holder) : nullptr;
        if (!m) {
            qx::log::Error("[ SC_Boss_005 ] marker " + TemplateTargeting_ + " did not build");
            // An empty entry holds the place, so a marker's index still matches its turn in the
            // round.
            Obj_TargetTing_.emplace_back();
            continue;
        }
        m->SetActive(false);
        Obj_TargetTing_.emplace_back(m);
    }
    // A full timer lets the first round start without a wait once phase 1 is reached.
    fSpecialSkillDelay_ = fSpecialSkillTerm_;
}

void SC_Boss_005::Start() {
    SC_Boss::Start();
    volley_.BOSS_BULLET_START_POS_01.clear();
    for (int i = 0; i < 6; ++i) {
        qx::Object* m = object()->FindChild("Muzzle" + std::to_string(i));
        if (!m) qx::log::Error("[ SC_Boss_005 ] " + object()->name() + ": no muzzle Muzzle" + std::to_string(i));
        // A missing muzzle is replaced by the boss itself, which keeps the six indices used in
        // FireVolley valid.
        volley_.BOSS_BULLET_START_POS_01.emplace_back(m ? m : object());
    }
    bosses::FillPlainBulletPool(scene(), run(scene()), 100, volley_.arBossBullet_001);
    volley_.iOrderBossBulletLimite_001 = static_cast<int>(volley_.arBossBullet_001.size());
}

void SC_Boss_005::LateUpdate() {
    if (isDead_) return;
    BossAI();
}

void SC_Boss_005::BossAI() {
    const float dt = Dt();
    // While a round runs, the path, the ordinary volleys and the wait for the next round all stand
    // still; only the phase rule below goes on.
    if (markers_.running()) {
        markers_.Step();
    } else {
        // The path runs at half speed, so a full loop of 2π takes about 12.6 s. At time 0 the boss
        // is at x = 2 * radiusX_, y = 400; where `isLefe_` is false, both offsets change sign
        // around that same height.
        if (isMoving_) runningTime_ += dt * 0.5f;
        const double c = std::cos(static_cast<double>(runningTime_)), c3 = c * c * c, s2 = std::sin(2.0 * runningTime_);
        object()->setLocalPosition(isLefe_ ? qx::Vec2{static_cast<float>(radiusX_ * 2.0 * c3), static_cast<float>(radiusY_ * s2 + 400.0)}
                                          : qx::Vec2{static_cast<float>(-radiusX_ * 2.0 * c3), static_cast<float>(-radiusY_ * s2 + 400.0)});
        CreateBullet();
        // The phase is raised further down, so a round starts a frame after the change at the
        // earliest.
        if (bossPhase_ == BOSS_PHASE::PHASE_1) {
            fSpecialSkillDelay_ += dt;
            if (fSpecialSkillDelay_ >= fSpecialSkillTerm_) markers_.Start(Markers());
        }
    }
    // The phase rule: phase 1 at half the hit points, once.
    if (bossrules::HalfShareRaises(iCellHP_, iCellHPMax_, bossPhase_)) {
        // Called before the phase changes, so the sound gets the number of the phase being left.
        if (SC_PlayData* pd = run(scene()).stats()) pd->Boss_Angry_Sound(static_cast<int>(bossPhase_));
        bossPhase_ = BOSS_PHASE::PHASE_1;
        ++rageCount_;
        StartRoutine(AngryBoss());
    }
}

// One round of markers: the boss stops; from the next frame a marker drops on the hero every
// 0.2 s, three in all; 0.2 s after the third it fires its aimed volleys, one a fire term (the
// first at once), until each marked spot had its own; from the next frame it moves on its path.
qx::Routine SC_Boss_005::Markers() {
    fSpecialSkillDelay_ = 0.0f;
    bossStatus_ = BossStatus::SpecialSkill;
    // A full fire timer is what lets the first aimed volley go at once; nothing calls CreateBullet
    // while the markers drop, so it stays full until then.
    volley_.fDelayFireBossBullet_01 = volley_.fBossTermFireBullet_01;
    ++skills_;
    co_await bosses::NextStep();
    for (;;) {
        fSpecialSkillTargetingDelay_ += Dt();
        if (fSpecialSkillTargetingDelay_ >= fSpecialSkillTargetingTerm_) {
            fSpecialSkillTargetingDelay_ = 0.0f;
            // Checked after the wait but before a drop: with three markers at 0.2 s, drops come at
            // about 0.2, 0.4 and 0.6 s, and the loop ends at 0.8 s.
            if (fSpeicalSkillTargetingCount_ >= static_cast<float>(targetingMAXCount_)) break;
            StartRoutine(TargetingActive(heroPosition(), targetingCount_));
            ++targetingCount_;
            fSpeicalSkillTargetingCount_ += 1.0f;
        }
        co_await bosses::NextStep();
    }
    targetingCount_ = 0;
    // The same counter now counts aimed volleys, so it has to start from zero again.
    fSpeicalSkillTargetingCount_ = 0.0f;
    specialSkillStatus_ = SpecialSkillStatus::Attack;
    co_await bosses::NextStep();
    // Each aimed volley counts its spot (FireVolley).
    while (fSpeicalSkillTargetingCount_ < static_cast<float>(targetingMAXCount_)) {
        CreateBullet();
        co_await bosses::NextStep();
    }
    fSpeicalSkillTargetingCount_ = 0.0f;
    // The upper bound is exclusive, giving whole seconds from 5 to 14. The wait counts only
    // outside a round.
    fSpecialSkillTerm_ = static_cast<float>(SharedRandom().Range(5, 15));
    bossStatus_ = BossStatus::Move;
    // The read index and the list are reset together; otherwise the next round would begin past
    // its own first spot.
    targetingPosCount_ = 0;
    targetPosList_.clear();
    specialSkillStatus_ = SpecialSkillStatus::Targeting;
}

void SC_Boss_005::CreateBullet() { bosses::PickAndFireVolley(*this); }

// Starts one delayed bullet routine per muzzle in the chosen table. Right, for example, fires
// muzzle 0 after 0.2 s and muzzle 1 after 0.4 s. Special uses the same six muzzles as All, but
// aims them.
void SC_Boss_005::FireVolley(BossAttackStatus status) {
    struct Shot { int muzzle; float delay; };
    static const std::vector<Shot> kRight{{0, 0.2f}, {1, 0.4f}}, kLeft{{3, 0.2f}, {4, 0.4f}},
        kAll{{0, 0.2f}, {1, 0.4f}, {2, 0.4f}, {3, 0.2f}, {4, 0.4f}, {5, 0.4f}};
    const std::vector<Shot>& shots = status == BossAttackStatus::Right ? kRight : status == BossAttackStatus::Left ? kLeft : kAll;
    lastVolleyAngles_.clear();
    bool fire = true;
    qx::Vec2 target{};
    if (status == BossAttackStatus::Special) {
        // With no spot left nothing is fired, though the index, the animation and the volley count
        // still move on.
        fire = targetingPosCount_ < static_cast<int>(targetPosList_.size());
        if (fire) {
            fSpeicalSkillTargetingCount_ += 1.0f;
            target = targetPosList_[static_cast<size_t>(targetingPosCount_)];
        }
        ++targetingPosCount_;
    }
    if (fire)
        for (const Shot& s : shots) {
            if (static_cast<size_t>(s.muzzle) >= volley_.BOSS_BULLET_START_POS_01.size()) continue;
            qx::ObjRef m = volley_.BOSS_BULLET_START_POS_01[static_cast<size_t>(s.muzzle)];
            float angle = 270.0f;
            if (status == BossAttackStatus::Special && m.get())
                angle = GetBulletAngle(m->position(), target, SC_Bullet::BULLET_TYPE::BULLET_TARGETING_ANGLE, 270.0f);
            lastVolleyAngles_.push_back(angle);
            StartRoutine(GenerateBossBullet_Normal(s.delay, m, angle));
        }
    // The mixed operand types make this a temporary string, which the const reference keeps alive
    // to the end of the function.
    const std::string& anim = status == BossAttackStatus::Right ? AName_Attack1_ : status == BossAttackStatus::Left ? "attack2" : "attack3";
    Skeleton_SetAnimation(anim, false);
    Skeleton_AddAnimation(AName_Idle_, true, 0.1f);
    ++volleys_;
}

qx::Routine SC_Boss_005::GenerateBossBullet_Normal(float fGenDelay, qx::ObjRef from, float angle) {
    return bosses::FirePooledBullet(*this, "[ SC_Boss_005 ]", fGenDelay, std::move(from), angle);
}

// Shows one marker for two equal waits: it grows during the first and holds its size during the
// second. With a 0.7 s term, markers 0, 1 and 2 stay for 1.4, 2.8 and 4.2 s, so the last is hidden
// before the shortest 5 s pause is over and can be used again.
qx::Routine SC_Boss_005::TargetingActive(qx::Vec2 targetPos, int index) {
    const float term = volley_.fBossTermFireBullet_01;
    qx::ObjRef marker = static_cast<size_t>(index) < Obj_TargetTing_.size() ? Obj_TargetTing_[static_cast<size_t>(index)] : qx::ObjRef();
    if (qx::Object* m = marker.get()) {
        m->SetActive(true);
        m->setPosition(targetPos);
        qx::Tween::Scale(m, 1.3f, term * static_cast<float>(index + 1)).SetEase(qx::Ease::InOutCubic);
    }
    // Recorded even when the marker did not build, because the volleys need the spot and not the
    // picture.
    targetPosList_.push_back(targetPos);
    co_await qx::WaitSeconds(term * static_cast<float>(index + 1));
    co_await qx::WaitSeconds(term * static_cast<float>(index + 1));
    // Looked up again after the waits, since the marker may have been destroyed in the meantime.
    if (qx::Object* m = marker.get()) {
        m->SetActive(false);
        m->setLocalScale(1.0f);
    }
}

// Markers and pooled bullets are destroyed one by one here; the markers may hang under the play
// panel and not under the boss.
void SC_Boss_005::OnBossEnd() {
    for (qx::ObjRef& m : Obj_TargetTing_)
        if (qx::Object* o = m.get()) scene().Destroy(o);
    for (auto& b : volley_.arBossBullet_001)
        if (SC_Bullet* bullet = b.get()) scene().Destroy(bullet->object());
}

void SC_Boss_005::Digest(uint64_t& h) const {
    SC_Boss::Digest(h);
    qx::DigestValue(h, static_cast<int>(bossStatus_));
    qx::DigestValue(h, static_cast<int>(specialSkillStatus_));
    qx::DigestValue(h, volley_.fDelayFireBossBullet_01);
    qx::DigestValue(h, fSpecialSkillDelay_);
}

// Reports every missing muzzle, not just the first, where Start would log it and fall back to the
// boss's own position.
void SC_Boss_005::CheckOwn(const std::string& who, std::vector<std::string>& problems) const {
    // The volleys name their muzzles by index: six of them.
    for (int i = 0; i < 6; ++i)
        if (!object()->FindChild("Muzzle" + std::to_string(i))) problems.push_back(who + ": no muzzle Muzzle" + std::to_string(i));
}
