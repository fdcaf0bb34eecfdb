/*
 * Interrupts the bullet patterns with claw strikes on one or two of four vertical lanes.
 * PhaseSpecialSkill runs a clock between strikes, draws the kind of strike and starts the
 * SpecialSkill coroutine, which warns, strikes and cleans up over several waits. The two share
 * isSpecialSkillEnd_: it goes false before the coroutine starts and true at its end, and while it
 * is false neither the patterns nor the clock advance. Damage is judged from the hero's position
 * at the moment of the strike.
 */
#include "bosses/SC_Boss_New_013.h"

#include "bosses/BossFields.h"
#include "bosses/BossRules.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "field/BulletPools.h"
#include "profile/SharedRandom.h"
#include "stage/PlayController.h"
#include "stage/SC_PlayData.h"
#include "stage/SC_Player.h"

// ---- New_013: the rake -----------------------------------------------------------------------

void SC_Boss_New_013::BossAI() {
    // While a rake runs the patterns, the queue and the bob stand still.
    if (isSpecialSkillEnd_) BossBullestController();
    // Both calls run during a rake too, so the phase can change while one is under way; the rake
    // keeps the kind it was started with.
    NextPhaseCheck();
    PhaseSpecialSkill();
}

void SC_Boss_New_013::PhaseSpecialSkill() {
    const int p = static_cast<int>(bossPhase_);
    if (p < 1 || p > 4) return;
    if (isSpecialSkillEnd_) SpecialSkill_Delay_ += Dt();
    // A rake also waits for the current volley to finish. The clock keeps growing meanwhile, so
    // the rake starts in the first frame that finds the volley done.
    if (!isSpecialSkillEnd_ || SpecialSkill_Delay_ < SpecialSkill_Term_ || !isAllBossBulletEndFire_) return;
    isSpecialSkillEnd_ = false;
    SpecialSkill_Delay_ = 0.0f;
    // The upper bound is left out: phase 1 draws 0 (right) or 1 (left), later phases 0 to 3, where
    // 2 and 3 both mean a strike on both sides.
    lastTarget_ = SharedRandom().Range(0, p == 1 ? 2 : 4);
    ++rakes_;
    StartRoutine(SpecialSkill(lastTarget_));
}

// Lanes 0 and 1 are on the right, 2 and 3 on the left. The callers turn away other numbers before
// asking.
float SC_Boss_New_013::LaneCentre(int lane) const {
    switch (lane) {
        case 0: return specialSkillRight1_;
        case 1: return specialSkillRight2_;
        case 2: return specialSkillLeft1_;
        case 3: return specialSkillLeft2_;
        default: return 0.0f;
    }
}

void SC_Boss_New_013::RedZeonSetting(qx::Object* targetZone, int targetIndex) const {
    if (!targetZone || targetIndex < 0 || targetIndex > 3) return;
    // The marker's height is fixed, while the rake itself appears at the hero's height.
    targetZone->setLocalPosition({LaneCentre(targetIndex), -1000.0f});
}

qx::Vec2 SC_Boss_New_013::heroLocal() const {
    const RunRef& r = run(scene());
    SC_PlayData* pd = r.stats();
    SC_Player* hero = pd ? pd->scPlayer.get() : nullptr;
    // The run's own hero is the second choice, used when the stats are missing or hold no player.
    // With neither, the caller gets an x a million units away from the lanes' middle.
    if (!hero) hero = r.hero();
    // The lanes are laid out in the enemy-bullet panel, and the hero is read by its local
    // position: the hero and the bullets share the play panel's units.
    return hero ? hero->object()->localPosition() : qx::Vec2{1e6f, 0.0f};
}

void SC_Boss_New_013::SpeciaslSkillStart(int targetIndex) {
    if (targetIndex < 0 || targetIndex > 3) return;
    qx::Object* o = qx::Resources::HasPrefab(Template_SpecialSkill_) ? qx::Resources::Instantiate(Template_SpecialSkill_, BulletPools::EnemyPanel(run(scene()))) : nullptr;
    if (!o) {
        qx::log::Error("[ SC_Boss_New_013 ] rake template " + Template_SpecialSkill_ + " did not build; the rake shows nothing");
        return;
    }
    if (!o->activeSelf()) o->SetActive(true);
    o->setLocalPosition({LaneCentre(targetIndex), heroLocal().y});
    // One slot per side, so a strike on both sides keeps two rakes at once. An older rake in the
    // slot is destroyed first, or nothing would refer to it any more.
    qx::ObjRef& slot = targetIndex <= 1 ? rightRakeAttack_ : leftRakeAttack_;
    if (qx::Object* old = slot.get()) scene().Destroy(old);
    slot = o;
}

void SC_Boss_New_013::SpecialSkillDamage(int targetIndex) {
    if (targetIndex < 0 || targetIndex > 3) return;
    // Only the sideways distance to the lane's centre counts; the hero's height plays no part. The
    // test is made once per lane and strike, so stepping into the lane afterwards does not hurt.
    const float x = heroLocal().x, c = LaneCentre(targetIndex);
    if (!bossrules::RakeReaches(x, c)) return;
    SC_Player* hero = run(scene()).hero();
    if (!hero) return;
    ++rakeHits_;
    hero->AddDamage(SC_Player::BULLET_EFFECT_TYPE::EFFECT_NORMAL, bossrules::RakeDamage(iAttackPower_), 0, 0.0f, this);
}

// The waits put the marker on screen at about 1.8 s, the strike at 2.8 s and the end at 3.8 s,
// which leaves the player one second to get out of the lane. The lambdas capture locals by
// reference; these live in the coroutine's frame and so last across the waits.
qx::Routine SC_Boss_New_013::SpecialSkill(int skillTarget) {
    qx::Object* panel = BulletPools::EnemyPanel(run(scene()));
    auto marker = [&](qx::ObjRef& slot) {
        // Markers are built once and then just hidden between rakes. If a build fails the slot
        // stays empty, and the next rake tries again.
        if (slot.get()) return;
        qx::Object* z = qx::Resources::HasPrefab(Template_SpecialSkill_RedZone_)
                            ? qx::Resources::Instantiate(Template_SpecialSkill_RedZone_, panel) : nullptr;
        if (!z) {
            qx::log::Error("[ SC_Boss_New_013 ] lane marker " + Template_SpecialSkill_RedZone_ + " did not build");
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
        // Emptying the slot keeps the next strike from finding the destroyed rake in it.
        slot = qx::ObjRef();
    };
    marker(rightRedZone_);
    marker(leftRedZone_);
    Skeleton_SetAnimation(AName_Idle_, true);
    co_await qx::WaitSeconds(1.0f);
    if (skillTarget == 0 || skillTarget == 1) {
        const bool right = skillTarget == 0;
        Skeleton_SetAnimation(right ? AName_Special_Right_Rake_Attack_Ago_ : AName_Special_Left_Rake_Attack_Ago_, true);
        co_await qx::WaitSeconds(0.8f);
        // The side was fixed by skillTarget, but the lane is drawn after the wind-up: target 1
        // gives lane 2 or 3, and the marker is the first sign of which.
        const int lane = right ? SharedRandom().Range(0, 2) : SharedRandom().Range(2, 4);
        qx::ObjRef& zone = right ? rightRedZone_ : leftRedZone_;
        show(zone, lane);
        co_await qx::WaitSeconds(1.0f);
        Skeleton_SetAnimation(right ? AName_Special_Right_Rake_Attack_ : AName_Special_Left_Rake_Attack_, false);
        SpeciaslSkillStart(lane);
        // Does not depend on the rake object: if its template did not build, the strike still
        // hurts.
        SpecialSkillDamage(lane);
        co_await qx::WaitSeconds(1.0f);
        hide(zone);
        drop(right ? rightRakeAttack_ : leftRakeAttack_);
    } else if (skillTarget == 2 || skillTarget == 3) {
        Skeleton_SetAnimation(AName_Special_Both_Side_Rake_Attack_Ago_, true);
        co_await qx::WaitSeconds(0.8f);
        const int r = SharedRandom().Range(0, 2);
        const int l = SharedRandom().Range(2, 4);
        show(rightRedZone_, r);
        show(leftRedZone_, l);
        co_await qx::WaitSeconds(1.0f);
        Skeleton_SetAnimation(AName_Special_Both_Side_Rake_Attack_, false);
        SpeciaslSkillStart(r);
        SpeciaslSkillStart(l);
        // Each lane is tested on its own, with its own call for damage.
        SpecialSkillDamage(r);
        SpecialSkillDamage(l);
        co_await qx::WaitSeconds(1.0f);
        hide(rightRedZone_);
        hide(leftRedZone_);
        drop(leftRakeAttack_);
        drop(rightRakeAttack_);
    }
    Skeleton_SetAnimation(AName_Idle_, true);
    // Hands control back: from the next BossAI call the patterns run and the clock counts again.
    // Without this line the boss would neither fire nor rake again.
    isSpecialSkillEnd_ = true;
    co_await qx::NextFrame();
}

void SC_Boss_New_013::OnBossEnd() {
    // Rakes and markers are created in the enemy-bullet panel instead of under the boss, so they
    // have to be destroyed one by one.
    for (qx::ObjRef* ref : {&leftRakeAttack_, &rightRakeAttack_, &leftRedZone_, &rightRedZone_})
        if (qx::Object* o = ref->get()) scene().Destroy(o);
}

void SC_Boss_New_013::Digest(uint64_t& h) const {
    SC_Boss::Digest(h);
    qx::DigestValue(h, SpecialSkill_Delay_);
    qx::DigestValue(h, isSpecialSkillEnd_);
    qx::DigestValue(h, rakes_);
}

void SC_Boss_New_013::ReadOwnFields(const nlohmann::ordered_json& f, const std::string& who) {
    using bosses::kLongest;
    using bosses::NumberIn;
    // Each key is paired with a pointer to its member, so one loop fills all eight strings.
    for (auto [key, field] : {std::pair{"AName_Special_Right_Rake_Attack_Ago", &AName_Special_Right_Rake_Attack_Ago_},
                              std::pair{"AName_Special_Right_Rake_Attack", &AName_Special_Right_Rake_Attack_},
                              std::pair{"AName_Special_Left_Rake_Attack_Ago", &AName_Special_Left_Rake_Attack_Ago_},
                              std::pair{"AName_Special_Left_Rake_Attack", &AName_Special_Left_Rake_Attack_},
                              std::pair{"AName_Special_Both_Side_Rake_Attack_Ago", &AName_Special_Both_Side_Rake_Attack_Ago_},
                              std::pair{"AName_Special_Both_Side_Rake_Attack", &AName_Special_Both_Side_Rake_Attack_},
                              std::pair{"Template_SpecialSkill_RedZone", &Template_SpecialSkill_RedZone_},
                              std::pair{"Template_SpecialSkill", &Template_SpecialSkill_}})
        prefabs::Text(f, key, *field);
    NumberIn(f, "SpecialSkill_Term", SpecialSkill_Term_, 0, kLongest, who);
    // Gives the first rake a head start: with a term of 8 and a delay of 3 it is due after 5 s in
    // phases 1 to 4.
    NumberIn(f, "SpecialSkill_Delay", SpecialSkill_Delay_, 0, kLongest, who);
}

void SC_Boss_New_013::CheckOwn(const std::string& who, std::vector<std::string>& problems) const {
    // Reports a missing template up front; otherwise it would first show as a log error when a
    // rake runs.
    for (const std::string* t : {&Template_SpecialSkill_RedZone_, &Template_SpecialSkill_})
        if (!qx::Resources::HasPrefab(*t)) problems.push_back(who + ": no rake template " + *t);
}
