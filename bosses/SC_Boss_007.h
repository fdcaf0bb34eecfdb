// 007: from phase 1 on a shield goes up and down in turn; while it is up the ball, the orbs and
// bullets do the boss no harm.
#pragma once

#include "bosses/SC_Boss.h"

class SC_Boss_007 : public SC_Boss {
public:

    void Awake() override;
    void Start() override;
    void BossAI() override;
    bool ShieldUp() const;
    int Hit_Ball(SC_Ball* ball, bool isFixedDamage, int fixedDamage, float damageRate) override;
    void Hit_Orb(SC_Orb* orb) override;
    void Hit_Bullet(SC_Bullet* bullet) override;
    void ReadOwnFields(const nlohmann::ordered_json& f, const std::string& who) override;
    void CheckOwn(const std::string& who, std::vector<std::string>& problems) const override;
    void Digest(uint64_t& h) const override;

private:
    std::string shieldName_ = "Shield";
    qx::ObjRef Obj_SpecialSkill_Invincibility_;
    float specialSkillTerm_ = 6.0f, SpecialSkillRetentionTime_ = 3.0f, specialSkillDelay_ = 0.0f;
};
