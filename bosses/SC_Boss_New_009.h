// New_009: a companion fragment, shown from the frame after phase 1 begins, flies the boss's path
// mirrored and repeats its volleys from two muzzles of its own; ten ball hits on the boss drive it
// off, and it comes back 10 s later.
#pragma once

#include "bosses/SC_Boss.h"

class SC_Boss_New_009 : public SC_Boss {
public:
    const qx::ObjRef& fragmentationTransfom() const { return fragmentationTransfom_; }
    int fragmentationHp() const { return fragmentationHp_; }
    int repeats() const { return repeats_; }

    void Awake() override;
    void Start() override;
    void BossAI() override;
    int Hit_Ball(SC_Ball* ball, bool isFixedDamage, int fixedDamage, float damageRate) override;
    void FireBossBullet(int targetIndex, const EB& bossBullet, float fAngle) override;
    void DisappearFragmentation();
    bool FragmentShown() const;
    void ReadOwnFields(const nlohmann::ordered_json& f, const std::string& who) override;
    void CheckOwn(const std::string& who, std::vector<std::string>& problems) const override;
    void Digest(uint64_t& h) const override;

protected:
    void AfterPathStep() override;
    void OnBossEnd() override;

private:
    std::string TemplateFragmentation_ = "Prefabs/Boss/Boss_New_009_Fragment";
    qx::ObjRef fragmentationTransfom_;
    qx::ObjRef FRAGMENTATION_BULLET_START_POS_[2];
    float fragmentationTerm_ = 10.0f, fragmentationDelay_ = 10.0f;
    int fragmentationMaxHp_ = 10, fragmentationHp_ = 10;
    int repeats_ = 0;  // shots the fragment repeated
};
