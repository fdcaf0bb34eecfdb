// DB_Item's catalogue side: the kind lists and id lookups over the shipped catalogue, the
// costume shop lists and the merchant price of an owned-item offer.
#include "base/HXConfig.h"
#include "profile/DB_PlayerGameData.h"
#include "profile/ItemCatalogue.h"
#include "profile/SC_EquipmentItem.h"
#include "tables/DB_Item.h"
#include "tables/TablesRandom.h"
#include "tables_fixture.h"
#include "../profile/item_test_access.h"

namespace {

using I = DB_Item;
using namespace ItemSystem;

using CatalogueTest = TablesTest;

// Runs the same checks over nine kinds by pairing each list function with its id lookup. Both must
// work on the same stored elements, so a pointer from the lookup stays tied to the shared list.
TEST_F(CatalogueTest, KindListsAndLookupsReadTheShippedCatalogue) {
    struct Case {
        const char* kind;
        const I::ItemList& (*list)();
        ItemBase* (*get)(int);
        size_t count;
        ItemType type;
    };
    // The counts are those of the shipped catalogue, so adding or removing an item there means
    // changing the number here.
    const Case cases[] = {
        {"weapon", I::itemWeapons, I::getItemWeapon, 36, ItemType::ItemWeapon},
        {"armor", I::itemArmors, I::getItemArmor, 24, ItemType::ItemArmor},
        {"pet", I::itemPets, I::getItemPet, 36, ItemType::ItemPet},
        {"accessory", I::itemAccs, I::getItemAcc, 24, ItemType::ItemAcc},
        {"watch", I::itemSmartWatchs, I::getItemSmartWatch, 24, ItemType::ItemSmartWatch},
        {"ball", I::itemBalls, I::getItemitemBall, 24, ItemType::ItemBall},
        {"body", I::itemBodySkins, I::getItemBodySkin, 12, ItemType::ItemBodySkin},
        {"head", I::itemHeadSkins, I::getItemHeadSkin, 18, ItemType::ItemHeadSkin},
        {"face", I::itemFaceAccSkins, I::getItemFaceAccSkin, 3, ItemType::ItemFaceAccSkin},
    };
    for (const auto& c : cases) {
        const auto& list = c.list();
        EXPECT_EQ(list.size(), c.count) << c.kind;
        EXPECT_EQ(&c.list(), &list) << c.kind << ": built once, shared";
        ItemBase* first = c.get(1);
        ASSERT_NE(first, nullptr) << c.kind;
        EXPECT_EQ(first, list.front().get()) << c.kind << ": the element itself, not a copy";
        EXPECT_EQ(first->itemType(), c.type) << c.kind;
        // Ids start at 1, so count + 1 is the first id past the end: for the three face
        // accessories, id 4 must give null and not the nearest item.
        EXPECT_EQ(c.get(static_cast<int>(c.count) + 1), nullptr) << c.kind;
        // The list holds copies: the catalogue's definitions are other objects.
        EXPECT_NE(first, ItemSystemUtility::GetItemOriginal(1, c.type)) << c.kind;
    }
    // 'etc' ids are the item type codes: what the top bar and the reward popup show.
    for (int code : {I::ITEM_TYPE_COIN, I::ITEM_TYPE_GEM, I::ITEM_TYPE_SILVER_KEY, I::ITEM_TYPE_GOLD_KEY,
                     I::ITEM_TYPE_SCROLL_WEAPON, I::ITEM_TYPE_SCROLL_BALL}) {
        ItemBase* etc = I::getItemEtc(code);
        ASSERT_NE(etc, nullptr) << code;
        EXPECT_EQ(etc->itemID(), code);
        EXPECT_FALSE(etc->itemIcon().empty()) << code;
        EXPECT_FALSE(etc->itemAtlas().empty()) << code;
    }
    // A code without an 'etc' item gives null, so callers have to check the result before using
    // it.
    EXPECT_EQ(I::getItemEtc(4), nullptr);
}

// A hand-made catalogue of costumes, installed in place of the shipped one.
std::shared_ptr<VIDItemListsV32> Costumes(int heads, int faces, std::vector<int> notForSaleHeads) {
    // Ids run from 1 without gaps and are added in order, which puts id n at index n - 1. Heads
    // named in notForSaleHeads carry the not-for-sale flag, and the other lists are left as the
    // constructor made them.
    auto lists = std::make_shared<VIDItemListsV32>();
    auto add = [](DefinitionList& into, ItemType type, int id, bool notForSale) {
        auto d = std::make_unique<ItemSkin>();
        ItemDefinitionTestAccess(d).itemID() = id;
        ItemDefinitionTestAccess(d).itemType() = type;
        ItemDefinitionTestAccess(d).itemName() = "c" + std::to_string(id);
        ItemDefinitionTestAccess(d).isSkinNotAvailablePurchased() = notForSale;
        // The definition's fields are set before this move, because d is empty afterwards and the
        // list owns the object.
        into.push_back(std::move(d));
    };
    for (int id = 1; id <= heads; ++id) {
        bool blocked = false;
        for (int n : notForSaleHeads) blocked = blocked || n == id;
        add(lists->autoItemHeadSkin, ItemType::ItemHeadSkin, id, blocked);
    }
    for (int id = 1; id <= faces; ++id) add(lists->autoItemFaceAccSkin, ItemType::ItemFaceAccSkin, id, false);
    return lists;
}

TEST_F(CatalogueTest, CostumeShopListsFollowLimitsFlagsAndPurchases) {
    // The catalogue and both purchases must be in place before the first GET_HEAD_SKIN_LIST call,
    // since that call builds the list and fixes each status.
    ItemSystemUtility::Install(Costumes(20, 2, {1, 5}));
    DB_PlayerGameData& p = *DB_PlayerGameData::Ins();
    p.setEventPackageBuyCount(1);
    p.setAdFree(HXConfig::AD_FREE_PURCHASED);

    auto& head = I::GET_HEAD_SKIN_LIST();
    ASSERT_EQ(head.size(), 18u);  // the 19th and 20th get no shop entry
    // Turns an id into its index: status(12) reads head[11].
    auto status = [&](int id) { return head[static_cast<size_t>(id - 1)].skinPurchaseStatus; };
    EXPECT_EQ(head[0].skinType, I::ITEM_TYPE_EQUIPMENT_HEAD_SKIN);
    EXPECT_EQ(head[17].skinItemID, 18);
    // Heads 1 and 5 both carry the flag, but only 5 shows it: being owned from the start takes
    // precedence over not being for sale.
    EXPECT_EQ(status(1), HXConfig::CHARACTER_SKIN_PURCHASED);  // owned from the start, flag or not
    EXPECT_EQ(status(5), HXConfig::CHARACTER_SKIN_NOT_AVAILABLE_PURCHASED);
    EXPECT_EQ(status(12), HXConfig::CHARACTER_SKIN_PURCHASED);  // ad-free
    EXPECT_EQ(status(13), HXConfig::CHARACTER_SKIN_PURCHASED);  // first event package
    EXPECT_EQ(status(14), HXConfig::CHARACTER_SKIN_DONT_PURCHASED);  // needs the second
    EXPECT_EQ(status(2), HXConfig::CHARACTER_SKIN_DONT_PURCHASED);

    // Built once: the panel's changes stay, later purchases do not rebuild it.
    head[1].skinPurchaseStatus = HXConfig::CHARACTER_SKIN_PURCHASED;
    p.setEventPackageBuyCount(2);
    EXPECT_EQ(I::GET_HEAD_SKIN_LIST()[1].skinPurchaseStatus, HXConfig::CHARACTER_SKIN_PURCHASED);
    // A second event package would unlock id 14 if the list were built now. It still reads as not
    // purchased because the list was made while the count was 1.
    EXPECT_EQ(I::GET_HEAD_SKIN_LIST()[13].skinPurchaseStatus, HXConfig::CHARACTER_SKIN_DONT_PURCHASED);

    EXPECT_EQ(I::GET_FACE_ACC_SKIN_LIST().size(), 2u);
    // Costumes adds no body skins, and an empty catalogue list gives an empty shop list.
    EXPECT_TRUE(I::GET_BODY_SKIN_LIST().empty());
}

TEST_F(CatalogueTest, TheLastDefinitionOfARepeatedIdWins) {
    auto lists = Costumes(3, 0, {});
    auto dup = std::make_unique<ItemSkin>();
    ItemDefinitionTestAccess(dup).itemID() = 2;
    ItemDefinitionTestAccess(dup).itemType() = ItemType::ItemHeadSkin;
    ItemDefinitionTestAccess(dup).itemName() = "later";
    // The catalogue now holds ids 1, 2, 3 and again 2. A lookup that stopped at the first match
    // would return "c2" instead of "later".
    lists->autoItemHeadSkin.push_back(std::move(dup));
    ItemSystemUtility::Install(lists);
    ASSERT_NE(I::getItemHeadSkin(2), nullptr);
    EXPECT_EQ(I::getItemHeadSkin(2)->itemName(), "later");
}

TEST_F(CatalogueTest, MerchantPriceOfAnOffer) {
    int draws = 0;
    int next = 0;
    // Both counters are captured by reference: the loop can reset draws for each case, and setting
    // next later changes what the installed function returns.
    TablesRandom::SetPlay([&](int, int) {
        ++draws;
        return next;
    });
    // Stands for "no equipment offered", with type 0, so the price has to come from the consumable
    // passed beside it.
    const SC_EquipmentItem none(0, 0, 1, 1, 1, 1);
    struct Case {
        const char* what;
        SC_EquipmentItem item;
        int etcId;  // -1: no consumable
        std::array<int, 2> expected;
        int drawsMade;
    };
    // The grade inside an item is one-based: legend is 6 here, while the price overload that takes
    // a bare grade uses 5 for the same 30000 gems. Likewise 1 is normal, the grade that costs 48
    // for a pet. The expected pair is currency code, then amount.
    const Case cases[] = {
        {"legend weapon", SC_EquipmentItem(0, I::ITEM_TYPE_EQUIPMENT_WEAPON, 6, 1, 1, 2), -1, {I::ITEM_TYPE_GEM, 30000}, 0},
        {"normal pet", SC_EquipmentItem(0, I::ITEM_TYPE_EQUIPMENT_PET, 1, 1, 1, 3), -1, {I::ITEM_TYPE_GEM, 48}, 0},
        {"costume", SC_EquipmentItem(0, I::ITEM_TYPE_EQUIPMENT_HEAD_SKIN, 1, 1, 1, 4), -1, {I::ITEM_TYPE_GEM, 0}, 0},
        {"revive kit", none, I::ITEM_TYPE_RESURRECTION_KIT, {I::ITEM_TYPE_GEM, 27}, 0},
        {"gem piece", none, I::ITEM_TYPE_GEM_PIECE, {I::ITEM_TYPE_GEM, 0}, 0},
        {"no consumable", none, -1, {I::ITEM_TYPE_GEM, 0}, 0},
        {"weapon scroll", none, I::ITEM_TYPE_SCROLL_WEAPON, {I::ITEM_TYPE_GEM, 15}, 1},
    };
    for (const auto& c : cases) {
        draws = 0;
        const ItemBase* etc = c.etcId < 0 ? nullptr : I::getItemEtc(c.etcId);
        if (c.etcId >= 0) {
            ASSERT_NE(etc, nullptr) << c.what;
        }
        // Without a consumable etc is null, and together with the empty item this must give a
        // price of 0 gems without a draw.
        EXPECT_EQ(I::DarkMerchantPurchasePrice(c.item, etc), c.expected) << c.what;
        EXPECT_EQ(draws, c.drawsMade) << c.what;
    }
    // Draw 0 priced the weapon scroll in gems above. Draw 1 moves a scroll offer to its coin
    // price.
    next = 1;
    EXPECT_EQ(I::DarkMerchantPurchasePrice(none, I::getItemEtc(I::ITEM_TYPE_SCROLL_BALL)),
              (std::array<int, 2>{I::ITEM_TYPE_COIN, I::DARK_MERCHANT_ITEM_SCROLL_BALL_GOLD_PRICE}));
}

}  // namespace
