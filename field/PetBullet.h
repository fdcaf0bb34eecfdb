// One fire pattern of a pet, as its template authors it: what it shoots and from which
// muzzles, the bullets' look, speed and damage rate, and its three terms (the fire period, the
// wait at the head of the queue, the wait after the volley). The pet changes only the three
// running timers, which start from their authored values.
#pragma once

#include <string>
#include <vector>

#include "engine/scene.h"
#include "field/SC_Bullet.h"

struct PetBullet {
    // Selects the bullet template and the pet's fire sound.
    enum class PET_BULLET_IMAGE_TYPE {
        PET_BULLET_001 = 0,
        PET_BULLET_002 = 1,
        PET_BULLET_003 = 2,
        PET_BULLET_004 = 3,
        PET_BULLET_005 = 4,
        PET_BULLET_006 = 5,
    };

    // The pattern's pool and ring counter: its place in the pet's list.
    int weaponIndex = 0;
    SC_Bullet::BULLET_TYPE petBulletType = SC_Bullet::BULLET_TYPE::BULLET_NORMAL_CIRCLE;
    SC_Bullet::BULLET_EFFECT_TYPE petbulletEffectType = SC_Bullet::BULLET_EFFECT_TYPE::EFFECT_NORMAL;
    PET_BULLET_IMAGE_TYPE petBulletImageType = PET_BULLET_IMAGE_TYPE::PET_BULLET_001;
    SC_Bullet::BULLET_SOUND petBulletSound = SC_Bullet::BULLET_SOUND::NONE;
    // Aiming-line objects: pets make none, but a pet takes down any it is given.
    std::vector<qx::ObjRef> Obj_PetGuideLine;
    // The attack animation played as each bullet leaves, and how long before idle follows.
    std::string petBulletAnimation;
    float petBulletAnimationDelay = 0.0f;
    // The muzzles as the template names them (children of the pet), found at set-up.
    std::vector<std::string> muzzleNames;
    std::vector<qx::ObjRef> PET_BULLET_START_POS;
    std::vector<float> fPetBulletStartDelaytime;  // authored, not read
    float fNewScale = 1.0f;
    float fDamageRate = 1.0f;
    bool bIsSplashDmamage = false;
    // A mine's splash radius or a laser's half-width, in world units.
    float fBulletRange = 0.0f;
    float fSpeedPetBullet = 1.0f;
    float fOnetimePetBulletDelaytime = 0.0f;  // authored, not read
    bool bOnetimeSamePosition = false;         // read, with no effect on the shot
    float fTermFirePetBullet = 1.0f;
    float fTermFirePetBulletPreDelay = 0.0f;
    float fTermFirePetBulletAfterDelay = 0.0f;
    // The running timers of the three terms.
    float fDelayFirePetBullet = 0.0f;
    float fDelayFirePetBulletPreDelay = 0.0f;
    float fDelayFirePetBulletAfterDelay = 0.0f;

    // The kinds a pet knows how to fire; any other blocks its queue for good.
    static bool IsSupportedType(SC_Bullet::BULLET_TYPE t) {
        using BT = SC_Bullet::BULLET_TYPE;
        return t == BT::BULLET_NORMAL_CIRCLE || t == BT::BULLET_GUIDED_MISSILE || t == BT::BULLET_LASER ||
               t == BT::BULEET_MINE || t == BT::BULLET_RADIAL || t == BT::BULEET_SCATTER;
    }
};
