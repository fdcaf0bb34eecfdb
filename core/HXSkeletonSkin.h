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

    // The part-skin name lists, as loaded.
    const std::vector<std::string>& Skin_Hair() const { return Skin_Hair_; }
    const std::vector<std::string>& Skin_Hair_Acc() const { return Skin_Hair_Acc_; }
    const std::vector<std::string>& Skin_Face() const { return Skin_Face_; }
    const std::vector<std::string>& Skin_Face_Acc() const { return Skin_Face_Acc_; }
    const std::vector<std::string>& Skin_Body() const { return Skin_Body_; }
    const std::vector<std::string>& Skin_Weapon_Body_Empty() const { return Skin_Weapon_Body_Empty_; }
    const std::vector<std::string>& Skin_Weapon() const { return Skin_Weapon_; }
    const std::vector<std::string>& Skin_Weapon_Effect() const { return Skin_Weapon_Effect_; }
    const std::vector<std::string>& Skin_Weapon_Big() const { return Skin_Weapon_Big_; }
    const std::vector<std::string>& Skin_Weapon_Big_Effect() const { return Skin_Weapon_Big_Effect_; }

    // The dress now on: part indices into the lists.
    int iType_Character_Hair() const { return iType_Character_Hair_; }
    int iType_Character_Hair_Acc() const { return iType_Character_Hair_Acc_; }
    int iType_Character_Face() const { return iType_Character_Face_; }
    int iType_Character_Face_Acc() const { return iType_Character_Face_Acc_; }
    int iType_Character_Body() const { return iType_Character_Body_; }
    bool iWeapon_Big() const { return iWeapon_Big_; }
    int iWeapon_Grade() const { return iWeapon_Grade_; }
    int iType_Character_Weapon() const { return iType_Character_Weapon_; }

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
    std::vector<std::string> Skin_Hair_, Skin_Hair_Acc_, Skin_Face_, Skin_Face_Acc_, Skin_Body_, Skin_Weapon_Body_Empty_,
        Skin_Weapon_, Skin_Weapon_Effect_, Skin_Weapon_Big_, Skin_Weapon_Big_Effect_;

    int iType_Character_Hair_ = 0;
    int iType_Character_Hair_Acc_ = 0;   // -1: none
    int iType_Character_Face_ = 0;
    int iType_Character_Face_Acc_ = 0;   // 0 or less: none
    int iType_Character_Body_ = 0;
    bool iWeapon_Big_ = false;
    int iWeapon_Grade_ = 1;              // zero-based
    int iType_Character_Weapon_ = 0;     // -1: empty-handed

    void add(const std::vector<std::string>& list, int index);
    qx::Ref<qx::SkeletonAnimation> skeletonAnimation_;
    qx::Skeleton* skeleton_ = nullptr;
    const qx::SkeletonData* skeletonData_ = nullptr;
    std::unique_ptr<qx::Skin> mixSkin_;
};

class HXSkeletonStatueController : public qx::Behaviour {
public:
    // Dresses the composer at start by costume codes of the catalogue (0 none, costumes from 1).
    void DressAs(HXSkeletonSkin* composer, int headSkin, int bodySkin, int faceSkin, int weapon, int weaponGrade,
                 bool weaponBig = false);
    // Dresses the composer at start at random from a plain uniform source seeded with seed.
    void DressAtRandom(HXSkeletonSkin* composer, int32_t seed);

    // The weapon it put on (drawn when random).
    int iRnd_Weapon() const { return iRnd_Weapon_; }
    bool bWeaponBig() const { return bWeaponBig_; }
    int iWeaponGrade() const { return iWeaponGrade_; }

    void Start() override;

private:
    bool isRandom_ = false;
    // Costume codes of the catalogue: 0 none, costumes from 1.
    int headSkin_ = 0;
    int bodySkin_ = 1;
    int faceSkin_ = 0;
    int iRnd_Weapon_ = 0;
    bool bWeaponBig_ = false;
    int iWeaponGrade_ = 0;
    qx::Ref<HXSkeletonSkin> skinComposer_;
    // The plain uniform source of the random dress.
    qx::Random random_{static_cast<int32_t>(0x57A7)};
};

class SC_SkeletonSetSkin : public qx::Behaviour {
public:
    // The figure it dresses.
    void SetFigure(qx::SkeletonAnimation* figure) { skeletonAnim_MainCharacter_ = figure; }
    // The figure's skeleton as last dressed; null before or without a figure.
    qx::Skeleton* skeleton() const { return skeleton_MainCharacter_; }
    // The whole-skin name of weapon index 0..6 (0: empty-handed), plain or glowing.
    const std::string& weaponSkinName(int index, bool effect) const;

    void SkeletonMainCharacterSetSkin(int itemCode, int itemGrade);
    void SkeletonMainCharacterNoneSkin();
    // Reads the fourteen names from a content file ("setSkin" section); false when missing.
    bool LoadSkinNames(std::string_view path = HXSkeletonSkin::kHeroSkinLists);

private:
    void apply(const std::string& skinName);

    qx::ObjRef skeletonUtility_Character_;  // authored, not read
    qx::Ref<qx::SkeletonAnimation> skeletonAnim_MainCharacter_;
    qx::Skeleton* skeleton_MainCharacter_ = nullptr;
    std::string baseWeapon_00_, baseWeapon_00_EFFECT_, baseWeapon_01_, baseWeapon_01_EFFECT_, baseWeapon_02_,
        baseWeapon_02_EFFECT_, baseWeapon_03_, baseWeapon_03_EFFECT_, baseWeapon_04_, baseWeapon_04_EFFECT_,
        baseWeapon_05_, baseWeapon_05_EFFECT_, baseWeapon_06_, baseWeapon_06_EFFECT_;
};
