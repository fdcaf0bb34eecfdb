// The boss classes with a mechanic of their own, each on the one boss template (SC_Boss) and
// its hooks. `bosses::AddBoss` gives a template node the component of its class.
#pragma once

#include "bosses/SC_Boss.h"

// New_010: a heal window in phase 1. The first opens in the frame after the boss enters phase
// 1; the boss then stands still and fires nothing new while its hit points rise evenly by a
// tenth of its maximum, and the next opens `SpecialSkillTerm` seconds after one closes.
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
    void Digest(uint64_t& h) const override;

private:
    // True when this frame belongs to a heal window (and the window's step has run).
    bool healWindow(float dt);
};

// New_003: side walls. In phase 1 a shot of weapon 1 from the left half raises the left wall,
// one of weapon 0 from the right half the right wall; from phase 1 on each wall sinks by a
// fifth of its height per second.
class SC_Boss_New_003 : public SC_Boss {
public:
    std::string templateLeftWall = "Prefabs/Boss/Boss_New_003_WallL";
    std::string templateRightWall = "Prefabs/Boss/Boss_New_003_WallR";
    qx::ObjRef leftWall, rightWall;

    void BossAI() override;
    void Digest(uint64_t& h) const override;
    void RaiseWall(int targetIndex);

protected:
    void OnBossEnd() override;
    void BeforeVolley(int targetIndex) override { RaiseWall(targetIndex); }
};

namespace bosses {
// The boss component for class `c` on `o` (an existing boss there is kept as it is).
SC_Boss* AddBoss(qx::Object* o, BossClass c);
// Whether class `c` has a component of its own (beyond SC_Boss).
bool HasOwnClass(BossClass c);
}  // namespace bosses
