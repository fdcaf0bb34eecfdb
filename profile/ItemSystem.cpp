/*
 * Copies item definitions and creates blank ones by kind. A full copy takes two steps:
 * UpdateGenericProperties carries the fields of the common base, then the virtual
 * UpdateUniqueProperties carries those of the class itself. CloneOf runs both on a new object for
 * the clones of the derived classes, and CopyAs in the catalogue header does the same for a class
 * chosen by the caller. Fields are assigned one by one, so a field added to a class reaches its
 * copies only when it is listed here as well.
 */
#include "profile/ItemSystem.h"

namespace ItemSystem {

// ItemAcc and ItemACC are separate values whose names differ only in case, so comparing these
// names must respect case. A value outside the enumeration leaves the switch and prints as digits:
// 11 gives "11".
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

// The kind is overwritten too: an ItemArmor filled from a weapon reports ItemWeapon afterwards,
// while its armor fields stay as they were. itemTypeindex_ is left out, so the target keeps its
// own, 0 in a new object.
void ItemBase::UpdateGenericProperties(const ItemBase& o) {
    itemName_ = o.itemName_;
    itemDescription_ = o.itemDescription_;
    itemID_ = o.itemID_;
    itemAtlas_ = o.itemAtlas_;
    itemIcon_ = o.itemIcon_;
    identifaier_ = o.identifaier_;
    itemGrade_ = o.itemGrade_;
    isSale_ = o.isSale_;
    price_ = o.price_;
    isDiamond_ = o.isDiamond_;
    itemType_ = o.itemType_;
}

// Not virtual: called on a weapon it still builds a plain ItemBase, without the weapon's own
// fields. CloneSameKind is the call that keeps them.
std::unique_ptr<ItemBase> ItemBase::ItemBaseClone() const {
    auto c = std::make_unique<ItemBase>();
    c->UpdateGenericProperties(*this);
    return c;
}
std::unique_ptr<ItemBase> ItemBase::CloneSameKind() const { return ItemBaseClone(); }

namespace {
// T is the static type at the call, so the cast inside UpdateUniqueProperties succeeds here and
// both steps take effect.
template <class T>
std::unique_ptr<T> CloneOf(const T& src) {
    auto c = std::make_unique<T>();
    c->UpdateGenericProperties(src);
    c->UpdateUniqueProperties(src);
    return c;
}
}  // namespace

// A source of another class makes the pointer cast yield null, and the weapon's own fields keep
// their values. That lets callers pass any definition without checking its kind first; the
// overrides below follow the same pattern.
void ItemWeapon::UpdateUniqueProperties(const ItemBase& other) {
    auto* o = dynamic_cast<const ItemWeapon*>(&other);
    if (!o) return;
    weaponType_ = o->weaponType_;
    damageMultiplier_ = o->damageMultiplier_;
    attackTarget_ = o->attackTarget_;
    moveSpeed_ = o->moveSpeed_;
    damageRate_ = o->damageRate_;
    criticalRate_ = o->criticalRate_;
    criticalDamageRate_ = o->criticalDamageRate_;
    instantDeathRate_ = o->instantDeathRate_;
    damageMultiplierAdd_ = o->damageMultiplierAdd_;
}
// CloneSameKind forwards here and converts the result to a base pointer; the virtual destructor of
// ItemBase makes deleting through it correct.
std::unique_ptr<ItemWeapon> ItemWeapon::ItemWeaponClone() const { return CloneOf(*this); }

void ItemArmor::UpdateUniqueProperties(const ItemBase& other) {
    auto* o = dynamic_cast<const ItemArmor*>(&other);
    if (!o) return;
    dashCooltimeReduce_ = o->dashCooltimeReduce_;
    reducedDamageOnHitRate_ = o->reducedDamageOnHitRate_;
    dashDistanceIncrease_ = o->dashDistanceIncrease_;
    baseEvasion_ = o->baseEvasion_;
    recoveryItemEffectAdd_ = o->recoveryItemEffectAdd_;
    maxHealth_Per_ = o->maxHealth_Per_;
    isFireReflectionDamage_ = o->isFireReflectionDamage_;
    isIceReflectionDamage_ = o->isIceReflectionDamage_;
    isLightningReflectionDamage_ = o->isLightningReflectionDamage_;
    isPoisonReflectionDamage_ = o->isPoisonReflectionDamage_;
}
std::unique_ptr<ItemArmor> ItemArmor::ItemArmorClone() const { return CloneOf(*this); }

void ItemAcc::UpdateUniqueProperties(const ItemBase& other) {
    auto* o = dynamic_cast<const ItemAcc*>(&other);
    if (!o) return;
    attackTarget_ = o->attackTarget_;
    evasionPer_ = o->evasionPer_;
    criticalPer_ = o->criticalPer_;
    moveSpeedPer_ = o->moveSpeedPer_;
    maxHealthPer_ = o->maxHealthPer_;
    battleGetCoinPer_ = o->battleGetCoinPer_;
}
std::unique_ptr<ItemAcc> ItemAcc::ItemAccClone() const { return CloneOf(*this); }

// damageMultiplier_ and attackTarget_ also exist in ItemWeapon, but as unrelated members, so a
// weapon source does not fill them in a pet.
void ItemPet::UpdateUniqueProperties(const ItemBase& other) {
    auto* o = dynamic_cast<const ItemPet*>(&other);
    if (!o) return;
    petBaseDamage_ = o->petBaseDamage_;
    damageMultiplier_ = o->damageMultiplier_;
    attackTarget_ = o->attackTarget_;
    petAttackType_ = o->petAttackType_;
    petAttackSpeed_ = o->petAttackSpeed_;
    petAttackRanged_ = o->petAttackRanged_;
    petAttackObjectSpeed_ = o->petAttackObjectSpeed_;
    petPenetrationType_ = o->petPenetrationType_;
    petCriticalPer_ = o->petCriticalPer_;
    petDamagePer_ = o->petDamagePer_;
}
std::unique_ptr<ItemPet> ItemPet::ItemPetClone() const { return CloneOf(*this); }

void ItemSmartWatch::UpdateUniqueProperties(const ItemBase& other) {
    auto* o = dynamic_cast<const ItemSmartWatch*>(&other);
    if (!o) return;
    attackTargetStatus_ = o->attackTargetStatus_;
    attackOptionStatus_ = o->attackOptionStatus_;
    targetCount_ = o->targetCount_;
    optionValue_ = o->optionValue_;
    addLastStageBlackMerchantPer_ = o->addLastStageBlackMerchantPer_;
}
std::unique_ptr<ItemSmartWatch> ItemSmartWatch::ItemSmartWatchClone() const { return CloneOf(*this); }

void ItemBall::UpdateUniqueProperties(const ItemBase& other) {
    auto* o = dynamic_cast<const ItemBall*>(&other);
    if (!o) return;
    ballOptionStatus_ = o->ballOptionStatus_;
    optionValue_ = o->optionValue_;
    devilSkillHPMinus_ = o->devilSkillHPMinus_;
}
std::unique_ptr<ItemBall> ItemBall::ItemBallClone() const { return CloneOf(*this); }

// Body, head and face skins share this class, so the cast accepts one as the source for another;
// only itemType_, copied by the generic step, tells them apart.
void ItemSkin::UpdateUniqueProperties(const ItemBase& other) {
    auto* o = dynamic_cast<const ItemSkin*>(&other);
    if (!o) return;
    targetSkinAll_ = o->targetSkinAll_;
    targetSkinCorvanne_ = o->targetSkinCorvanne_;
    isSkinNotAvailablePurchased_ = o->isSkinNotAvailablePurchased_;
}
std::unique_ptr<ItemSkin> ItemSkin::ItemSkinClone() const { return CloneOf(*this); }

// Picks the class only: the new object still reports the default kind ItemEtc, whichever kind was
// asked for, until its fields are filled.
std::unique_ptr<ItemBase> NewDefinitionOf(ItemType type) {
    switch (type) {
        case ItemType::ItemWeapon: return std::make_unique<ItemWeapon>();
        case ItemType::ItemArmor: return std::make_unique<ItemArmor>();
        case ItemType::ItemPet: return std::make_unique<ItemPet>();
        case ItemType::ItemAcc: return std::make_unique<ItemAcc>();
        // This is a plain ItemBase, so a dynamic_cast of it to ItemConsumable gives null.
        case ItemType::ItemEtc: return std::make_unique<ItemBase>();
        case ItemType::ItemSmartWatch: return std::make_unique<ItemSmartWatch>();
        case ItemType::ItemBall: return std::make_unique<ItemBall>();
        case ItemType::ItemBodySkin:
        case ItemType::ItemHeadSkin:
        case ItemType::ItemFaceAccSkin: return std::make_unique<ItemSkin>();
        // ItemACC ends here along with values outside the enumeration, so the result needs a null
        // check.
        default: return nullptr;
    }
}

}  // namespace ItemSystem
