// The treasure-box draw: replay after a restart, the forced grade of every tenth premium box,
// the tutorial's fixed results, the digits of item codes and the codes that name no item.
#include "core/OS_Gacha.h"
#include "profile/SC_EquipmentItem.h"
#include "services2_fixture.h"
#include "tables/DB_Item.h"

// Opens boxes for a signed-in player with fixed seeds and checks the item, the inventory and how
// far each random stream has moved. The normal and the premium stream each have a seed and a use
// count in the profile, and these counts show whether an opening drew at all. Open hands items
// back with grade and code counted from 1, which is how the expected values are written.
class GachaTest : public Services2Test {
protected:
    // The base constructor's Start() does not reach this override, so it runs here too.
    GachaTest() { Prepare(); }
    void Start() override {
        Services2Test::Start();
        Prepare();
    }
    void Prepare() {
        SignedInPlayer();
        // Seeds are written once per test, even when Start runs again. The seed read after a
        // restart is therefore the saved one and not a fresh write.
        if (!seeded) {
            profile().GACHA_RANDOM_SEED_NORMAL(4242);
            profile().GACHA_RANDOM_SEED_PREMIUM(777);
            seeded = true;
        }
    }
    bool seeded = false;
    struct Item {
        int type, grade, code;
        bool operator==(const Item&) const = default;
    };
    Item Open(int kind, bool inventory = true) {
        auto item = OS_Gacha::GetGachaItem(kind, inventory);
        // A refused opening fails the check but returns zeros, so the test can go on; no granted
        // item equals them, since grade and code start at 1 here.
        EXPECT_TRUE(item) << kind;
        // Items keep grade and code zero-based.
        return item ? Item{item->iItemType, item->iItemGrade + 1, item->iItemCode + 1} : Item{0, 0, 0};
    }
};

TEST_F(GachaTest, SameStreamPositionGivesSameItemAfterRestart) {
    // Moves the stream off its start, so that the replay is tested from a position in the middle.
    for (int i = 0; i < 3; ++i) Open(DB_Item::ITEM_TYPE_NORMAL_GACHA_GEM);
    Open(20000);
    ASSERT_TRUE(PlayerPrefs::Save());
    // Both positions are noted before the four openings below move the streams on.
    const int normalPos = profile().GACHA_RANDOM_USING_COUNT_NORMAL();
    const int premiumPos = profile().GACHA_RANDOM_USING_COUNT_PREMIUM();
    std::vector<Item> before;
    for (int kind : {DB_Item::ITEM_TYPE_NORMAL_GACHA_KEY, DB_Item::ITEM_TYPE_PRIMIUM_GACHA_GEM, 20000, 20901})
        before.push_back(Open(kind));

    Restart();
    EXPECT_EQ(profile().GACHA_RANDOM_SEED_NORMAL(), 4242);
    // Back at the stored positions: the same openings give the same items.
    profile().GACHA_RANDOM_USING_COUNT_NORMAL(normalPos);
    profile().GACHA_RANDOM_USING_COUNT_PREMIUM(premiumPos);
    // Set to 0 as well, so that the replayed premium box is not taken for a tenth one, whose grade
    // is forced.
    profile().GACHA_PREMIUM_OPEN_COUNT(0);
    std::vector<Item> after;
    for (int kind : {DB_Item::ITEM_TYPE_NORMAL_GACHA_KEY, DB_Item::ITEM_TYPE_PRIMIUM_GACHA_GEM, 20000, 20901})
        after.push_back(Open(kind));
    EXPECT_EQ(before, after);
}

TEST_F(GachaTest, EveryTenthPremiumBoxIsEpicAndStillUsesOneNormalRoll) {
    int epics = 0;
    for (int i = 1; i <= 10; ++i) {
        const int normalBefore = profile().GACHA_RANDOM_USING_COUNT_NORMAL();
        Item it = Open(DB_Item::ITEM_TYPE_PRIMIUM_10_GACHA_GEM);
        // Checked on each pass, so the tenth box with its forced grade must use its normal roll
        // like the others.
        EXPECT_EQ(profile().GACHA_RANDOM_USING_COUNT_NORMAL(), normalBefore + 1);
        if (i == 10) {
            EXPECT_EQ(it.grade, 4);
        }
        epics += it.grade == 4;
    }
    EXPECT_EQ(profile().GACHA_PREMIUM_OPEN_COUNT(), 10);
    // Only the tenth is certain; earlier boxes may also draw grade 4, so there is no upper limit
    // to check.
    EXPECT_GE(epics, 1);
}

TEST_F(GachaTest, TutorialStepsGiveFixedItemsWithoutSeededDraws) {
    profile().setTutorialRewardCount(11);
    // Taken before both tutorial openings, so the comparison further down covers the two together.
    const int n = profile().GACHA_RANDOM_USING_COUNT_NORMAL(), p = profile().GACHA_RANDOM_USING_COUNT_PREMIUM();
    EXPECT_EQ(Open(DB_Item::ITEM_TYPE_NORMAL_GACHA_KEY), (Item{DB_Item::ITEM_TYPE_EQUIPMENT_ARMOR, 1, 1}));
    EXPECT_EQ(profile().getTutorialRewardCount(), 12);

    profile().setTutorialRewardCount(13);
    Item pet = Open(DB_Item::ITEM_TYPE_NORMAL_GACHA_KEY);
    EXPECT_EQ(pet.type, DB_Item::ITEM_TYPE_EQUIPMENT_PET);
    EXPECT_EQ(pet.grade, 1);
    // Only the range is checked, because the pet's code is not one fixed value, though neither
    // seeded stream is used for it.
    EXPECT_GE(pet.code, 1);
    EXPECT_LE(pet.code, 6);
    EXPECT_EQ(profile().getTutorialRewardCount(), 14);
    EXPECT_EQ(profile().GACHA_RANDOM_USING_COUNT_NORMAL(), n);
    EXPECT_EQ(profile().GACHA_RANDOM_USING_COUNT_PREMIUM(), p);

    // Other normal boxes draw as usual at those steps.
    profile().setTutorialRewardCount(11);
    Open(DB_Item::ITEM_TYPE_NORMAL_GACHA_FREE);
    // The free box leaves the step at 11 and takes one normal draw, unlike the key box at the same
    // step.
    EXPECT_EQ(profile().getTutorialRewardCount(), 11);
    EXPECT_EQ(profile().GACHA_RANDOM_USING_COUNT_NORMAL(), n + 1);
}

TEST_F(GachaTest, ItemCodeDigits) {
    struct Case {
        int code;
        int draws;      // premium-stream draws
        int type;       // 0: any category
        int grade;      // 0: drawn
        int codeMax;    // code within 1..codeMax (or exactly `exact`)
        int exact;
    };
    // The last digit picks the category, the tens digit the code and the hundreds digit the grade
    // less one. A 0 in the first two, or a 9 for the grade, means drawn. So 20306 is a ball of
    // grade 4 with one draw for its code, 20912 is armor with code 1 and one draw for its grade,
    // and 20000 draws both category and code.
    const Case cases[] = {
        {20000, 2, 0, 1, 6, 0},
        {20001, 1, DB_Item::ITEM_TYPE_EQUIPMENT_WEAPON, 1, 6, 0},
        {20002, 1, DB_Item::ITEM_TYPE_EQUIPMENT_ARMOR, 1, 4, 0},
        {20306, 1, DB_Item::ITEM_TYPE_EQUIPMENT_BALL, 4, 4, 0},
        {20912, 1, DB_Item::ITEM_TYPE_EQUIPMENT_ARMOR, 0, 1, 1},
        {20024, 0, DB_Item::ITEM_TYPE_EQUIPMENT_PET, 1, 2, 2},
    };
    for (const Case& c : cases) {
        const int before = profile().GACHA_RANDOM_USING_COUNT_PREMIUM();
        Item it = Open(c.code);
        EXPECT_EQ(profile().GACHA_RANDOM_USING_COUNT_PREMIUM(), before + c.draws) << c.code;
        if (c.type) {
            EXPECT_EQ(it.type, c.type) << c.code;
        }
        if (c.grade) {
            EXPECT_EQ(it.grade, c.grade) << c.code;
        } else {
            EXPECT_TRUE(it.grade >= 1 && it.grade <= 6) << c.code;
        }
        if (c.exact) {
            EXPECT_EQ(it.code, c.exact) << c.code;
        } else {
            EXPECT_TRUE(it.code >= 1 && it.code <= c.codeMax) << c.code;
        }
    }
}

// These kinds must be refused before any draw, so both streams, the box count and the inventory
// stay as they were. For example, 20052 asks for armor code 5 when armor ends at 4, and 20071 for
// weapon code 7 when weapons end at 6.
TEST_F(GachaTest, KindsThatNameNoItemGrantNothing) {
    const size_t items = profile().listEquipment().size();
    const int n = profile().GACHA_RANDOM_USING_COUNT_NORMAL(), p = profile().GACHA_RANDOM_USING_COUNT_PREMIUM();
    const int opens = profile().GACHA_PREMIUM_OPEN_COUNT();
    // Not a box, outside the codes, a grade digit 6-8, a code past its category, a category 7-9.
    for (int kind : {10002, 10007, 19999, 21000, 20611, 20711, 20811, 20052, 20071, 20007, 20019})
        EXPECT_EQ(OS_Gacha::GetGachaItem(kind, true), nullptr) << kind;
    EXPECT_EQ(profile().listEquipment().size(), items);
    EXPECT_EQ(profile().GACHA_RANDOM_USING_COUNT_NORMAL(), n);
    EXPECT_EQ(profile().GACHA_RANDOM_USING_COUNT_PREMIUM(), p);
    EXPECT_EQ(profile().GACHA_PREMIUM_OPEN_COUNT(), opens);
}

TEST_F(GachaTest, DrawnCategoryDecidesWhetherCodeFiveExists) {
    // 20050: code 5 exists only for weapons and pets; other drawn categories are refused after
    // the category draw, and nothing is granted.
    int granted = 0, refused = 0;
    // The seed is fixed, so the forty openings give the same mix on each run, and both outcomes
    // are expected among them.
    for (int i = 0; i < 40; ++i) {
        // Counted anew on each pass, because granted items make the list longer.
        const size_t items = profile().listEquipment().size();
        auto item = OS_Gacha::GetGachaItem(20050, true);
        if (item) {
            ++granted;
            EXPECT_TRUE(item->iItemType == DB_Item::ITEM_TYPE_EQUIPMENT_WEAPON || item->iItemType == DB_Item::ITEM_TYPE_EQUIPMENT_PET);
            EXPECT_EQ(item->iItemCode + 1, 5);
        } else {
            ++refused;
            EXPECT_EQ(profile().listEquipment().size(), items);
        }
    }
    EXPECT_GT(granted, 0);
    EXPECT_GT(refused, 0);
}

TEST_F(GachaTest, EquipmentRewardWithoutInventory) {
    const size_t items = profile().listEquipment().size();
    auto item = OS_Gacha::GetEquipmentItem(DB_Item::ITEM_TYPE_EQUIPMENT_PET, 3, 2, false);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->iItemGrade + 1, 3);
    // With the last argument false the item is returned but not stored; the same call with true
    // adds exactly one.
    EXPECT_EQ(profile().listEquipment().size(), items);
    OS_Gacha::GetEquipmentItem(DB_Item::ITEM_TYPE_EQUIPMENT_PET, 3, 2, true);
    EXPECT_EQ(profile().listEquipment().size(), items + 1);
}
