// 005, hand-coded: like 006 a fixed-volley boss (six muzzles, a pool of 100); in phase 1, every
// 5-14 s of movement it stops, drops three markers on the hero 0.2 s apart and fires one aimed
// volley at each marked spot in turn: a script the boss steps once a frame (Markers);
// `bossStatus` and `specialSkillStatus` name its step.
#pragma once

#include "bosses/SC_Boss.h"

class SC_Boss_005 : public SC_Boss {
public:
    enum class BossAttackStatus { Right = 0, Left = 1, All = 2, Special = 3 };
    enum class BossStatus { Move = 0, SpecialSkill = 1 };
    enum class SpecialSkillStatus { Idle = 0, Targeting = 1, Attack = 2 };
    std::vector<qx::ObjRef> BOSS_BULLET_START_POS_01;
    float fBossTermFireBullet_01 = 0.7f, fDelayFireBossBullet_01 = 0.0f, fBossBulletSpeed_01 = 0.9f;
    std::vector<qx::Ref<SC_Bullet>> arBossBullet_001;
    int iOrderBossBullet_001 = 0, iOrderBossBulletLimite_001 = 0;
    BossAttackStatus attackStatus = BossAttackStatus::Right;
    BossStatus bossStatus = BossStatus::Move;
    SpecialSkillStatus specialSkillStatus = SpecialSkillStatus::Targeting;
    std::string TemplateTargeting = "Prefabs/Boss/Boss_005_Target";
    std::vector<qx::ObjRef> Obj_TargetTing;
    int targetingMAXCount = 3, targetingCount = 0, targetingPosCount = 0;
    float fSpeicalSkillTargetingCount = 0.0f;
    float fSpecialSkillTerm = 10.0f, fSpecialSkillDelay = 10.0f, fSpecialSkillTargetingTerm = 0.2f, fSpecialSkillTargetingDelay = 0.0f;
    std::vector<qx::Vec2> targetPosList;
    int volleys = 0, skills = 0;
    std::vector<float> lastVolleyAngles;  // the angles of the last volley's bullets, in order

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void BossAI() override;
    void CreateBullet();
    void FireVolley(BossAttackStatus status);
    void CheckOwn(const std::string& who, std::vector<std::string>& problems) const override;
    void Digest(uint64_t& h) const override;

protected:
    void OnBossEnd() override;

private:
    qx::Routine GenerateBossBullet_Normal(float fGenDelay, qx::ObjRef from, float angle);
    qx::Routine TargetingActive(qx::Vec2 targetPos, int index);
    qx::Routine Markers();
    BossScript markers_;
};
