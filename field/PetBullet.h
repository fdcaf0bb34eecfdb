// One fire pattern of a pet, as its template authors it: what it shoots and from which
// muzzles, the bullets' look, speed and damage rate, and its three terms (the fire period, the
// wait at the head of the queue, the wait after the volley). The pet changes only the three
// running timers, which start from their authored values.
#pragma once

#include <string>
#include <vector>

#include "engine/scene.h"
#include "field/SC_Bullet.h"

class SC_NewPet;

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

    // ---- what the pet, its checks and its tests read ----
    int weaponIndex() const { return weaponIndex_; }
    SC_Bullet::BULLET_TYPE petBulletType() const { return petBulletType_; }
    SC_Bullet::BULLET_EFFECT_TYPE petbulletEffectType() const { return petbulletEffectType_; }
    PET_BULLET_IMAGE_TYPE petBulletImageType() const { return petBulletImageType_; }
    SC_Bullet::BULLET_SOUND petBulletSound() const { return petBulletSound_; }
    const std::vector<qx::ObjRef>& Obj_PetGuideLine() const { return Obj_PetGuideLine_; }
    const std::string& petBulletAnimation() const { return petBulletAnimation_; }
    float petBulletAnimationDelay() const { return petBulletAnimationDelay_; }
    const std::vector<std::string>& muzzleNames() const { return muzzleNames_; }
    const std::vector<qx::ObjRef>& PET_BULLET_START_POS() const { return PET_BULLET_START_POS_; }
    const std::vector<float>& fPetBulletStartDelaytime() const { return fPetBulletStartDelaytime_; }
    float fNewScale() const { return fNewScale_; }
    float fDamageRate() const { return fDamageRate_; }
    bool bIsSplashDmamage() const { return bIsSplashDmamage_; }
    float fBulletRange() const { return fBulletRange_; }
    float fSpeedPetBullet() const { return fSpeedPetBullet_; }
    float fOnetimePetBulletDelaytime() const { return fOnetimePetBulletDelaytime_; }
    bool bOnetimeSamePosition() const { return bOnetimeSamePosition_; }
    float fTermFirePetBullet() const { return fTermFirePetBullet_; }
    float fTermFirePetBulletPreDelay() const { return fTermFirePetBulletPreDelay_; }
    float fTermFirePetBulletAfterDelay() const { return fTermFirePetBulletAfterDelay_; }
    float fDelayFirePetBullet() const { return fDelayFirePetBullet_; }
    float fDelayFirePetBulletPreDelay() const { return fDelayFirePetBulletPreDelay_; }
    float fDelayFirePetBulletAfterDelay() const { return fDelayFirePetBulletAfterDelay_; }

    // The kinds a pet knows how to fire; any other blocks its queue for good.
    static bool IsSupportedType(SC_Bullet::BULLET_TYPE t) {
        using BT = SC_Bullet::BULLET_TYPE;
        return t == BT::BULLET_NORMAL_CIRCLE || t == BT::BULLET_GUIDED_MISSILE || t == BT::BULLET_LASER ||
               t == BT::BULEET_MINE || t == BT::BULLET_RADIAL || t == BT::BULEET_SCATTER;
    }

private:
    // The pet finds the muzzles and moves the timers of its own patterns.
    friend class SC_NewPet;

    // The pattern's pool and ring counter: its place in the pet's list.
    int weaponIndex_ = 0;
    SC_Bullet::BULLET_TYPE petBulletType_ = SC_Bullet::BULLET_TYPE::BULLET_NORMAL_CIRCLE;
    SC_Bullet::BULLET_EFFECT_TYPE petbulletEffectType_ = SC_Bullet::BULLET_EFFECT_TYPE::EFFECT_NORMAL;
    PET_BULLET_IMAGE_TYPE petBulletImageType_ = PET_BULLET_IMAGE_TYPE::PET_BULLET_001;
    SC_Bullet::BULLET_SOUND petBulletSound_ = SC_Bullet::BULLET_SOUND::NONE;
    // Aiming-line objects: pets make none, but a pet takes down any it is given.
    std::vector<qx::ObjRef> Obj_PetGuideLine_;
    // The attack animation played as each bullet leaves, and how long before idle follows.
    std::string petBulletAnimation_;
    float petBulletAnimationDelay_ = 0.0f;
    // The muzzles as the template names them (children of the pet), found at set-up.
    std::vector<std::string> muzzleNames_;
    std::vector<qx::ObjRef> PET_BULLET_START_POS_;
    std::vector<float> fPetBulletStartDelaytime_;  // authored, not read
    float fNewScale_ = 1.0f;
    float fDamageRate_ = 1.0f;
    bool bIsSplashDmamage_ = false;
    // A mine's splash radius or a laser's half-width, in world units.
    float fBulletRange_ = 0.0f;
    float fSpeedPetBullet_ = 1.0f;
    float fOnetimePetBulletDelaytime_ = 0.0f;  // authored, not read
    bool bOnetimeSamePosition_ = false;         // read, with no effect on the shot
    float fTermFirePetBullet_ = 1.0f;
    float fTermFirePetBulletPreDelay_ = 0.0f;
    float fTermFirePetBulletAfterDelay_ = 0.0f;
    // The running timers of the three terms.
    float fDelayFirePetBullet_ = 0.0f;
    float fDelayFirePetBulletPreDelay_ = 0.0f;
    float fDelayFirePetBulletAfterDelay_ = 0.0f;


public:
    // The fields a pattern template sets by name, for the template loader (field/SC_PetTemplates.cpp).
    struct TemplateField {
        static constexpr auto weaponIndex = &PetBullet::weaponIndex_;
        static constexpr auto petBulletType = &PetBullet::petBulletType_;
        static constexpr auto petbulletEffectType = &PetBullet::petbulletEffectType_;
        static constexpr auto petBulletImageType = &PetBullet::petBulletImageType_;
        static constexpr auto petBulletSound = &PetBullet::petBulletSound_;
        static constexpr auto Obj_PetGuideLine = &PetBullet::Obj_PetGuideLine_;
        static constexpr auto petBulletAnimation = &PetBullet::petBulletAnimation_;
        static constexpr auto petBulletAnimationDelay = &PetBullet::petBulletAnimationDelay_;
        static constexpr auto muzzleNames = &PetBullet::muzzleNames_;
        static constexpr auto PET_BULLET_START_POS = &PetBullet::PET_BULLET_START_POS_;
        static constexpr auto fPetBulletStartDelaytime = &PetBullet::fPetBulletStartDelaytime_;
        static constexpr auto fNewScale = &PetBullet::fNewScale_;
        static constexpr auto fDamageRate = &PetBullet::fDamageRate_;
        static constexpr auto bIsSplashDmamage = &PetBullet::bIsSplashDmamage_;
        static constexpr auto fBulletRange = &PetBullet::fBulletRange_;
        static constexpr auto fSpeedPetBullet = &PetBullet::fSpeedPetBullet_;
        static constexpr auto fOnetimePetBulletDelaytime = &PetBullet::fOnetimePetBulletDelaytime_;
        static constexpr auto bOnetimeSamePosition = &PetBullet::bOnetimeSamePosition_;
        static constexpr auto fTermFirePetBullet = &PetBullet::fTermFirePetBullet_;
        static constexpr auto fTermFirePetBulletPreDelay = &PetBullet::fTermFirePetBulletPreDelay_;
        static constexpr auto fTermFirePetBulletAfterDelay = &PetBullet::fTermFirePetBulletAfterDelay_;
        static constexpr auto fDelayFirePetBullet = &PetBullet::fDelayFirePetBullet_;
        static constexpr auto fDelayFirePetBulletPreDelay = &PetBullet::fDelayFirePetBulletPreDelay_;
        static constexpr auto fDelayFirePetBulletAfterDelay = &PetBullet::fDelayFirePetBulletAfterDelay_;
    };
};
