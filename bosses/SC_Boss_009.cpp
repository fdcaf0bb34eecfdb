/*
 * Gives the boss a single special bullet that it reuses for every throw. SC_Boss_009::Awake builds
 * it switched off, and a firing aiming line hands its locked point to StartSpecialBullet. The
 * bullet then flies out, waits, is drawn back and switches itself off in LateUpdate. Its active
 * flag is the shared state: while it is on, no further throw starts.
 */
#include "bosses/SC_Boss_009.h"

#include "bosses/BossFields.h"
#include "bosses/BossRules.h"
#include "core/SC_EffectController.h"
#include "core/UNIT.h"
#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/resources.h"
#include "engine/tween/tween.h"
#include "field/BulletPools.h"
#include "field/SC_GuideLine.h"
#include "stage/PlayController.h"
#include "stage/SC_Player.h"

using bosses::Lerp2;

// ---- 009: the special bullet ----------------------------------------------------------------

void SC_Boss_SpecialBullet::Awake() {
    thisTrs_ = object();
    // Only a fallback that takes the first 009 in the scene; the boss that builds the bullet sets
    // itself as owner afterwards.
    if (!boss009_.get()) {
        const auto all = scene().FindObjectsOfType<SC_Boss_009>();
        if (!all.empty()) boss009_ = all.front();
    }
}

void SC_Boss_SpecialBullet::StartSpecialBullet(qx::Vec2 targetPos) {
    SC_Boss_009* b = boss009_.get();
    qx::Object* o = object();
    o->SetActive(true);
    // LateUpdate adds 2 per second, so the pull back begins after 5 / 2 = 2.5 s: 0.5 s of flight
    // and about 2 s of lying there.
    moveBackDelay_ = -5.0f;
    if (qx::Object* from = b ? b->trsStartSpecialSkill_.get() : nullptr) o->setPosition(from->position());
    qx::Tween::MoveLocal(o, targetPos, 0.5f).SetEase(qx::Ease::InOutCubic);
}

void SC_Boss_SpecialBullet::LateUpdate() {
    SC_Boss_009* b = boss009_.get();
    moveBackDelay_ += 2.0f * scene().clock().deltaTime();
    if (moveBackDelay_ < 0.0f || !b) return;
    // Drawn into the boss faster and faster: each frame closes the share the clock has reached.
    object()->setPosition(Lerp2(object()->position(), b->object()->position(), moveBackDelay_));
    // Reached 0.375 s after the pull begins. Switching off is also what frees the bullet for the
    // next throw.
    if (moveBackDelay_ >= 0.75f) object()->SetActive(false);
}

void SC_Boss_SpecialBullet::OnTriggerStay(qx::Collider& other) { Contact(other.object()->tag); }

void SC_Boss_SpecialBullet::Contact(const std::string& tag) {
    // Tested first, so touching anything else does not reach the damage clock.
    if (tag != UNIT::TAG_PLAYER_HIT_POINT) return;
    if (!bossrules::TouchHurts(damageDelay_, damageTerm_, scene().clock().deltaTime())) return;
    SC_Boss_009* b = boss009_.get();
    if (SC_Player* hero = b ? b->run(scene()).hero() : nullptr)
        hero->AddDamage(SC_Player::BULLET_EFFECT_TYPE::EFFECT_NORMAL, b->iAttackPower(), 0, 0.0f, b);
    // Counts the contact even when there is no boss or hero to settle the damage with.
    ++hits_;
    if (SC_EffectController* fx = SC_EffectController::Ins()) fx->ShowEffect_Hit_Hero(object()->position(), 2.0f);
}

void SC_Boss_009::Awake() {
    SC_Boss::Awake();
    naxtPahseDelay_ = 0.0f;
    trsStartSpecialSkill_ = object()->FindChild(throwPointName_);
    // Falls back to the boss itself, so the throw point is set when its position is read below.
    if (!trsStartSpecialSkill_.get()) trsStartSpecialSkill_ = object();
    qx::Object* panel = BulletPools::EnemyPanel(run(scene()));
    qx::Object* o = qx::Resources::HasPrefab(templateSpecialSkill_) ? qx::Resources::Instantiate(templateSpecialSkill_, panel) : nullptr;
    SC_Boss_SpecialBullet* sb = o ? o->GetComponent<SC_Boss_SpecialBullet>() : nullptr;
    if (!sb) {
        qx::log::Error("[ SC_Boss_009 ] special bullet " + templateSpecialSkill_ + " did not build; its lines throw nothing");
        // An object without the bullet component is of no use and would stay in the panel. Both
        // refs remain empty, which makes OnGuideLineFire return early.
        if (o) scene().Destroy(o);
        return;
    }
    sb->boss009_ = this;
    o->setPosition(trsStartSpecialSkill_->position());
    o->SetActive(false);
    objSpecialSkill_ = o;
    specialBullet_ = sb;
}

// A line that fires while the bullet is out is dropped, not queued.
void SC_Boss_009::OnGuideLineFire(SC_GuideLine& line, bool firstInPass) {
    (void)firstInPass;  // a thrown bullet is out, which is what stops the later lines of the pass
    qx::Object* o = objSpecialSkill_.get();
    SC_Boss_SpecialBullet* sb = specialBullet_.get();
    if (!o || !sb || o->activeSelf()) return;
    ++throws_;
    sb->StartSpecialBullet(line.lastTargetPos());
}

void SC_Boss_009::OnBossEnd() {
    // The bullet was built under the enemy panel, not under the boss, so it is destroyed
    // separately.
    if (qx::Object* o = objSpecialSkill_.get()) scene().Destroy(o);
}

void SC_Boss_009::Digest(uint64_t& h) const {
    SC_Boss::Digest(h);
    qx::DigestValue(h, throws_);
    const qx::Object* o = objSpecialSkill_.get();
    qx::DigestValue(h, o && o->activeSelf());
}

void SC_Boss_009::ReadOwnFields(const nlohmann::ordered_json& f, const std::string& /*who*/) {
    prefabs::Text(f, "templateSpecialSkill", templateSpecialSkill_);
    prefabs::Text(f, "throwPointName", throwPointName_);
}

namespace {
// Constructing this constant at program start registers the reader; GetOrAdd keeps an object that
// already has the component from getting a second one.
const prefabs::ComponentRegistration kReader("SC_Boss_SpecialBullet", [](qx::Object* o, const prefabs::Json&) {
    prefabs::GetOrAdd<SC_Boss_SpecialBullet>(o);
});
}  // namespace
