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

    qx::Object* thisTrs = nullptr;
    qx::ObjRef bulletStartPos;  // where the missiles leave from
    bool IsFire = false;
    bool isFiring() const { return IsFire; }
    void setFiring(bool on) { IsFire = on; }
    qx::Ref<SC_Bullet> launcherMissileFire, launcherMissileIce, launcherMissilePoison, launcherMissileLightning;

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

    // Volleys and missiles launched so far (tests and the drawing read them).
    int volleys = 0, missilesLaunched = 0;

private:
    void buildMissiles();
    void setEffectWidthZero();
    qx::Ref<SC_SpriteTiledAnimation> _targetSpirtTiledAnimation;
    bool built_ = false;
};
