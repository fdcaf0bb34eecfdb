#include "profile/ItemSystem.h"

namespace ItemSystem {

std::string ItemTypeName(ItemType t) {
    switch (t) {
        case ItemType::ItemWeapon: return "ItemWeapon";
        case ItemType::ItemArmor: return "ItemArmor";
        case ItemType::ItemPet: return "ItemPet";
        case ItemType::ItemAcc: return "ItemAcc";
        case ItemType::ItemACC: return "ItemACC";
        case ItemType::ItemEtc: return "ItemEtc";
        case ItemType::ItemSmartWatch: return "ItemSmartWatch";
        case ItemType::ItemBall: return "ItemBall";
        case ItemType::ItemBodySkin: return "ItemBodySkin";
        case ItemType::ItemHeadSkin: return "ItemHeadSkin";
        case ItemType::ItemFaceAccSkin: return "ItemFaceAccSkin";
    }
    return std::to_string(static_cast<int>(t));
}

void ItemBase::UpdateGenericProperties(const ItemBase& o) {
    itemName = o.itemName;
    itemDescription = o.itemDescription;
    itemID = o.itemID;
    itemAtlas = o.itemAtlas;
    itemIcon = o.itemIcon;
    identifaier = o.identifaier;
    itemGrade = o.itemGrade;
    isSale = o.isSale;
    price = o.price;
    isDiamond = o.isDiamond;
    itemType = o.itemType;
}

std::unique_ptr<ItemBase> ItemBase::ItemBaseClone() const {
    auto c = std::make_unique<ItemBase>();
    c->UpdateGenericProperties(*this);
    return c;
}
std::unique_ptr<ItemBase> ItemBase::CloneSameKind() const { return ItemBaseClone(); }

namespace {
template <class T>
std::unique_ptr<T> CloneOf(const T& src) {
    auto c = std::make_unique<T>();
    c->UpdateGenericProperties(src);
    c->UpdateUniqueProperties(src);
    return c;
}
}  // namespace

void ItemWeapon::UpdateUniqueProperties(const ItemBase& other) {
    auto* o = dynamic_cast<const ItemWeapon*>(&other);
    if (!o) return;
    weaponType = o->weaponType;
    damageMultiplier = o->damageMultiplier;
    attackTarget = o->attackTarget;
    moveSpeed = o->moveSpeed;
    damageRate = o->damageRate;
    criticalRate = o->criticalRate;
    criticalDamageRate = o->criticalDamageRate;
    instantDeathRate = o->instantDeathRate;
    damageMultiplierAdd = o->damageMultiplierAdd;
}
std::unique_ptr<ItemWeapon> ItemWeapon::ItemWeaponClone() const { return CloneOf(*this); }

void ItemArmor::UpdateUniqueProperties(const ItemBase& other) {
    auto* o = dynamic_cast<const ItemArmor*>(&other);
    if (!o) return;
    dashCooltimeReduce = o->dashCooltimeReduce;
    reducedDamageOnHitRate = o->reducedDamageOnHitRate;
    dashDistanceIncrease = o->dashDistanceIncrease;
    baseEvasion = o->baseEvasion;
    recoveryItemEffectAdd = o->recoveryItemEffectAdd;
    maxHealth_Per = o->maxHealth_Per;
    isFireReflectionDamage = o->isFireReflectionDamage;
    isIceReflectionDamage = o->isIceReflectionDamage;
    isLightningReflectionDamage = o->isLightningReflectionDamage;
    isPoisonReflectionDamage = o->isPoisonReflectionDamage;
}
std::unique_ptr<ItemArmor> ItemArmor::ItemArmorClone() const { return CloneOf(*this); }

void ItemAcc::UpdateUniqueProperties(const ItemBase& other) {
    auto* o = dynamic_cast<const ItemAcc*>(&other);
    if (!o) return;
    attackTarget = o->attackTarget;
    evasionPer = o->evasionPer;
    criticalPer = o->criticalPer;
    moveSpeedPer = o->moveSpeedPer;
    maxHealthPer = o->maxHealthPer;
    battleGetCoinPer = o->battleGetCoinPer;
}
std::unique_ptr<ItemAcc> ItemAcc::ItemAccClone() const { return CloneOf(*this); }

void ItemPet::UpdateUniqueProperties(const ItemBase& other) {
    auto* o = dynamic_cast<const ItemPet*>(&other);
    if (!o) return;
    petBaseDamage = o->petBaseDamage;
    damageMultiplier = o->damageMultiplier;
    attackTarget = o->attackTarget;
    petAttackType = o->petAttackType;
    petAttackSpeed = o->petAttackSpeed;
    petAttackRanged = o->petAttackRanged;
    petAttackObjectSpeed = o->petAttackObjectSpeed;
    petPenetrationType = o->petPenetrationType;
    petCriticalPer = o->petCriticalPer;
    petDamagePer = o->petDamagePer;
}
std::unique_ptr<ItemPet> ItemPet::ItemPetClone() const { return CloneOf(*this); }

void ItemSmartWatch::UpdateUniqueProperties(const ItemBase& other) {
    auto* o = dynamic_cast<const ItemSmartWatch*>(&other);
    if (!o) return;
    attackTargetStatus = o->attackTargetStatus;
    attackOptionStatus = o->attackOptionStatus;
    targetCount = o->targetCount;
    optionValue = o->optionValue;
    addLastStageBlackMerchantPer = o->addLastStageBlackMerchantPer;
}
std::unique_ptr<ItemSmartWatch> ItemSmartWatch::ItemSmartWatchClone() const { return CloneOf(*this); }

void ItemBall::UpdateUniqueProperties(const ItemBase& other) {
    auto* o = dynamic_cast<const ItemBall*>(&other);
    if (!o) return;
    ballOptionStatus = o->ballOptionStatus;
    optionValue = o->optionValue;
    devilSkillHPMinus = o->devilSkillHPMinus;
}
std::unique_ptr<ItemBall> ItemBall::ItemBallClone() const { return CloneOf(*this); }

void ItemSkin::UpdateUniqueProperties(const ItemBase& other) {
    auto* o = dynamic_cast<const ItemSkin*>(&other);
    if (!o) return;
    targetSkinAll = o->targetSkinAll;
    targetSkinCorvanne = o->targetSkinCorvanne;
    isSkinNotAvailablePurchased = o->isSkinNotAvailablePurchased;
}
std::unique_ptr<ItemSkin> ItemSkin::ItemSkinClone() const { return CloneOf(*this); }

std::unique_ptr<ItemBase> NewDefinitionOf(ItemType type) {
    switch (type) {
        case ItemType::ItemWeapon: return std::make_unique<ItemWeapon>();
        case ItemType::ItemArmor: return std::make_unique<ItemArmor>();
        case ItemType::ItemPet: return std::make_unique<ItemPet>();
        case ItemType::ItemAcc: return std::make_unique<ItemAcc>();
        case ItemType::ItemEtc: return std::make_unique<ItemBase>();
        case ItemType::ItemSmartWatch: return std::make_unique<ItemSmartWatch>();
        case ItemType::ItemBall: return std::make_unique<ItemBall>();
        case ItemType::ItemBodySkin:
        case ItemType::ItemHeadSkin:
        case ItemType::ItemFaceAccSkin: return std::make_unique<ItemSkin>();
        default: return nullptr;
    }
}

}  // namespace ItemSystem
