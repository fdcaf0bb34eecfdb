// The merge popup: which items it lists and marks, how three identical items are picked, and
// the merge itself, which after its sequence replaces the three by one item of the next grade
// at the highest of their levels, worn where the last worn material was.
#include "character/PopUpMainCharacterEquipmentMix.h"
#include "character_fixture.h"
#include "engine/input/input.h"

#include <set>
#include "../profile/profile_test_access.h"

namespace {
constexpr int ACC = PT::ITEM_TYPE_EQUIPMENT_ACCESSORY;
}

class MergeTest : public CharacterTest {
protected:
    PopUpMainCharacterEquipmentMix& mix() { return *tab->popupEquipmentMix().get(); }
    SC_Equipment* ListedCell(const SC_EquipmentItem* owned) {
        for (auto& ref : mix().listEquipmentMix())
            if (SC_Equipment* v = ref.get(); v && v->getEquipmentItem()->getIdentifier() == owned->getIdentifier()) return v;
        return nullptr;
    }
    void Pick(const SC_EquipmentItem* owned) {
        SC_Equipment* cell = ListedCell(owned);
        ASSERT_NE(cell, nullptr);
        ASSERT_TRUE(qx::UI::Click(cell->object()));
    }
    int Materials() {
        int n = 0;
        for (auto& m : mix().materialEquipments()) n += m->getEquipmentItem() != nullptr;
        return n;
    }
};

TEST_F(MergeTest, ListingMarksAndPicking) {
    SC_EquipmentItem* a = Give(ACC, 1, 3, 2);
    SC_EquipmentItem* b = Give(ACC, 1, 3, 8);
    SC_EquipmentItem* c = Give(ACC, 1, 3, 5);
    SC_EquipmentItem* pair1 = Give(ACC, 2, 3, 1);
    Give(ACC, 2, 3, 1);
    SC_EquipmentItem* sixth = Give(PT::ITEM_TYPE_EQUIPMENT_WEAPON, 6, 1, 1);
    profile().AddEquipmentItemFromGetting(PT::UNEQUIPED, PT::ITEM_TYPE_EQUIPMENT_BODY_SKIN, 1, 3, 1, true);
    tab->EquipmentItemEquip(c, tab->EQUIP_RIGHT());
    ASSERT_TRUE(qx::UI::PressByName(scene(), "Button_Open_Mix"));  // the tab's merge button opens the popup
    Frames(1);
    // The worn copy is listed; the sixth grade and costumes are not.
    EXPECT_NE(ListedCell(c), nullptr);
    EXPECT_EQ(ListedCell(sixth), nullptr);
    EXPECT_EQ(mix().listEquipmentMix().size(), 6u);  // the racket, three, two
    // Three copies are marked and listed first; two are not marked.
    EXPECT_TRUE(ListedCell(a)->Obj_Mark->activeSelf());
    EXPECT_FALSE(ListedCell(pair1)->Obj_Mark->activeSelf());
    EXPECT_EQ(ListedCell(a)->object()->name().front(), '0');

    Pick(a);
    EXPECT_TRUE(ListedCell(a)->Obj_Check->activeSelf());
    EXPECT_TRUE(ListedCell(pair1)->Obj_Lock->activeSelf());  // another grade
    EXPECT_FALSE(ListedCell(b)->Obj_Lock->activeSelf());
    Pick(pair1);  // does not match the first: ignored
    EXPECT_EQ(Materials(), 1);
    Pick(b);
    EXPECT_FALSE(mix().Obj_EquipmentItemButton()->activeSelf());
    Pick(c);
    EXPECT_TRUE(mix().Obj_EquipmentItemButton()->activeSelf());
    // The second again: the third moves up into it.
    Pick(b);
    EXPECT_EQ(Materials(), 2);
    EXPECT_EQ(mix().materialEquipments()[1]->getEquipmentItem()->getIdentifier(), c->getIdentifier());
    EXPECT_FALSE(mix().Obj_EquipmentItemButton()->activeSelf());
    // The first again: all three slots empty.
    Pick(a);
    EXPECT_EQ(Materials(), 0);
}

TEST_F(MergeTest, ThreeIntoOneOfTheNextGrade) {
    auto& p = profile();
    SC_EquipmentItem* a = Give(ACC, 1, 3, 5);
    SC_EquipmentItem* b = Give(ACC, 1, 3, 12);
    SC_EquipmentItem* c = Give(ACC, 1, 3, 7);
    tab->EquipmentItemEquip(b, tab->EQUIP_RIGHT());  // one worn in the right slot
    // (A third record, so the stored list is past the load's rule that wears a list of two.)
    Give(PT::ITEM_TYPE_EQUIPMENT_ARMOR, 1, 1, 1);
    const size_t before = p.listEquipment().size();
    mix().Show();
    Frames(1);
    Pick(a);
    Pick(b);
    Pick(c);
    // With the server clock disconnected nothing merges.
    HXServerAction::TIME_SERVER_STATUS() = HXConfig::SERVER_TIME_DISCONNECTED;
    mix().EquipmentItemMix();
    EXPECT_FALSE(mix().sequenceRunning());
    HXServerAction::TIME_SERVER_STATUS() = HXConfig::SERVER_TIME_CONNECTED;
    ASSERT_TRUE(qx::UI::PressByName(scene(), "Button_Item_Mix"));
    ASSERT_TRUE(mix().sequenceRunning());
    EXPECT_EQ(mix().Label_BeforeMaxLevel()->text(), "10");
    EXPECT_EQ(mix().Label_NowMaxLevel()->text(), "[55ff55]20");
    mix().EquipmentItemMix();  // a second press while it runs is ignored

    Seconds(4.4f);  // the sequence has not reached its change yet
    EXPECT_EQ(p.listEquipment().size(), before);
    Seconds(0.4f);
    ASSERT_EQ(p.listEquipment().size(), before - 2);
    const SC_EquipmentItem* merged = nullptr;
    for (const auto& i : p.listEquipment())
        if (i->iItemType == ACC) merged = i.get();
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->iItemGrade, 1);  // one above the materials' lowest grade
    EXPECT_EQ(merged->iItemCode, 2);
    EXPECT_EQ(merged->iItemLevel, 12);
    EXPECT_EQ(merged->iItemEquiped, PT::EQUIPED_RIGHT);
    EXPECT_EQ(tab->Equip_Acc_2()->getEquipmentItem(), merged);
    EXPECT_FLOAT_EQ(p.Equip_Item_Acc_Boss_Damage(), static_cast<float>(merged->GetAccFinalDamage()));

    // The result waits for a touch, then the popup starts over.
    Seconds(1.0f);
    EXPECT_TRUE(mix().sequenceRunning());
    qx::Input::Of(scene()).InjectTouch(qx::TouchPhase::Began, {0, -600});
    Frames(2);
    EXPECT_FALSE(mix().sequenceRunning());
    EXPECT_TRUE(mix().EqupmentMixBotUnderUI()->activeSelf());
    EXPECT_EQ(Materials(), 0);
    // Stored: the next start has the merged item worn.
    Boot();
    ASSERT_NE(tab->Equip_Acc_2()->getEquipmentItem(), nullptr);
    EXPECT_EQ(tab->Equip_Acc_2()->getEquipmentItem()->iItemGrade, 1);
}

// The top of the list: fifth-grade items are the last that merge, so they are listed, marked
// and merged into the sixth grade (caps read 50 and 60), which is itself never listed again.
TEST_F(MergeTest, FifthGradeIsOfferedAndMergesIntoTheSixth) {
    constexpr int WEAPON = PT::ITEM_TYPE_EQUIPMENT_WEAPON;
    auto& p = profile();
    SC_EquipmentItem* a = Give(WEAPON, 5, 6, 40);  // the highest column of weapons: 4 x 6 + 5 + 1
    SC_EquipmentItem* b = Give(WEAPON, 5, 6, 41);
    SC_EquipmentItem* c = Give(WEAPON, 5, 6, 42);
    SC_EquipmentItem* lone = Give(PT::ITEM_TYPE_EQUIPMENT_ARMOR, 5, 4, 1);
    mix().Show();
    Frames(1);
    for (SC_EquipmentItem* i : {a, b, c, lone}) ASSERT_NE(ListedCell(i), nullptr);
    EXPECT_EQ(mix().listEquipmentMix().size(), 5u);  // with the starting racket
    EXPECT_EQ(mix().sameItemCount()[0][30], 3);
    EXPECT_EQ(mix().sameItemCount()[1][20], 1);  // armour: 4 x 4 + 3 + 1
    EXPECT_TRUE(ListedCell(a)->Obj_Mark->activeSelf());
    EXPECT_FALSE(ListedCell(lone)->Obj_Mark->activeSelf());
    // Sort keys: "0" for the mark, the type + 5, then 1000000 - grade x codes - code - 1.
    EXPECT_EQ(ListedCell(a)->object()->name(), "0" + std::to_string(WEAPON + 5) + "999970");
    EXPECT_EQ(ListedCell(lone)->object()->name(), std::to_string(PT::ITEM_TYPE_EQUIPMENT_ARMOR + 5) + "999980");

    std::set<int> owned;
    for (const auto& i : p.listEquipment()) owned.insert(i->getIdentifier());
    Pick(a);
    Pick(b);
    Pick(c);
    ASSERT_TRUE(qx::UI::PressByName(scene(), "Button_Item_Mix"));
    ASSERT_TRUE(mix().sequenceRunning());
    EXPECT_EQ(mix().Label_BeforeMaxLevel()->text(), "50");
    EXPECT_EQ(mix().Label_NowMaxLevel()->text(), "[55ff55]60");
    Seconds(4.8f);
    const SC_EquipmentItem* merged = nullptr;
    for (const auto& i : p.listEquipment())
        if (!owned.count(i->getIdentifier())) merged = i.get();
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(p.listEquipment().size(), owned.size() - 2);
    EXPECT_EQ(merged->iItemType, WEAPON);
    EXPECT_EQ(merged->iItemGrade, 5);  // zero-based: the sixth grade
    EXPECT_EQ(merged->iItemCode, 5);
    EXPECT_EQ(merged->iItemLevel, 42);
    qx::Input::Of(scene()).InjectTouch(qx::TouchPhase::Began, {0, -600});
    Frames(2);
    ASSERT_FALSE(mix().sequenceRunning());
    // Rebuilt: the sixth-grade result is not offered; the lone armour and the racket still are.
    EXPECT_EQ(ListedCell(merged), nullptr);
    EXPECT_NE(ListedCell(lone), nullptr);
    EXPECT_EQ(mix().listEquipmentMix().size(), 2u);
}
