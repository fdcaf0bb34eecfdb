// The player's look on a skeleton figure: the composer that builds one combined skin
// "MixSkin" from the hair, accessory, face, body and weapon part skins; the statue that
// dresses its composer once (by authored costumes or at random); and the simple weapon
// dresser that puts one whole named weapon skin on a figure.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/random/random.h"
#include "engine/scene.h"

class HXSkeletonSkin : public qx::Behaviour {
public:
    static constexpr const char* kMixSkinName = "MixSkin";
    // The hero's figure and its part-skin name lists, authored in the content folder.
    static constexpr const char* kHeroSkeleton = "Skeletons/hero";
    static constexpr const char* kHeroSkinLists = "Skeletons/hero_skins";

    std::vector<std::string> Skin_Hair, Skin_Hair_Acc, Skin_Face, Skin_Face_Acc, Skin_Body, Skin_Weapon_Body_Empty,
        Skin_Weapon, Skin_Weapon_Effect, Skin_Weapon_Big, Skin_Weapon_Big_Effect;

    int iType_Character_Hair = 0;
    int iType_Character_Hair_Acc = 0;   // -1: none
    int iType_Character_Face = 0;
    int iType_Character_Face_Acc = 0;   // 0 or less: none
    int iType_Character_Body = 0;
    bool iWeapon_Big = false;
    int iWeapon_Grade = 1;              // zero-based
    int iType_Character_Weapon = 0;     // -1: empty-handed

    // The figure of this object, its skeleton and shared data; each keeps the first it finds.
    qx::SkeletonAnimation* skeletonAnimation();
    qx::Skeleton* skeleton();
    const qx::SkeletonData* skeletonData();

    void SetSkin(int _Hair, int _HairAcc, int _Face, int _FaceAcc, int _Body, int _Weapon, bool _WeaponBig,
                 int _WeaponGrade);
    void ChangeSkinSet();
    // The combined skin now on the skeleton; null before the first build.
    const qx::Skin* mixSkin() const { return mixSkin_.get(); }

    // Reads the ten name lists from a content file ("composer" section); false and a log line
    // when it is missing or broken (the lists are left as they were).
    bool LoadSkinLists(std::string_view path = kHeroSkinLists);
    // A new object with the hero's figure and a composer whose lists are loaded.
    static HXSkeletonSkin* MakeHero(qx::Scene& scene, qx::Object* parent = nullptr, std::string name = "Hero");

private:
    void add(const std::vector<std::string>& list, int index);
    qx::Ref<qx::SkeletonAnimation> skeletonAnimation_;
    qx::Skeleton* skeleton_ = nullptr;
    const qx::SkeletonData* skeletonData_ = nullptr;
    std::unique_ptr<qx::Skin> mixSkin_;
};

class HXSkeletonStatueController : public qx::Behaviour {
public:
    bool isRandom = false;
    // Costume codes of the catalogue: 0 none, costumes from 1.
    int headSkin = 0;
    int bodySkin = 1;
    int faceSkin = 0;
    int iRnd_Weapon = 0;
    bool bWeaponBig = false;
    int iWeaponGrade = 0;
    qx::Ref<HXSkeletonSkin> skinComposer;
    // The plain uniform source of the random dress; tests may seed it.
    qx::Random random{static_cast<int32_t>(0x57A7)};

    void Start() override;
};

class SC_SkeletonSetSkin : public qx::Behaviour {
public:
    qx::ObjRef skeletonUtility_Character;  // authored, not read
    qx::Ref<qx::SkeletonAnimation> skeletonAnim_MainCharacter;
    qx::Skeleton* skeleton_MainCharacter = nullptr;
    std::string baseWeapon_00, baseWeapon_00_EFFECT, baseWeapon_01, baseWeapon_01_EFFECT, baseWeapon_02,
        baseWeapon_02_EFFECT, baseWeapon_03, baseWeapon_03_EFFECT, baseWeapon_04, baseWeapon_04_EFFECT,
        baseWeapon_05, baseWeapon_05_EFFECT, baseWeapon_06, baseWeapon_06_EFFECT;

    void SkeletonMainCharacterSetSkin(int itemCode, int itemGrade);
    void SkeletonMainCharacterNoneSkin();
    // Reads the fourteen names from a content file ("setSkin" section); false when missing.
    bool LoadSkinNames(std::string_view path = HXSkeletonSkin::kHeroSkinLists);

private:
    void apply(const std::string& skinName);
};
