// Edits a catalogue definition's fields in place, for tests that need a definition the
// catalogue does not hold (a weapon with one rate set, a pet of a stored id out of range).
#pragma once

#include <memory>

#include "profile/ItemSystem.h"

namespace ItemSystem {

// Wraps a catalogue definition by reference and hands out its stored fields as assignable
// references, so a test can write values that the definition's own interface does not offer. A
// definition may come in as an object, a raw pointer or a unique_ptr, and the deduction guides at
// the end pick the class from that argument. Accessors for all the item kinds share one template:
// a member body is compiled only when a test calls it, so wrapping a weapon works although it has
// no pet fields.
template <class T>
struct ItemDefinitionTestAccess {
    explicit ItemDefinitionTestAccess(T& definition) : d(definition) {}
    // The pointer is dereferenced without a check, so it must not be null; a test that may lack
    // the definition has to assert it first.
    explicit ItemDefinitionTestAccess(T* definition) : d(*definition) {}
    // The const belongs to the unique_ptr, not to the definition it holds, so the fields stay
    // writable. Ownership stays with the caller.
    explicit ItemDefinitionTestAccess(const std::unique_ptr<T>& definition) : d(*definition) {}
    // A plain reference: the wrapper must not outlive the definition, and what is written through
    // it changes that object, not a copy.
    T& d;

    // Returning auto& instead of auto is what makes an assignment such as itemID() = 5 reach the
    // field.
    auto& itemID() { return d.itemID_; }
    auto& itemName() { return d.itemName_; }
    auto& itemDescription() { return d.itemDescription_; }
    auto& itemAtlas() { return d.itemAtlas_; }
    auto& itemIcon() { return d.itemIcon_; }
    auto& itemTypeindex() { return d.itemTypeindex_; }
    auto& identifaier() { return d.identifaier_; }
    auto& itemGrade() { return d.itemGrade_; }
    auto& isSale() { return d.isSale_; }
    auto& price() { return d.price_; }
    auto& isDiamond() { return d.isDiamond_; }
    auto& itemType() { return d.itemType_; }
    auto& weaponType() { return d.weaponType_; }
    auto& damageMultiplier() { return d.damageMultiplier_; }
    auto& attackTarget() { return d.attackTarget_; }
    auto& moveSpeed() { return d.moveSpeed_; }
    auto& damageRate() { return d.damageRate_; }
    auto& criticalRate() { return d.criticalRate_; }
    auto& criticalDamageRate() { return d.criticalDamageRate_; }
    auto& instantDeathRate() { return d.instantDeathRate_; }
    auto& damageMultiplierAdd() { return d.damageMultiplierAdd_; }
    auto& dashCooltimeReduce() { return d.dashCooltimeReduce_; }
    auto& reducedDamageOnHitRate() { return d.reducedDamageOnHitRate_; }
    auto& dashDistanceIncrease() { return d.dashDistanceIncrease_; }
    auto& baseEvasion() { return d.baseEvasion_; }
    auto& recoveryItemEffectAdd() { return d.recoveryItemEffectAdd_; }
    auto& maxHealth_Per() { return d.maxHealth_Per_; }
    auto& isFireReflectionDamage() { return d.isFireReflectionDamage_; }
    auto& isIceReflectionDamage() { return d.isIceReflectionDamage_; }
    auto& isLightningReflectionDamage() { return d.isLightningReflectionDamage_; }
    auto& isPoisonReflectionDamage() { return d.isPoisonReflectionDamage_; }
    auto& evasionPer() { return d.evasionPer_; }
    auto& criticalPer() { return d.criticalPer_; }
    auto& moveSpeedPer() { return d.moveSpeedPer_; }
    auto& maxHealthPer() { return d.maxHealthPer_; }
    auto& battleGetCoinPer() { return d.battleGetCoinPer_; }
    auto& petBaseDamage() { return d.petBaseDamage_; }
    auto& petAttackType() { return d.petAttackType_; }
    auto& petAttackSpeed() { return d.petAttackSpeed_; }
    auto& petAttackRanged() { return d.petAttackRanged_; }
    auto& petAttackObjectSpeed() { return d.petAttackObjectSpeed_; }
    auto& petPenetrationType() { return d.petPenetrationType_; }
    auto& petCriticalPer() { return d.petCriticalPer_; }
    auto& petDamagePer() { return d.petDamagePer_; }
    auto& attackTargetStatus() { return d.attackTargetStatus_; }
    auto& attackOptionStatus() { return d.attackOptionStatus_; }
    auto& targetCount() { return d.targetCount_; }
    auto& optionValue() { return d.optionValue_; }
    auto& addLastStageBlackMerchantPer() { return d.addLastStageBlackMerchantPer_; }
    auto& ballOptionStatus() { return d.ballOptionStatus_; }
    auto& devilSkillHPMinus() { return d.devilSkillHPMinus_; }
    auto& targetSkinAll() { return d.targetSkinAll_; }
    auto& targetSkinCorvanne() { return d.targetSkinCorvanne_; }
    auto& isSkinNotAvailablePurchased() { return d.isSkinNotAvailablePurchased_; }
};
template <class T>
ItemDefinitionTestAccess(T*) -> ItemDefinitionTestAccess<T>;
template <class T>
ItemDefinitionTestAccess(T&) -> ItemDefinitionTestAccess<T>;
// Takes a non-const unique_ptr, which would otherwise fit the T& form better than the const
// constructor; T would then be the smart pointer itself, and the field names would not be found on
// it.
template <class T>
ItemDefinitionTestAccess(std::unique_ptr<T>&) -> ItemDefinitionTestAccess<T>;

}  // namespace ItemSystem

using ItemSystem::ItemDefinitionTestAccess;
