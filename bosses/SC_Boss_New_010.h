// New_010: a heal window in phase 1. The first opens in the frame after the boss enters phase
// 1; the boss then stands still and fires nothing new while its hit points rise evenly by a
// tenth of its maximum, and the next opens `SpecialSkillTerm` seconds after one closes.
#pragma once

#include "bosses/SC_Boss.h"

class SC_Boss_New_010 : public SC_Boss {
public:
    enum class BossSpecialSkillStatus { Start = 0, Idle = 1, End = 2 };
    BossSpecialSkillStatus bossSpecialSkillStatus() const { return bossSpecialSkillStatus_; }
    const std::string& SpecialSkillAniEnd() const { return SpecialSkillAniEnd_; }
    float SpecialSkillDelay() const { return SpecialSkillDelay_; }
    float SpecialSkillTerm() const { return SpecialSkillTerm_; }
    float SpecialSkillRetentionTimeDelay() const { return SpecialSkillRetentionTimeDelay_; }
    int windowsOpened() const { return windowsOpened_; }

    void Start() override;
    void BossAI() override;
    void ReadOwnFields(const nlohmann::ordered_json& f, const std::string& who) override;
    void Digest(uint64_t& h) const override;

private:
    BossSpecialSkillStatus bossSpecialSkillStatus_ = BossSpecialSkillStatus::Start;
    std::string tempIdle_, tempBeshot_;
    std::string SpecialSkillAniStart_ = "heal_start", SpecialSkillAniIdle_ = "heal", SpecialSkillAniEnd_ = "heal_end";
    float SpecialSkillAniStartDelay_ = 0.4f, SpecialSkillAniEndDelay_ = 0.4f;
    float SpecialSkillDelay_ = 0.0f;
    float SpecialSkillTerm_ = 8.0f;
    float SpecialSkillRetentionTimeDelay_ = 0.0f;
    float SpecialSkillRetentionTimeTerm_ = 3.0f;
    float nowHP_ = 0.0f, plusHP_ = 0.0f;
    int windowsOpened_ = 0;

    // True when this frame belongs to a heal window (and the window's step has run).
    bool healWindow(float dt);
};
