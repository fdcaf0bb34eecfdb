// The grant routine's target over the real profile: balances and items go to the scene's
// DB_PlayerGameData, box openings and random equipment codes to the box draw. The reward
// tables use it whenever nothing else was installed, so a grant always lands in the profile.
#pragma once

#include "tables/DB_ItemRewards.h"

class ProfileRewardTarget final : public AcheiveTarget {
public:
    void plusCoin(int n) override;
    void plusGem(int n) override;
    void plusGemPiece(int n) override;
    void plusResurectionKit(int n) override;
    void plusUser_Scroll_Weapon(int n) override;
    void plusUser_Scroll_Armor(int n) override;
    void plusUser_Scroll_Accessory(int n) override;
    void plusUser_Scroll_Pet(int n) override;
    void plusUser_Scroll_SmartWatch(int n) override;
    void plusUser_Scroll_Ball(int n) override;
    void plusUserRandomScrollPiece(int n) override;
    void plusActionPoint(int n) override;
    void plusSilverKey(int n) override;
    void plusSilverKeyPiece(int n) override;
    void plusGoldKey(int n) override;
    int getGem() override;
    OwnedItemPtr AddEquipmentItemFromGetting(int equiped, int itemType, int itemGrade, int itemCode, int itemUpgrade,
                                             bool isAddInventory) override;
    OwnedItemPtr GetEquipmentItem(int itemType, int itemGrade, int itemCode, bool isAddInventory) override;
    OwnedItemPtr GetGachaItem(int gachaType, bool isAddInventory) override;
};
