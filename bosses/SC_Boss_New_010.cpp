#include "bosses/SC_Boss_New_010.h"

#include "bosses/BossFields.h"
#include "profile/DB_PlayerGameData.h"

// ---- New_010: the heal window ---------------------------------------------------------------

void SC_Boss_New_010::Start() {
    SC_Boss::Start();
    bossSpecialSkillStatus = BossSpecialSkillStatus::Start;
    tempIdle = AName_Idle;
    tempBeshot = AName_Beshot;
    SpecialSkillDelay = SpecialSkillTerm;
}

void SC_Boss_New_010::BossAI() {
    const float dt = Dt();
    // The clock runs in every phase, so the first window opens the frame after phase 1 begins.
    SpecialSkillDelay += dt;
    if (!healWindow(dt)) BossBullestController();
    if (PhaseUpTo4(bossPhase)) NextPhaseCheck();
}

bool SC_Boss_New_010::healWindow(float dt) {
    if (bossPhase != BOSS_PHASE::PHASE_1 || SpecialSkillDelay < SpecialSkillTerm) return false;
    SpecialSkillRetentionTimeDelay += dt;
    switch (bossSpecialSkillStatus) {
        case BossSpecialSkillStatus::Start:
            Skeleton_SetAnimation(SpecialSkillAniStart, false);
            Skeleton_AddAnimation(SpecialSkillAniIdle, true, SpecialSkillAniStartDelay);
            bossSpecialSkillStatus = BossSpecialSkillStatus::Idle;
            AName_Idle = SpecialSkillAniIdle;
            AName_Beshot = SpecialSkillAniIdle;
            nowHP = static_cast<float>(iCellHP);
            plusHP = nowHP + 0.1f * static_cast<float>(iCellHPMax);
            ++windowsOpened;
            break;
        case BossSpecialSkillStatus::Idle: {
            // Each frame sets the hit points from the blend, so a blow that does not kill is undone.
            const float r = SpecialSkillRetentionTimeTerm > 0.0f ? SpecialSkillRetentionTimeDelay / SpecialSkillRetentionTimeTerm : 1.0f;
            iCellHP = static_cast<int>(DB_PlayerGameData::Lerp(nowHP, plusHP, r));
            SetHP(iCellHP);
            break;
        }
        case BossSpecialSkillStatus::End:
            bossSpecialSkillStatus = BossSpecialSkillStatus::Start;
            Skeleton_SetAnimation(SpecialSkillAniEnd, false);
            Skeleton_AddAnimation(tempIdle, true, SpecialSkillAniEndDelay);
            AName_Idle = tempIdle;
            AName_Beshot = tempBeshot;
            SpecialSkillRetentionTimeDelay = 0.0f;
            SpecialSkillDelay = 0.0f;
            break;
    }
    if (SpecialSkillRetentionTimeDelay >= SpecialSkillRetentionTimeTerm) bossSpecialSkillStatus = BossSpecialSkillStatus::End;
    return true;
}

void SC_Boss_New_010::Digest(uint64_t& h) const {
    SC_Boss::Digest(h);
    qx::DigestValue(h, static_cast<int>(bossSpecialSkillStatus));
    qx::DigestValue(h, SpecialSkillDelay);
    qx::DigestValue(h, SpecialSkillRetentionTimeDelay);
}

void SC_Boss_New_010::ReadOwnFields(const nlohmann::ordered_json& f, const std::string& who) {
    using bosses::kLongest;
    using bosses::NumberIn;
    prefabs::Text(f, "SpecialSkillAniStart", SpecialSkillAniStart);
    prefabs::Text(f, "SpecialSkillAniIdle", SpecialSkillAniIdle);
    prefabs::Text(f, "SpecialSkillAniEnd", SpecialSkillAniEnd);
    NumberIn(f, "SpecialSkillAniStartDelay", SpecialSkillAniStartDelay, 0, kLongest, who);
    NumberIn(f, "SpecialSkillAniEndDelay", SpecialSkillAniEndDelay, 0, kLongest, who);
    NumberIn(f, "SpecialSkillTerm", SpecialSkillTerm, 0, kLongest, who);
    NumberIn(f, "SpecialSkillRetentionTimeTerm", SpecialSkillRetentionTimeTerm, 0.01f, kLongest, who);
    NumberIn(f, "SpecialSkillRetentionTimeDelay", SpecialSkillRetentionTimeDelay, 0, kLongest, who);
}
