/*
 * Adds a shield that BossAI switches on and off with a single clock, and that the three hit
 * handlers ask about before they pass a hit to the base class. Awake finds the shield among the
 * boss's children and Start fills the clock. If there is no such child, hits go through as for a
 * plain boss.
 */
#include "bosses/SC_Boss_007.h"

#include "bosses/BossFields.h"
#include "engine/log.h"

// ---- 007: the shield ------------------------------------------------------------------------

void SC_Boss_007::Awake() {
    SC_Boss::Awake();
    naxtPahseDelay_ = 0.0f;
    Obj_SpecialSkill_Invincibility_ = object()->FindChild(shieldName_);
    if (qx::Object* s = Obj_SpecialSkill_Invincibility_.get()) s->SetActive(false);
    else qx::log::Error("[ SC_Boss_007 ] " + object()->name() + ": no shield " + shieldName_ + "; it fights unshielded");
}

void SC_Boss_007::Start() {
    SC_Boss::Start();
    // A full clock raises the shield on the first BossAI call that finds a phase past 0. The term
    // is copied here, so its field must have been read before.
    specialSkillDelay_ = specialSkillTerm_;
}

bool SC_Boss_007::ShieldUp() const {
    // Asks for the hierarchy, so a shield under an inactive boss blocks nothing; BossAI looks at
    // the shield's own switch instead.
    const qx::Object* s = Obj_SpecialSkill_Invincibility_.get();
    return s && s->activeInHierarchy();
}

void SC_Boss_007::BossAI() {
    BossBullestController();
    NextPhaseCheck();
    qx::Object* s = Obj_SpecialSkill_Invincibility_.get();
    if (!s || !PhaseUpTo4(bossPhase_) || bossPhase_ == BOSS_PHASE::PHASE_0) return;
    specialSkillDelay_ += Dt();
    // The clock restarts at every switch and is measured against the limit of the current state:
    // by default 3 s up, then 6 s down, a cycle of about 9 s.
    if (s->activeSelf()) {
        if (specialSkillDelay_ >= SpecialSkillRetentionTime_) {
            specialSkillDelay_ = 0.0f;
            s->SetActive(false);
        }
    } else if (specialSkillDelay_ >= specialSkillTerm_) {
        specialSkillDelay_ = 0.0f;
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
    qx::DigestValue(h, specialSkillDelay_);
}

void SC_Boss_007::ReadOwnFields(const nlohmann::ordered_json& f, const std::string& who) {
    using bosses::kLongest;
    using bosses::NumberIn;
    prefabs::Text(f, "shieldName", shieldName_);
    NumberIn(f, "specialSkillTerm", specialSkillTerm_, 0, kLongest, who);
    NumberIn(f, "SpecialSkillRetentionTime", SpecialSkillRetentionTime_, 0, kLongest, who);
}

void SC_Boss_007::CheckOwn(const std::string& who, std::vector<std::string>& problems) const {
    if (!object()->FindChild(shieldName_)) problems.push_back(who + ": no shield " + shieldName_);
}
