// A floor hazard left where a meteor or frozen boss bullet lands: it lies on the hero's floor
// line and fades out over 5 s; a frozen floor makes the hero slide. Traps never hurt.
#pragma once

#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/scene.h"
#include "stage/Run.h"

class SC_Sprite;

class SC_Trap : public qx::Behaviour, public RunBound {
public:
    enum class TRAP_TYPE { TRAP_METEOR_FRAGMENT = 0, TRAP_FROZON_FLOOR = 1, TRAP_MUCUS_FLOOR = 2 };
    // The bullet type codes of the two boss bullets that leave traps.
    static constexpr int BULLET_METEOR = 1001;
    static constexpr int BULLET_FROZON = 1003;
    static constexpr const char* PATH_METEOR = "Prefabs/Bullet/Trap/Trap_Meteor_Pregment";
    static constexpr const char* PATH_FROZON = "Prefabs/Bullet/Trap/Trap_Frozon_Floor";


    // Builds a trap from its template under the scene's trap panel and places it; null when
    // the template is missing (logged).
    static SC_Trap* Create(const std::string& path, int bulletType, qx::Vec2 createPos);

    // Puts the trap on the hero's floor line at createPos.x and types it by the bullet.
    void CreateTrap(int _bulletType, qx::Vec2 _createPos);
    void LateUpdate() override;
    void OnTriggerStay(qx::Collider& other) override;
    void Digest(uint64_t& h) const override;
    TRAP_TYPE trapType() const { return trapType_; }
    // The trap fades out once this many seconds are left.
    void SetTimer(float seconds) { trapTimer_ = seconds; }
    const std::vector<qx::Ref<SC_Sprite>>& targetSprites() const { return targetSprites_; }
private:
    TRAP_TYPE trapType_ = TRAP_TYPE::TRAP_METEOR_FRAGMENT;
    float trapTimer_ = 5.0f;
    std::vector<qx::Ref<SC_Sprite>> targetSprites_;
};
