// The inventory: owned items in order, their stored JSON text, the starter weapon, and the
// derived hero stats.
#include <algorithm>

#include "base/HXConfig.h"
#include "base/OS_Support.h"
#include "base/PlayerPrefs.h"
#include "engine/log.h"
#include "profile/DB_PlayerGameData.h"
#include "profile/ProfileTables.h"
#include "profile/SharedRandom.h"

namespace PT = ProfileTables;

namespace {
// Grades and codes count from 1 in the stored records and in MakeInventoryItem's arguments, while
// iItemGrade and iItemCode on a made item count from 0.
bool ValidGrade(int g) { return g >= 1 && g <= 6; }
// A kind with no subtypes has a count of 0, so no code is valid for it.
bool ValidCode(int kind, int c) { return c >= 1 && c <= PT::SubtypeCountOfKind(kind); }
}  // namespace

// Builds an item from 1-based values and files it, leaving the saving to the caller. Ordinary
// kinds are filed only with isAddInventory and, when worn, also set the hero stats. Costumes
// ignore that flag, set no stats here and are filed unless already owned. The result is null only
// when the grade is refused.
std::shared_ptr<SC_EquipmentItem> DB_PlayerGameData::MakeInventoryItem(int EQUIPED, int ITEM_TYPE, int ITEM_GRADE,
                                                                       int ITEM_CODE, int ITEM_UPGRADE,
                                                                       bool isAddInventory, bool isNewEffect) {
    if (EQUIPED < PT::UNEQUIPED) EQUIPED = PT::UNEQUIPED;
    // The grade indexes the level table: one outside 1..6 is a caller's fault and is refused.
    if (!ValidGrade(ITEM_GRADE)) {
        qx::log::Error("[ DB_PlayerGameData ] - MakeInventoryItem: grade " + std::to_string(ITEM_GRADE) +
                       " is outside 1 to 6; no item was made\n");
        return nullptr;
    }
    int maxLevel = PT::GRADE_MAX_LEVEL[static_cast<size_t>(ITEM_GRADE - 1)];
    // Only the upper end is limited: a level above the grade's maximum is lowered to it, and a low
    // one passes unchanged.
    if (ITEM_UPGRADE > maxLevel) ITEM_UPGRADE = maxLevel;
    auto item = std::make_shared<SC_EquipmentItem>(EQUIPED, ITEM_TYPE, ITEM_GRADE, ITEM_CODE, ITEM_UPGRADE);

    if (!PT::IsCostumeKind(ITEM_TYPE)) {
        // The caller gets a loose item: it is in no list, no view hears of it and the stats stay
        // as they were.
        if (!isAddInventory) return item;
        if (item->iItemEquiped > PT::UNEQUIPED) {
            // Only pets and accessories have a left and a right slot. For other kinds, or any
            // other worn value, the view is told EQUIPED, while the item keeps the value it was
            // made with.
            bool sided = ITEM_TYPE == PT::ITEM_TYPE_EQUIPMENT_PET || ITEM_TYPE == PT::ITEM_TYPE_EQUIPMENT_ACCESSORY;
            int position = PT::EQUIPED;
            if (sided && item->iItemEquiped == PT::EQUIPED_LEFT) position = PT::EQUIPED_LEFT;
            if (sided && item->iItemEquiped == PT::EQUIPED_RIGHT) position = PT::EQUIPED_RIGHT;
            // The stats are written before the links run, so a screen that reads the totals when
            // notified already finds this item counted.
            ApplyEquippedItemStats(*item);
            links().InventoryItemShown(*item, false);
            links().EquipmentItemEquip(*item, position);
        } else {
            links().InventoryItemShown(*item, isNewEffect);
        }
        // The item joins the list after the links have run, so a handler that walks listEquipment_
        // does not find it yet.
        listEquipment_.push_back(item);
        return item;
    }

    // The owned code is 0-based and the argument 1-based, so an owned code 8 matches ITEM_CODE 9.
    // A duplicate gets back the new, unfiled object, and the purchase counts below stay as they
    // are.
    for (const auto& owned : listEquipment_)
        if (owned->iItemType == ITEM_TYPE && owned->iItemCode + 1 == ITEM_CODE) return item;  // owned once at most
    links().InventoryItemShown(*item, false);
    listEquipment_.push_back(item);
    // These counts feed the totals: body costumes raise FinalAttackDamage, head costumes
    // FinalMaxHP and face costumes FinalCritical. They count what is owned, not what is worn.
    if (ITEM_TYPE == PT::ITEM_TYPE_EQUIPMENT_BODY_SKIN) {
        // The comparison uses the 0-based code, so this is the costume stored with code 9.
        if (item->iItemCode == 8) isCheckEventPakageSkin_Body_0_ = true;
        purchasedBodySkinCount_ += 1;
    } else if (ITEM_TYPE == PT::ITEM_TYPE_EQUIPMENT_HEAD_SKIN) {
        if (item->iItemCode == 14) isCheckEventPakageSkin_Head_0_ = true;
        purchasedHeadSkinCount_ += 1;
    } else {
        purchasedFaceAccSkinCount_ += 1;
    }
    return item;
}

// Only tells the screens to redraw; call it after the list has changed.
void DB_PlayerGameData::refreshAfterGrant() {
    links().RegridInventory();
    links().ViewInventoryEquipmentItemEuqip();
    links().UIManagerMainCharacterItem_LC();
}

// Grants an item with the new-item effect and saves the whole list. A refused grade still
// refreshes and saves, and the caller receives null.
std::shared_ptr<SC_EquipmentItem> DB_PlayerGameData::AddEquipmentItemFromGetting(int EQUIPED, int ITEM_TYPE, int ITEM_GRADE,
                                                                                 int ITEM_CODE, int ITEM_UPGRADE,
                                                                                 bool isAddInventory) {
    auto item = MakeInventoryItem(EQUIPED, ITEM_TYPE, ITEM_GRADE, ITEM_CODE, ITEM_UPGRADE, isAddInventory, true);
    refreshAfterGrant();
    SaveEquipmentItemFromListToDB();
    return item;
}

std::shared_ptr<SC_EquipmentItem> DB_PlayerGameData::AddEquipmentItemFromGetting(const SC_EquipmentItem& e) {
    // Adding 1 turns the item's 0-based grade and code back into arguments: grade 2, code 4 goes
    // in as 3 and 5. Without it the copy would be one step lower, and the lowest grade would be
    // refused as 0.
    auto item = MakeInventoryItem(e.iItemEquiped, e.iItemType, e.iItemGrade + 1, e.iItemCode + 1, e.iItemLevel, true, false);
    refreshAfterGrant();
    SaveEquipmentItemFromListToDB();
    return item;
}

void DB_PlayerGameData::SubEquipmentItem(const std::vector<const SC_EquipmentItem*>& items) {
    for (const SC_EquipmentItem* given : items) {
        if (!given) continue;
        // Items are matched by value, not by address. The identifier separates two items of equal
        // kind, grade and code, so exactly the chosen one goes.
        auto it = std::find_if(listEquipment_.begin(), listEquipment_.end(), [&](const auto& owned) {
            return owned->iItemGrade == given->iItemGrade && owned->iItemCode == given->iItemCode &&
                   owned->iItemType == given->iItemType && owned->getIdentifier() == given->getIdentifier();
        });
        if (it == listEquipment_.end()) continue;
        // This copy keeps the item alive past the erase, since the link below still needs it.
        auto removed = *it;
        listEquipment_.erase(it);
        links().InventoryItemRemoved(*removed);
    }
    // Regridding and saving wait until the loop is done, so a batch costs one write.
    links().RegridInventory();
    SaveEquipmentItemFromListToDB();
}

// Empties the inventory for good: each item is announced as removed, then the empty list is saved.
// EquipmentAllDelete clears only memory.
void DB_PlayerGameData::AllResetEquipmentItem() {
    while (!listEquipment_.empty()) {
        auto removed = listEquipment_.front();
        listEquipment_.erase(listEquipment_.begin());
        links().InventoryItemRemoved(*removed);
    }
    links().RegridInventory();
    SaveEquipmentItemFromListToDB();
}

// Leaves the store alone, which lets LoadEquipmentItemFromDBToList clear the list first and then
// read the saved items back.
void DB_PlayerGameData::EquipmentAllDelete() {
    listEquipment_.clear();
    links().InventoryCleared();
}

// Rebuilds the records from listEquipment_ and overwrites the stored text. Grade and code go back
// to counting from 1, so iItemGrade 0 is written as 1 and passes ValidGrade on load. Identifiers
// are not part of a record, so they do not survive a reload.
std::string DB_PlayerGameData::SaveEquipmentItemFromListToDB() {
    listDBEquipmentJson_.clear();
    for (const auto& item : listEquipment_)
        listDBEquipmentJson_.push_back(
            {item->iItemType, item->iItemEquiped, item->iItemGrade + 1, item->iItemCode + 1, item->iItemLevel});
    return SetPrefString(HXConfig::INVENTORY_ITEM, ProfileJson::WriteEquipment(listDBEquipmentJson_));
}

// Loading ends in one of four ways: a text that will not open lends a starter weapon, no inventory
// grants and saves one, an unreadable text is set aside and gives an empty list, and a readable
// one is rebuilt record by record.
void DB_PlayerGameData::LoadEquipmentItemFromDBToList(bool deleteAll) {
    if (deleteAll) EquipmentAllDelete();
    std::string text = GetPrefString(HXConfig::INVENTORY_ITEM, "null");
    // This test has to come before the plain "null" branch, which would take a text that failed to
    // open for a new profile and save a starter weapon over it.
    if (text == "null" && EncryptedPlayerPrefs::CouldNotOpen(PrefKey(HXConfig::INVENTORY_ITEM))) {
        // An inventory is stored but did not open (another store key, or altered bytes): the
        // starter weapon is lent for this session and never saved over it, so the stored
        // inventory comes back whole once the right key opens it again.
        qx::log::Error("[ DB_PlayerGameData ] - the stored inventory could not be opened; it is kept as it is and "
                       "the starter weapon is lent without being saved\n");
        // Made directly because AddEquipmentItemFromGetting would save the list.
        MakeInventoryItem(PT::EQUIPED, PT::ITEM_TYPE_EQUIPMENT_WEAPON, 1, 1, 1, true, false);
        refreshAfterGrant();
        return;
    }
    if (text == "null") {
        NewbiewItemSetting(PT::EQUIPED, PT::ITEM_TYPE_EQUIPMENT_WEAPON, 1, 1, 1);
        return;
    }
    auto records = ProfileJson::ReadEquipment(text);
    if (!records) {
        // Unreadable: keep the text aside and grant nothing over it, so nothing owned is lost
        // to a starter weapon saved on top of it.
        SetPrefString(kInventoryBackupKey, text);
        qx::log::Error("[ DB_PlayerGameData ] - the stored inventory could not be read; it was kept under " +
                       std::string(kInventoryBackupKey) + "\n");
        // An empty record list lets the rest of the load run as usual and produce an empty
        // inventory.
        records.emplace();
    }
    listDBEquipmentJson_ = *records;
    // Cleared here even when deleteAll is false, so loading again does not double the items.
    listEquipment_.clear();
    // Each count starts at 1 and MakeInventoryItem adds one per filed costume, so two stored body
    // costumes give 3. Without the reset a second load would count them again.
    purchasedHeadSkinCount_ = 1;
    purchasedBodySkinCount_ = 1;
    purchasedFaceAccSkinCount_ = 1;
    // With one or two records, each is loaded as worn whatever its stored state, and a left or
    // right side is replaced by EQUIPED.
    if (listDBEquipmentJson_.size() <= 2)
        for (auto& r : listDBEquipmentJson_) r.E = PT::EQUIPED;
    for (const auto& r : listDBEquipmentJson_) {
        if (r.T <= 0) continue;
        // MakeInventoryItem checks only the grade, so an unknown kind or a code out of range has
        // to be stopped here. One bad record is passed over and the others still load.
        if (PT::SubtypeCountOfKind(r.T) == 0 || !ValidGrade(r.G) || !ValidCode(r.T, r.C)) {
            qx::log::Error("[ DB_PlayerGameData ] - skipped a stored item with kind " + std::to_string(r.T) + ", grade " +
                           std::to_string(r.G) + ", code " + std::to_string(r.C) + "\n");
            continue;
        }
        MakeInventoryItem(r.E, r.T, r.G, r.C, r.U, true, false);
    }
    links().ViewInventoryEquipmentItemEuqip();
    links().UIManagerMainCharacterItem_LC();
}

// A negative kind grants nothing; otherwise the item is filed, shown as new and saved.
void DB_PlayerGameData::NewbiewItemSetting(int EQUIP, int ITEM_TYPE, int ITEM_GRADE, int ITEM_CODE, int ITEM_UPGRADE) {
    if (ITEM_TYPE < 0) return;
    AddEquipmentItemFromGetting(EQUIP, ITEM_TYPE, ITEM_GRADE, ITEM_CODE, ITEM_UPGRADE, true);
}

// Copies a worn item's values into the fields the Final methods read. It assigns and never adds,
// so applying an item twice does no harm and a second weapon replaces the first.
void DB_PlayerGameData::ApplyEquippedItemStats(const SC_EquipmentItem& item) {
    // Scales the item's main damage or health value, not its rates: talent level 0 gives a factor
    // of 1, level 3 gives 1 + 3 * TALENT_REPAIR_BASE.
    float repair = 1.0f + PT::TALENT_REPAIR_BASE * static_cast<float>(getUserTalentRepair());
    switch (item.iItemType) {
        case PT::ITEM_TYPE_EQUIPMENT_WEAPON:
            Equip_Item_Weapon_Damage_ = static_cast<float>(item.GetWeaponFinalDamage()) * repair;
            Equip_Item_Weapon_Grade_ = item.iItemGrade;
            // Damage and grade are set even when there is no weapon data; the fields inside this
            // block then keep their earlier values.
            if (auto* w = item.itemWeapon()) {
                // The run counts weapon types from 1 (racket); 0 is no weapon.
                Equip_Item_Weapon_Type_ = static_cast<int>(w->Weapon()) + 1;
                Equip_Item_Weapon_DamageMultiplier_ = w->DamageMultiplier();
                Equip_Item_Weapon_MoveSpeed_ = w->MoveSpeed();
                Equip_Item_Weapon_DamagePer_ = w->DamageRate();
                Equip_Item_Weapon_CriticalRate_ = w->CriticalRate();
                Equip_Item_Weapon_Critical_DamagePer_ = w->CriticalDamageRate();
                Equip_Item_Weapon_InstantDeathPer_ = w->InstantDeathRate();
                Equip_Item_Weapon_DamageMultiplier_Add_ = w->DamageMultiplierAdd();
            }
            break;
        case PT::ITEM_TYPE_EQUIPMENT_ARMOR:
            Equip_Item_Armor_HP_ = static_cast<float>(item.GetArmorFinalHPUP()) * repair;
            Equip_Item_Armor_Type_ = item.iItemCode;
            if (auto* a = item.itemArmor()) {
                Equip_Item_Armor_Dash_CooldownTIme_Reduce_ = a->dashCooltimeReduce();
                Equip_Item_Armor_Dash_Distance_ = a->dashDistanceIncrease();
                Equip_Item_Armor_Evasion_ = a->baseEvasion();
                Equip_Item_Armor_RecoveryItemEffect_ = a->recoveryItemEffectAdd();
                Equip_Item_Armor_Max_HP_Per_ = a->maxHealth_Per();
                Equip_Item_Armor_ReducedDamageOnHitRate_ = a->reducedDamageOnHitRate();
                Equip_Item_Armor_ISFireReflectionDamage_ = a->isFireReflectionDamage();
                Equip_Item_Armor_ISIceReflectionDamage_ = a->isIceReflectionDamage();
                Equip_Item_Armor_ISLightningReflectionDamage_ = a->isLightningReflectionDamage();
                Equip_Item_Armor_ISPoisonReflectionDamage_ = a->isPoisonReflectionDamage();
            }
            break;
        case PT::ITEM_TYPE_EQUIPMENT_ACCESSORY:
            if (auto* c = item.itemAcc()) {
                float dmg = static_cast<float>(item.GetAccFinalDamage()) * repair;
                using T = ItemSystem::AttackTargetType;
                // A target of ALL fills the three damage fields with the same number. A narrower
                // one writes just its own, so a Block and a Boss accessory worn together both
                // count, while the rates below come from whichever was applied last.
                if (c->AttackTarget() == T::Block || c->AttackTarget() == T::ALL) Equip_Item_Acc_Block_Damage_ = dmg;
                if (c->AttackTarget() == T::Monster || c->AttackTarget() == T::ALL) Equip_Item_Acc_Monster_Damage_ = dmg;
                if (c->AttackTarget() == T::Boss || c->AttackTarget() == T::ALL) Equip_Item_Acc_Boss_Damage_ = dmg;
                Equip_Item_Acc_EvasionPer_ = c->evasionPer();
                Equip_Item_Acc_CriticalPer_ = c->criticalPer();
                Equip_Item_Acc_MoveSpeedPer_ = c->moveSpeedPer();
                Equip_Item_Acc_Max_HP_Per_ = c->maxHealthPer();
                Equip_Item_Acc_Add_BattleGetCoinPer_ = c->battleGetCoinPer();
            }
            break;
        case PT::ITEM_TYPE_EQUIPMENT_SMARTWATCH:
            Equip_Item_SmartWatch_HP_ = static_cast<float>(item.GetSmartWatchFinalHPUP()) * repair;
            if (auto* s = item.itemSmartWatch()) {
                Equip_Item_SmartWatch_Target_ = static_cast<int>(s->attackTargetStatus());
                Equip_Item_SmartWatch_AttackOption_ = static_cast<int>(s->attackOptionStatus());
                Equip_Item_SmartWatch_Target_Count_ = s->targetCount();
                Equip_Item_SmartWatch_Option_Value_ = s->optionValue();
                Equip_Item_SmartWatch_AddLastStageBlackMerchantPer_ = s->addLastStageBlackMerchantPer();
            }
            break;
        case PT::ITEM_TYPE_EQUIPMENT_BALL:
            Equip_Item_Ball_Damage_ = static_cast<float>(item.GetStarBallFinalDamage()) * repair;
            if (auto* b = item.itemBall()) {
                Equip_Item_Ball_Option_ = static_cast<int>(b->ballOptionStatus());
                Equip_Item_Ball_Option_Value_ = b->optionValue();
                Equip_Item_Ball_Devil_Skill_HP_Minus_ = b->devilSkillHPMinus();
            }
            break;
        // A costume contributes only its 0-based code here; its bonus comes from the purchase
        // counts.
        case PT::ITEM_TYPE_EQUIPMENT_BODY_SKIN: Equip_Item_Body_Skin_Type_ = item.iItemCode; break;
        case PT::ITEM_TYPE_EQUIPMENT_HEAD_SKIN: Equip_Item_Head_Skin_Type_ = item.iItemCode; break;
        case PT::ITEM_TYPE_EQUIPMENT_FACE_ACC_SKIN: Equip_Item_FaceAcc_Skin_Type_ = item.iItemCode; break;
        default: break;
    }
}

// Changes the worn costume's code without needing an item; the code is 0-based like iItemCode, and
// other kinds are ignored.
void DB_PlayerGameData::setWornSkin(int itemType, int code) {
    switch (itemType) {
        case PT::ITEM_TYPE_EQUIPMENT_BODY_SKIN: Equip_Item_Body_Skin_Type_ = code; break;
        case PT::ITEM_TYPE_EQUIPMENT_HEAD_SKIN: Equip_Item_Head_Skin_Type_ = code; break;
        case PT::ITEM_TYPE_EQUIPMENT_FACE_ACC_SKIN: Equip_Item_FaceAcc_Skin_Type_ = code; break;
        default: break;
    }
}

// Returns a whole kind to its nothing-worn values. Both accessories share one set of fields, so
// when one comes off the other must be applied again. Resetting first also clears damage for
// targets the next accessory does not cover, which ApplyEquippedItemStats would leave standing.
void DB_PlayerGameData::ResetEquippedItemStats(int kind) {
    switch (kind) {
        case PT::ITEM_TYPE_EQUIPMENT_WEAPON:
            Equip_Item_Weapon_Type_ = Equip_Item_Weapon_Grade_ = 0;
            Equip_Item_Weapon_Damage_ = Equip_Item_Weapon_MoveSpeed_ = Equip_Item_Weapon_DamagePer_ = 0;
            Equip_Item_Weapon_CriticalRate_ = Equip_Item_Weapon_Critical_DamagePer_ = 0;
            Equip_Item_Weapon_InstantDeathPer_ = Equip_Item_Weapon_DamageMultiplier_Add_ = 0;
            // A multiplier: no weapon multiplies by one.
            Equip_Item_Weapon_DamageMultiplier_ = 1.0f;
            break;
        case PT::ITEM_TYPE_EQUIPMENT_ARMOR:
            Equip_Item_Armor_Type_ = 0;
            Equip_Item_Armor_HP_ = Equip_Item_Armor_Dash_CooldownTIme_Reduce_ = Equip_Item_Armor_Dash_Distance_ = 0;
            Equip_Item_Armor_Evasion_ = Equip_Item_Armor_RecoveryItemEffect_ = Equip_Item_Armor_Max_HP_Per_ = 0;
            Equip_Item_Armor_ReducedDamageOnHitRate_ = 0;
            Equip_Item_Armor_ISFireReflectionDamage_ = Equip_Item_Armor_ISIceReflectionDamage_ = false;
            Equip_Item_Armor_ISLightningReflectionDamage_ = Equip_Item_Armor_ISPoisonReflectionDamage_ = false;
            break;
        case PT::ITEM_TYPE_EQUIPMENT_ACCESSORY:
            Equip_Item_Acc_Block_Damage_ = Equip_Item_Acc_Monster_Damage_ = Equip_Item_Acc_Boss_Damage_ = 0;
            Equip_Item_Acc_EvasionPer_ = Equip_Item_Acc_CriticalPer_ = Equip_Item_Acc_MoveSpeedPer_ = 0;
            Equip_Item_Acc_Max_HP_Per_ = Equip_Item_Acc_Add_BattleGetCoinPer_ = 0;
            break;
        case PT::ITEM_TYPE_EQUIPMENT_SMARTWATCH:
            Equip_Item_SmartWatch_HP_ = Equip_Item_SmartWatch_Option_Value_ = 0;
            Equip_Item_SmartWatch_AddLastStageBlackMerchantPer_ = 0;
            // Both fields hold enum values cast to int and go to -1 with nothing worn, so a test
            // against 0 does not detect an empty slot.
            Equip_Item_SmartWatch_Target_ = Equip_Item_SmartWatch_AttackOption_ = -1;
            Equip_Item_SmartWatch_Target_Count_ = 0;
            break;
        case PT::ITEM_TYPE_EQUIPMENT_BALL:
            Equip_Item_Ball_Damage_ = Equip_Item_Ball_Option_Value_ = Equip_Item_Ball_Devil_Skill_HP_Minus_ = 0;
            Equip_Item_Ball_Option_ = -1;
            break;
        default: break;  // pets write nothing; a worn costume's code stays
    }
}

// Adds the flat parts, then the costume percentage, the talent and finally the weapon's rate. The
// order matters, because each percentage works on the sum so far and fractions are dropped at each
// step: weapon 10.9 and ball 5.9 add 15, not 16.
int DB_PlayerGameData::FinalAttackDamage(bool isInventory) {
    int a = Base_User_Attack_;
    a = a + static_cast<int>(Equip_Item_Weapon_Damage_);
    a = a + static_cast<int>(Equip_Item_Ball_Damage_);
    // The percentage covers base, weapon and ball but not the talent added next. As the count
    // starts at 1 on load, one share applies before any costume is owned.
    a = a + static_cast<int>(HXConfig::CHARACTER_OPTION_PER_SKIN_BODY * static_cast<float>(purchasedBodySkinCount_) *
                             static_cast<float>(a) * 0.01f);
    // Level 0 adds nothing, and from there the bonus is level + 1 times the base: level 1 adds
    // two, level 3 adds four.
    if (getUserTalentPower() > 0) a = a + getUserTalentPower() * PT::TALENT_POWER_BASE + PT::TALENT_POWER_BASE;
    // The weapon's rate also multiplies the costume and talent bonuses: 200 at a rate of 0.25
    // becomes 250.
    a = static_cast<int>((Equip_Item_Weapon_DamagePer_ + 1.0f) * static_cast<float>(a));
    // For the inventory figure, accessory damage counts only when the three targets are covered,
    // and then the block value is added once, not the sum of the three.
    if (isInventory && Equip_Item_Acc_Block_Damage_ > 0 && Equip_Item_Acc_Monster_Damage_ > 0 && Equip_Item_Acc_Boss_Damage_ > 0)
        a = a + static_cast<int>(Equip_Item_Acc_Block_Damage_);
    return a;
}

// Follows the same order as FinalAttackDamage, with armor and watch as the flat parts and head
// costumes for the percentage.
int DB_PlayerGameData::FinalMaxHP() {
    int h = Base_User_HP_MAX_ + static_cast<int>(Equip_Item_Armor_HP_);
    h = h + static_cast<int>(Equip_Item_SmartWatch_HP_);
    h = h + static_cast<int>(HXConfig::CHARACTER_OPTION_PER_SKIN_HEAD * static_cast<float>(purchasedHeadSkinCount_) *
                             static_cast<float>(h) * 0.01f);
    if (getUserTalentNanoCore() > 0) h = h + getUserTalentNanoCore() * PT::TALENT_NANOCORE_BASE + PT::TALENT_NANOCORE_BASE;
    // The two rates are added before multiplying: 0.25 and 0.25 turn 1000 into 1500, not 1562.
    h = static_cast<int>((Equip_Item_Armor_Max_HP_Per_ + Equip_Item_Acc_Max_HP_Per_ + 1.0f) * static_cast<float>(h));
    return h;
}

// The costume option is a percentage and is divided by 100, while the other rates are added as
// they stand. The sum is not capped here.
float DB_PlayerGameData::FinalCritical() {
    float c = ((0.0f + Base_User_Critical_Rate_) + Equip_Item_Acc_CriticalPer_) + Equip_Item_Weapon_CriticalRate_;
    return c + HXConfig::CHARACTER_OPTION_PER_SKIN_FACE_ACC * static_cast<float>(purchasedFaceAccSkinCount_) * 0.01f;
}

int DB_PlayerGameData::IdentifierCreate() { return IdentifierDuplicateCheck(SharedRandom().Range(-99999999, 99999999)); }

// Returns the given number if no listed item has it, otherwise draws until one is free. Only
// listEquipment_ is searched, so an item made but not yet filed does not reserve its identifier.
// SubEquipmentItem relies on these numbers to tell equal items apart.
int DB_PlayerGameData::IdentifierDuplicateCheck(int identifier) {
    for (;;) {
        bool taken = std::any_of(listEquipment_.begin(), listEquipment_.end(),
                                 [&](const auto& item) { return item->getIdentifier() == identifier; });
        if (!taken) return identifier;
        identifier = SharedRandom().Range(-99999999, 99999999);
    }
}
