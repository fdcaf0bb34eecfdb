/*
 * Runs a small state machine beside the normal attack loop: one clock decides when a window opens,
 * a second how long it lasts. BossAI asks healWindow first each frame and runs the bullet
 * controller when the answer is false. Inside a window the status goes from Start to Idle to End
 * over successive frames, and End resets both clocks and the status for the next round.
 */
#include "bosses/SC_Boss_New_010.h"

#include "bosses/BossFields.h"
#include "profile/DB_PlayerGameData.h"

// ---- New_010: the heal window ---------------------------------------------------------------

void SC_Boss_New_010::Start() {
    SC_Boss::Start();
    bossSpecialSkillStatus_ = BossSpecialSkillStatus::Start;
    // The normal animation names are saved here, before a window overwrites them, so that End can
    // put them back.
    tempIdle_ = AName_Idle_;
    tempBeshot_ = AName_Beshot_;
    SpecialSkillDelay_ = SpecialSkillTerm_;
}

void SC_Boss_New_010::BossAI() {
    const float dt = Dt();
    // The clock runs in every phase, so the first window opens the frame after phase 1 begins.
    SpecialSkillDelay_ += dt;
    if (!healWindow(dt)) BossBullestController();
    if (PhaseUpTo4(bossPhase_)) NextPhaseCheck();
}

bool SC_Boss_New_010::healWindow(float dt) {
    if (bossPhase_ != BOSS_PHASE::PHASE_1 || SpecialSkillDelay_ < SpecialSkillTerm_) return false;
    SpecialSkillRetentionTimeDelay_ += dt;
    switch (bossSpecialSkillStatus_) {
        case BossSpecialSkillStatus::Start:
            Skeleton_SetAnimation(SpecialSkillAniStart_, false);
            Skeleton_AddAnimation(SpecialSkillAniIdle_, true, SpecialSkillAniStartDelay_);
            bossSpecialSkillStatus_ = BossSpecialSkillStatus::Idle;
            // Both names point to the heal loop during the window, so code that plays the idle or
            // hit animation by name keeps showing it.
            AName_Idle_ = SpecialSkillAniIdle_;
            AName_Beshot_ = SpecialSkillAniIdle_;
            nowHP_ = static_cast<float>(iCellHP_);
            plusHP_ = nowHP_ + 0.1f * static_cast<float>(iCellHPMax_);
            ++windowsOpened_;
            break;
        case BossSpecialSkillStatus::Idle: {
            // Each frame sets the hit points from the blend, so a blow that does not kill is undone.
            const float r = SpecialSkillRetentionTimeTerm_ > 0.0f ? SpecialSkillRetentionTimeDelay_ / SpecialSkillRetentionTimeTerm_ : 1.0f;
            // With 500 of 1000 hit points at the opening, plusHP_ is 600, and 1.5 s into a 3 s
            // window the boss has 550. The cast drops any fraction.
            iCellHP_ = static_cast<int>(DB_PlayerGameData::Lerp(nowHP_, plusHP_, r));
            SetHP(iCellHP_);
            break;
        }
        case BossSpecialSkillStatus::End:
            bossSpecialSkillStatus_ = BossSpecialSkillStatus::Start;
            Skeleton_SetAnimation(SpecialSkillAniEnd_, false);
            Skeleton_AddAnimation(tempIdle_, true, SpecialSkillAniEndDelay_);
            AName_Idle_ = tempIdle_;
            AName_Beshot_ = tempBeshot_;
            SpecialSkillRetentionTimeDelay_ = 0.0f;
            SpecialSkillDelay_ = 0.0f;
            break;
    }
    // Tested after the switch, so the frame that reaches the term still heals and the closing step
    // runs in the next one.
    if (SpecialSkillRetentionTimeDelay_ >= SpecialSkillRetentionTimeTerm_) bossSpecialSkillStatus_ = BossSpecialSkillStatus::End;
    return true;
}

void SC_Boss_New_010::Digest(uint64_t& h) const {
    SC_Boss::Digest(h);
    qx::DigestValue(h, static_cast<int>(bossSpecialSkillStatus_));
    qx::DigestValue(h, SpecialSkillDelay_);
    qx::DigestValue(h, SpecialSkillRetentionTimeDelay_);
}

void SC_Boss_New_010::ReadOwnFields(const nlohmann::ordered_json& f, const std::string& who) {
    using bosses::kLongest;
    using bosses::NumberIn;
    prefabs::Text(f, "SpecialSkillAniStart", SpecialSkillAniStart_);
    prefabs::Text(f, "SpecialSkillAniIdle", SpecialSkillAniIdle_);
    prefabs::Text(f, "SpecialSkillAniEnd", SpecialSkillAniEnd_);
    NumberIn(f, "SpecialSkillAniStartDelay", SpecialSkillAniStartDelay_, 0, kLongest, who);
    NumberIn(f, "SpecialSkillAniEndDelay", SpecialSkillAniEndDelay_, 0, kLongest, who);
    NumberIn(f, "SpecialSkillTerm", SpecialSkillTerm_, 0, kLongest, who);
    // The lower bound must stay above 0: with a term of 0 the test at the end of healWindow would
    // hold even after End zeroed the clock, and the status would stay at End.
    NumberIn(f, "SpecialSkillRetentionTimeTerm", SpecialSkillRetentionTimeTerm_, 0.01f, kLongest, who);
    // A value above 0 shortens the first window, since this clock is first zeroed when a window
    // closes.
    NumberIn(f, "SpecialSkillRetentionTimeDelay", SpecialSkillRetentionTimeDelay_, 0, kLongest, who);
}
