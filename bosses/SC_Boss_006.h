// 006, hand-coded: no authored patterns; it sways and fires fixed Right, Left and All volleys
// from five muzzles; at half its hit points it enters phase 1, where every 7 s of movement it
// shows a red zone on one side, glides there, fires ten volleys and glides back: a script the
// boss steps once a frame (SideDash); `bossStatus` names its step.
#pragma once

#include "bosses/SC_Boss.h"

class SC_Boss_006 : public SC_Boss {
public:
    enum class BossAttackStatus { Right = 0, Left = 1, All = 2, Special = 3 };
    enum class BossStatus { Move = 0, Move_Left = 1, Move_Right = 2, Move_Back = 3, SpecialSkill = 4 };
    std::vector<qx::ObjRef> BOSS_BULLET_START_POS_01;
    float fBossTermFireBullet_01 = 0.6f, fDelayFireBossBullet_01 = 0.0f, fBossBulletSpeed_01 = 1.1f;
    std::vector<qx::Ref<SC_Bullet>> arBossBullet_001;
    int iOrderBossBullet_001 = 0, iOrderBossBulletLimite_001 = 0;
    BossAttackStatus attackStatus = BossAttackStatus::Right;
    BossStatus bossStatus = BossStatus::Move;
    std::string templateLeftRedZone = "Prefabs/Boss/Boss_006_RedZone", templateRightRedZone = "Prefabs/Boss/Boss_006_RedZone";
    qx::ObjRef Obj_LeftRedZone, Obj_RightRedZone;
    qx::Vec2 leftRedZonePos{-180.0f, -500.0f}, rightRedZonePos{180.0f, -500.0f};
    qx::Vec2 specialSkillLeftPos{-180.0f, 400.0f}, specialSkillRightPos{180.0f, 400.0f}, specialSkillBeforePos{};
    float specialSkillTerm = 7.0f, specialSkillDelay = 7.0f;
    int specialSkillCount = 0, specialSkillMaxCount = 10;
    int volleys = 0, dashes = 0;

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
        under.insert(under.end(), {Obj_LeftRedZone.get(), Obj_RightRedZone.get()});
    }

protected:
    void OnBossEnd() override;

private:
    qx::Routine GenerateBossBullet_Normal(float fGenDelay, qx::ObjRef from, float angle);
    qx::Routine SideDash();
    BossScript dash_;
};
