// The inventory grid: the two sort orders and their toggle, the merge hint and the split line
// under the last row, and the consumables list following the profile's counts.
#include "character/PopUpMainCharacterEtcItemInfo.h"
#include "character/SC_EtcItem.h"
#include "character_fixture.h"
#include "engine/input/screen_space.h"
#include "tables/DB_Item.h"

namespace {
struct Key {
    int type, grade, code;
    bool operator==(const Key&) const = default;
};
std::vector<Key> Shown(UIManagerMainCharacter& tab) {
    std::vector<Key> out;
    for (SC_Equipment* v : tab.VisibleInventory()) {
        const SC_EquipmentItem* i = v->getEquipmentItem();
        out.push_back({i->iItemType, i->iItemGrade + 1, i->iItemCode + 1});
    }
    return out;
}
constexpr int W = PT::ITEM_TYPE_EQUIPMENT_WEAPON, A = PT::ITEM_TYPE_EQUIPMENT_ARMOR, B = PT::ITEM_TYPE_EQUIPMENT_BALL;
}  // namespace

TEST_F(CharacterTest, TheTwoSortOrdersAndTheirToggle) {
    auto& p = profile();
    ASSERT_TRUE(qx::UI::Click(tab->Equip_Weapon()->object()));  // the starter racket goes into the grid
    ASSERT_TRUE(qx::UI::PressByName(scene(), "Button_Unequip"));
    Give(A, 2, 1, 1);
    Give(W, 2, 3, 1);
    Give(B, 3, 1, 1);
    Give(A, 1, 4, 9);
    p.setEquipemntItemSortType(PT::ITEM_SORT_SLOT);
    tab->ViewInventoryEquipmentItemEuqip();
    // Kinds in type order, higher grade first within a kind.
    EXPECT_EQ(Shown(*tab), (std::vector<Key>{{W, 2, 3}, {W, 1, 1}, {A, 2, 1}, {A, 1, 4}, {B, 3, 1}}));

    ASSERT_TRUE(qx::UI::PressByName(scene(), "Button_Item_Sort"));
    EXPECT_EQ(p.getEquipemntItemSortType(), DB_Item::ITEM_SORT_RARE);
    EXPECT_EQ(tab->Label_User_Item_Sort()->text(), TD::Ins()->ITEM_SORT_RARE);
    // Higher grades first, then kinds in type order: a grade-2 armor before a grade-1 weapon.
    EXPECT_EQ(Shown(*tab), (std::vector<Key>{{B, 3, 1}, {W, 2, 3}, {A, 2, 1}, {W, 1, 1}, {A, 1, 4}}));
    Boot();  // the order is stored
    EXPECT_EQ(profile().getEquipemntItemSortType(), DB_Item::ITEM_SORT_RARE);
    EXPECT_EQ(Shown(*tab).front(), (Key{B, 3, 1}));
    ASSERT_TRUE(qx::UI::PressByName(scene(), "Button_Item_Sort"));
    EXPECT_EQ(profile().getEquipemntItemSortType(), PT::ITEM_SORT_SLOT);
    EXPECT_EQ(tab->Label_User_Item_Sort()->text(), TD::Ins()->ITEM_SORT_SLOT);

    // An order that is neither stays as it is, with no label and no names.
    profile().setEquipemntItemSortType(7);
    tab->Press_Item_Sort_Change();
    EXPECT_EQ(profile().getEquipemntItemSortType(), 7);
    EXPECT_EQ(tab->Label_User_Item_Sort()->text(), "");
    for (SC_Equipment* v : tab->VisibleInventory()) EXPECT_EQ(v->object()->name(), "");
}

TEST_F(CharacterTest, MergeHintAndSplitLineFollowTheInventory) {
    auto& p = profile();
    auto splitY = [&] { return tab->Obj_Character_Inventory_SplitLine()->localPosition().y; };
    // The starter racket is worn: the grid is empty.
    tab->ViewInventoryEquipmentItemEuqip();
    EXPECT_EQ(tab->iTotalCntInInventory(), 0);
    EXPECT_FLOAT_EQ(splitY(), 120.0f);
    EXPECT_FALSE(tab->isMix());
    // Two more grade-1 racket copies at other levels: with the worn one that makes three.
    Give(W, 1, 1, 4);
    tab->ViewInventoryEquipmentItemEuqip();
    EXPECT_FALSE(tab->isMix());
    Give(W, 1, 1, 9);
    tab->ViewInventoryEquipmentItemEuqip();
    EXPECT_TRUE(tab->isMix());
    EXPECT_TRUE(tab->mixAbleQuestionMark()->activeSelf());
    struct Case {
        int cells;
        float y;
    };
    for (Case c : {Case{5, 120}, Case{6, -20}, Case{11, -160}}) {
        while (tab->iTotalCntInInventory() < c.cells) {
            Give(A, 1, 1 + tab->iTotalCntInInventory() % 4, 1);
            tab->ViewInventoryEquipmentItemEuqip();
        }
        EXPECT_FLOAT_EQ(splitY(), c.y) << c.cells << " cells";
    }
    (void)p;
}

TEST_F(CharacterTest, TheSplitLineRunsUnderTheLastRowNotThroughIt) {
    // On the screen the line stood at the height of the last row's middle, across its items.
    auto uiY = [](qx::Object* o) { return qx::screen::WorldToUi(o->position()).y; };
    auto lineY = [&] { return uiY(tab->Obj_Character_Inventory_SplitLine().get()); };
    for (int cells : {1, 2, 5, 6, 11}) {
        while (tab->iTotalCntInInventory() < cells) {
            Give(A, 1, 1 + tab->iTotalCntInInventory() % 4, 1);
            tab->ViewInventoryEquipmentItemEuqip();
        }
        std::vector<SC_Equipment*> shown = tab->VisibleInventory();
        ASSERT_EQ(static_cast<int>(shown.size()), cells);
        float lowest = 1e9f;
        for (SC_Equipment* v : shown) lowest = std::min(lowest, uiY(v->object()));
        // Under the lowest cell's picture (a cell is 140 units high), above where a next row
        // would stand.
        EXPECT_LT(lineY(), lowest - 50.0f) << cells << " cells";
        EXPECT_GT(lineY(), lowest - 90.0f) << cells << " cells";
    }
}

TEST_F(CharacterTest, ConsumablesShowWhatThePlayerHolds) {
    auto& p = profile();
    p.setUser_Scroll_Weapon(12);
    p.setGoldKey(3);
    p.setGemPiece(0);
    SC_EtcItem* scrolls = tab->etcViews()[0].get();
    SC_EtcItem* goldKey = tab->etcViews()[8].get();
    SC_EtcItem* gemPiece = tab->etcViews()[11].get();
    EXPECT_TRUE(scrolls->object()->activeSelf());
    EXPECT_EQ(scrolls->Label_EtcItem_Count->text(), "[B]x12");
    EXPECT_EQ(scrolls->itemCount, 12);
    EXPECT_TRUE(goldKey->object()->activeSelf());
    // A count of 0 hides the view but it still knows what it shows.
    EXPECT_FALSE(gemPiece->object()->activeSelf());
    ASSERT_NE(gemPiece->itemEtc, nullptr);
    EXPECT_EQ(gemPiece->itemEtc->itemID(), DB_Item::ITEM_TYPE_GEM_PIECE);
    // The gold-key piece has no view, but its setter redraws the pieces.
    p.setGemPiece(4);
    p.setGoldKeyPiece(1);
    EXPECT_TRUE(gemPiece->object()->activeSelf());

    // A piece offers the way to the shop; a scroll does not.
    auto& etc = *tab->popUpMainCharacterEtcItemInfo().get();
    gemPiece->ShowPopUpEtcItemInfo();
    EXPECT_TRUE(etc.isShown());
    EXPECT_TRUE(etc.Obj_Button_Shop()->activeSelf());
    EXPECT_FALSE(etc.Obj_Button_Buy()->activeSelf());
    etc.Exit();
    scrolls->ShowPopUpEtcItemInfo();
    EXPECT_FALSE(etc.Obj_Button_Shop()->activeSelf());
    EXPECT_EQ(etc.Label_EtcItem_Count()->text(), "[b]x12");
}

TEST_F(CharacterTest, UpgradeMarksAndTheEmptyBallSlot) {
    auto& p = profile();
    SC_EquipmentItem* capped = Give(PT::ITEM_TYPE_EQUIPMENT_ARMOR, 1, 1, 20);  // at its grade's cap
    tab->EquipmentItemEquip(capped, tab->EQUIP());
    p.setUser_Scroll_Armor(100000);
    p.setUser_Scroll_Weapon(0);
    p.setCoin(0);  // gold is not considered
    EXPECT_FALSE(tab->IsEquipmentItemUpgrade());
    EXPECT_FALSE(tab->upgradeMarks()[UIManagerMainCharacter::ARMOR]->activeSelf());
    p.setUser_Scroll_Weapon(1);  // the racket at level 1 needs one
    EXPECT_TRUE(tab->IsEquipmentItemUpgrade());
    EXPECT_TRUE(tab->upgradeMarks()[UIManagerMainCharacter::WEAPON]->activeSelf());
    SC_Equipment* ball = tab->Equip_Ball();
    EXPECT_EQ(ball->Sprite_Icon->spriteName(), DB_Item::ITEM_ICON_BASIC_BALL);
    EXPECT_EQ(ball->Label_Upgrade->text(), TD::Ins()->ITEM_BASIC_BALL);
}
