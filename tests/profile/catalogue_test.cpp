// The item catalogue: the shipped assets, look-ups by id, name, kind and subtype, copies that
// are independent of the catalogue, the registry tools, and the generator that writes the assets.
#include <cstdlib>
#include <filesystem>
#include <map>
#include <typeinfo>

#include "engine/data_pack.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "profile/ItemCatalogue.h"
#include "profile/ProfileTables.h"
#include "profile_fixture.h"
#include "item_test_access.h"

using namespace ItemSystem;

// Each kind is a full grid of subtypes by grades, so the list size must be their product: 6 x 6 =
// 36 weapons, 12 x 1 = 12 body skins. A missing, surplus or misnumbered definition fails either
// the size check or the look-up of its cell.
TEST_F(ProfileTest, ShippedCatalogueHoldsEveryDefinitionUnderTheIdRule) {
    ItemSystemUtility::LoadItemDatabase();
    auto* lists = ItemSystemUtility::vidLists();
    ASSERT_NE(lists, nullptr);
    struct Kind {
        ItemType type;
        int subtypes, grades;
    };
    for (const Kind& k : {Kind{ItemType::ItemWeapon, 6, 6}, Kind{ItemType::ItemArmor, 4, 6}, Kind{ItemType::ItemAcc, 4, 6},
                          Kind{ItemType::ItemPet, 6, 6}, Kind{ItemType::ItemSmartWatch, 4, 6}, Kind{ItemType::ItemBall, 4, 6},
                          Kind{ItemType::ItemBodySkin, 12, 1}, Kind{ItemType::ItemHeadSkin, 18, 1},
                          Kind{ItemType::ItemFaceAccSkin, 3, 1}}) {
        SCOPED_TRACE(ItemTypeName(k.type));
        const auto& list = *lists->ListOf(k.type);
        ASSERT_EQ(static_cast<int>(list.size()), k.subtypes * k.grades);
        std::map<std::string, int> names;
        for (int g = 0; g < k.grades; ++g)
            for (int s = 0; s < k.subtypes; ++s) {
                // The look-up goes through the database rather than the list, so a definition that
                // is listed but not registered under its id also fails here. Grades count from 0
                // in the catalogue, while the G of a stored inventory record counts from 1.
                auto* d = ItemSystemUtility::itemDatabase()->GetItem(DefinitionId(s, g, k.subtypes), k.type);
                ASSERT_NE(d, nullptr);
                EXPECT_EQ(d->Grade(), g);
                EXPECT_EQ(d->itemType(), k.type);
                EXPECT_FALSE(d->itemAtlas().empty());
                EXPECT_FALSE(d->itemIcon().empty());
                names[d->itemName()]++;
            }
        EXPECT_EQ(static_cast<int>(names.size()), k.subtypes * k.grades);  // names are unique per kind
    }
    // These items form no grid of grades and subtypes, so their codes are named one by one; the
    // failing code is printed with the message.
    for (int code : {0, 1, 2, 5, 10, 11, 12, 13, 100, 101, 102, 103, 105, 106, 107, 200, 201, 10000, 10001, 10003, 10004,
                     10005, 10006, 20000, 20002, 20306})
        EXPECT_NE(ItemSystemUtility::itemDatabase()->GetItem(code, ItemType::ItemEtc), nullptr) << code;
    // Every id once in the registry, with the kind that first uses it.
    std::map<int, int> seen;
    // Kinds number their ids separately, so id 1 is both a weapon and an armor, yet the registry
    // may hold it only once. A repeated id would be counted as 2 here.
    for (int id : lists->usedIDs) seen[id]++;
    for (auto [id, n] : seen) EXPECT_EQ(n, 1) << id;
    // The two lists run in parallel: entry i of one gives the kind for entry i of the other, so
    // they must grow and shrink together.
    EXPECT_EQ(lists->usedIDs.size(), lists->typesOfUsedIDs.size());
}

TEST_F(ProfileTest, HigherGradesAreBetterAndTheSixWeaponsDiffer) {
    ItemSystemUtility::LoadItemDatabase();
    auto weapons = ItemSystemUtility::GetAllTypeItemsAs<ItemWeapon>(ItemType::ItemWeapon);
    ASSERT_EQ(weapons.size(), 36u);
    // Only the sum has to rise with the grade, so a single stat may stay level or fall. The damage
    // multiplier and move speed are left out of it.
    auto sum = [](const ItemWeapon& w) {
        return w.DamageRate() + w.CriticalRate() + w.CriticalDamageRate() + w.InstantDeathRate() + w.DamageMultiplierAdd();
    };
    // The index relies on the list being in id order, six subtypes to a grade: subtype 2 of grade
    // 3 is entry 2 + 3 * 6 = 20. Grade 0 has no lower neighbour, so the loop starts at 1.
    for (int s = 0; s < 6; ++s)
        for (int g = 1; g < 6; ++g)
            EXPECT_GT(sum(*weapons[static_cast<size_t>(s + g * 6)]), sum(*weapons[static_cast<size_t>(s + (g - 1) * 6)]))
                << "subtype " << s << " grade " << g;
    // The first six entries are grade 0 of each subtype, and their order must match the values of
    // the weapon enum.
    for (int a = 0; a < 6; ++a) {
        EXPECT_EQ(static_cast<int>(weapons[static_cast<size_t>(a)]->Weapon()), a);
        for (int b = a + 1; b < 6; ++b) {
            const auto& x = *weapons[static_cast<size_t>(a)];
            const auto& y = *weapons[static_cast<size_t>(b)];
            // One differing stat is enough. A new name or icon alone does not count as a
            // difference.
            bool same = x.DamageMultiplier() == y.DamageMultiplier() && x.MoveSpeed() == y.MoveSpeed() &&
                        x.DamageRate() == y.DamageRate() && x.CriticalRate() == y.CriticalRate() &&
                        x.CriticalDamageRate() == y.CriticalDamageRate() && x.InstantDeathRate() == y.InstantDeathRate();
            EXPECT_FALSE(same) << a << " and " << b << " play alike";
        }
    }
    auto armors = ItemSystemUtility::GetAllTypeItemsAs<ItemArmor>(ItemType::ItemArmor);
    for (int s = 0; s < 4; ++s) {
        const auto& low = *armors[static_cast<size_t>(s)];
        // Four armor subtypes times grade 5 puts the best version 20 entries after the worst.
        // Grades between the two are not compared.
        const auto& top = *armors[static_cast<size_t>(s + 20)];
        EXPECT_GT(top.maxHealth_Per() + top.baseEvasion() + top.reducedDamageOnHitRate() + top.recoveryItemEffectAdd(),
                  low.maxHealth_Per() + low.baseEvasion() + low.reducedDamageOnHitRate() + low.recoveryItemEffectAdd());
    }
}

TEST_F(ProfileTest, LookupsByIdNameKindAndSubtype) {
    ItemSystemUtility::LoadItemDatabase();
    // Id 36 is the last weapon: subtype 5 + grade 5 * 6 + 1. The armor found by name below follows
    // the same rule with four subtypes: 1 + 1 * 4 + 1 = 6.
    auto byId = ItemSystemUtility::GetItemCopyAs<ItemWeapon>(36, ItemType::ItemWeapon);
    ASSERT_NE(byId, nullptr);
    EXPECT_EQ(byId->itemName(), "Japanese_Sword_5");
    auto byName = ItemSystemUtility::GetItemCopy("HeavyArmor_1", ItemType::ItemArmor);
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->itemID(), 6);
    auto sub = ItemSystemUtility::GetAllSubtypeItems("Robot", ItemType::ItemPet);
    ASSERT_EQ(sub.size(), 6u);
    // One item per grade, lowest first: ids 3, 9, 15, 21, 27 and 33.
    for (size_t g = 0; g < 6; ++g) EXPECT_EQ(sub[g]->itemID(), static_cast<int>(3 + g * 6));
    EXPECT_TRUE(ItemSystemUtility::GetAllSubtypeItems("NoSuch", ItemType::ItemPet).empty());
    // An unknown subtype gives a blank item here, not null, so a caller has to look at the id to
    // notice the miss. An unknown id given to GetItemCopy does return null, as checked below.
    auto fresh = ItemSystemUtility::GetRandomItemCopy("NoSuch", ItemType::ItemWeapon);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->itemID(), 0);
    EXPECT_TRUE(fresh->itemName().empty());
    auto random = ItemSystemUtility::GetRandomItemCopy("Fire", ItemType::ItemBall);
    ASSERT_NE(random, nullptr);
    // The grade is random but the subtype is not: with four ball subtypes, the first one has ids
    // 1, 5, 9 and so on, which leave no remainder once 1 is taken off.
    EXPECT_EQ((random->itemID() - 1) % 4, 0);

    // The capture has to exist before the failing look-ups, because their messages are part of
    // what is checked.
    qx::log::Capture log;
    EXPECT_EQ(ItemSystemUtility::GetItemCopy(99, ItemType::ItemArmor), nullptr);
    EXPECT_NE(log.text().find("Item of Type 'ItemArmor' and of ID '99' Does NOT exist"), std::string::npos);
    // ItemACC is a different enum value from ItemAcc and has no list behind it, so asking for it
    // logs an error and gives null or an empty list.
    EXPECT_EQ(ItemSystemUtility::GetRandomItemOriginal(ItemType::ItemACC), nullptr);
    EXPECT_NE(log.text().find("ItemACC type was not found, did you forget to add a check for it?"), std::string::npos);
    EXPECT_TRUE(ItemSystemUtility::GetAllTypeItems(ItemType::ItemACC).empty());
}

TEST_F(ProfileTest, CopiesAreIndependentOfTheCatalogue) {
    ItemSystemUtility::LoadItemDatabase();
    ItemBase* original = ItemSystemUtility::GetItemOriginal(1, ItemType::ItemWeapon);
    ASSERT_NE(original, nullptr);
    // The original is the catalogue's own object, so this mark stays on it. It is there to show
    // that copies start with 0 instead of taking over the 7.
    ItemDefinitionTestAccess(original).itemTypeindex() = 7;
    auto copies = ItemSystemUtility::GetAllTypeItems(ItemType::ItemWeapon);
    auto again = ItemSystemUtility::GetAllTypeItems(ItemType::ItemWeapon);
    EXPECT_NE(copies[0].get(), again[0].get());
    EXPECT_EQ(copies[0]->itemTypeindex(), 0);  // never carried
    copies[0]->Identifier(5);
    // Both a base field and a weapon field are changed on the copy, so sharing at either level
    // would show up in the original.
    ItemDefinitionTestAccess(static_cast<ItemWeapon*>(copies[0].get())).damageRate() = 9.f;
    EXPECT_EQ(original->Identifier(), 0);
    EXPECT_NE(static_cast<ItemWeapon*>(original)->DamageRate(), 9.f);
    ItemBase target;
    ItemDefinitionTestAccess(target).itemTypeindex() = 3;
    // The target takes the original's id but keeps its own type index: still 3, not the 7 set on
    // the original above.
    target.UpdateGenericProperties(*original);
    EXPECT_EQ(target.itemTypeindex(), 3);
    EXPECT_EQ(target.itemID(), 1);

    // An owned item keeps its own copy too: its identifier lives there, not in the catalogue.
    SC_EquipmentItem owned(0, ProfileTables::ITEM_TYPE_EQUIPMENT_WEAPON, 1, 1, 1, 4242);
    EXPECT_EQ(owned.getIdentifier(), 4242);
    EXPECT_EQ(original->Identifier(), 0);
    auto skin = ItemSystemUtility::GetItemCopyAs<ItemSkin>(9, ItemType::ItemBodySkin);
    ASSERT_NE(skin, nullptr);
    EXPECT_TRUE(skin->ItemSkinClone()->isSkinNotAvailablePurchased());
}

TEST_F(ProfileTest, RegistryToolsRepairTheIdList) {
    auto lists = std::make_shared<VIDItemListsV32>();
    // The gap at 2 is deliberate: GetNewID must hand out the lowest free id, not 4, and register
    // it at once at the end of the list.
    lists->usedIDs = {3, 1};
    lists->typesOfUsedIDs = {ItemType::ItemWeapon, ItemType::ItemACC};
    ItemSystemUtility::Install(lists);
    auto* db = ItemSystemUtility::itemDatabase();
    EXPECT_EQ(db->GetNewID(ItemType::ItemWeapon), 2);
    EXPECT_EQ(lists->usedIDs, (std::vector<int>{3, 1, 2}));
    auto armor = std::make_unique<ItemArmor>();
    ItemDefinitionTestAccess(armor).itemID() = 5;
    ItemDefinitionTestAccess(armor).itemName() = "Plate";
    ItemDefinitionTestAccess(armor).itemType() = ItemType::ItemArmor;
    // Adding to the list directly bypasses the registry. The look-up by id needs the registry
    // entry, while the look-up by name finds the armor without it.
    lists->autoItemArmor.push_back(std::move(armor));
    EXPECT_EQ(db->GetItem(5, ItemType::ItemArmor), nullptr);  // not registered
    EXPECT_NE(db->GetItem("Plate", ItemType::ItemArmor), nullptr);
    db->AddMissingIDs();
    EXPECT_NE(db->GetItem(5, ItemType::ItemArmor), nullptr);
    // Ids 3, 1 and 2 have no definition behind them and go; 5 stays because the armor uses it. Run
    // before AddMissingIDs, this would have left the registry empty.
    db->RemoveExtraIDs();
    EXPECT_EQ(lists->usedIDs, (std::vector<int>{5}));
    db->DeleteID(5);
    EXPECT_TRUE(lists->usedIDs.empty());
}

TEST(CatalogueAssets, TheCommittedAssetsAreWhatTheGeneratorWrites) {
    namespace fs = std::filesystem;
    fs::path script = fs::path(qx::Resources::ContentDir()).parent_path() / "tools" / "items_catalogue.py";
    ASSERT_TRUE(fs::exists(script)) << script;
    // Without an interpreter the assets cannot be compared, so the test is skipped rather than
    // failed.
    if (std::system("python3 --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
    std::string cmd = "python3 \"" + script.string() + "\" --check";
    // The script's exit status is the verdict: anything but 0 means the committed assets differ
    // from what it generates.
    EXPECT_EQ(std::system(cmd.c_str()), 0) << "run tools/items_catalogue.py";
}

// The build keeps the catalogue in binary form; read from it, every list is the one the JSON
// gives (each definition of the same class with the same fields, the id registry, subtypes and
// groups), and a pack of other JSON or with a damaged byte is passed over for the JSON.
TEST(CatalogueAssets, ThePackedCatalogueIsTheOneItsJsonGives) {
    using ItemSystem::VIDItemListsV32;
    auto text = qx::Resources::ReadText(std::string("items/") + VIDItemListsV32::itemListsName);
    ASSERT_TRUE(text);
    auto json = VIDItemListsV32::FromJson(*text);
    ASSERT_NE(json, nullptr);
    // An ASSERT inside this lambda leaves only the lambda, so the test itself goes on with its
    // later checks.
    auto expectSame = [&](const VIDItemListsV32& got) {
        for (int t = 0; t <= static_cast<int>(ItemSystem::ItemType::ItemFaceAccSkin); ++t) {
            const auto* want = json->ListOf(static_cast<ItemSystem::ItemType>(t));
            const auto* have = got.ListOf(static_cast<ItemSystem::ItemType>(t));
            // Some enum values, such as ItemACC, have no list and are skipped.
            if (!want) continue;
            ASSERT_EQ(want->size(), have->size()) << "kind " << t;
            for (size_t i = 0; i < want->size(); ++i) {
                const ItemSystem::ItemBase &a = *(*want)[i], &b = *(*have)[i];
                // Through a reference, typeid gives the class the object really has, so a weapon
                // that came back as a plain ItemBase is caught.
                EXPECT_EQ(typeid(a), typeid(b)) << "kind " << t << " #" << i;
            }
        }
        // Field by field: the pack is written from the same list of fields the JSON is read by.
        EXPECT_EQ(got.PackPayload(), json->PackPayload());
        EXPECT_EQ(got.usedIDs, json->usedIDs);
        EXPECT_EQ(got.typesOfUsedIDs, json->typesOfUsedIDs);
        ASSERT_EQ(got.subtypes.size(), json->subtypes.size());
        for (size_t i = 0; i < got.subtypes.size(); ++i) {
            EXPECT_EQ(got.subtypes[i].name, json->subtypes[i].name);
            EXPECT_EQ(got.subtypes[i].itemIDs, json->subtypes[i].itemIDs);
        }
        ASSERT_EQ(got.typeGroups.size(), json->typeGroups.size());
        for (size_t i = 0; i < got.typeGroups.size(); ++i) EXPECT_EQ(got.typeGroups[i].types, json->typeGroups[i].types);
    };
    // An empty catalogue would pass every comparison in expectSame, so the JSON must first be
    // shown to hold something.
    EXPECT_GT(json->autoItemWeapon.size(), 10u);

    // The build's own pack.
    auto built = qx::ReadPack(VIDItemListsV32::PackName(), "items", qx::PackHash(*text));
    ASSERT_TRUE(built) << "the build writes the catalogue's pack into " << qx::PackDir();
    auto packed = VIDItemListsV32::FromPackPayload(*built);
    ASSERT_NE(packed, nullptr);
    expectSame(*packed);
    expectSame(*VIDItemListsV32::Load());

    // A payload cut short, or one whose definition names another kind than its list, is refused.
    const std::string payload = json->PackPayload();
    // The payload must be used up exactly: one byte short and one byte over are both refused.
    EXPECT_EQ(VIDItemListsV32::FromPackPayload(payload.substr(0, payload.size() - 1)), nullptr);
    EXPECT_EQ(VIDItemListsV32::FromPackPayload(payload + "x"), nullptr);
    // A second parse is damaged instead of the first, since json stays the reference for every
    // later comparison.
    auto wrongKind = VIDItemListsV32::FromJson(*text);
    ItemDefinitionTestAccess(wrongKind->autoItemArmor.front()).itemType() = ItemSystem::ItemType::ItemPet;
    EXPECT_EQ(VIDItemListsV32::FromPackPayload(wrongKind->PackPayload()), nullptr);

    // A stale pack (of other JSON) is passed over.
    std::string tmpl = (std::filesystem::temp_directory_path() / "qx_item_packs_XXXXXX").string();
    // mkdtemp fills in the X characters in place, so from here on tmpl holds the name of the
    // directory it made.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    const std::string before = qx::PackDir();
    qx::SetPackDir(tmpl);
    // The right kind goes back so that the payload is valid again and only the hash can rule the
    // pack out. The price raised by 1 makes a wrongly accepted pack show up in expectSame.
    ItemDefinitionTestAccess(wrongKind->autoItemArmor.front()).itemType() = ItemSystem::ItemType::ItemArmor;
    wrongKind->autoItemArmor.front()->Price(wrongKind->autoItemArmor.front()->Price() + 1);
    // One added space gives the hash of a different JSON text, which is all that makes this pack
    // stale.
    ASSERT_TRUE(qx::WritePack(tmpl, VIDItemListsV32::PackName(),
                              qx::PackFile("items", qx::PackHash(*text + " "), wrongKind->PackPayload())));
    expectSame(*VIDItemListsV32::Load());
    // The pack directory is a global setting, so it is put back for later tests before the
    // temporary one is deleted.
    qx::SetPackDir(before);
    std::error_code ec;
    std::filesystem::remove_all(tmpl, ec);
}
