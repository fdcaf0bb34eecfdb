// New_012's tackle hitbox, a child of the boss: it hurts the hero's hit point it meets for
// twice the boss's attack at the start, once per 0.3 s of play.
#pragma once

#include "bosses/SC_Boss.h"

class SC_Boss_New_012_BodyTackle : public qx::Behaviour, public RunBound {
public:
    int iDamage() const { return iDamage_; }
    bool isDamage() const { return isDamage_; }
    int hits() const { return hits_; }

    void Init(int damage, SC_Cell* owner);
    void Update() override;
    void OnTriggerEnter(qx::Collider& other) override;
    void Contact(const std::string& tag);

private:
    qx::ObjRef thisTrs_;
    int iDamage_ = 0;
    qx::Ref<SC_Cell> scCellBulletOwner_;
    bool isDamage_ = false;
    int hits_ = 0;  // contacts that hurt the hero (for the tests and the digest)

    bool armed_ = false;
    float rearm_ = 0.0f;
};

// New_012: after `SpecialSkillTerm` seconds of firing it stops, swells over a widening red zone,
// dives to the floor, stays, and rises back shrinking, then fires on from where it stood. The
// tackle is a script the boss steps once a frame (BodyTackle); `bodyTackleStatus` names its step.
class SC_Boss_New_012 : public SC_Boss {
public:
    enum class BossSpecialSkillAttackStatus { Idle = 0, Start = 1, BodyTackleStart = 2, BodyTackling = 3, BodyTackleBack = 4, End = 5 };
    const qx::ObjRef& Obj_RedZone() const { return Obj_RedZone_; }
    const qx::Ref<SC_Boss_New_012_BodyTackle>& SpecialBullet_BodyTackle() const { return SpecialBullet_BodyTackle_; }
    BossSpecialSkillAttackStatus bodyTackleStatus() const { return bodyTackleStatus_; }
    float SpecialSkillDelay() const { return SpecialSkillDelay_; }
    float SpecialSkillTerm() const { return SpecialSkillTerm_; }
    int tackles() const { return tackles_; }

    void Start() override;
    void BossAI() override;
    void ReadOwnFields(const nlohmann::ordered_json& f, const std::string& who) override;
    void CheckOwn(const std::string& who, std::vector<std::string>& problems) const override;
    void Digest(uint64_t& h) const override;
    void SkillPieces(std::vector<qx::Object*>& under, std::vector<qx::Object*>& /*over*/) const override {
        under.push_back(Obj_RedZone_.get());
    }
    // The boss's hit colliders, which the tackle switches off while it dives and rises.
    bool HitCollidersOn() const;

protected:
    void OnBossEnd() override;

private:
    std::string templateRedZone_ = "Prefabs/Boss/Boss_New_012_RedZone";
    qx::ObjRef Obj_RedZone_;
    std::string hitboxName_ = "BodyTackle";
    qx::Ref<SC_Boss_New_012_BodyTackle> SpecialBullet_BodyTackle_;
    BossSpecialSkillAttackStatus bodyTackleStatus_ = BossSpecialSkillAttackStatus::Idle;
    float SpecialSkillTerm_ = 10.0f, SpecialSkillDelay_ = 0.0f;
    int phaseCondtionLength_ = 0;
    float SpecialSkill_Idle_Term_ = 0.0f, SpecialSkill_Scale_Term_ = 0.0f, SpecialSkill__BodyTackleStart_Term_ = 0.0f,
          SpecialSkill__BodyTackling_Term_ = 0.0f, SpecialSkill__BodyTackleBack_Term_ = 0.0f;
    qx::Vec2 startBossPos_{}, startBossScale_{1.0f, 1.0f}, targetBossScale_{1.5f, 1.5f};
    int tackles_ = 0;  // impacts so far

    qx::Routine BodyTackle();
    qx::Object* hitbox() const;
    void setHitColliders(bool on);
    void setZoneScale(qx::Vec2 s);
    std::vector<qx::Ref<qx::Collider>> hitColliders_;
    BossScript tackle_;
};
