// The item catalogue's definition classes: one common base and one class per kind (weapon,
// armor, accessory, pet, smart watch, star ball, costume, consumable), their enumerations and
// the id enumerations. Definitions are copied field by field; a copy never carries the
// authoring index and never shares state with the catalogue.
#pragma once

#include <memory>
#include <string>

namespace ItemSystem {

struct ItemFields;
template <class T>
struct ItemDefinitionTestAccess;

enum class ItemType {
    ItemWeapon = 0, ItemArmor = 1, ItemPet = 2, ItemAcc = 3, ItemACC = 4, ItemEtc = 5,
    ItemSmartWatch = 6, ItemBall = 7, ItemBodySkin = 8, ItemHeadSkin = 9, ItemFaceAccSkin = 10
};
// The enumeration's name of a kind, or its number for a value outside it.
std::string ItemTypeName(ItemType t);

enum class WeaponType { Racket = 0, Hammer = 1, MagicWand = 2, Lightsaber = 3, Wooden_Bat = 4, Japanese_Sword = 5 };
enum class AttackTargetType { ALL = 2, Monster = 0, Block = 1, Boss = 3 };
enum class AttackType { Straight = 0, Radial = 1, Curved = 2, Impack = 3, Mine = 4, Laser = 5 };
enum class PenetrationType { Impossible = 0, block_2 = 1, block_3 = 2, block_4 = 3, block_5 = 4, ALL_Enemy = 5 };

// Subtype counts of the kinds, the stride of their ids (id = subtype + grade * N + 1).
inline constexpr int kWeaponSubtypes = 6, kArmorSubtypes = 4, kAccSubtypes = 4, kPetSubtypes = 6,
                     kSmartWatchSubtypes = 4, kBallSubtypes = 4, kBodySkins = 12, kHeadSkins = 18, kFaceAccSkins = 3;
constexpr int DefinitionId(int subtype, int grade, int stride) { return subtype + grade * stride + 1; }

class ItemBase {
public:
    ItemBase() = default;
    virtual ~ItemBase() = default;

    int itemID() const { return itemID_; }
    const std::string& itemName() const { return itemName_; }
    const std::string& itemDescription() const { return itemDescription_; }
    const std::string& itemAtlas() const { return itemAtlas_; }  // the UI atlas holding the icon, by resource path
    const std::string& itemIcon() const { return itemIcon_; }    // the sprite name inside the atlas
    int itemTypeindex() const { return itemTypeindex_; }         // authoring order only: no copy carries it
    ItemType itemType() const { return itemType_; }

    virtual int Identifier() const { return identifaier_; }
    virtual void Identifier(int v) { identifaier_ = v; }
    virtual int Grade() const { return itemGrade_; }
    virtual void Grade(int v) { itemGrade_ = v; }
    virtual bool IsSale() const { return isSale_; }
    virtual void IsSale(bool v) { isSale_ = v; }
    virtual int Price() const { return price_; }
    virtual void Price(int v) { price_ = v; }
    virtual bool IsDiamond() const { return isDiamond_; }
    virtual void IsDiamond(bool v) { isDiamond_ = v; }

    // Copies the kind's own fields of a definition of the same kind; the base has none.
    virtual void UpdateUniqueProperties(const ItemBase& /*itemToChangeTo*/) {}
    void UpdateGenericProperties(const ItemBase& itemToChangeTo);
    std::unique_ptr<ItemBase> ItemBaseClone() const;
    // A new definition of this object's own class holding both copies.
    virtual std::unique_ptr<ItemBase> CloneSameKind() const;

private:
    friend struct ItemFields;  // the catalogue's readers and writers walk the fields by name
    template <class T>
    friend struct ItemDefinitionTestAccess;

    int itemID_ = 0;
    std::string itemName_;
    std::string itemDescription_;
    std::string itemAtlas_;
    std::string itemIcon_;
    int itemTypeindex_ = 0;
    int identifaier_ = 0;
    int itemGrade_ = 0;
    bool isSale_ = false;
    int price_ = 0;
    bool isDiamond_ = false;
    ItemType itemType_ = ItemType::ItemEtc;
};

class ItemWeapon : public ItemBase {
public:
    AttackTargetType attackTarget() const { return attackTarget_; }

    WeaponType Weapon() const { return weaponType_; }
    float DamageMultiplier() const { return damageMultiplier_; }
    float MoveSpeed() const { return moveSpeed_; }
    float DamageRate() const { return damageRate_; }
    float CriticalRate() const { return criticalRate_; }
    float CriticalDamageRate() const { return criticalDamageRate_; }
    float InstantDeathRate() const { return instantDeathRate_; }
    float DamageMultiplierAdd() const { return damageMultiplierAdd_; }

    void UpdateUniqueProperties(const ItemBase& other) override;
    std::unique_ptr<ItemWeapon> ItemWeaponClone() const;
    std::unique_ptr<ItemBase> CloneSameKind() const override { return ItemWeaponClone(); }

private:
    friend struct ItemFields;  // the catalogue's readers and writers walk the fields by name
    template <class T>
    friend struct ItemDefinitionTestAccess;

    WeaponType weaponType_ = WeaponType::Racket;
    float damageMultiplier_ = 0.0f;
    AttackTargetType attackTarget_ = AttackTargetType::Monster;
    float moveSpeed_ = 0.0f;
    float damageRate_ = 0.0f;
    float criticalRate_ = 0.0f;
    float criticalDamageRate_ = 0.0f;
    float instantDeathRate_ = 0.0f;
    float damageMultiplierAdd_ = 0.0f;
};

class ItemArmor : public ItemBase {
public:
    float dashCooltimeReduce() const { return dashCooltimeReduce_; }
    float reducedDamageOnHitRate() const { return reducedDamageOnHitRate_; }
    float dashDistanceIncrease() const { return dashDistanceIncrease_; }
    float baseEvasion() const { return baseEvasion_; }
    float recoveryItemEffectAdd() const { return recoveryItemEffectAdd_; }
    float maxHealth_Per() const { return maxHealth_Per_; }
    bool isFireReflectionDamage() const { return isFireReflectionDamage_; }
    bool isIceReflectionDamage() const { return isIceReflectionDamage_; }
    bool isLightningReflectionDamage() const { return isLightningReflectionDamage_; }
    bool isPoisonReflectionDamage() const { return isPoisonReflectionDamage_; }

    void UpdateUniqueProperties(const ItemBase& other) override;
    std::unique_ptr<ItemArmor> ItemArmorClone() const;
    std::unique_ptr<ItemBase> CloneSameKind() const override { return ItemArmorClone(); }

private:
    friend struct ItemFields;  // the catalogue's readers and writers walk the fields by name
    template <class T>
    friend struct ItemDefinitionTestAccess;

    float dashCooltimeReduce_ = 0.0f;
    float reducedDamageOnHitRate_ = 0.0f;
    float dashDistanceIncrease_ = 0.0f;
    float baseEvasion_ = 0.0f;
    float recoveryItemEffectAdd_ = 0.0f;
    float maxHealth_Per_ = 0.0f;
    bool isFireReflectionDamage_ = false;
    bool isIceReflectionDamage_ = false;
    bool isLightningReflectionDamage_ = false;
    bool isPoisonReflectionDamage_ = false;
};

class ItemAcc : public ItemBase {
public:
    float evasionPer() const { return evasionPer_; }
    float criticalPer() const { return criticalPer_; }
    float moveSpeedPer() const { return moveSpeedPer_; }
    float maxHealthPer() const { return maxHealthPer_; }
    float battleGetCoinPer() const { return battleGetCoinPer_; }

    AttackTargetType AttackTarget() const { return attackTarget_; }
    void UpdateUniqueProperties(const ItemBase& other) override;
    std::unique_ptr<ItemAcc> ItemAccClone() const;
    std::unique_ptr<ItemBase> CloneSameKind() const override { return ItemAccClone(); }

private:
    friend struct ItemFields;  // the catalogue's readers and writers walk the fields by name
    template <class T>
    friend struct ItemDefinitionTestAccess;

    AttackTargetType attackTarget_ = AttackTargetType::Monster;
    float evasionPer_ = 0.0f;
    float criticalPer_ = 0.0f;
    float moveSpeedPer_ = 0.0f;
    float maxHealthPer_ = 0.0f;
    float battleGetCoinPer_ = 0.0f;
};

class ItemPet : public ItemBase {
public:
    float petBaseDamage() const { return petBaseDamage_; }
    float damageMultiplier() const { return damageMultiplier_; }
    AttackTargetType attackTarget() const { return attackTarget_; }
    AttackType petAttackType() const { return petAttackType_; }
    float petAttackSpeed() const { return petAttackSpeed_; }
    float petAttackRanged() const { return petAttackRanged_; }
    float petAttackObjectSpeed() const { return petAttackObjectSpeed_; }
    PenetrationType petPenetrationType() const { return petPenetrationType_; }
    float petCriticalPer() const { return petCriticalPer_; }
    float petDamagePer() const { return petDamagePer_; }

    void UpdateUniqueProperties(const ItemBase& other) override;
    std::unique_ptr<ItemPet> ItemPetClone() const;
    std::unique_ptr<ItemBase> CloneSameKind() const override { return ItemPetClone(); }

private:
    friend struct ItemFields;  // the catalogue's readers and writers walk the fields by name
    template <class T>
    friend struct ItemDefinitionTestAccess;

    float petBaseDamage_ = 0.0f;
    float damageMultiplier_ = 0.0f;
    AttackTargetType attackTarget_ = AttackTargetType::Monster;
    AttackType petAttackType_ = AttackType::Straight;
    float petAttackSpeed_ = 0.0f;
    float petAttackRanged_ = 0.0f;
    float petAttackObjectSpeed_ = 0.0f;
    PenetrationType petPenetrationType_ = PenetrationType::Impossible;
    float petCriticalPer_ = 0.0f;
    float petDamagePer_ = 0.0f;
};

class ItemSmartWatch : public ItemBase {
public:
    enum class Target { NON = -1, BLOCK = 0, MONSTER = 1, ALL = 2 };
    enum class AttackOption { NON = -1, FIRE = 0, ICE = 1, LIGHTNING = 2, DAMAGE = 3 };
    Target attackTargetStatus() const { return attackTargetStatus_; }
    AttackOption attackOptionStatus() const { return attackOptionStatus_; }
    int targetCount() const { return targetCount_; }
    float optionValue() const { return optionValue_; }
    float addLastStageBlackMerchantPer() const { return addLastStageBlackMerchantPer_; }

    void UpdateUniqueProperties(const ItemBase& other) override;
    std::unique_ptr<ItemSmartWatch> ItemSmartWatchClone() const;
    std::unique_ptr<ItemBase> CloneSameKind() const override { return ItemSmartWatchClone(); }

private:
    friend struct ItemFields;  // the catalogue's readers and writers walk the fields by name
    template <class T>
    friend struct ItemDefinitionTestAccess;

    Target attackTargetStatus_ = Target::NON;
    AttackOption attackOptionStatus_ = AttackOption::NON;
    int targetCount_ = 0;
    float optionValue_ = 0.0f;
    float addLastStageBlackMerchantPer_ = 0.0f;
};

class ItemBall : public ItemBase {
public:
    enum class BallOpion {
        NON = -1, HP_30_DOWN_ATTACK = 0, HP_30_DOWN_CRITICAL = 1, HP_30_DOWN_SPEED = 2, HP_30_DOWN_CRITICAL_DAMAGE = 3
    };
    BallOpion ballOptionStatus() const { return ballOptionStatus_; }
    float optionValue() const { return optionValue_; }
    float devilSkillHPMinus() const { return devilSkillHPMinus_; }

    void UpdateUniqueProperties(const ItemBase& other) override;
    std::unique_ptr<ItemBall> ItemBallClone() const;
    std::unique_ptr<ItemBase> CloneSameKind() const override { return ItemBallClone(); }

private:
    friend struct ItemFields;  // the catalogue's readers and writers walk the fields by name
    template <class T>
    friend struct ItemDefinitionTestAccess;

    BallOpion ballOptionStatus_ = BallOpion::NON;
    float optionValue_ = 0.0f;
    float devilSkillHPMinus_ = 0.0f;
};

class ItemSkin : public ItemBase {
public:
    bool targetSkinAll() const { return targetSkinAll_; }
    bool targetSkinCorvanne() const { return targetSkinCorvanne_; }
    bool isSkinNotAvailablePurchased() const { return isSkinNotAvailablePurchased_; }

    void UpdateUniqueProperties(const ItemBase& other) override;
    std::unique_ptr<ItemSkin> ItemSkinClone() const;
    std::unique_ptr<ItemBase> CloneSameKind() const override { return ItemSkinClone(); }

private:
    friend struct ItemFields;  // the catalogue's readers and writers walk the fields by name
    template <class T>
    friend struct ItemDefinitionTestAccess;

    bool targetSkinAll_ = false;
    bool targetSkinCorvanne_ = false;
    bool isSkinNotAvailablePurchased_ = false;
};

class ItemConsumable : public ItemBase {
public:
    void Consume() {}
};

// A new, empty definition of the class a kind is kept in; null for a kind without one.
std::unique_ptr<ItemBase> NewDefinitionOf(ItemType type);

}  // namespace ItemSystem
