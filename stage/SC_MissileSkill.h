// The missile launcher the hero carries once a guided-missile skill is learned: about every
// ten seconds the hero's frame update fires it; it pops up at the hero, shakes, launches one
// homing missile per learned element (fire, ice, poison, lightning, in that order) and shrinks
// away. The launcher aims at nothing itself: each missile homes on the nearest cell.
#pragma once

#include "engine/routine.h"
#include "engine/scene.h"
#include "stage/Run.h"

class SC_Bullet;
class SC_SpriteTiledAnimation;

class SC_MissileSkill : public qx::Behaviour, public RunBound {
public:
    static constexpr const char* kMissileFire = "Prefabs/Bullet/Bullet_Skill_001";
    static constexpr const char* kMissileIce = "Prefabs/Bullet/Bullet_Skill_002";
    static constexpr const char* kMissilePoison = "Prefabs/Bullet/Bullet_Skill_003";
    static constexpr const char* kMissileLightning = "Prefabs/Bullet/Bullet_Skill_004";

    bool isFiring() const { return IsFire_; }
    void setFiring(bool on) { IsFire_ = on; }

    // The growing tiled-sprite effect among the launcher's children, found on first use.
    SC_SpriteTiledAnimation* targetSpirtTiledAnimation();

    // One volley (the hero's frame update calls it when the cool-down has run out).
    void FireBullet();
    // Launches one missile straight up from the start point; it turns toward a cell by itself.
    void FireBullet(SC_Bullet* bullet);
    // The volley's timed steps, from the end of the shake.
    qx::Routine SkillBulletFire();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Digest(uint64_t& h) const override;

    // Where the missiles leave from (the play screen's muzzle).
    void SetStartPoint(qx::Object* muzzle) { bulletStartPos_ = muzzle; }
    // The four missiles, one per element.
    const qx::Ref<SC_Bullet>& launcherMissileFire() const { return launcherMissileFire_; }
    const qx::Ref<SC_Bullet>& launcherMissileIce() const { return launcherMissileIce_; }
    const qx::Ref<SC_Bullet>& launcherMissilePoison() const { return launcherMissilePoison_; }
    const qx::Ref<SC_Bullet>& launcherMissileLightning() const { return launcherMissileLightning_; }
    // Volleys and missiles launched so far (tests and the drawing read them).
    int volleys() const { return volleys_; }
    int missilesLaunched() const { return missilesLaunched_; }

private:
    void buildMissiles();
    void setEffectWidthZero();
    qx::Ref<SC_SpriteTiledAnimation> _targetSpirtTiledAnimation;
    bool built_ = false;
    qx::Object* thisTrs_ = nullptr;
    qx::ObjRef bulletStartPos_;  // where the missiles leave from
    bool IsFire_ = false;
    qx::Ref<SC_Bullet> launcherMissileFire_, launcherMissileIce_, launcherMissilePoison_, launcherMissileLightning_;
    int volleys_ = 0, missilesLaunched_ = 0;
};
