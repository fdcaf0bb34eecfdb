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
    fBossTermFireBullet_01 = 0.7f;
    specialSkillStatus = SpecialSkillStatus::Targeting;
    PlayRunState* ui = PlayRunState::Ins();
    qx::Object* holder = ui && ui->PlayPanel() ? ui->PlayPanel() : object()->parent();
    for (int i = 0; i < targetingMAXCount; ++i) {
        qx::Object* m = qx::Resources::HasPrefab(TemplateTargeting) ? qx::Resources::Instantiate(TemplateTargeting, holder) : nullptr;
        if (!m) {
            qx::log::Error("[ SC_Boss_005 ] marker " + TemplateTargeting + " did not build");
            Obj_TargetTing.emplace_back();
            continue;
        }
        m->SetActive(false);
        Obj_TargetTing.emplace_back(m);
    }
    fSpecialSkillDelay = fSpecialSkillTerm;
}

void SC_Boss_005::Start() {
    SC_Boss::Start();
    BOSS_BULLET_START_POS_01.clear();
    for (int i = 0; i < 6; ++i) {
        qx::Object* m = object()->FindChild("Muzzle" + std::to_string(i));
        if (!m) qx::log::Error("[ SC_Boss_005 ] " + object()->name() + ": no muzzle Muzzle" + std::to_string(i));
        BOSS_BULLET_START_POS_01.emplace_back(m ? m : object());
    }
    bosses::FillPlainBulletPool(scene(), 100, arBossBullet_001);
    iOrderBossBulletLimite_001 = static_cast<int>(arBossBullet_001.size());
}

void SC_Boss_005::LateUpdate() {
    if (isDead) return;
    BossAI();
}

void SC_Boss_005::BossAI() {
    const float dt = Dt();
    if (markers_.running()) {
        markers_.Step();
    } else {
        if (isMoving) runningTime += dt * 0.5f;
        const double c = std::cos(static_cast<double>(runningTime)), c3 = c * c * c, s2 = std::sin(2.0 * runningTime);
        object()->setLocalPosition(isLefe ? qx::Vec2{static_cast<float>(radiusX * 2.0 * c3), static_cast<float>(radiusY * s2 + 400.0)}
                                          : qx::Vec2{static_cast<float>(-radiusX * 2.0 * c3), static_cast<float>(-radiusY * s2 + 400.0)});
        CreateBullet();
        if (bossPhase == BOSS_PHASE::PHASE_1) {
            fSpecialSkillDelay += dt;
            if (fSpecialSkillDelay >= fSpecialSkillTerm) markers_.Start(Markers());
        }
    }
    // The phase rule: phase 1 at half the hit points, once.
    if (bossrules::HalfShareRaises(iCellHP, iCellHPMax, bossPhase)) {
        if (SC_PlayData* pd = SC_PlayData::Ins()) pd->Boss_Angry_Sound(static_cast<int>(bossPhase));
        bossPhase = BOSS_PHASE::PHASE_1;
        ++rageCount;
        StartRoutine(AngryBoss());
    }
}

// One round of markers: the boss stops; from the next frame a marker drops on the hero every
// 0.2 s, three in all; 0.2 s after the third it fires its aimed volleys, one a fire term (the
// first at once), until each marked spot had its own; from the next frame it moves on its path.
qx::Routine SC_Boss_005::Markers() {
    fSpecialSkillDelay = 0.0f;
    bossStatus = BossStatus::SpecialSkill;
    fDelayFireBossBullet_01 = fBossTermFireBullet_01;
    ++skills;
    co_await bosses::NextStep();
    for (;;) {
        fSpecialSkillTargetingDelay += Dt();
        if (fSpecialSkillTargetingDelay >= fSpecialSkillTargetingTerm) {
            fSpecialSkillTargetingDelay = 0.0f;
            if (fSpeicalSkillTargetingCount >= static_cast<float>(targetingMAXCount)) break;
            StartRoutine(TargetingActive(heroPosition(), targetingCount));
            ++targetingCount;
            fSpeicalSkillTargetingCount += 1.0f;
        }
        co_await bosses::NextStep();
    }
    targetingCount = 0;
    fSpeicalSkillTargetingCount = 0.0f;
    specialSkillStatus = SpecialSkillStatus::Attack;
    co_await bosses::NextStep();
    // Each aimed volley counts its spot (FireVolley).
    while (fSpeicalSkillTargetingCount < static_cast<float>(targetingMAXCount)) {
        CreateBullet();
        co_await bosses::NextStep();
    }
    fSpeicalSkillTargetingCount = 0.0f;
    fSpecialSkillTerm = static_cast<float>(SharedRandom().Range(5, 15));
    bossStatus = BossStatus::Move;
    targetingPosCount = 0;
    targetPosList.clear();
    specialSkillStatus = SpecialSkillStatus::Targeting;
}

void SC_Boss_005::CreateBullet() { bosses::PickAndFireVolley(*this); }

void SC_Boss_005::FireVolley(BossAttackStatus status) {
    struct Shot { int muzzle; float delay; };
    static const std::vector<Shot> kRight{{0, 0.2f}, {1, 0.4f}}, kLeft{{3, 0.2f}, {4, 0.4f}},
        kAll{{0, 0.2f}, {1, 0.4f}, {2, 0.4f}, {3, 0.2f}, {4, 0.4f}, {5, 0.4f}};
    const std::vector<Shot>& shots = status == BossAttackStatus::Right ? kRight : status == BossAttackStatus::Left ? kLeft : kAll;
    lastVolleyAngles.clear();
    bool fire = true;
    qx::Vec2 target{};
    if (status == BossAttackStatus::Special) {
        fire = targetingPosCount < static_cast<int>(targetPosList.size());
        if (fire) {
            fSpeicalSkillTargetingCount += 1.0f;
            target = targetPosList[static_cast<size_t>(targetingPosCount)];
        }
        ++targetingPosCount;
    }
    if (fire)
        for (const Shot& s : shots) {
            if (static_cast<size_t>(s.muzzle) >= BOSS_BULLET_START_POS_01.size()) continue;
            qx::ObjRef m = BOSS_BULLET_START_POS_01[static_cast<size_t>(s.muzzle)];
            float angle = 270.0f;
            if (status == BossAttackStatus::Special && m.get())
                angle = GetBulletAngle(m->position(), target, SC_Bullet::BULLET_TYPE::BULLET_TARGETING_ANGLE, 270.0f);
            lastVolleyAngles.push_back(angle);
            StartRoutine(GenerateBossBullet_Normal(s.delay, m, angle));
        }
    const std::string& anim = status == BossAttackStatus::Right ? AName_Attack1 : status == BossAttackStatus::Left ? "attack2" : "attack3";
    Skeleton_SetAnimation(anim, false);
    Skeleton_AddAnimation(AName_Idle, true, 0.1f);
    ++volleys;
}

qx::Routine SC_Boss_005::GenerateBossBullet_Normal(float fGenDelay, qx::ObjRef from, float angle) {
    return bosses::FirePooledBullet(*this, "[ SC_Boss_005 ]", fGenDelay, std::move(from), angle);
}

qx::Routine SC_Boss_005::TargetingActive(qx::Vec2 targetPos, int index) {
    const float term = fBossTermFireBullet_01;
    qx::ObjRef marker = static_cast<size_t>(index) < Obj_TargetTing.size() ? Obj_TargetTing[static_cast<size_t>(index)] : qx::ObjRef();
    if (qx::Object* m = marker.get()) {
        m->SetActive(true);
        m->setPosition(targetPos);
        qx::Tween::Scale(m, 1.3f, term * static_cast<float>(index + 1)).SetEase(qx::Ease::InOutCubic);
    }
    targetPosList.push_back(targetPos);
    co_await qx::WaitSeconds(term * static_cast<float>(index + 1));
    co_await qx::WaitSeconds(term * static_cast<float>(index + 1));
    if (qx::Object* m = marker.get()) {
        m->SetActive(false);
        m->setLocalScale(1.0f);
    }
}

void SC_Boss_005::OnBossEnd() {
    for (qx::ObjRef& m : Obj_TargetTing)
        if (qx::Object* o = m.get()) scene().Destroy(o);
    for (auto& b : arBossBullet_001)
        if (SC_Bullet* bullet = b.get()) scene().Destroy(bullet->object());
}

void SC_Boss_005::Digest(uint64_t& h) const {
    SC_Boss::Digest(h);
    qx::DigestValue(h, static_cast<int>(bossStatus));
    qx::DigestValue(h, static_cast<int>(specialSkillStatus));
    qx::DigestValue(h, fDelayFireBossBullet_01);
    qx::DigestValue(h, fSpecialSkillDelay);
}

void SC_Boss_005::CheckOwn(const std::string& who, std::vector<std::string>& problems) const {
    // The volleys name their muzzles by index: six of them.
    for (int i = 0; i < 6; ++i)
        if (!object()->FindChild("Muzzle" + std::to_string(i))) problems.push_back(who + ": no muzzle Muzzle" + std::to_string(i));
}
