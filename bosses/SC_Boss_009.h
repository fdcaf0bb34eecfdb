// 009's special bullet: thrown at the spot an aiming line locked onto, it lies there, is pulled
// back into the boss and hurts the hero for the boss's attack per 0.2 s of contact.
#pragma once

#include "bosses/SC_Boss.h"

class SC_Boss_009;
class SC_Boss_SpecialBullet : public qx::Behaviour {
public:
    qx::Ref<SC_Boss_009> boss009;
    qx::ObjRef thisTrs;
    float damageDelay = 0.0f, damageTerm = 0.2f, moveBackDelay = -5.0f;
    int hits = 0;

    void Awake() override;
    void LateUpdate() override;
    void OnTriggerStay(qx::Collider& other) override;
    void Contact(const std::string& tag);
    void StartSpecialBullet(qx::Vec2 targetPos);
};

// 009: on the first-version scheduler, with a mirrored path where `isLefe` is false; each aiming
// line that fires throws its special bullet at the line's locked point when it is not already out.
class SC_Boss_009 : public SC_Boss {
public:
    std::string templateSpecialSkill = "Prefabs/Boss/Boss_009_SpecialBullet";
    std::string throwPointName = "ThrowPoint";
    qx::ObjRef trsStartSpecialSkill, objSpecialSkill;
    qx::Ref<SC_Boss_SpecialBullet> specialBullet;
    int throws = 0;

    void Awake() override;
    void ReadOwnFields(const nlohmann::ordered_json& f, const std::string& who) override;
    void Digest(uint64_t& h) const override;

protected:
    void OnGuideLineFire(SC_GuideLine& line, bool firstInPass) override;
    void OnBossEnd() override;
};
