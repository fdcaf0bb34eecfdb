#include "bosses/SC_BossClasses.h"

#include <algorithm>
#include <cmath>

#include "base/HXHaptics.h"
#include "base/OS_Support.h"
#include "core/HXManagerSound.h"
#include "core/SC_EffectController.h"
#include "core/UNIT.h"
#include "engine/log.h"
#include "engine/tween/tween.h"
#include "field/SC_GuideLine.h"
#include "engine/physics/collider.h"
#include "field/BulletPools.h"
#include "field/SC_CellHitPoint.h"
#include "profile/SharedRandom.h"
#include "stage/PlayController.h"
#include "stage/PlayRunState.h"
#include "stage/SC_PlayData.h"
#include "stage/SC_Player.h"
#include "engine/resources.h"
#include "profile/DB_PlayerGameData.h"

namespace {
float Dt(const qx::Behaviour& b) { return b.scene().clock().deltaTime(); }
bool PhaseUpTo4(BOSS_PHASE p) {
    const int i = static_cast<int>(p);
    return i >= 0 && i <= 4;
}
// The hand-coded bosses' own pool of plain enemy bullets, parked switched off on the enemies'
// panel; it stops short when the bullet template cannot be made.
void FillPlainBulletPool(qx::Scene& scene, int count, std::vector<qx::Ref<SC_Bullet>>& pool) {
    qx::Object* panel = BulletPools::EnemyPanel();
    for (int k = 0; k < count; ++k) {
        qx::Object* o = qx::Resources::Instantiate("Prefabs/Bullet/Bullet_Enemy_001", panel);
        SC_Bullet* b = o ? o->GetComponent<SC_Bullet>() : nullptr;
        if (!b) {
            if (o) scene.Destroy(o);
            break;
        }
        o->setLocalScale(1.0f);
        b->isPlayerBullet = false;
        b->iTypeBullet = SC_Bullet::TYPE_BULLET_ENEMY;
        o->SetActive(false);
        pool.emplace_back(b);
    }
}

// 005 and 006 pick their volley alike: every term, Right or Left at random (any of the three
// in phase 1), the special one while the special skill runs.
template <class Boss>
void PickAndFireVolley(Boss& boss) {
    using Attack = typename Boss::BossAttackStatus;
    if (!boss.isFiring) return;
    boss.fDelayFireBossBullet_01 += Dt(boss);
    if (boss.fDelayFireBossBullet_01 < boss.fBossTermFireBullet_01) return;
    boss.attackStatus = SharedRandom().Range(0, 2) == 0 ? Attack::Right : Attack::Left;
    boss.fDelayFireBossBullet_01 = 0.0f;
    if (boss.bossPhase == BOSS_PHASE::PHASE_1) boss.attackStatus = static_cast<Attack>(SharedRandom().Range(0, 3));
    if (boss.bossStatus == Boss::BossStatus::SpecialSkill) boss.attackStatus = Attack::Special;
    boss.FireVolley(boss.attackStatus);
}

// One bullet of their pool, after its delay, from a muzzle (or the boss) at an angle.
template <class Boss>
qx::Routine FirePooledBullet(Boss& boss, std::string tag, float fGenDelay, qx::ObjRef from, float angle) {
    if (OS_Support::LOG_PLAY_BOSS)
        qx::log::Error(tag + " - GenerateBullet_Normal() - fGenDelay : " + std::to_string(fGenDelay) + "\n");
    co_await qx::WaitSeconds(fGenDelay);
    if (HXManagerSound* snd = HXManagerSound::Ins()) snd->PlaySound_Volume("Enemy_Bullet/sci-fi_weapon_laser_small_01", 0.5f);
    if (boss.arBossBullet_001.empty()) co_return;
    SC_Bullet* b = boss.arBossBullet_001[static_cast<size_t>(boss.iOrderBossBullet_001)].get();
    const qx::Vec2 at = from.get() ? from->position() : boss.object()->position();
    if (b)
        b->FireBullet(boss.enemyType, SC_Player::BULLET_EFFECT_TYPE::EFFECT_NORMAL, at, angle,
                      static_cast<float>(boss.iAttackPower), 1.0f, 0.0f, 1.5f, boss.fBossBulletSpeed_01,
                      SC_Bullet::BULLET_SOUND::ENEMY_BULLET_001, &boss, 1.0f);
    if (++boss.iOrderBossBullet_001 >= boss.iOrderBossBulletLimite_001) boss.iOrderBossBullet_001 = 0;
}
}  // namespace

// ---- New_010: the heal window ---------------------------------------------------------------

void SC_Boss_New_010::Start() {
    SC_Boss::Start();
    bossSpecialSkillStatus = BossSpecialSkillStatus::Start;
    tempIdle = AName_Idle;
    tempBeshot = AName_Beshot;
    SpecialSkillDelay = SpecialSkillTerm;
}

void SC_Boss_New_010::BossAI() {
    const float dt = Dt(*this);
    // The clock runs in every phase, so the first window opens the frame after phase 1 begins.
    SpecialSkillDelay += dt;
    if (!healWindow(dt)) BossBullestController();
    if (PhaseUpTo4(bossPhase)) NextPhaseCheck();
}

bool SC_Boss_New_010::healWindow(float dt) {
    if (bossPhase != BOSS_PHASE::PHASE_1 || SpecialSkillDelay < SpecialSkillTerm) return false;
    SpecialSkillRetentionTimeDelay += dt;
    switch (bossSpecialSkillStatus) {
        case BossSpecialSkillStatus::Start:
            Skeleton_SetAnimation(SpecialSkillAniStart, false);
            Skeleton_AddAnimation(SpecialSkillAniIdle, true, SpecialSkillAniStartDelay);
            bossSpecialSkillStatus = BossSpecialSkillStatus::Idle;
            AName_Idle = SpecialSkillAniIdle;
            AName_Beshot = SpecialSkillAniIdle;
            nowHP = static_cast<float>(iCellHP);
            plusHP = nowHP + 0.1f * static_cast<float>(iCellHPMax);
            ++windowsOpened;
            break;
        case BossSpecialSkillStatus::Idle: {
            // Each frame sets the hit points from the blend, so a blow that does not kill is undone.
            const float r = SpecialSkillRetentionTimeTerm > 0.0f ? SpecialSkillRetentionTimeDelay / SpecialSkillRetentionTimeTerm : 1.0f;
            iCellHP = static_cast<int>(DB_PlayerGameData::Lerp(nowHP, plusHP, r));
            SetHP(iCellHP);
            break;
        }
        case BossSpecialSkillStatus::End:
            bossSpecialSkillStatus = BossSpecialSkillStatus::Start;
            Skeleton_SetAnimation(SpecialSkillAniEnd, false);
            Skeleton_AddAnimation(tempIdle, true, SpecialSkillAniEndDelay);
            AName_Idle = tempIdle;
            AName_Beshot = tempBeshot;
            SpecialSkillRetentionTimeDelay = 0.0f;
            SpecialSkillDelay = 0.0f;
            break;
    }
    if (SpecialSkillRetentionTimeDelay >= SpecialSkillRetentionTimeTerm) bossSpecialSkillStatus = BossSpecialSkillStatus::End;
    return true;
}

void SC_Boss_New_010::Digest(uint64_t& h) const {
    SC_Boss::Digest(h);
    qx::DigestValue(h, static_cast<int>(bossSpecialSkillStatus));
    qx::DigestValue(h, SpecialSkillDelay);
    qx::DigestValue(h, SpecialSkillRetentionTimeDelay);
}

// ---- New_003: the side walls ----------------------------------------------------------------

void SC_Boss_New_003::RaiseWall(int targetIndex) {
    if (bossPhase != BOSS_PHASE::PHASE_1) return;
    const float x = object()->localPosition().x;
    qx::ObjRef* wall = nullptr;
    const std::string* tpl = nullptr;
    float at = 0.0f;
    if (targetIndex == 1 && x < 0.0f) {
        wall = &leftWall, tpl = &templateLeftWall, at = -180.0f;
    } else if (targetIndex == 0 && x > 0.0f) {
        wall = &rightWall, tpl = &templateRightWall, at = 180.0f;
    } else {
        return;
    }
    if (!wall->get()) {
        qx::Object* o = qx::Resources::HasPrefab(*tpl) ? qx::Resources::Instantiate(*tpl, object()->parent()) : nullptr;
        if (!o) {
            qx::log::Error("[ SC_Boss_New_003 ] wall template " + *tpl + " did not build; no wall rises");
            return;
        }
        o->setLocalPosition({at, -500.0f});
        *wall = qx::ObjRef(o);
    }
    qx::Object* w = wall->get();
    w->setLocalScale({1.0f, 1.0f});
    if (!w->activeSelf()) w->SetActive(true);
}

void SC_Boss_New_003::BossAI() {
    BossBullestController();
    if (static_cast<int>(bossPhase) >= 1) {
        const float dt = Dt(*this);
        for (qx::ObjRef* ref : {&leftWall, &rightWall}) {
            qx::Object* w = ref->get();
            if (!w) continue;
            w->setLayer(14);
            qx::Vec2 s = w->localScale();
            if (s.y > 0.0f) {
                s.y -= 0.2f * dt;
                w->setLocalScale(s);
                // A flat wall stops nothing: it rests until the next raise rather than keep a
                // collider of no height (or of a height just below zero) in the world.
                if (s.y <= 0.0f) w->SetActive(false);
            }
        }
    }
    if (PhaseUpTo4(ReadPhase())) NextPhaseCheck();
}

void SC_Boss_New_003::OnBossEnd() {
    for (qx::ObjRef* ref : {&leftWall, &rightWall})
        if (qx::Object* w = ref->get()) scene().Destroy(w);
}

void SC_Boss_New_003::Digest(uint64_t& h) const {
    SC_Boss::Digest(h);
    for (const qx::ObjRef* ref : {&leftWall, &rightWall}) {
        const qx::Object* w = ref->get();
        qx::DigestValue(h, w ? w->localScale().y : -1.0f);
    }
}

// ---- New_012: the body tackle -----------------------------------------------------------------

namespace {
qx::Vec2 Lerp2(qx::Vec2 a, qx::Vec2 b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}
}  // namespace

void SC_Boss_New_012_BodyTackle::Init(int damage, SC_Cell* owner) {
    armed_ = true;
    rearm_ = 0.0f;
    thisTrs = object();
    iDamage = damage;
    scCellBulletOwner = owner;
}

void SC_Boss_New_012_BodyTackle::Update() {
    if (!armed_) return;
    // One hit per 0.3 s window of play, shown or hidden.
    rearm_ += Dt(*this);
    while (rearm_ >= 0.3f) {
        rearm_ -= 0.3f;
        isDamage = false;
    }
}

void SC_Boss_New_012_BodyTackle::OnTriggerEnter(qx::Collider& other) { Contact(other.object()->tag); }

void SC_Boss_New_012_BodyTackle::Contact(const std::string& tag) {
    if (!object()->activeInHierarchy() || isDamage || tag != UNIT::TAG_PLAYER_HIT_POINT) return;
    isDamage = true;
    SC_PlayData* pd = SC_PlayData::Ins();
    const float r = SharedRandom().Range(0.0f, 1.0f);
    if (r < (pd ? pd->RATE_EVASION : 0.0f)) return;  // evaded: the window is spent all the same
    PlayController* pc = PlayController::Ins();
    if (SC_Player* hero = pc ? pc->scPlayer_01.get() : nullptr)
        hero->AddDamage(SC_Player::BULLET_EFFECT_TYPE::EFFECT_NORMAL, iDamage, 0, 0.0f, scCellBulletOwner.get());
    ++hits;
    if (SC_EffectController* fx = SC_EffectController::Ins()) fx->ShowEffect_Hit_Hero(object()->position(), 2.0f);
}

void SC_Boss_New_012::Start() {
    SC_Boss::Start();
    phaseCondtionLength = static_cast<int>(nextPhaseCondtion.size());
    hitColliders_.clear();
    for (SC_CellHitPoint* hp : object()->GetComponentsInChildren<SC_CellHitPoint>(true))
        for (qx::Collider* c : hp->object()->GetComponents<qx::Collider>()) hitColliders_.emplace_back(c);
    qx::Object* box = object()->FindChild(hitboxName);
    SC_Boss_New_012_BodyTackle* t = box ? box->GetComponent<SC_Boss_New_012_BodyTackle>() : nullptr;
    if (!t) qx::log::Error("[ SC_Boss_New_012 ] " + object()->name() + ": no tackle hitbox " + hitboxName + "; the tackle hurts nobody");
    SpecialBullet_BodyTackle = t;
    if (t) t->Init(2 * iAttackPower, this);
    qx::Object* zone = qx::Resources::HasPrefab(templateRedZone) ? qx::Resources::Instantiate(templateRedZone, object()->parent()) : nullptr;
    if (!zone) qx::log::Error("[ SC_Boss_New_012 ] warning zone " + templateRedZone + " did not build");
    Obj_RedZone = zone;
    if (zone) zone->SetActive(false);
    if (t) t->object()->SetActive(false);
}

void SC_Boss_New_012::BossAI() {
    const float dt = Dt(*this);
    if (isFiring) SpecialSkillDelay += dt;
    if (SpecialSkillDelay < SpecialSkillTerm) BossBullestController();
    else tackleStep(dt);
    if (phaseCondtionLength > 0) NextPhaseCheck();
}

void SC_Boss_New_012::setHitColliders(bool on) {
    for (auto& c : hitColliders_)
        if (qx::Collider* col = c.get()) col->setEnabled(on);
}

bool SC_Boss_New_012::HitCollidersOn() const {
    for (const auto& c : hitColliders_)
        if (const qx::Collider* col = c.get(); col && !col->enabled()) return false;
    return true;
}

void SC_Boss_New_012::setZoneScale(qx::Vec2 s) {
    if (qx::Object* z = Obj_RedZone.get()) z->setLocalScale(s);
}

void SC_Boss_New_012::tackleStep(float dt) {
    using St = BossSpecialSkillAttackStatus;
    qx::Object* o = object();
    qx::Object* box = SpecialBullet_BodyTackle.get() ? SpecialBullet_BodyTackle->object() : nullptr;
    switch (bodyTackleStatus) {
        case St::Idle:
            SpecialSkill_Idle_Delay += dt;
            if (SpecialSkill_Idle_Delay >= SpecialSkill_Idle_Term) {
                if (qx::Object* z = Obj_RedZone.get()) {
                    z->SetActive(true);
                    z->setPosition({o->position().x, z->position().y});
                    z->setLocalScale({0.0f, 0.0f});
                }
                if (box) box->SetActive(true);
                startBossPos = o->localPosition();
                startBossScale = o->localScale();
                targetBossScale = {startBossScale.x * 1.5f, startBossScale.y * 1.5f};
                bodyTackleStatus = St::Start;
            }
            break;
        case St::Start:
            SpecialSkill_Scale_Delay += dt;
            o->setLocalScale(Lerp2(startBossScale, targetBossScale, SpecialSkill_Scale_Delay));
            setZoneScale(Lerp2({0.0f, 1.0f}, {1.0f, 1.0f}, SpecialSkill_Scale_Delay));
            if (SpecialSkill_Scale_Delay >= SpecialSkill_Scale_Term) {
                setHitColliders(false);
                bodyTackleStatus = St::BodyTackleStart;
            }
            break;
        case St::BodyTackleStart:
            SpecialSkill__BodyTackleStart_Delay += 5.0f * dt;
            o->setLocalPosition(Lerp2(startBossPos, {o->localPosition().x, -400.0f}, SpecialSkill__BodyTackleStart_Delay));
            o->setLocalScale(targetBossScale);
            if (SpecialSkill__BodyTackleStart_Delay >= SpecialSkill__BodyTackleStart_Term) {
                setHitColliders(true);
                if (OS_Support* os = OS_Support::Ins()) os->DoVibration(HapticPattern::HeavyImpact);
                if (HXManagerSound* snd = HXManagerSound::Ins()) snd->PlaySound_Volume("Weapon_Smash/sound_punch_1", 1.2f);
                if (PlayRunState* ui = PlayRunState::Ins()) ui->ShakePlayPanel();
                ++tackles;
                bodyTackleStatus = St::BodyTackling;
            }
            break;
        case St::BodyTackling:
            SpecialSkill__BodyTackling_Delay += dt;
            o->setLocalScale(targetBossScale);
            if (box) box->SetActive(false);
            if (SpecialSkill__BodyTackling_Delay >= SpecialSkill__BodyTackling_Term) {
                setHitColliders(false);
                bodyTackleStatus = St::BodyTackleBack;
            }
            break;
        case St::BodyTackleBack:
            SpecialSkill__BodyTackleBack_Delay += 5.0f * dt;
            o->setLocalPosition(Lerp2({o->localPosition().x, -400.0f}, startBossPos, SpecialSkill__BodyTackleBack_Delay));
            o->setLocalScale(Lerp2(targetBossScale, startBossScale, SpecialSkill__BodyTackleBack_Delay));
            setZoneScale(Lerp2({1.0f, 1.0f}, {0.0f, 1.0f}, SpecialSkill__BodyTackleBack_Delay));
            if (SpecialSkill__BodyTackleBack_Delay >= SpecialSkill__BodyTackleBack_Term) {
                setHitColliders(true);
                bodyTackleStatus = St::End;
            }
            break;
        case St::End:
            break;
    }
    if (bodyTackleStatus == St::End) {
        // The end runs in the frame the rise finished: from the next frame the path takes it back.
        SpecialSkillDelay = 0.0f;
        SpecialSkill_Idle_Delay = SpecialSkill_Scale_Delay = SpecialSkill__BodyTackleStart_Delay = 0.0f;
        SpecialSkill__BodyTackling_Delay = SpecialSkill__BodyTackleBack_Delay = 0.0f;
        if (qx::Object* z = Obj_RedZone.get()) z->SetActive(false);
        bodyTackleStatus = St::Idle;
    }
}

void SC_Boss_New_012::OnBossEnd() {
    if (qx::Object* z = Obj_RedZone.get()) scene().Destroy(z);
}

void SC_Boss_New_012::Digest(uint64_t& h) const {
    SC_Boss::Digest(h);
    qx::DigestValue(h, static_cast<int>(bodyTackleStatus));
    qx::DigestValue(h, SpecialSkillDelay);
    qx::DigestValue(h, tackles);
}

// ---- New_013: the rake -----------------------------------------------------------------------

void SC_Boss_New_013::BossAI() {
    // While a rake runs the patterns, the queue and the bob stand still.
    if (isSpecialSkillEnd) BossBullestController();
    NextPhaseCheck();
    PhaseSpecialSkill();
}

void SC_Boss_New_013::PhaseSpecialSkill() {
    const int p = static_cast<int>(bossPhase);
    if (p < 1 || p > 4) return;
    if (isSpecialSkillEnd) SpecialSkill_Delay += Dt(*this);
    if (!isSpecialSkillEnd || SpecialSkill_Delay < SpecialSkill_Term || !isAllBossBulletEndFire) return;
    isSpecialSkillEnd = false;
    SpecialSkill_Delay = 0.0f;
    lastTarget = SharedRandom().Range(0, p == 1 ? 2 : 4);
    ++rakes;
    StartRoutine(SpecialSkill(lastTarget));
}

float SC_Boss_New_013::LaneCentre(int lane) const {
    switch (lane) {
        case 0: return specialSkillRight1;
        case 1: return specialSkillRight2;
        case 2: return specialSkillLeft1;
        case 3: return specialSkillLeft2;
        default: return 0.0f;
    }
}

void SC_Boss_New_013::RedZeonSetting(qx::Object* targetZone, int targetIndex) const {
    if (!targetZone || targetIndex < 0 || targetIndex > 3) return;
    targetZone->setLocalPosition({LaneCentre(targetIndex), -1000.0f});
}

qx::Vec2 SC_Boss_New_013::heroLocal() const {
    SC_PlayData* pd = SC_PlayData::Ins();
    SC_Player* hero = pd ? pd->scPlayer.get() : nullptr;
    if (!hero) {
        PlayController* pc = PlayController::Ins();
        hero = pc ? pc->scPlayer_01.get() : nullptr;
    }
    // The lanes are laid out in the enemy-bullet panel, and the hero is read by its local
    // position: the hero and the bullets share the play panel's units.
    return hero ? hero->object()->localPosition() : qx::Vec2{1e6f, 0.0f};
}

void SC_Boss_New_013::SpeciaslSkillStart(int targetIndex) {
    if (targetIndex < 0 || targetIndex > 3) return;
    qx::Object* o = qx::Resources::HasPrefab(Template_SpecialSkill) ? qx::Resources::Instantiate(Template_SpecialSkill, BulletPools::EnemyPanel()) : nullptr;
    if (!o) {
        qx::log::Error("[ SC_Boss_New_013 ] rake template " + Template_SpecialSkill + " did not build; the rake shows nothing");
        return;
    }
    if (!o->activeSelf()) o->SetActive(true);
    o->setLocalPosition({LaneCentre(targetIndex), heroLocal().y});
    qx::ObjRef& slot = targetIndex <= 1 ? rightRakeAttack : leftRakeAttack;
    if (qx::Object* old = slot.get()) scene().Destroy(old);
    slot = o;
}

void SC_Boss_New_013::SpecialSkillDamage(int targetIndex) {
    if (targetIndex < 0 || targetIndex > 3) return;
    const float x = heroLocal().x, c = LaneCentre(targetIndex);
    if (x < c - 90.0f || x > c + 90.0f) return;
    PlayController* pc = PlayController::Ins();
    SC_Player* hero = pc ? pc->scPlayer_01.get() : nullptr;
    if (!hero) return;
    ++rakeHits;
    hero->AddDamage(SC_Player::BULLET_EFFECT_TYPE::EFFECT_NORMAL, static_cast<int>(static_cast<float>(iAttackPower) * 5.0f), 0, 0.0f, this);
}

qx::Routine SC_Boss_New_013::SpecialSkill(int skillTarget) {
    qx::Object* panel = BulletPools::EnemyPanel();
    auto marker = [&](qx::ObjRef& slot) {
        if (slot.get()) return;
        qx::Object* z = qx::Resources::HasPrefab(Template_SpecialSkill_RedZone)
                            ? qx::Resources::Instantiate(Template_SpecialSkill_RedZone, panel) : nullptr;
        if (!z) {
            qx::log::Error("[ SC_Boss_New_013 ] lane marker " + Template_SpecialSkill_RedZone + " did not build");
            return;
        }
        z->SetActive(false);
        slot = z;
    };
    auto show = [&](qx::ObjRef& slot, int lane) {
        if (qx::Object* z = slot.get()) {
            z->SetActive(true);
            RedZeonSetting(z, lane);
        }
    };
    auto hide = [&](qx::ObjRef& slot) {
        if (qx::Object* z = slot.get()) z->SetActive(false);
    };
    auto drop = [&](qx::ObjRef& slot) {
        if (qx::Object* z = slot.get()) scene().Destroy(z);
        slot = qx::ObjRef();
    };
    marker(rightRedZone);
    marker(leftRedZone);
    Skeleton_SetAnimation(AName_Idle, true);
    co_await qx::WaitSeconds(1.0f);
    if (skillTarget == 0 || skillTarget == 1) {
        const bool right = skillTarget == 0;
        Skeleton_SetAnimation(right ? AName_Special_Right_Rake_Attack_Ago : AName_Special_Left_Rake_Attack_Ago, true);
        co_await qx::WaitSeconds(0.8f);
        const int lane = right ? SharedRandom().Range(0, 2) : SharedRandom().Range(2, 4);
        qx::ObjRef& zone = right ? rightRedZone : leftRedZone;
        show(zone, lane);
        co_await qx::WaitSeconds(1.0f);
        Skeleton_SetAnimation(right ? AName_Special_Right_Rake_Attack : AName_Special_Left_Rake_Attack, false);
        SpeciaslSkillStart(lane);
        SpecialSkillDamage(lane);
        co_await qx::WaitSeconds(1.0f);
        hide(zone);
        drop(right ? rightRakeAttack : leftRakeAttack);
    } else if (skillTarget == 2 || skillTarget == 3) {
        Skeleton_SetAnimation(AName_Special_Both_Side_Rake_Attack_Ago, true);
        co_await qx::WaitSeconds(0.8f);
        const int r = SharedRandom().Range(0, 2);
        const int l = SharedRandom().Range(2, 4);
        show(rightRedZone, r);
        show(leftRedZone, l);
        co_await qx::WaitSeconds(1.0f);
        Skeleton_SetAnimation(AName_Special_Both_Side_Rake_Attack, false);
        SpeciaslSkillStart(r);
        SpeciaslSkillStart(l);
        SpecialSkillDamage(r);
        SpecialSkillDamage(l);
        co_await qx::WaitSeconds(1.0f);
        hide(rightRedZone);
        hide(leftRedZone);
        drop(leftRakeAttack);
        drop(rightRakeAttack);
    }
    Skeleton_SetAnimation(AName_Idle, true);
    isSpecialSkillEnd = true;
    co_await qx::NextFrame();
}

void SC_Boss_New_013::OnBossEnd() {
    for (qx::ObjRef* ref : {&leftRakeAttack, &rightRakeAttack, &leftRedZone, &rightRedZone})
        if (qx::Object* o = ref->get()) scene().Destroy(o);
}

void SC_Boss_New_013::Digest(uint64_t& h) const {
    SC_Boss::Digest(h);
    qx::DigestValue(h, SpecialSkill_Delay);
    qx::DigestValue(h, isSpecialSkillEnd);
    qx::DigestValue(h, rakes);
}

// ---- New_002 and 008: the revival window ------------------------------------------------------

namespace {
// The template of a plain block by its index: the copy is built afresh from it.
const char* PlainBlockTemplate(int index) {
    switch (index) {
        case 3: return "Prefabs/InGame/Cell/Block_Square";
        case 4: return "Prefabs/InGame/Cell/Block_Triangle";
        case 5: return "Prefabs/InGame/Cell/Block_Hexagon";
        case 6: return "Prefabs/InGame/Cell/Block_Circle";
        default: return nullptr;
    }
}
}  // namespace

void SC_BossRevival::Start() {
    SC_Boss::Start();
    isCellCreate = false;
    saveCellObj.clear();
    specialSkillDelay = specialSkillTerm;
}

void SC_BossRevival::SaveCellObj(qx::Object* cellObj) {
    SC_Cell* dying = cellObj ? cellObj->GetComponent<SC_Cell>() : nullptr;
    const char* tpl = dying ? PlainBlockTemplate(static_cast<int>(dying->enemyIndex)) : nullptr;
    if (!tpl) return;
    // Built from the block's own template: its set-up at creation registers it with the stage.
    qx::Object* copy = qx::Resources::Instantiate(tpl, object()->parent());
    if (!copy) {
        qx::log::Error(std::string("[ SC_Boss ] block template ") + tpl + " did not build; the block is not kept");
        return;
    }
    copy->setPosition(cellObj->position());
    copy->setLocalScale({1.0f, 1.0f});
    saveCellObj.emplace_back(copy);
    copy->SetActive(false);
}

void SC_BossRevival::CreateCell() {
    // Copies that went with the stage are dropped first: they cannot come back.
    std::erase_if(saveCellObj, [](const qx::ObjRef& r) { return r.get() == nullptr; });
    if (saveCellObj.empty()) return;
    const size_t i = static_cast<size_t>(SharedRandom().Range(0, static_cast<int>(saveCellObj.size())));
    qx::Object* o = saveCellObj[i].get();
    saveCellObj.erase(saveCellObj.begin() + static_cast<std::ptrdiff_t>(i));
    o->SetActive(true);
    if (SC_Cell* c = o->GetComponent<SC_Cell>()) c->Cell_Reset();
    ++revived;
}

void SC_BossRevival::slowBalls(bool on) {
    SC_PlayData* pd = SC_PlayData::Ins();
    if (SC_Player* hero = pd ? pd->scPlayer.get() : nullptr) hero->Ball_SetEffectSlow(on);
}

void SC_BossRevival::BossAI() {
    const float dt = Dt(*this);
    const bool stillInWindows = bossClass == BossClass::B008;
    if (stillInWindows || !isCellCreate) BossBullestController();
    NextPhaseCheck();
    if (bossClass == BossClass::B008 ? bossPhase != BOSS_PHASE::PHASE_1 : static_cast<int>(bossPhase) < 1) return;
    specialSkillDelay += dt;
    if (!isCellCreate) {
        if (specialSkillDelay >= specialSkillTerm) {
            specialSkillDelay = 0.0f;
            isCellCreate = true;
        }
        return;
    }
    specialSkillCreateCellDelay += dt;
    if (specialSkillDelay < specialSkillRetentionTime) {
        if (specialSkillCreateCellDelay >= specialSkillCreateCellTerm) {
            CreateCell();
            slowBalls(true);
            specialSkillCreateCellDelay = 0.0f;
        }
    } else {
        slowBalls(false);
        specialSkillDelay = 0.0f;
        specialSkillCreateCellDelay = 0.0f;
        isCellCreate = false;
    }
}

void SC_BossRevival::OnBossEnd() {
    // The copies end with the other cells (the template's end); the balls get their speed back.
    slowBalls(false);
}

void SC_BossRevival::Digest(uint64_t& h) const {
    SC_Boss::Digest(h);
    qx::DigestValue(h, saveCellObj.size());
    qx::DigestValue(h, isCellCreate);
    qx::DigestValue(h, specialSkillDelay);
    qx::DigestValue(h, specialSkillCreateCellDelay);
}

// ---- New_009: the companion fragment ---------------------------------------------------------

void SC_Boss_New_009::Awake() {
    SC_Boss::Awake();
    fragmentationTerm = 10.0f;
    fragmentationDelay = 10.0f;
    fragmentationMaxHp = fragmentationHp = 10;
    qx::Object* f = qx::Resources::HasPrefab(TemplateFragmentation) ? qx::Resources::Instantiate(TemplateFragmentation, object()->parent()) : nullptr;
    if (!f) {
        qx::log::Error("[ SC_Boss_New_009 ] fragment template " + TemplateFragmentation + " did not build; the boss fights alone");
        return;
    }
    fragmentationTransfom = f;
    f->setLocalScale(object()->localScale());
    const auto& kids = f->children();
    FRAGMENTATION_BULLET_START_POS[0] = kids.size() > 2 ? kids[2] : f;
    FRAGMENTATION_BULLET_START_POS[1] = kids.size() > 1 ? kids[1] : f;
    f->SetActive(false);
}

void SC_Boss_New_009::Start() {
    SC_Boss::Start();
    fragmentationDelay = fragmentationTerm;
}

void SC_Boss_New_009::BossAI() {
    BossBullestController();
    if (PhaseUpTo4(ReadPhase())) NextPhaseCheck();
}

bool SC_Boss_New_009::FragmentShown() const {
    const qx::Object* f = fragmentationTransfom.get();
    return f && f->activeInHierarchy();
}

void SC_Boss_New_009::AfterPathStep() {
    qx::Object* f = fragmentationTransfom.get();
    if (!f || static_cast<int>(bossPhase) <= 0) return;
    if (f->activeSelf()) {
        const double t = runningTime, c = std::cos(t), c3 = c * c * c;
        f->setLocalPosition({static_cast<float>(-2.0 * radiusX * c3), static_cast<float>(-radiusY * std::sin(2.0 * t) + 600.0)});
        return;
    }
    fragmentationDelay += Dt(*this);
    if (fragmentationDelay >= fragmentationTerm) {
        f->SetActive(true);
        fragmentationDelay = 0.0f;
    }
}

int SC_Boss_New_009::Hit_Ball(SC_Ball* ball, bool isFixedDamage, int fixedDamage, float damageRate) {
    if (FragmentShown() && --fragmentationHp <= 0) {
        fragmentationHp = fragmentationMaxHp;
        DisappearFragmentation();
    }
    return SC_Boss::Hit_Ball(ball, isFixedDamage, fixedDamage, damageRate);
}

void SC_Boss_New_009::DisappearFragmentation() {
    qx::Object* f = fragmentationTransfom.get();
    if (!f) return;
    f->SetActive(false);
    if (SC_EffectController* fx = SC_EffectController::Ins()) fx->ShowEffect_EnemyDie(f->position(), enemyDieType);
}

void SC_Boss_New_009::FireBossBullet(int targetIndex, const EB& bossBullet, float fAngle) {
    using BT = SC_Bullet::BULLET_TYPE;
    const BT type = bossBullet->enemyBossBulletType;
    const auto& muzzles = *bossBullet->BOSS_BULLET_START_POS;
    const auto& angles = *bossBullet->BOSS_BULLET_START_ANGLE;
    const auto& delays = *bossBullet->fBossBulletStartDelaytime;
    // Whether the fragment repeats the volley is settled now, not when the shots leave.
    const bool repeat = FragmentShown();
    for (size_t i = 0; i < muzzles.size(); ++i) {
        const float step = i < delays.size() ? delays[i] : 0.0f;
        for (int j = 1; j <= bossBullet->iOnetimeBossBulletNumber; ++j) {
            float angle = fAngle;
            bool fixed = true;
            qx::Object* m = muzzles[i].get();
            if (type == BT::BULLET_TARGETING_ANGLE) {
                angle = GetBulletAngle(m ? m->position() : object()->position(), heroPosition(), type, angle);
            } else if (type == BT::BULLET_RANDOM_ANGLE) {
                fixed = false;
            } else if (type != BT::BULLET_TARGETING_GUIDELINE_ANGLE && !angles.empty()) {
                angle = i < angles.size() ? angles[i] : angles.back();
            }
            const float delay = static_cast<float>(j) * step;
            StartRoutine(GenerateBossBullet(targetIndex, bossBullet, muzzles[i], true, delay, iAttackPower,
                                            bossBullet->fSpeedBossBullet, fixed, angle));
            if (!repeat || i >= 2) continue;
            qx::Object* fm = FRAGMENTATION_BULLET_START_POS[i].get();
            if (!fm) continue;
            const float fragAngle =
                type == BT::BULLET_TARGETING_ANGLE ? GetBulletAngle(fm->position(), heroPosition(), type, angle) : angle;
            ++repeats;
            StartRoutine(GenerateBossBullet(targetIndex, bossBullet, fm, true, delay, iAttackPower, bossBullet->fSpeedBossBullet,
                                            fixed, fragAngle));
        }
    }
}

void SC_Boss_New_009::OnBossEnd() {
    if (qx::Object* f = fragmentationTransfom.get()) scene().Destroy(f);
}

void SC_Boss_New_009::Digest(uint64_t& h) const {
    SC_Boss::Digest(h);
    qx::DigestValue(h, FragmentShown());
    qx::DigestValue(h, fragmentationDelay);
    qx::DigestValue(h, fragmentationHp);
}

// ---- 009: the special bullet ----------------------------------------------------------------

void SC_Boss_SpecialBullet::Awake() {
    thisTrs = object();
    if (!boss009.get()) {
        const auto all = scene().FindObjectsOfType<SC_Boss_009>();
        if (!all.empty()) boss009 = all.front();
    }
}

void SC_Boss_SpecialBullet::StartSpecialBullet(qx::Vec2 targetPos) {
    SC_Boss_009* b = boss009.get();
    qx::Object* o = object();
    o->SetActive(true);
    moveBackDelay = -5.0f;
    if (qx::Object* from = b ? b->trsStartSpecialSkill.get() : nullptr) o->setPosition(from->position());
    qx::Tween::MoveLocal(o, targetPos, 0.5f).SetEase(qx::Ease::InOutCubic);
}

void SC_Boss_SpecialBullet::LateUpdate() {
    SC_Boss_009* b = boss009.get();
    moveBackDelay += 2.0f * Dt(*this);
    if (moveBackDelay < 0.0f || !b) return;
    // Drawn into the boss faster and faster: each frame closes the share the clock has reached.
    object()->setPosition(Lerp2(object()->position(), b->object()->position(), moveBackDelay));
    if (moveBackDelay >= 0.75f) object()->SetActive(false);
}

void SC_Boss_SpecialBullet::OnTriggerStay(qx::Collider& other) { Contact(other.object()->tag); }

void SC_Boss_SpecialBullet::Contact(const std::string& tag) {
    if (tag != UNIT::TAG_PLAYER_HIT_POINT) return;
    if (damageDelay < damageTerm) {
        damageDelay += Dt(*this);
        return;
    }
    SC_Boss_009* b = boss009.get();
    PlayController* pc = PlayController::Ins();
    if (SC_Player* hero = pc ? pc->scPlayer_01.get() : nullptr; hero && b)
        hero->AddDamage(SC_Player::BULLET_EFFECT_TYPE::EFFECT_NORMAL, b->iAttackPower, 0, 0.0f, b);
    ++hits;
    if (SC_EffectController* fx = SC_EffectController::Ins()) fx->ShowEffect_Hit_Hero(object()->position(), 2.0f);
    damageDelay = 0.0f;
}

void SC_Boss_009::Awake() {
    SC_Boss::Awake();
    naxtPahseDelay = 0.0f;
    trsStartSpecialSkill = object()->FindChild(throwPointName);
    if (!trsStartSpecialSkill.get()) trsStartSpecialSkill = object();
    qx::Object* panel = BulletPools::EnemyPanel();
    qx::Object* o = qx::Resources::HasPrefab(templateSpecialSkill) ? qx::Resources::Instantiate(templateSpecialSkill, panel) : nullptr;
    SC_Boss_SpecialBullet* sb = o ? o->GetComponent<SC_Boss_SpecialBullet>() : nullptr;
    if (!sb) {
        qx::log::Error("[ SC_Boss_009 ] special bullet " + templateSpecialSkill + " did not build; its lines throw nothing");
        if (o) scene().Destroy(o);
        return;
    }
    sb->boss009 = this;
    o->setPosition(trsStartSpecialSkill->position());
    o->SetActive(false);
    objSpecialSkill = o;
    specialBullet = sb;
}

void SC_Boss_009::OnGuideLineFire(SC_GuideLine& line, bool firstInPass) {
    (void)firstInPass;  // a thrown bullet is out, which is what stops the later lines of the pass
    qx::Object* o = objSpecialSkill.get();
    SC_Boss_SpecialBullet* sb = specialBullet.get();
    if (!o || !sb || o->activeSelf()) return;
    ++throws;
    sb->StartSpecialBullet(line.lastTargetPos);
}

void SC_Boss_009::OnBossEnd() {
    if (qx::Object* o = objSpecialSkill.get()) scene().Destroy(o);
}

void SC_Boss_009::Digest(uint64_t& h) const {
    SC_Boss::Digest(h);
    qx::DigestValue(h, throws);
    const qx::Object* o = objSpecialSkill.get();
    qx::DigestValue(h, o && o->activeSelf());
}

// ---- 007: the shield ------------------------------------------------------------------------

void SC_Boss_007::Awake() {
    SC_Boss::Awake();
    naxtPahseDelay = 0.0f;
    Obj_SpecialSkill_Invincibility = object()->FindChild(shieldName);
    if (qx::Object* s = Obj_SpecialSkill_Invincibility.get()) s->SetActive(false);
    else qx::log::Error("[ SC_Boss_007 ] " + object()->name() + ": no shield " + shieldName + "; it fights unshielded");
}

void SC_Boss_007::Start() {
    SC_Boss::Start();
    specialSkillDelay = specialSkillTerm;
}

bool SC_Boss_007::ShieldUp() const {
    const qx::Object* s = Obj_SpecialSkill_Invincibility.get();
    return s && s->activeInHierarchy();
}

void SC_Boss_007::BossAI() {
    BossBullestController();
    NextPhaseCheck();
    qx::Object* s = Obj_SpecialSkill_Invincibility.get();
    if (!s || !PhaseUpTo4(bossPhase) || bossPhase == BOSS_PHASE::PHASE_0) return;
    specialSkillDelay += Dt(*this);
    if (s->activeSelf()) {
        if (specialSkillDelay >= SpecialSkillRetentionTime) {
            specialSkillDelay = 0.0f;
            s->SetActive(false);
        }
    } else if (specialSkillDelay >= specialSkillTerm) {
        specialSkillDelay = 0.0f;
        s->SetActive(true);
    }
}

int SC_Boss_007::Hit_Ball(SC_Ball* ball, bool isFixedDamage, int fixedDamage, float damageRate) {
    if (ShieldUp()) return STATE_ALIVE;
    return SC_Boss::Hit_Ball(ball, isFixedDamage, fixedDamage, damageRate);
}

void SC_Boss_007::Hit_Orb(SC_Orb* orb) {
    if (!ShieldUp()) SC_Boss::Hit_Orb(orb);
}

void SC_Boss_007::Hit_Bullet(SC_Bullet* bullet) {
    if (!ShieldUp()) SC_Boss::Hit_Bullet(bullet);
}

void SC_Boss_007::Digest(uint64_t& h) const {
    SC_Boss::Digest(h);
    qx::DigestValue(h, ShieldUp());
    qx::DigestValue(h, specialSkillDelay);
}

// ---- 006: the hand-coded side dash ----------------------------------------------------------

void SC_Boss_006::Awake() {
    SC_Boss::Awake();
    fBossTermFireBullet_01 = 0.6f;
    bossStatus = BossStatus::Move;
    specialSkillDelay = specialSkillTerm;
    for (auto [tpl, slot] : {std::pair{&templateLeftRedZone, &Obj_LeftRedZone}, std::pair{&templateRightRedZone, &Obj_RightRedZone}}) {
        qx::Object* z = qx::Resources::HasPrefab(*tpl) ? qx::Resources::Instantiate(*tpl, object()->parent()) : nullptr;
        if (!z) {
            qx::log::Error("[ SC_Boss_006 ] warning zone " + *tpl + " did not build");
            continue;
        }
        z->SetActive(false);
        *slot = z;
    }
}

void SC_Boss_006::Start() {
    SC_Boss::Start();
    BOSS_BULLET_START_POS_01.clear();
    for (int i = 0; i < 5; ++i) {
        qx::Object* m = object()->FindChild("Muzzle" + std::to_string(i));
        if (!m) qx::log::Error("[ SC_Boss_006 ] " + object()->name() + ": no muzzle Muzzle" + std::to_string(i));
        BOSS_BULLET_START_POS_01.emplace_back(m ? m : object());
    }
    arBossBullet_001.clear();
    FillPlainBulletPool(scene(), 30, arBossBullet_001);
    iOrderBossBulletLimite_001 = static_cast<int>(arBossBullet_001.size());
}

void SC_Boss_006::LateUpdate() {
    // It runs also while the hero is dead.
    if (isDead) return;
    BossAI();
}

void SC_Boss_006::glide(qx::Vec2 to, BossStatus next) {
    specialMove += Dt(*this);
    if (specialMove >= 1.0f) {
        specialMove = 0.0f;
        bossStatus = next;
    } else {
        object()->setLocalPosition(Lerp2(object()->localPosition(), to, specialMove));
    }
}

void SC_Boss_006::BossAI() {
    const float dt = Dt(*this);
    switch (bossStatus) {
        case BossStatus::Move:
            if (isMoving) runningTime += dt * 0.5f;
            {
                const double c = std::cos(static_cast<double>(runningTime));
                object()->setLocalPosition({static_cast<float>(radiusX * 2.0 * c * c * c),
                                            static_cast<float>(radiusY * std::sin(2.0 * runningTime) + 400.0)});
            }
            CreateBullet();
            break;
        case BossStatus::Move_Left: glide(specialSkillLeftPos, BossStatus::SpecialSkill); break;
        case BossStatus::Move_Right: glide(specialSkillRightPos, BossStatus::SpecialSkill); break;
        case BossStatus::SpecialSkill:
            if (specialSkillCount < specialSkillMaxCount) {
                CreateBullet();
            } else {
                specialSkillCount = 0;
                bossStatus = BossStatus::Move_Back;
                for (qx::ObjRef* z : {&Obj_LeftRedZone, &Obj_RightRedZone})
                    if (qx::Object* o = z->get()) o->SetActive(false);
            }
            break;
        case BossStatus::Move_Back: glide(specialSkillBeforePos, BossStatus::Move); break;
    }
    if (bossPhase == BOSS_PHASE::PHASE_1 && bossStatus == BossStatus::Move) {
        specialSkillDelay += dt;
        if (specialSkillDelay >= specialSkillTerm) {
            specialSkillDelay = 0.0f;
            const bool right = SharedRandom().Range(0, 2) == 0;
            bossStatus = right ? BossStatus::Move_Right : BossStatus::Move_Left;
            if (qx::Object* z = (right ? Obj_RightRedZone : Obj_LeftRedZone).get()) {
                z->SetActive(true);
                z->setLocalPosition(right ? rightRedZonePos : leftRedZonePos);
            }
            specialSkillBeforePos = object()->localPosition();
            ++dashes;
        }
    }
    NextPhaseCheck006();
}

void SC_Boss_006::CreateBullet() { PickAndFireVolley(*this); }

void SC_Boss_006::FireVolley(BossAttackStatus status) {
    struct Shot { int muzzle; float delay; };
    static const std::vector<Shot> kRight{{1, 0.4f}, {2, 0.2f}}, kLeft{{0, 0.4f}, {2, 0.2f}},
        kAll{{0, 0.3f}, {2, 0.2f}, {1, 0.3f}, {3, 0.4f}, {4, 0.4f}};
    const std::vector<Shot>& shots = status == BossAttackStatus::Right ? kRight : status == BossAttackStatus::Left ? kLeft : kAll;
    for (const Shot& s : shots)
        if (static_cast<size_t>(s.muzzle) < BOSS_BULLET_START_POS_01.size())
            StartRoutine(GenerateBossBullet_Normal(s.delay, BOSS_BULLET_START_POS_01[static_cast<size_t>(s.muzzle)], 270.0f));
    const std::string& anim = status == BossAttackStatus::Right ? AName_Attack1 : status == BossAttackStatus::Left ? "attack2" : "attack3";
    const float idleAfter = status == BossAttackStatus::Special ? 0.6f : status == BossAttackStatus::All ? 0.4f : 0.2f;
    Skeleton_SetAnimation(anim, false);
    Skeleton_AddAnimation(AName_Idle, true, idleAfter);
    ++volleys;
    if (status == BossAttackStatus::Special) ++specialSkillCount;
}

qx::Routine SC_Boss_006::GenerateBossBullet_Normal(float fGenDelay, qx::ObjRef from, float angle) {
    return FirePooledBullet(*this, "[ SC_Boss_006 ]", fGenDelay, std::move(from), angle);
}

bool SC_Boss_006::NextPhaseCheck006() {
    if (iCellHPMax <= 0 || static_cast<float>(iCellHP) / static_cast<float>(iCellHPMax) > 0.5f || bossPhase > BOSS_PHASE::PHASE_0)
        return false;
    if (SC_PlayData* pd = SC_PlayData::Ins()) pd->Boss_Angry_Sound(static_cast<int>(bossPhase));
    bossPhase = BOSS_PHASE::PHASE_1;
    ++rageCount;
    StartRoutine(AngryBoss());
    return true;
}

void SC_Boss_006::OnBossEnd() {
    for (qx::ObjRef* z : {&Obj_LeftRedZone, &Obj_RightRedZone})
        if (qx::Object* o = z->get()) scene().Destroy(o);
    for (auto& b : arBossBullet_001)
        if (SC_Bullet* bullet = b.get()) scene().Destroy(bullet->object());
}

void SC_Boss_006::Digest(uint64_t& h) const {
    SC_Boss::Digest(h);
    qx::DigestValue(h, static_cast<int>(bossStatus));
    qx::DigestValue(h, fDelayFireBossBullet_01);
    qx::DigestValue(h, specialSkillDelay);
    qx::DigestValue(h, iOrderBossBullet_001);
}

// ---- 005: the hand-coded targeting markers ----------------------------------------------------

void SC_Boss_005::Awake() {
    SC_Boss::Awake();
    fBossTermFireBullet_01 = 0.7f;
    specialSkillStatus = SpecialSkillStatus::Targeting;
    PlayRunState* ui = PlayRunState::Ins();
    qx::Object* holder = ui && ui->Obj_PlayPanel.get() ? ui->Obj_PlayPanel.get() : object()->parent();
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
    FillPlainBulletPool(scene(), 100, arBossBullet_001);
    iOrderBossBulletLimite_001 = static_cast<int>(arBossBullet_001.size());
}

void SC_Boss_005::LateUpdate() {
    if (isDead) return;
    BossAI();
}

void SC_Boss_005::BossAI() {
    const float dt = Dt(*this);
    if (bossStatus == BossStatus::Move) {
        if (isMoving) runningTime += dt * 0.5f;
        const double c = std::cos(static_cast<double>(runningTime)), c3 = c * c * c, s2 = std::sin(2.0 * runningTime);
        object()->setLocalPosition(isLefe ? qx::Vec2{static_cast<float>(radiusX * 2.0 * c3), static_cast<float>(radiusY * s2 + 400.0)}
                                          : qx::Vec2{static_cast<float>(-radiusX * 2.0 * c3), static_cast<float>(-radiusY * s2 + 400.0)});
        CreateBullet();
        if (bossPhase == BOSS_PHASE::PHASE_1) {
            fSpecialSkillDelay += dt;
            if (fSpecialSkillDelay >= fSpecialSkillTerm) {
                fSpecialSkillDelay = 0.0f;
                bossStatus = BossStatus::SpecialSkill;
                fDelayFireBossBullet_01 = fBossTermFireBullet_01;
                ++skills;
            }
        }
    } else if (specialSkillStatus == SpecialSkillStatus::Targeting) {
        fSpecialSkillTargetingDelay += dt;
        if (fSpecialSkillTargetingDelay >= fSpecialSkillTargetingTerm) {
            fSpecialSkillTargetingDelay = 0.0f;
            if (fSpeicalSkillTargetingCount >= static_cast<float>(targetingMAXCount)) {
                targetingCount = 0;
                fSpeicalSkillTargetingCount = 0.0f;
                specialSkillStatus = SpecialSkillStatus::Attack;
            } else {
                StartRoutine(TargetingActive(heroPosition(), targetingCount));
                ++targetingCount;
                fSpeicalSkillTargetingCount += 1.0f;
            }
        }
    } else if (specialSkillStatus == SpecialSkillStatus::Attack) {
        if (fSpeicalSkillTargetingCount < static_cast<float>(targetingMAXCount)) {
            CreateBullet();
        } else {
            fSpeicalSkillTargetingCount = 0.0f;
            fSpecialSkillTerm = static_cast<float>(SharedRandom().Range(5, 15));
            bossStatus = BossStatus::Move;
            targetingPosCount = 0;
            targetPosList.clear();
            specialSkillStatus = SpecialSkillStatus::Targeting;
        }
    }
    // The phase rule: phase 1 at half the hit points, once.
    if (iCellHPMax > 0 && static_cast<float>(iCellHP) / static_cast<float>(iCellHPMax) <= 0.5f && bossPhase <= BOSS_PHASE::PHASE_0) {
        if (SC_PlayData* pd = SC_PlayData::Ins()) pd->Boss_Angry_Sound(static_cast<int>(bossPhase));
        bossPhase = BOSS_PHASE::PHASE_1;
        ++rageCount;
        StartRoutine(AngryBoss());
    }
}

void SC_Boss_005::CreateBullet() { PickAndFireVolley(*this); }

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
    return FirePooledBullet(*this, "[ SC_Boss_005 ]", fGenDelay, std::move(from), angle);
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

// ---- the classes' components ----------------------------------------------------------------

namespace bosses {
SC_Boss* AddBoss(qx::Object* o, BossClass c) {
    if (SC_Boss* b = o->GetComponent<SC_Boss>()) return b;
    switch (c) {
        case BossClass::New_010: return o->AddComponent<SC_Boss_New_010>();
        case BossClass::New_003: return o->AddComponent<SC_Boss_New_003>();
        case BossClass::New_012: return o->AddComponent<SC_Boss_New_012>();
        case BossClass::New_013: return o->AddComponent<SC_Boss_New_013>();
        case BossClass::New_002:
        case BossClass::B008: return o->AddComponent<SC_BossRevival>();
        case BossClass::New_009: return o->AddComponent<SC_Boss_New_009>();
        case BossClass::B009: return o->AddComponent<SC_Boss_009>();
        case BossClass::B007: return o->AddComponent<SC_Boss_007>();
        case BossClass::B006: return o->AddComponent<SC_Boss_006>();
        case BossClass::B005: return o->AddComponent<SC_Boss_005>();
        default: return o->AddComponent<SC_Boss>();
    }
}
bool HasOwnClass(BossClass c) { return c == BossClass::New_010 || c == BossClass::New_003 || c == BossClass::New_012 || c == BossClass::New_013 || c == BossClass::New_002 ||
           c == BossClass::B008 || c == BossClass::New_009 || c == BossClass::B009 ||
           c == BossClass::B007 || c == BossClass::B006 || c == BossClass::B005;
}
}  // namespace bosses
