// New_013: bobs in the middle; from phase 1 on, at most every 10 s and just after its queue head
// fired, it marks one floor lane (or, in half the draws of phases 2-4, one on each side) and a
// second later rakes it: a hero in a raked lane takes five times the boss's attack.
#pragma once

#include "bosses/SC_Boss.h"

class SC_Boss_New_013 : public SC_Boss {
public:
    float SpecialSkill_Delay() const { return SpecialSkill_Delay_; }
    bool isSpecialSkillEnd() const { return isSpecialSkillEnd_; }
    const qx::ObjRef& leftRakeAttack() const { return leftRakeAttack_; }
    const qx::ObjRef& leftRedZone() const { return leftRedZone_; }
    const qx::ObjRef& rightRakeAttack() const { return rightRakeAttack_; }
    const qx::ObjRef& rightRedZone() const { return rightRedZone_; }
    int rakes() const { return rakes_; }
    int rakeHits() const { return rakeHits_; }
    int lastTarget() const { return lastTarget_; }

    void BossAI() override;
    void PhaseSpecialSkill() override;
    qx::Routine SpecialSkill(int skillTarget);
    void RedZeonSetting(qx::Object* targetZone, int targetIndex) const;
    void SpeciaslSkillStart(int targetIndex);
    void SpecialSkillDamage(int targetIndex);
    // Lane centre x (0, 1 right; 2, 3 left), in the enemy-bullet panel's local units.
    float LaneCentre(int lane) const;
    void ReadOwnFields(const nlohmann::ordered_json& f, const std::string& who) override;
    void CheckOwn(const std::string& who, std::vector<std::string>& problems) const override;
    void Digest(uint64_t& h) const override;
    void SkillPieces(std::vector<qx::Object*>& under, std::vector<qx::Object*>& /*over*/) const override {
        under.insert(under.end(), {leftRedZone_.get(), rightRedZone_.get(), leftRakeAttack_.get(), rightRakeAttack_.get()});
    }

protected:
    void OnBossEnd() override;

private:
    std::string AName_Special_Right_Rake_Attack_Ago_ = "rake_r_ready", AName_Special_Right_Rake_Attack_ = "rake_r",
                AName_Special_Left_Rake_Attack_Ago_ = "rake_l_ready", AName_Special_Left_Rake_Attack_ = "rake_l",
                AName_Special_Both_Side_Rake_Attack_Ago_ = "rake_both_ready", AName_Special_Both_Side_Rake_Attack_ = "rake_both";
    std::string Template_SpecialSkill_RedZone_ = "Prefabs/Boss/Boss_New_013_RedZone";
    std::string Template_SpecialSkill_ = "Prefabs/Boss/Boss_New_013_Rake";
    float SpecialSkill_Term_ = 10.0f, SpecialSkill_Delay_ = 10.0f;
    bool isSpecialSkillEnd_ = true;
    qx::ObjRef leftRedZone_, leftRakeAttack_, rightRedZone_, rightRakeAttack_;
    float specialSkillLeft1_ = -270.0f, specialSkillLeft2_ = -90.0f, specialSkillRight1_ = 90.0f, specialSkillRight2_ = 270.0f;
    int rakes_ = 0;        // rakes started
    int rakeHits_ = 0;     // lanes that caught the hero
    int lastTarget_ = -1;  // the last draw of the side (0 right, 1 left, 2-3 both)

    qx::Vec2 heroLocal() const;
};
