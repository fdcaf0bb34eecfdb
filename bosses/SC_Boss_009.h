// 009's special bullet: thrown at the spot an aiming line locked onto, it lies there, is pulled
// back into the boss and hurts the hero for the boss's attack per 0.2 s of contact.
#pragma once

#include "bosses/SC_Boss.h"

class SC_Boss_009;
class SC_Boss_SpecialBullet : public qx::Behaviour {
public:
    float damageDelay() const { return damageDelay_; }
    int hits() const { return hits_; }

    void Awake() override;
    void LateUpdate() override;
    void OnTriggerStay(qx::Collider& other) override;
    void Contact(const std::string& tag);
    void StartSpecialBullet(qx::Vec2 targetPos);
    // Starts the contact clock and the count of hurting contacts again.
    void ResetContact() {
        hits_ = 0;
        damageDelay_ = 0.0f;
    }

private:
    friend class SC_Boss_009;  // its boss hands itself over when it makes the bullet
    qx::Ref<SC_Boss_009> boss009_;
    qx::ObjRef thisTrs_;
    float damageDelay_ = 0.0f, damageTerm_ = 0.2f, moveBackDelay_ = -5.0f;
    int hits_ = 0;
};

// 009: on the first-version scheduler, with a mirrored path where `isLefe` is false; each aiming
// line that fires throws its special bullet at the line's locked point when it is not already out.
class SC_Boss_009 : public SC_Boss {
public:
    const qx::ObjRef& objSpecialSkill() const { return objSpecialSkill_; }
    const qx::Ref<SC_Boss_SpecialBullet>& specialBullet() const { return specialBullet_; }
    int throws() const { return throws_; }

    void Awake() override;
    void ReadOwnFields(const nlohmann::ordered_json& f, const std::string& who) override;
    void Digest(uint64_t& h) const override;

protected:
    void OnGuideLineFire(SC_GuideLine& line, bool firstInPass) override;
    void OnBossEnd() override;

private:
    friend class SC_Boss_SpecialBullet;  // thrown from the boss's throw point
    std::string templateSpecialSkill_ = "Prefabs/Boss/Boss_009_SpecialBullet";
    std::string throwPointName_ = "ThrowPoint";
    qx::ObjRef trsStartSpecialSkill_, objSpecialSkill_;
    qx::Ref<SC_Boss_SpecialBullet> specialBullet_;
    int throws_ = 0;
};
