// 006, hand-coded: no authored patterns; it sways and fires fixed Right, Left and All volleys
// from five muzzles; at half its hit points it enters phase 1, where every 7 s of movement it
// shows a red zone on one side, glides there, fires ten volleys and glides back: a script the
// boss steps once a frame (SideDash); `bossStatus` names its step.
#pragma once

#include "bosses/HandCodedVolleyState.h"
#include "bosses/SC_Boss.h"

namespace bosses {
// The fixed volleys shared with 005 (bosses/HandCodedVolleys.h).
template <class Boss>
void PickAndFireVolley(Boss& boss);
template <class Boss>
qx::Routine FirePooledBullet(Boss& boss, std::string tag, float fGenDelay, qx::ObjRef from, float angle);
}  // namespace bosses

class SC_Boss_006 : public SC_Boss {
public:
    using BossAttackStatus = bosses::VolleyAttack;
    enum class BossStatus { Move = 0, Move_Left = 1, Move_Right = 2, Move_Back = 3, SpecialSkill = 4 };

    // ---- what the field and the tests read
    BossStatus bossStatus() const { return bossStatus_; }
    // The red zones shown on the side of the next dash.
    const qx::ObjRef& Obj_LeftRedZone() const { return Obj_LeftRedZone_; }
    const qx::ObjRef& Obj_RightRedZone() const { return Obj_RightRedZone_; }
    // Where the running dash started from, to glide back to.
    qx::Vec2 specialSkillBeforePos() const { return specialSkillBeforePos_; }
    // Seconds to the next dash.
    float specialSkillDelay() const { return specialSkillDelay_; }
    float fDelayFireBossBullet_01() const { return volley_.fDelayFireBossBullet_01; }
    int iOrderBossBullet_001() const { return volley_.iOrderBossBullet_001; }
    int iOrderBossBulletLimite_001() const { return volley_.iOrderBossBulletLimite_001; }
    int volleys() const { return volleys_; }
    int dashes() const { return dashes_; }

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void BossAI() override;
    void CreateBullet();
    void FireVolley(BossAttackStatus status);
    bool NextPhaseCheck006();
    void CheckOwn(const std::string& who, std::vector<std::string>& problems) const override;
    void Digest(uint64_t& h) const override;
    void SkillPieces(std::vector<qx::Object*>& under, std::vector<qx::Object*>& /*over*/) const override {
        under.insert(under.end(), {Obj_LeftRedZone_.get(), Obj_RightRedZone_.get()});
    }

protected:
    void OnBossEnd() override;

private:
    template <class Boss>
    friend void bosses::PickAndFireVolley(Boss& boss);
    template <class Boss>
    friend qx::Routine bosses::FirePooledBullet(Boss& boss, std::string tag, float fGenDelay, qx::ObjRef from, float angle);

    bosses::HandCodedVolleyState volley_{0.6f, 1.1f};
    BossStatus bossStatus_ = BossStatus::Move;
    std::string templateLeftRedZone_ = "Prefabs/Boss/Boss_006_RedZone", templateRightRedZone_ = "Prefabs/Boss/Boss_006_RedZone";
    qx::ObjRef Obj_LeftRedZone_, Obj_RightRedZone_;
    qx::Vec2 leftRedZonePos_{-180.0f, -500.0f}, rightRedZonePos_{180.0f, -500.0f};
    qx::Vec2 specialSkillLeftPos_{-180.0f, 400.0f}, specialSkillRightPos_{180.0f, 400.0f}, specialSkillBeforePos_{};
    float specialSkillTerm_ = 7.0f, specialSkillDelay_ = 7.0f;
    int specialSkillCount_ = 0, specialSkillMaxCount_ = 10;
    int volleys_ = 0, dashes_ = 0;

    qx::Routine GenerateBossBullet_Normal(float fGenDelay, qx::ObjRef from, float angle);
    qx::Routine SideDash();
    BossScript dash_;
};
