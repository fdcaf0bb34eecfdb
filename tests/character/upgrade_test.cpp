// Upgrading from the information popup: scrolls of the item's kind and gold by level, the
// scrolls counted at the press, the level cap, and the slot's cache following the new level.
#include "character_fixture.h"
#include "tables/DB_Item.h"
#include "../profile/profile_test_access.h"

TEST_F(CharacterTest, AnUpgradeCostsScrollsAndGoldByLevel) {
    struct Case {
        const char* name;
        int type, grade, level;
        int scrolls, gold;  // the cost of the next level
    };
    for (const Case& c : {
             Case{"a lowest-grade item one below its cap", PT::ITEM_TYPE_EQUIPMENT_ARMOR, 1, 19, 20, 3800},
             Case{"a weapon at level 26", PT::ITEM_TYPE_EQUIPMENT_WEAPON, 3, 26, 30, 5500},
             Case{"a ball at level 1", PT::ITEM_TYPE_EQUIPMENT_BALL, 1, 1, 1, 200},
         }) {
        SCOPED_TRACE(c.name);
        auto& p = profile();
        SC_EquipmentItem* item = Give(c.type, c.grade, 1, c.level);
        tab->ViewInventoryEquipmentItemEuqip();
        const int scrollsBefore = c.scrolls + 3;
        if (c.type == PT::ITEM_TYPE_EQUIPMENT_ARMOR) p.setUser_Scroll_Armor(scrollsBefore);
        if (c.type == PT::ITEM_TYPE_EQUIPMENT_WEAPON) p.setUser_Scroll_Weapon(scrollsBefore);
        if (c.type == PT::ITEM_TYPE_EQUIPMENT_BALL) p.setUser_Scroll_Ball(scrollsBefore);
        p.setUser_Scroll_Pet(999);  // another kind's scrolls are never spent
        p.setCoin(c.gold + 50);
        ASSERT_TRUE(TapItemThen(item, "Button_Upgrade"));
        EXPECT_EQ(item->iItemLevel, c.level + 1);
        EXPECT_EQ(p.getCoin(), 50);
        EXPECT_EQ(PopUpMainCharacterEquipmentInfo::HeldScrolls(c.type), 3);
        EXPECT_EQ(p.getUser_Scroll_Pet(), 999);
        EXPECT_TRUE(info().isShown());  // the popup stays open on the new level
        const int cap = DB_Item::GRADE_MAX_LEVEL[static_cast<size_t>(c.grade - 1)];
        EXPECT_EQ(info().Label_Item_Level()->text(), TD::Ins()->LEVEL + " : " + std::to_string(c.level + 1) + "/" + std::to_string(cap));
        info().Exit();
    }
    // The upgrade is stored.
    Boot();
    int armorLevel = 0;
    for (const auto& i : profile().listEquipment())
        if (i->iItemType == PT::ITEM_TYPE_EQUIPMENT_ARMOR) armorLevel = i->iItemLevel;
    EXPECT_EQ(armorLevel, 20);
}

TEST_F(CharacterTest, TheScrollsAreCountedAtThePress) {
    auto& p = profile();
    SC_EquipmentItem* weapon = tab->Equip_Weapon()->getEquipmentItem();  // the starter racket, level 1
    ASSERT_NE(weapon, nullptr);
    p.setUser_Scroll_Weapon(1);
    p.setCoin(10000);
    ASSERT_TRUE(qx::UI::Click(tab->Equip_Weapon()->object()));
    ASSERT_TRUE(info().Obj_Button_Upgrade()->activeSelf());
    // Exactly the need shows the button; one fewer hides it.
    p.setUser_Scroll_Weapon(0);
    info().Init();
    EXPECT_FALSE(info().Obj_Button_Upgrade()->activeSelf());
    p.setUser_Scroll_Weapon(1);
    info().Init();
    ASSERT_TRUE(info().Obj_Button_Upgrade()->activeSelf());
    // The scroll is spent elsewhere while the popup is open: the press finds none and takes nothing.
    p.setUser_Scroll_Weapon(0);
    ASSERT_TRUE(qx::UI::PressByName(scene(), "Button_Upgrade"));
    EXPECT_EQ(weapon->iItemLevel, 1);
    EXPECT_EQ(p.getCoin(), 10000);
    EXPECT_EQ(p.getUser_Scroll_Weapon(), 0);
    EXPECT_FALSE(info().Obj_Button_Upgrade()->activeSelf());

    // With the scrolls back the worn weapon goes up, and so does the cache the run reads.
    p.setUser_Scroll_Weapon(5);
    info().Upgrade();
    EXPECT_EQ(weapon->iItemLevel, 2);
    EXPECT_EQ(p.getUser_Scroll_Weapon(), 4);
    EXPECT_EQ(p.getCoin(), 10000 - 200);
    EXPECT_FLOAT_EQ(p.Equip_Item_Weapon_Damage(), static_cast<float>(weapon->GetWeaponFinalDamage()));
    EXPECT_EQ(tab->Label_User_MainCharacter_Stat_Attack()->text(), " " + std::to_string(p.FinalAttackDamage(true)));

    // Short of gold: refused by the coin check with its toast, nothing spent.
    p.setCoin(10);
    info().Upgrade();
    EXPECT_EQ(weapon->iItemLevel, 2);
    EXPECT_EQ(p.getUser_Scroll_Weapon(), 4);
}

TEST_F(CharacterTest, AStoredLevelAboveTheCapIsLoweredAndOffersNoUpgrade) {
    auto& p = profile();
    SC_EquipmentItem* ball = Give(PT::ITEM_TYPE_EQUIPMENT_BALL, 1, 1, 1);
    ball->iItemLevel = 27;  // as a restored record could carry it
    p.setUser_Scroll_Ball(100000);
    p.setCoin(1000000);
    tab->ViewInventoryEquipmentItemEuqip();
    ASSERT_TRUE(qx::UI::Click(tab->CellOf(ball)->object()));
    EXPECT_EQ(ball->iItemLevel, 20);
    EXPECT_FALSE(info().Obj_Button_Upgrade()->activeSelf());
    info().Upgrade();
    EXPECT_EQ(ball->iItemLevel, 20);
    EXPECT_EQ(p.getCoin(), 1000000);
    // Buttons: an unworn ball offers Equip, not the two sides.
    EXPECT_TRUE(info().Obj_Button_Equip()->activeSelf());
    EXPECT_FALSE(info().Obj_Button_Left_Equip()->activeSelf());
    EXPECT_FALSE(info().Obj_Button_Unequip()->activeSelf());
}
