// New_012's tackle hitbox, a child of the boss: it hurts the hero's hit point it meets for
// twice the boss's attack at the start, once per 0.3 s of play.
#pragma once

#include "bosses/SC_Boss.h"

class SC_Boss_New_012_BodyTackle : public qx::Behaviour, public RunBound {
public:
    qx::ObjRef thisTrs;
    int iDamage = 0;
    qx::Ref<SC_Cell> scCellBulletOwner;
    bool isDamage = false;
    int hits = 0;  // contacts that hurt the hero (for the tests and the digest)

    void Init(int damage, SC_Cell* owner);
    void Update() override;
    void OnTriggerEnter(qx::Collider& other) override;
    void Contact(const std::string& tag);

private:
    bool armed_ = false;
    float rearm_ = 0.0f;
};

// New_012: after `SpecialSkillTerm` seconds of firing it stops, swells over a widening red zone,
// dives to the floor, stays, and rises back shrinking, then fires on from where it stood. The
// tackle is a script the boss steps once a frame (BodyTackle); `bodyTackleStatus` names its step.
class SC_Boss_New_012 : public SC_Boss {
public:
    enum class BossSpecialSkillAttackStatus { Idle = 0, Start = 1, BodyTackleStart = 2, BodyTackling = 3, BodyTackleBack = 4, End = 5 };
    std::string templateRedZone = "Prefabs/Boss/Boss_New_012_RedZone";
    qx::ObjRef Obj_RedZone;
    std::string hitboxName = "BodyTackle";
    qx::Ref<SC_Boss_New_012_BodyTackle> SpecialBullet_BodyTackle;
    BossSpecialSkillAttackStatus bodyTackleStatus = BossSpecialSkillAttackStatus::Idle;
    float SpecialSkillTerm = 10.0f, SpecialSkillDelay = 0.0f;
    int phaseCondtionLength = 0;
    float SpecialSkill_Idle_Term = 0.0f, SpecialSkill_Scale_Term = 0.0f, SpecialSkill__BodyTackleStart_Term = 0.0f,
          SpecialSkill__BodyTackling_Term = 0.0f, SpecialSkill__BodyTackleBack_Term = 0.0f;
    qx::Vec2 startBossPos{}, startBossScale{1.0f, 1.0f}, targetBossScale{1.5f, 1.5f};
    int tackles = 0;  // impacts so far

    void Start() override;
    void BossAI() override;
    void ReadOwnFields(const nlohmann::ordered_json& f, const std::string& who) override;
    void CheckOwn(const std::string& who, std::vector<std::string>& problems) const override;
    void Digest(uint64_t& h) const override;
    void SkillPieces(std::vector<qx::Object*>& under, std::vector<qx::Object*>& /*over*/) const override {
        under.push_back(Obj_RedZone.get());
    }
    // The boss's hit colliders, which the tackle switches off while it dives and rises.
    bool HitCollidersOn() const;

protected:
    void OnBossEnd() override;

private:
    qx::Routine BodyTackle();
    qx::Object* hitbox() const;
    void setHitColliders(bool on);
    void setZoneScale(qx::Vec2 s);
    std::vector<qx::Ref<qx::Collider>> hitColliders_;
    BossScript tackle_;
};
