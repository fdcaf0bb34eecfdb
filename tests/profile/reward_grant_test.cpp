// Rewards granted through the reward tables with nothing installed: every kind of record lands
// in the stored profile and survives a restart.
#include "profile/ProfileTables.h"
#include "profile_fixture.h"
#include "tables/DB_ItemRewards.h"

namespace {

using I = DB_Item;
// A fills the first field when the second field names the reward. The costume record below works
// the other way: its equipment type stands first and its code second.
constexpr int A = DB_Item::ITEM_TYPE_OLD_ACHIVEMENT;

TEST_F(ProfileTest, AGrantWithoutSetUpLandsInTheStoredProfile) {
    profile().LoadEquipmentItemFromDBToList(true);  // the starter weapon
    // Both positions are read before the grant because the test checks how far each draw stream
    // moves, not where it stands.
    const int premiumBefore = profile().GACHA_RANDOM_USING_COUNT_PREMIUM();
    const int normalBefore = profile().GACHA_RANDOM_USING_COUNT_NORMAL();
    // A starting balance of 10 tells adding from overwriting: after the grant of 400 the profile
    // must hold 410.
    profile().setCoin(10);

    // The order matters to the checks below: new items follow the starter weapon in list order, so
    // the hammer is expected at index 1, the random weapon at 2, the box item at 3 and the costume
    // at 4.
    const RewardList rewards = {
        {A, I::ITEM_TYPE_COIN, 400},
        {A, I::ITEM_TYPE_GEM, 30},
        {A, I::ITEM_TYPE_SILVER_KEY, 2},
        {A, I::ITEM_TYPE_GOLD_KEY, 1},
        {A, I::ITEM_TYPE_SCROLL_WEAPON, 5},
        {A, I::ITEM_TYPE_SCROLL_BALL, 3},
        {A, 20321, 1},                                   // grade 3 hammer, named by its digits
        {A, I::ITEM_TYPE_RANDOM_NORMAL_WEAPON_CODE, 1},  // a grade 1 weapon of a drawn subtype
        {A, I::ITEM_TYPE_NORMAL_GACHA_GEM, 1},           // one normal box
        {I::ITEM_TYPE_EQUIPMENT_BODY_SKIN, 9, 1},
    };
    DB_ItemRewards::Acheive_Completed(rewards, false, true, false);

    // The random code drew from the premium stream, the box from the normal one.
    EXPECT_EQ(profile().GACHA_RANDOM_USING_COUNT_PREMIUM(), premiumBefore + 1);
    EXPECT_EQ(profile().GACHA_RANDOM_USING_COUNT_NORMAL(), normalBefore + 1);
    // The popup got the four items the grant made.
    ASSERT_EQ(DB_ItemRewards::DefaultLobby().popups.size(), 1u);
    // Coins, gems, keys and scrolls raise counters and do not show up as items here.
    EXPECT_EQ(DB_ItemRewards::DefaultLobby().popups[0].items.size(), 4u);

    Restart();
    EXPECT_EQ(profile().getCoin(), 410);
    EXPECT_EQ(profile().getGem(), 30);
    EXPECT_EQ(profile().getSilverKey(), 2);
    EXPECT_EQ(profile().getGoldKey(), 1);
    EXPECT_EQ(profile().getUser_Scroll_Weapon(), 5);
    EXPECT_EQ(profile().getUser_Scroll_Ball(), 3);
    // No armor scroll was granted, so a count here would mean that a scroll reward reached the
    // wrong counter.
    EXPECT_EQ(profile().getUser_Scroll_Armor(), 0);

    profile().LoadEquipmentItemFromDBToList(true);
    const auto& inv = profile().listEquipment();
    ASSERT_EQ(inv.size(), 5u);  // starter, hammer, random weapon, box item, costume
    EXPECT_EQ(inv[1]->iItemType, I::ITEM_TYPE_EQUIPMENT_WEAPON);
    EXPECT_EQ(inv[1]->iItemGrade, 2);  // stored zero-based
    EXPECT_EQ(inv[1]->iItemCode, 1);
    EXPECT_EQ(inv[2]->iItemType, I::ITEM_TYPE_EQUIPMENT_WEAPON);
    EXPECT_EQ(inv[2]->iItemGrade, 0);
    // The subtype is drawn, so only its range is fixed: from 0 up to, but not including, the
    // weapon type count.
    EXPECT_GE(inv[2]->iItemCode, 0);
    EXPECT_LT(inv[2]->iItemCode, I::ITEM_EQUIPMENT_WEAPON_TYPE_COUNT);
    EXPECT_GE(inv[3]->iItemType, I::ITEM_TYPE_EQUIPMENT_WEAPON);
    EXPECT_LE(inv[3]->iItemType, I::ITEM_TYPE_EQUIPMENT_BALL);
    EXPECT_EQ(inv[4]->iItemType, I::ITEM_TYPE_EQUIPMENT_BODY_SKIN);
    // Codes are stored zero-based like grades: the record asked for 9.
    EXPECT_EQ(inv[4]->iItemCode, 8);
}

TEST_F(ProfileTest, AnInstalledTargetReplacesTheProfileUntilItIsRemoved) {
    // Stands in for the profile and records coins alone. The item makers return null, which is
    // enough here because the list granted below holds no items.
    struct CoinsOnly : AcheiveTarget {
        int coins = 0;
        void plusCoin(int n) override { coins += n; }
        void plusGem(int) override {}
        void plusGemPiece(int) override {}
        void plusResurectionKit(int) override {}
        void plusUser_Scroll_Weapon(int) override {}
        void plusUser_Scroll_Armor(int) override {}
        void plusUser_Scroll_Accessory(int) override {}
        void plusUser_Scroll_Pet(int) override {}
        void plusUser_Scroll_SmartWatch(int) override {}
        void plusUser_Scroll_Ball(int) override {}
        void plusUserRandomScrollPiece(int) override {}
        void plusActionPoint(int) override {}
        void plusSilverKey(int) override {}
        void plusSilverKeyPiece(int) override {}
        void plusGoldKey(int) override {}
        int getGem() override { return 0; }
        OwnedItemPtr AddEquipmentItemFromGetting(int, int, int, int, int, bool) override { return nullptr; }
        OwnedItemPtr GetEquipmentItem(int, int, int, bool) override { return nullptr; }
        OwnedItemPtr GetGachaItem(int, bool) override { return nullptr; }
    } other;
    const RewardList coins = {{A, I::ITEM_TYPE_COIN, 7}};
    profile().setCoin(0);
    // The target is a local object handed over by address, so it has to be removed before the test
    // returns.
    DB_ItemRewards::InstallTarget(&other);
    DB_ItemRewards::Acheive_Completed(coins, false, false, false);
    EXPECT_EQ(other.coins, 7);
    EXPECT_EQ(profile().getCoin(), 0);
    DB_ItemRewards::InstallTarget(nullptr);
    // The same list is granted again. The target stays at 7 while the profile goes from 0 to 7, so
    // each grant reaches exactly one of them.
    DB_ItemRewards::Acheive_Completed(coins, false, false, false);
    EXPECT_EQ(other.coins, 7);
    EXPECT_EQ(profile().getCoin(), 7);
}

}  // namespace
