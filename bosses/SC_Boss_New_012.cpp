/*
 * Alternates ordinary firing with a scripted dive at the floor. BossAI counts firing time and,
 * once the term is reached, hands each frame to the BodyTackle coroutine instead of the bullet
 * controller until the script ends. The script moves and scales the boss, and switches the warning
 * zone, the tackle hitbox and the boss's own hit colliders in a fixed order. The hitbox component
 * deals the damage itself when the hero's hit point enters its trigger. Start must find and arm
 * that hitbox before the first tackle.
 */
#include "bosses/SC_Boss_New_012.h"

#include <algorithm>

#include "bosses/BossFields.h"
#include "bosses/BossRules.h"

#include "base/HXHaptics.h"
#include "base/OS_Support.h"
#include "core/HXManagerSound.h"
#include "core/SC_EffectController.h"
#include "core/UNIT.h"
#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/resources.h"
#include "field/SC_CellHitPoint.h"
#include "profile/SharedRandom.h"
#include "stage/PlayController.h"
#include "stage/PlayRunState.h"
#include "stage/SC_PlayData.h"
#include "stage/SC_Player.h"

using bosses::Lerp2;

// ---- New_012: the body tackle -----------------------------------------------------------------

void SC_Boss_New_012_BodyTackle::Init(int damage, SC_Cell* owner) {
    // Until this is set, Update leaves the hit window alone.
    armed_ = true;
    rearm_ = 0.0f;
    thisTrs_ = object();
    iDamage_ = damage;
    scCellBulletOwner_ = owner;
}

void SC_Boss_New_012_BodyTackle::Update() {
    if (!armed_) return;
    // One hit per 0.3 s window of play, shown or hidden.
    if (bossrules::HitWindowEnds(rearm_, scene().clock().deltaTime(), 0.3f)) isDamage_ = false;
}

void SC_Boss_New_012_BodyTackle::OnTriggerEnter(qx::Collider& other) { Contact(other.object()->tag); }

void SC_Boss_New_012_BodyTackle::Contact(const std::string& tag) {
    // Three things stop a contact: a hidden box, a window that has already had its hit, and a tag
    // other than the hero's hit point. A contact that passes spends the window but does not
    // restart its clock, which Update keeps.
    if (!object()->activeInHierarchy() || isDamage_ || tag != UNIT::TAG_PLAYER_HIT_POINT) return;
    isDamage_ = true;
    const RunRef& run = this->run(scene());
    SC_PlayData* pd = run.stats();
    const float r = SharedRandom().Range(0.0f, 1.0f);
    // A draw below the rate evades: at 0.25 a draw of 0.1 evades and 0.6 hits. Without run stats
    // the rate is 0, and no draw from 0 to 1 is below that.
    if (r < (pd ? pd->RATE_EVASION() : 0.0f)) return;  // evaded: the window is spent all the same
    if (SC_Player* hero = run.hero())
        hero->AddDamage(SC_Player::BULLET_EFFECT_TYPE::EFFECT_NORMAL, iDamage_, 0, 0.0f, scCellBulletOwner_.get());
    ++hits_;
    if (SC_EffectController* fx = SC_EffectController::Ins()) fx->ShowEffect_Hit_Hero(object()->position(), 2.0f);
}

void SC_Boss_New_012::Start() {
    SC_Boss::Start();
    phaseCondtionLength_ = static_cast<int>(nextPhaseCondtion_.size());
    hitColliders_.clear();
    // The list takes colliders that share an object with a SC_CellHitPoint. These are what the
    // tackle switches; the tackle hitbox is shown and hidden separately, as a whole object.
    for (SC_CellHitPoint* hp : object()->GetComponentsInChildren<SC_CellHitPoint>(true))
        for (qx::Collider* c : hp->object()->GetComponents<qx::Collider>()) hitColliders_.emplace_back(c);
    qx::Object* box = object()->FindChild(hitboxName_);
    SC_Boss_New_012_BodyTackle* t = box ? box->GetComponent<SC_Boss_New_012_BodyTackle>() : nullptr;
    if (!t) qx::log::Error("[ SC_Boss_New_012 ] " + object()->name() + ": no tackle hitbox " + hitboxName_ + "; the tackle hurts nobody");
    SpecialBullet_BodyTackle_ = t;
    // The damage is worked out once here, so a later change of iAttackPower_ does not reach the
    // tackle.
    if (t) t->Init(bossrules::TackleDamage(iAttackPower_), this);
    // The zone is a sibling of the boss, so the swelling does not scale it and the script has to
    // place it for each tackle.
    qx::Object* zone = qx::Resources::HasPrefab(templateRedZone_) ? qx::Resources::Instantiate(templateRedZone_, object()->parent()) : nullptr;
    if (!zone) qx::log::Error("[ SC_Boss_New_012 ] warning zone " + templateRedZone_ + " did not build");
    Obj_RedZone_ = zone;
    if (zone) zone->SetActive(false);
    if (t) t->object()->SetActive(false);
}

void SC_Boss_New_012::BossAI() {
    if (isFiring_) SpecialSkillDelay_ += Dt();
    // A running script is asked about first, because the clock stays past its term until the
    // script's last step zeroes it; in the other order a tackle could be started over itself.
    if (tackle_.running()) tackle_.Step();
    else if (SpecialSkillDelay_ < SpecialSkillTerm_) BossBullestController();
    else tackle_.Start(BodyTackle());
    if (phaseCondtionLength_ > 0) NextPhaseCheck();
}

void SC_Boss_New_012::setHitColliders(bool on) {
    for (auto& c : hitColliders_)
        if (qx::Collider* col = c.get()) col->setEnabled(on);
}

bool SC_Boss_New_012::HitCollidersOn() const {
    // Colliders that no longer exist are skipped, and an empty list counts as on.
    for (const auto& c : hitColliders_)
        if (const qx::Collider* col = c.get(); col && !col->enabled()) return false;
    return true;
}

void SC_Boss_New_012::setZoneScale(qx::Vec2 s) {
    if (qx::Object* z = Obj_RedZone_.get()) z->setLocalScale(s);
}

qx::Object* SC_Boss_New_012::hitbox() const {
    return SpecialBullet_BodyTackle_.get() ? SpecialBullet_BodyTackle_->object() : nullptr;
}

// One tackle, a step a frame from the frame its firing time ran out: each wait grows by the
// frame's time and ends in the frame it reaches its term, and the next begins in the frame after.
qx::Routine SC_Boss_New_012::BodyTackle() {
    using St = BossSpecialSkillAttackStatus;
    qx::Object* o = object();
    // Stand where it stopped.
    bodyTackleStatus_ = St::Idle;
    // Time is added before the test, so a term of 0 falls through in the same frame. With a term
    // of 0.5 and frames of 0.25 s the first frame waits and the second goes on.
    for (float t = 0.0f; (t += Dt()) < SpecialSkill_Idle_Term_;) co_await bosses::NextStep();
    if (qx::Object* z = Obj_RedZone_.get()) {
        z->SetActive(true);
        z->setPosition({o->position().x, z->position().y});
        z->setLocalScale({0.0f, 0.0f});
    }
    // The hitbox is live from here through the swelling and the dive until the first step on the
    // floor, so touching the swelling boss hurts too.
    if (qx::Object* box = hitbox()) box->SetActive(true);
    // Taken after the idle wait: the rise blends back to exactly this position and scale.
    startBossPos_ = o->localPosition();
    startBossScale_ = o->localScale();
    targetBossScale_ = {startBossScale_.x * 1.5f, startBossScale_.y * 1.5f};
    bodyTackleStatus_ = St::Start;
    co_await bosses::NextStep();
    // Swell over the widening zone.
    for (float t = 0.0f;;) {
        t += Dt();
        // The blend is in plain seconds, not a share of the term: after 0.5 s a boss of scale 1
        // stands at 1.25 and the zone is half as wide as it will get.
        o->setLocalScale(Lerp2(startBossScale_, targetBossScale_, t));
        setZoneScale(Lerp2({0.0f, 1.0f}, {1.0f, 1.0f}, t));
        if (t >= SpecialSkill_Scale_Term_) break;
        co_await bosses::NextStep();
    }
    // The boss's hit points are switched off for the dive, on again while it lies on the floor,
    // off for the rise and on at the end.
    setHitColliders(false);
    bodyTackleStatus_ = St::BodyTackleStart;
    co_await bosses::NextStep();
    // Dive to the floor, five times as fast.
    for (float t = 0.0f;;) {
        t += 5.0f * Dt();
        // From y = 600 a blend of 0.5 puts the boss at y = 100. With t growing by 5 a second, a
        // term of 1 is over in 0.2 s. The target takes the boss's current x, so the dive is
        // vertical.
        o->setLocalPosition(Lerp2(startBossPos_, {o->localPosition().x, -400.0f}, t));
        // Sets the full size whatever the swelling reached, since its term may be shorter than a
        // second.
        o->setLocalScale(targetBossScale_);
        if (t >= SpecialSkill__BodyTackleStart_Term_) break;
        co_await bosses::NextStep();
    }
    setHitColliders(true);
    if (OS_Support* os = OS_Support::Ins()) os->DoVibration(HapticPattern::HeavyImpact);
    if (HXManagerSound* snd = HXManagerSound::Ins()) snd->PlaySound_Volume("Weapon_Smash/sound_punch_1", 1.2f);
    if (PlayRunState* ui = run(scene()).state()) ui->ShakePlayPanel();
    ++tackles_;
    bodyTackleStatus_ = St::BodyTackling;
    co_await bosses::NextStep();
    // Stay down; the hitbox has landed.
    for (float t = 0.0f;;) {
        t += Dt();
        o->setLocalScale(targetBossScale_);
        // The hitbox goes off one step after the impact, so the landing frame itself can still
        // hurt.
        if (qx::Object* box = hitbox()) box->SetActive(false);
        if (t >= SpecialSkill__BodyTackling_Term_) break;
        co_await bosses::NextStep();
    }
    setHitColliders(false);
    bodyTackleStatus_ = St::BodyTackleBack;
    co_await bosses::NextStep();
    // Rise and shrink back, the zone closing.
    for (float t = 0.0f;;) {
        t += 5.0f * Dt();
        o->setLocalPosition(Lerp2({o->localPosition().x, -400.0f}, startBossPos_, t));
        o->setLocalScale(Lerp2(targetBossScale_, startBossScale_, t));
        setZoneScale(Lerp2({1.0f, 1.0f}, {0.0f, 1.0f}, t));
        if (t >= SpecialSkill__BodyTackleBack_Term_) break;
        co_await bosses::NextStep();
    }
    setHitColliders(true);
    // The end, in the frame the rise finished: from the next frame the path takes it back.
    SpecialSkillDelay_ = 0.0f;
    if (qx::Object* z = Obj_RedZone_.get()) z->SetActive(false);
    bodyTackleStatus_ = St::Idle;
}

void SC_Boss_New_012::OnBossEnd() {
    if (qx::Object* z = Obj_RedZone_.get()) scene().Destroy(z);
}

void SC_Boss_New_012::Digest(uint64_t& h) const {
    SC_Boss::Digest(h);
    qx::DigestValue(h, static_cast<int>(bodyTackleStatus_));
    qx::DigestValue(h, SpecialSkillDelay_);
    qx::DigestValue(h, tackles_);
}

void SC_Boss_New_012::ReadOwnFields(const nlohmann::ordered_json& f, const std::string& who) {
    using bosses::kLongest;
    using bosses::NumberIn;
    prefabs::Text(f, "templateRedZone", templateRedZone_);
    prefabs::Text(f, "hitboxName", hitboxName_);
    NumberIn(f, "SpecialSkillTerm", SpecialSkillTerm_, 0, kLongest, who);
    // These five terms default to 0, with which each moving step makes a single pass.
    NumberIn(f, "SpecialSkill_Idle_Term", SpecialSkill_Idle_Term_, 0, kLongest, who);
    NumberIn(f, "SpecialSkill_Scale_Term", SpecialSkill_Scale_Term_, 0, kLongest, who);
    NumberIn(f, "SpecialSkill__BodyTackleStart_Term", SpecialSkill__BodyTackleStart_Term_, 0, kLongest, who);
    NumberIn(f, "SpecialSkill__BodyTackling_Term", SpecialSkill__BodyTackling_Term_, 0, kLongest, who);
    NumberIn(f, "SpecialSkill__BodyTackleBack_Term", SpecialSkill__BodyTackleBack_Term_, 0, kLongest, who);
}

void SC_Boss_New_012::CheckOwn(const std::string& who, std::vector<std::string>& problems) const {
    if (!qx::Resources::HasPrefab(templateRedZone_)) problems.push_back(who + ": no warning zone " + templateRedZone_);
    // Looks the box up afresh instead of using the reference Start fills, so the check also works
    // before Start. The collider matters because damage begins with a trigger event.
    qx::Object* box = object()->FindChild(hitboxName_);
    if (!box || !box->GetComponent<SC_Boss_New_012_BodyTackle>() || !box->GetComponent<qx::Collider>())
        problems.push_back(who + ": no tackle hitbox " + hitboxName_ + " with a collider");
}

namespace {
// This constant's constructor registers the reader during static initialisation. The data argument
// is ignored: damage and owner come from Init.
const prefabs::ComponentRegistration kReader("SC_Boss_New_012_BodyTackle", [](qx::Object* o, const prefabs::Json&) {
    prefabs::GetOrAdd<SC_Boss_New_012_BodyTackle>(o);
});
}  // namespace
