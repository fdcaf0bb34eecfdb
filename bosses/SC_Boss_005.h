// 005, hand-coded: like 006 a fixed-volley boss (six muzzles, a pool of 100); in phase 1, every
// 5-14 s of movement it stops, drops three markers on the hero 0.2 s apart and fires one aimed
// volley at each marked spot in turn: a script the boss steps once a frame (Markers);
// `bossStatus` and `specialSkillStatus` name its step.
#pragma once

#include "bosses/HandCodedVolleyState.h"
#include "bosses/SC_Boss.h"

namespace bosses {
// The fixed volleys shared with 006 (bosses/HandCodedVolleys.h).
template <class Boss>
void PickAndFireVolley(Boss& boss);
template <class Boss>
qx::Routine FirePooledBullet(Boss& boss, std::string tag, float fGenDelay, qx::ObjRef from, float angle);
}  // namespace bosses

class SC_Boss_005 : public SC_Boss {
public:
    using BossAttackStatus = bosses::VolleyAttack;
    enum class BossStatus { Move = 0, SpecialSkill = 1 };
    enum class SpecialSkillStatus { Idle = 0, Targeting = 1, Attack = 2 };

    // ---- what the field and the tests read
    BossStatus bossStatus() const { return bossStatus_; }
    SpecialSkillStatus specialSkillStatus() const { return specialSkillStatus_; }
    // The three target markers (parked off the field between skills).
    const std::vector<qx::ObjRef>& Obj_TargetTing() const { return Obj_TargetTing_; }
    // Seconds to the next special skill, and the drawn wait between two.
    float fSpecialSkillDelay() const { return fSpecialSkillDelay_; }
    float fSpecialSkillTerm() const { return fSpecialSkillTerm_; }
    float fDelayFireBossBullet_01() const { return volley_.fDelayFireBossBullet_01; }
    int iOrderBossBullet_001() const { return volley_.iOrderBossBullet_001; }
    int iOrderBossBulletLimite_001() const { return volley_.iOrderBossBulletLimite_001; }
    // The spots marked in the running skill, in order.
    const std::vector<qx::Vec2>& targetPosList() const { return targetPosList_; }
    // The angles of the last volley's bullets, in order.
    const std::vector<float>& lastVolleyAngles() const { return lastVolleyAngles_; }
    int volleys() const { return volleys_; }
    int skills() const { return skills_; }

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
    template <class Boss>
    friend void bosses::PickAndFireVolley(Boss& boss);
    template <class Boss>
    friend qx::Routine bosses::FirePooledBullet(Boss& boss, std::string tag, float fGenDelay, qx::ObjRef from, float angle);

    bosses::HandCodedVolleyState volley_{0.7f, 0.9f};
    BossStatus bossStatus_ = BossStatus::Move;
    SpecialSkillStatus specialSkillStatus_ = SpecialSkillStatus::Targeting;
    std::string TemplateTargeting_ = "Prefabs/Boss/Boss_005_Target";
    std::vector<qx::ObjRef> Obj_TargetTing_;
    int targetingMAXCount_ = 3, targetingCount_ = 0, targetingPosCount_ = 0;
    float fSpeicalSkillTargetingCount_ = 0.0f;
    float fSpecialSkillTerm_ = 10.0f, fSpecialSkillDelay_ = 10.0f, fSpecialSkillTargetingTerm_ = 0.2f, fSpecialSkillTargetingDelay_ = 0.0f;
    std::vector<qx::Vec2> targetPosList_;
    int volleys_ = 0, skills_ = 0;
    std::vector<float> lastVolleyAngles_;

    qx::Routine GenerateBossBullet_Normal(float fGenDelay, qx::ObjRef from, float angle);
    qx::Routine TargetingActive(qx::Vec2 targetPos, int index);
    qx::Routine Markers();
    BossScript markers_;
};
