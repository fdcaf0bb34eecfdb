// The item catalogue's definition classes: one common base and one class per kind (weapon,
// armor, accessory, pet, smart watch, star ball, costume, consumable), their enumerations and
// the id enumerations. Definitions are copied field by field; a copy never carries the
// authoring index and never shares state with the catalogue.
#pragma once

#include <memory>
#include <string>

namespace ItemSystem {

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

    int itemID = 0;
    std::string itemName;
    std::string itemDescription;
    std::string itemAtlas;  // the UI atlas holding the icon, by resource path
    std::string itemIcon;   // the sprite name inside the atlas
    int itemTypeindex = 0;  // authoring order only: no copy carries it
    int identifaier = 0;
    int itemGrade = 0;
    bool isSale = false;
    int price = 0;
    bool isDiamond = false;
    ItemType itemType = ItemType::ItemEtc;

    virtual int Identifier() const { return identifaier; }
    virtual void Identifier(int v) { identifaier = v; }
    virtual int Grade() const { return itemGrade; }
    virtual void Grade(int v) { itemGrade = v; }
    virtual bool IsSale() const { return isSale; }
    virtual void IsSale(bool v) { isSale = v; }
    virtual int Price() const { return price; }
    virtual void Price(int v) { price = v; }
    virtual bool IsDiamond() const { return isDiamond; }
    virtual void IsDiamond(bool v) { isDiamond = v; }

    // Copies the kind's own fields of a definition of the same kind; the base has none.
    virtual void UpdateUniqueProperties(const ItemBase& /*itemToChangeTo*/) {}
    void UpdateGenericProperties(const ItemBase& itemToChangeTo);
    std::unique_ptr<ItemBase> ItemBaseClone() const;
    // A new definition of this object's own class holding both copies.
    virtual std::unique_ptr<ItemBase> CloneSameKind() const;
};

class ItemWeapon : public ItemBase {
public:
    WeaponType weaponType = WeaponType::Racket;
    float damageMultiplier = 0.0f;
    AttackTargetType attackTarget = AttackTargetType::Monster;
    float moveSpeed = 0.0f;
    float damageRate = 0.0f;
    float criticalRate = 0.0f;
    float criticalDamageRate = 0.0f;
    float instantDeathRate = 0.0f;
    float damageMultiplierAdd = 0.0f;

    WeaponType Weapon() const { return weaponType; }
    float DamageMultiplier() const { return damageMultiplier; }
    float MoveSpeed() const { return moveSpeed; }
    float DamageRate() const { return damageRate; }
    float CriticalRate() const { return criticalRate; }
    float CriticalDamageRate() const { return criticalDamageRate; }
    float InstantDeathRate() const { return instantDeathRate; }
    float DamageMultiplierAdd() const { return damageMultiplierAdd; }

    void UpdateUniqueProperties(const ItemBase& other) override;
    std::unique_ptr<ItemWeapon> ItemWeaponClone() const;
    std::unique_ptr<ItemBase> CloneSameKind() const override { return ItemWeaponClone(); }
};

class ItemArmor : public ItemBase {
public:
    float dashCooltimeReduce = 0.0f;
    float reducedDamageOnHitRate = 0.0f;
    float dashDistanceIncrease = 0.0f;
    float baseEvasion = 0.0f;
    float recoveryItemEffectAdd = 0.0f;
    float maxHealth_Per = 0.0f;
    bool isFireReflectionDamage = false;
    bool isIceReflectionDamage = false;
    bool isLightningReflectionDamage = false;
    bool isPoisonReflectionDamage = false;

    void UpdateUniqueProperties(const ItemBase& other) override;
    std::unique_ptr<ItemArmor> ItemArmorClone() const;
    std::unique_ptr<ItemBase> CloneSameKind() const override { return ItemArmorClone(); }
};

class ItemAcc : public ItemBase {
public:
    AttackTargetType attackTarget = AttackTargetType::Monster;
    float evasionPer = 0.0f;
    float criticalPer = 0.0f;
    float moveSpeedPer = 0.0f;
    float maxHealthPer = 0.0f;
    float battleGetCoinPer = 0.0f;

    AttackTargetType AttackTarget() const { return attackTarget; }
    void UpdateUniqueProperties(const ItemBase& other) override;
    std::unique_ptr<ItemAcc> ItemAccClone() const;
    std::unique_ptr<ItemBase> CloneSameKind() const override { return ItemAccClone(); }
};

class ItemPet : public ItemBase {
public:
    float petBaseDamage = 0.0f;
    float damageMultiplier = 0.0f;
    AttackTargetType attackTarget = AttackTargetType::Monster;
    AttackType petAttackType = AttackType::Straight;
    float petAttackSpeed = 0.0f;
    float petAttackRanged = 0.0f;
    float petAttackObjectSpeed = 0.0f;
    PenetrationType petPenetrationType = PenetrationType::Impossible;
    float petCriticalPer = 0.0f;
    float petDamagePer = 0.0f;

    void UpdateUniqueProperties(const ItemBase& other) override;
    std::unique_ptr<ItemPet> ItemPetClone() const;
    std::unique_ptr<ItemBase> CloneSameKind() const override { return ItemPetClone(); }
};

class ItemSmartWatch : public ItemBase {
public:
    enum class Target { NON = -1, BLOCK = 0, MONSTER = 1, ALL = 2 };
    enum class AttackOption { NON = -1, FIRE = 0, ICE = 1, LIGHTNING = 2, DAMAGE = 3 };
    Target attackTargetStatus = Target::NON;
    AttackOption attackOptionStatus = AttackOption::NON;
    int targetCount = 0;
    float optionValue = 0.0f;
    float addLastStageBlackMerchantPer = 0.0f;

    void UpdateUniqueProperties(const ItemBase& other) override;
    std::unique_ptr<ItemSmartWatch> ItemSmartWatchClone() const;
    std::unique_ptr<ItemBase> CloneSameKind() const override { return ItemSmartWatchClone(); }
};

class ItemBall : public ItemBase {
public:
    enum class BallOpion {
        NON = -1, HP_30_DOWN_ATTACK = 0, HP_30_DOWN_CRITICAL = 1, HP_30_DOWN_SPEED = 2, HP_30_DOWN_CRITICAL_DAMAGE = 3
    };
    BallOpion ballOptionStatus = BallOpion::NON;
    float optionValue = 0.0f;
    float devilSkillHPMinus = 0.0f;

    void UpdateUniqueProperties(const ItemBase& other) override;
    std::unique_ptr<ItemBall> ItemBallClone() const;
    std::unique_ptr<ItemBase> CloneSameKind() const override { return ItemBallClone(); }
};

class ItemSkin : public ItemBase {
public:
    bool targetSkinAll = false;
    bool targetSkinCorvanne = false;
    bool isSkinNotAvailablePurchased = false;

    void UpdateUniqueProperties(const ItemBase& other) override;
    std::unique_ptr<ItemSkin> ItemSkinClone() const;
    std::unique_ptr<ItemBase> CloneSameKind() const override { return ItemSkinClone(); }
};

class ItemConsumable : public ItemBase {
public:
    void Consume() {}
};

// A new, empty definition of the class a kind is kept in; null for a kind without one.
std::unique_ptr<ItemBase> NewDefinitionOf(ItemType type);

}  // namespace ItemSystem
