// The inventory: the starter weapon, the stored text and its checks, costumes owned once, and
// the derived hero stats from equipment, costumes and talents.
#include "profile/ItemCatalogue.h"
#include "profile/ProfileTables.h"
#include "profile_fixture.h"
#include "profile_test_access.h"

namespace PT = ProfileTables;

// No inventory is stored yet, and that absence is what triggers the grant. An inventory stored as
// empty is another case and grants nothing.
TEST_F(ProfileTest, AFirstStartGrantsTheStarterWeaponAndStoresIt) {
    profile().LoadEquipmentItemFromDBToList(true);
    ASSERT_EQ(profile().listEquipment().size(), 1u);
    const auto& w = *profile().listEquipment()[0];
    EXPECT_EQ(w.iItemType, PT::ITEM_TYPE_EQUIPMENT_WEAPON);
    EXPECT_EQ(w.iItemEquiped, 1);
    ASSERT_NE(w.itemWeapon(), nullptr);
    EXPECT_EQ(w.itemWeapon()->itemID(), 1);
    // The player prefix u1 is part of the stored key. In a record, T is the kind, E the equipped
    // state, G the grade, C the code and U the level; grade and code count from 1. The text is
    // compared exactly, so the order of the fields matters too.
    EXPECT_EQ(EncryptedPlayerPrefs::GetString("u1INVENTORY_ITEM"), R"([{"T":100000,"E":1,"G":1,"C":1,"U":1}])");
    // After a restart the stored record is read back; a second grant would make the list two long.
    Restart();
    profile().LoadEquipmentItemFromDBToList(true);
    EXPECT_EQ(profile().listEquipment().size(), 1u);
}

TEST_F(ProfileTest, StoredRecordsLoadWithTheirRules) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<int> equipped;  // E of each loaded item, in order
    };
    // Each case overwrites the stored text and loads again, so the load must also replace the
    // items left by the case before.
    for (const Case& c : {
             Case{"two records are both equipped",
                  R"([{"T":100000,"E":0,"G":2,"C":3,"U":4},{"T":100001,"E":0,"G":1,"C":1,"U":1}])", {1, 1}},
             Case{"three keep their states",
                  R"([{"T":100000,"E":0,"G":2,"C":3,"U":4},{"T":100001,"E":0,"G":1,"C":1,"U":1},{"T":100003,"E":10,"G":1,"C":2,"U":1}])",
                  {0, 0, 10}},
             Case{"no kind, grade 7, code past the kind and a negative grade are skipped",
                  R"([{"T":0,"E":0,"G":1,"C":1,"U":1},{"T":100000,"E":0,"G":7,"C":1,"U":1},{"T":100001,"E":0,"G":1,"C":5,"U":1},{"T":100002,"E":0,"G":-1,"C":1,"U":1},{"T":100005,"E":-3,"G":1,"C":4,"U":1}])",
                  {0}},
             Case{"an emptied inventory grants nothing", "[]", {}},
         }) {
        SCOPED_TRACE(c.name);
        // The key is given without the player prefix here; the preference helper adds it.
        DB_PlayerGameData::SetPrefString("INVENTORY_ITEM", c.text);
        profile().LoadEquipmentItemFromDBToList(true);
        std::vector<int> got;
        for (const auto& i : profile().listEquipment()) got.push_back(i->iItemEquiped);
        // Comparing the whole vector checks the number of loaded items, their order and their
        // states together. In the case with skipped records only the last survives, and its state
        // of -3 becomes 0.
        EXPECT_EQ(got, c.equipped);
    }
}

TEST_F(ProfileTest, ALevelAboveItsGradeLoadsAtTheMaximum) {
    DB_PlayerGameData::SetPrefString("INVENTORY_ITEM", R"([{"T":100000,"E":1,"G":1,"C":1,"U":99}])");
    profile().LoadEquipmentItemFromDBToList(true);
    ASSERT_EQ(profile().listEquipment().size(), 1u);
    // Grade 1 ends at level 20, so the stored 99 is cut to 20, and the damage must be that of
    // level 20 as well.
    EXPECT_EQ(profile().listEquipment()[0]->iItemLevel, 20);
    EXPECT_EQ(profile().listEquipment()[0]->GetWeaponFinalDamage(), 192);
}

TEST_F(ProfileTest, AnUnreadableInventoryIsKeptAsideAndNoStarterIsGrantedOverIt) {
    // The text breaks off in the middle of a record. It must not be treated like a missing
    // inventory, because storing a starter weapon would overwrite what the player had. The text
    // therefore stays in place and is also copied under the backup key.
    DB_PlayerGameData::SetPrefString("INVENTORY_ITEM", "[{\"T\":100000,");
    profile().LoadEquipmentItemFromDBToList(true);
    EXPECT_TRUE(profile().listEquipment().empty());
    EXPECT_EQ(EncryptedPlayerPrefs::GetString("u1INVENTORY_ITEM"), "[{\"T\":100000,");
    EXPECT_EQ(DB_PlayerGameData::GetPrefString(DB_PlayerGameData::kInventoryBackupKey, ""), "[{\"T\":100000,");
}

TEST_F(ProfileTest, CostumesAreOwnedOnceAndCountedOncePerLoad) {
    auto& p = profile();
    p.LoadEquipmentItemFromDBToList(true);
    auto first = p.AddEquipmentItemFromGetting(0, PT::ITEM_TYPE_EQUIPMENT_BODY_SKIN, 1, 9, 1, true);
    ASSERT_NE(first, nullptr);
    // One body costume counts as owned from the start, so the first one gained makes 2.
    EXPECT_EQ(p.getPurchasedBodySkinCount(), 2);
    EXPECT_TRUE(p.isCheckEventPakageSkin_Body_0());
    auto again = p.AddEquipmentItemFromGetting(0, PT::ITEM_TYPE_EQUIPMENT_BODY_SKIN, 1, 9, 1, true);
    // A costume already owned still returns an item, so a non-null result does not mean that
    // something was added. The list stays at 2: the starter weapon and one costume.
    EXPECT_NE(again, nullptr);
    EXPECT_EQ(p.listEquipment().size(), 2u);
    EXPECT_EQ(p.getPurchasedBodySkinCount(), 2);
    // Loading twice shows that the count is worked out afresh; if each load added to it, it would
    // climb past 2.
    p.LoadEquipmentItemFromDBToList(true);
    p.LoadEquipmentItemFromDBToList(true);
    EXPECT_EQ(p.getPurchasedBodySkinCount(), 2);
}

TEST_F(ProfileTest, EquipmentNotAddedChangesNothingAndRemovalMatchesTheIdentifier) {
    auto& p = profile();
    p.LoadEquipmentItemFromDBToList(true);
    std::string before = EncryptedPlayerPrefs::GetString("u1INVENTORY_ITEM");
    // With false as the last argument the item is built and returned, but neither the list nor the
    // stored text changes.
    auto loose = p.AddEquipmentItemFromGetting(0, PT::ITEM_TYPE_EQUIPMENT_PET, 2, 3, 1, false);
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(p.listEquipment().size(), 1u);
    EXPECT_EQ(EncryptedPlayerPrefs::GetString("u1INVENTORY_ITEM"), before);

    auto a = p.AddEquipmentItemFromGetting(0, PT::ITEM_TYPE_EQUIPMENT_ARMOR, 1, 2, 1, true);
    auto b = p.AddEquipmentItemFromGetting(0, PT::ITEM_TYPE_EQUIPMENT_ARMOR, 1, 2, 1, true);
    EXPECT_NE(a->getIdentifier(), b->getIdentifier());
    // The copy shares only the identifier with b; its grade and code are each one higher. Removal
    // that compared those fields would find nothing to remove.
    SC_EquipmentItem copyOfB(b->iItemEquiped, b->iItemType, b->iItemGrade + 1, b->iItemCode + 1, b->iItemLevel,
                             b->getIdentifier());
    p.SubEquipmentItem({&copyOfB});
    ASSERT_EQ(p.listEquipment().size(), 2u);
    // Entry 0 is the starter weapon, so the remaining armor is entry 1, and it must be a, although
    // a and b differ in nothing but the identifier.
    EXPECT_EQ(p.listEquipment()[1]->getIdentifier(), a->getIdentifier());
    p.AllResetEquipmentItem();
    // The reset stores an empty array instead of deleting the key, so the next load does not grant
    // a starter weapon again.
    EXPECT_EQ(EncryptedPlayerPrefs::GetString("u1INVENTORY_ITEM"), "[]");
}

TEST_F(ProfileTest, DerivedStatsFollowTheirFormulas) {
    auto& p = profile();
    // Base 150, weapon 30.9, one body costume (count 2), damage rate 0.1: 150 + 30 = 180,
    // + int(1.0 * 2 * 180 * 0.01) = 183, * 1.1 = 201.3 -> 201.
    ProfileState(p).Equip_Item_Weapon_Damage() = 30.9f;
    p.setPurchasedBodySkinCount(2);
    ProfileState(p).Equip_Item_Weapon_DamagePer() = 0.1f;
    EXPECT_EQ(p.FinalAttackDamage(false), 201);
    // The power talent adds level * 25 + 25 before the rate; an all-target accessory adds on
    // the character screen only.
    p.setUserTalentTotalLevel(4);  // order 8, 0, 2, 1: power 1
    // The total is only a number until LoadTalent spreads it over the single talents in their
    // fixed order.
    p.LoadTalent();
    // 183 + 50 = 233, so the talent's 50 comes after the costume bonus and does not raise it.
    // Times 1.1 this is 256.3, cut to 256.
    EXPECT_EQ(p.FinalAttackDamage(false), static_cast<int>(1.1f * 233.0f));
    ProfileState worn(p);
    worn.Equip_Item_Acc_Block_Damage() = worn.Equip_Item_Acc_Monster_Damage() = worn.Equip_Item_Acc_Boss_Damage() = 4.5f;
    // The 4.5 is added once, although it stands in three fields, and after the rate: 256 + 4 =
    // 260. Adding up all three would give 13 more.
    EXPECT_EQ(p.FinalAttackDamage(true), static_cast<int>(1.1f * 233.0f) + 4);

    // HP: 600 + armor 200 + watch 120 = 920; one head costume owned by default: + 9 = 929;
    // nanocore 1: + 200 = 1129; * (1 + 0.05 + 0.02).
    ProfileState(p).Equip_Item_Armor_HP() = 200.f;
    ProfileState(p).Equip_Item_SmartWatch_HP() = 120.f;
    ProfileState(p).Equip_Item_Armor_Max_HP_Per() = 0.05f;
    ProfileState(p).Equip_Item_Acc_Max_HP_Per() = 0.02f;
    // 1129 * 1.07 = 1208.03, cut to 1208. The two percentages are added together before
    // multiplying, not applied one after the other.
    EXPECT_EQ(p.FinalMaxHP(), static_cast<int>((0.05f + 0.02f + 1.0f) * 1129.0f));

    ProfileState(p).Equip_Item_Acc_CriticalPer() = 0.03f;
    ProfileState(p).Equip_Item_Weapon_CriticalRate() = 0.05f;
    p.setPurchasedFaceAccSkinCount(2);
    // The critical chance is a plain sum that is not cut to a whole number: 0.02 base + 0.03 +
    // 0.05 + 0.01 for two face costumes = 0.11.
    EXPECT_FLOAT_EQ(p.FinalCritical(), 0.02f + 0.03f + 0.05f + 0.5f * 2 * 0.01f);
}

TEST_F(ProfileTest, EquippingCopiesTheCatalogueStatsWithTheRepairTalent) {
    auto& p = profile();
    p.setUserTalentTotalLevel(9);  // repair 1
    p.LoadTalent();
    DB_PlayerGameData::SetPrefString("INVENTORY_ITEM",
                                     R"([{"T":100000,"E":1,"G":3,"C":2,"U":5},{"T":100001,"E":1,"G":1,"C":2,"U":1},{"T":100002,"E":1,"G":1,"C":4,"U":1}])");
    // Three records keep their stored states, so the rule that equips a pair of records plays no
    // part here; all three are stored as equipped.
    p.LoadEquipmentItemFromDBToList(true);
    ASSERT_EQ(p.listEquipment().size(), 3u);
    const auto& hammer = *p.listEquipment()[0];
    ASSERT_NE(hammer.itemWeapon(), nullptr);
    EXPECT_EQ(hammer.itemWeapon()->Weapon(), ItemSystem::WeaponType::Hammer);
    // The stored grade 3 becomes 2 in the table call, which counts grades from 0, while level 5 is
    // passed as it is. Repair 1 adds 3 percent to the weapon's damage and the armor's health, but
    // the damage rate below is copied unchanged.
    EXPECT_FLOAT_EQ(p.Equip_Item_Weapon_Damage(), static_cast<float>(PT::WEAPON_GRADE_UPGRADE_DAMAGE(2, 5)) * 1.03f);
    EXPECT_FLOAT_EQ(p.Equip_Item_Weapon_DamagePer(), hammer.itemWeapon()->DamageRate());
    EXPECT_FLOAT_EQ(p.Equip_Item_Armor_HP(), static_cast<float>(PT::ARMOR_GRADE_UPGRADE_HP(0, 1)) * 1.03f);
    // The generator is an all-target accessory: it fills all three damage fields.
    EXPECT_GT(p.Equip_Item_Acc_Block_Damage(), 0.f);
    EXPECT_EQ(p.Equip_Item_Acc_Block_Damage(), p.Equip_Item_Acc_Boss_Damage());
}
