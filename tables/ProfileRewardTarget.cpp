/*
 * Passes each grant straight to its destination and keeps no state of its own, so one instance can
 * outlive a change of profile. Balances, keys, scrolls and fully specified equipment go through
 * P() to the current profile, while GetEquipmentItem and GetGachaItem go to OS_Support. Amounts,
 * flags and results pass through unchanged, so a limit on them has to be applied by the caller or
 * the receiver.
 */
#include "tables/ProfileRewardTarget.h"

#include "base/OS_Support.h"
#include "profile/DB_PlayerGameData.h"

namespace {
// Looked up at every call rather than kept: the profile object may be replaced within a scene
// (a reload, a test restart), and a grant must reach the one that is current.
DB_PlayerGameData& P() { return *DB_PlayerGameData::Ins(); }
}  // namespace

void ProfileRewardTarget::plusCoin(int n) { P().plusCoin(n); }
void ProfileRewardTarget::plusGem(int n) { P().plusGem(n); }
void ProfileRewardTarget::plusGemPiece(int n) { P().plusGemPiece(n); }
void ProfileRewardTarget::plusResurectionKit(int n) { P().plusResurectionKit(n); }
void ProfileRewardTarget::plusUser_Scroll_Weapon(int n) { P().plusUser_Scroll_Weapon(n); }
void ProfileRewardTarget::plusUser_Scroll_Armor(int n) { P().plusUser_Scroll_Armor(n); }
void ProfileRewardTarget::plusUser_Scroll_Accessory(int n) { P().plusUser_Scroll_Accessory(n); }
void ProfileRewardTarget::plusUser_Scroll_Pet(int n) { P().plusUser_Scroll_Pet(n); }
void ProfileRewardTarget::plusUser_Scroll_SmartWatch(int n) { P().plusUser_Scroll_SmartWatch(n); }
void ProfileRewardTarget::plusUser_Scroll_Ball(int n) { P().plusUser_Scroll_Ball(n); }
void ProfileRewardTarget::plusUserRandomScrollPiece(int n) { P().plusUserRandomScrollPiece(n); }
void ProfileRewardTarget::plusActionPoint(int n) { P().plusActionPoint(n); }
void ProfileRewardTarget::plusSilverKey(int n) { P().plusSilverKey(n); }
void ProfileRewardTarget::plusSilverKeyPiece(int n) { P().plusSilverKeyPiece(n); }
void ProfileRewardTarget::plusGoldKey(int n) { P().plusGoldKey(n); }
int ProfileRewardTarget::getGem() { return P().getGem(); }

// The caller has already fixed type, grade, code and upgrade, so this goes to the profile and
// involves no box draw.
OwnedItemPtr ProfileRewardTarget::AddEquipmentItemFromGetting(int equiped, int itemType, int itemGrade, int itemCode,
                                                              int itemUpgrade, bool isAddInventory) {
    return P().AddEquipmentItemFromGetting(equiped, itemType, itemGrade, itemCode, itemUpgrade, isAddInventory);
}

OwnedItemPtr ProfileRewardTarget::GetEquipmentItem(int itemType, int itemGrade, int itemCode, bool isAddInventory) {
    return OS_Support::GetEquipmentItem(itemType, itemGrade, itemCode, isAddInventory);
}

// Takes only a gacha type; which item comes out is left to OS_Support.
OwnedItemPtr ProfileRewardTarget::GetGachaItem(int gachaType, bool isAddInventory) {
    return OS_Support::GetGachaItem(gachaType, isAddInventory);
}
