// New_010: a heal window in phase 1. The first opens in the frame after the boss enters phase
// 1; the boss then stands still and fires nothing new while its hit points rise evenly by a
// tenth of its maximum, and the next opens `SpecialSkillTerm` seconds after one closes.
#pragma once

#include "bosses/SC_Boss.h"

class SC_Boss_New_010 : public SC_Boss {
public:
    enum class BossSpecialSkillStatus { Start = 0, Idle = 1, End = 2 };
    BossSpecialSkillStatus bossSpecialSkillStatus = BossSpecialSkillStatus::Start;
    std::string tempIdle, tempBeshot;
    std::string SpecialSkillAniStart = "heal_start", SpecialSkillAniIdle = "heal", SpecialSkillAniEnd = "heal_end";
    float SpecialSkillAniStartDelay = 0.4f, SpecialSkillAniEndDelay = 0.4f;
    float SpecialSkillDelay = 0.0f;
    float SpecialSkillTerm = 8.0f;
    float SpecialSkillRetentionTimeDelay = 0.0f;
    float SpecialSkillRetentionTimeTerm = 3.0f;
    float nowHP = 0.0f, plusHP = 0.0f;
    int windowsOpened = 0;

    void Start() override;
    void BossAI() override;
    void ReadOwnFields(const nlohmann::ordered_json& f, const std::string& who) override;
    void Digest(uint64_t& h) const override;

private:
    // True when this frame belongs to a heal window (and the window's step has run).
    bool healWindow(float dt);
};
