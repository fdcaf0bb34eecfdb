// New_013: bobs in the middle; from phase 1 on, at most every 10 s and just after its queue head
// fired, it marks one floor lane (or, in half the draws of phases 2-4, one on each side) and a
// second later rakes it: a hero in a raked lane takes five times the boss's attack.
#pragma once

#include "bosses/SC_Boss.h"

class SC_Boss_New_013 : public SC_Boss {
public:
    std::string AName_Special_Right_Rake_Attack_Ago = "rake_r_ready", AName_Special_Right_Rake_Attack = "rake_r",
                AName_Special_Left_Rake_Attack_Ago = "rake_l_ready", AName_Special_Left_Rake_Attack = "rake_l",
                AName_Special_Both_Side_Rake_Attack_Ago = "rake_both_ready", AName_Special_Both_Side_Rake_Attack = "rake_both";
    std::string Template_SpecialSkill_RedZone = "Prefabs/Boss/Boss_New_013_RedZone";
    std::string Template_SpecialSkill = "Prefabs/Boss/Boss_New_013_Rake";
    float SpecialSkill_Term = 10.0f, SpecialSkill_Delay = 10.0f;
    bool isSpecialSkillEnd = true;
    qx::ObjRef leftRedZone, leftRakeAttack, rightRedZone, rightRakeAttack;
    float specialSkillLeft1 = -270.0f, specialSkillLeft2 = -90.0f, specialSkillRight1 = 90.0f, specialSkillRight2 = 270.0f;
    int rakes = 0;        // rakes started
    int rakeHits = 0;     // lanes that caught the hero
    int lastTarget = -1;  // the last draw of the side (0 right, 1 left, 2-3 both)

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
        under.insert(under.end(), {leftRedZone.get(), rightRedZone.get(), leftRakeAttack.get(), rightRakeAttack.get()});
    }

protected:
    void OnBossEnd() override;

private:
    qx::Vec2 heroLocal() const;
};
