// The item formulas, weights, merchant prices and the reward code text.

#include <numeric>

#include "engine/log.h"
#include "engine/random/random.h"
#include "tables/DB_Item.h"
#include "tables_fixture.h"

namespace {

using I = DB_Item;

// Grades count from 0 (normal) to 5 (legend) and levels from 1. Each row goes through the same
// function pointer type, so a new item kind needs only more rows.
TEST(ItemFormulas, MainValuesAcrossGradesAndLevels) {
    struct Case {
        const char* what;
        int (*f)(int, int);
        int grade, level, expected;
    };
    // A normal weapon gains 152 between levels 1 and 20, which fits 8 per level: 40 + 19 * 8 =
    // 192. Level 25 gives the same 192, so levels beyond the grade's maximum are held at it. The
    // rare watch shows the same limit at 30, where level 31 still gives 20 * 30 + 200 = 800.
    const Case cases[] = {
        {"weapon normal L1", I::WEAPON_GRADE_UPGRADE_DAMAGE, 0, 1, 40},
        {"weapon normal max", I::WEAPON_GRADE_UPGRADE_DAMAGE, 0, 20, 192},
        {"weapon normal past max", I::WEAPON_GRADE_UPGRADE_DAMAGE, 0, 25, 192},
        {"weapon epic L10", I::WEAPON_GRADE_UPGRADE_DAMAGE, 3, 10, 12 * 9 + 170},
        {"weapon legend L60", I::WEAPON_GRADE_UPGRADE_DAMAGE, 5, 60, 1234},
        {"armor normal L1", I::ARMOR_GRADE_UPGRADE_HP, 0, 1, 200},
        {"armor unique max", I::ARMOR_GRADE_UPGRADE_HP, 4, 99, 50 * 50 + 550},
        {"pet normal L1", I::PET_GRADE_UPGRADE_DAMAGE, 0, 1, 50},
        {"pet legend L60", I::PET_GRADE_UPGRADE_DAMAGE, 5, 60, 7 * 60 + 193},
        {"watch advanced L25", I::SMART_WATCH_GRADE_UPGRADE_HP, 1, 25, 18 * 25 + 152},
        {"watch rare past max", I::SMART_WATCH_GRADE_UPGRADE_HP, 2, 31, 20 * 30 + 200},
        {"ball normal L1", I::STAR_BALL_GRADE_UPGRADE_DAMAGE, 0, 1, 15},
        {"ball legend L60", I::STAR_BALL_GRADE_UPGRADE_DAMAGE, 5, 60, 8 * 59 + 120},
    };
    for (const Case& c : cases) EXPECT_EQ(c.f(c.grade, c.level), c.expected) << c.what;
}

TEST(ItemFormulas, AccessoryTargetFactorsTruncate) {
    using T = I::AttackTargetType;
    EXPECT_EQ(I::ACC_GRADE_UPGRADE_DAMAGE(T::Monster, 0, 1), 10);
    EXPECT_EQ(I::ACC_GRADE_UPGRADE_DAMAGE(T::Block, 0, 1), 10);
    EXPECT_EQ(I::ACC_GRADE_UPGRADE_DAMAGE(T::Boss, 0, 1), 15);
    EXPECT_EQ(I::ACC_GRADE_UPGRADE_DAMAGE(T::ALL, 0, 1), 4);
    EXPECT_EQ(I::ACC_GRADE_UPGRADE_DAMAGE(T::Monster, 2, 30), 117);
    // Boss damage is one and a half times the monster value, so 117 becomes 175.5 and the cast
    // drops the half. Rounding to nearest would give 176.
    EXPECT_EQ(I::ACC_GRADE_UPGRADE_DAMAGE(T::Boss, 2, 30), 175);  // 175.5 truncated
}

TEST(ItemFormulas, UpgradeCostsAtBandEdges) {
    // The cost per level grows in bands: 200 up to level 25, then 500, 1000, 2000 and 5000. Level
    // 26 costs 5000 + 500 = 5500, and level 46 costs 20000 + 2000 = 22000. The pairs sit on both
    // sides of each edge, where an off-by-one in a band limit would show.
    const std::pair<int, int> gold[] = {{0, 0},      {1, 200},    {25, 5000},  {26, 5500},  {35, 10000},
                                        {36, 11000}, {45, 20000}, {46, 22000}, {55, 40000}, {56, 45000},
                                        {59, 60000}};
    for (auto [level, cost] : gold) EXPECT_EQ(I::NEED_UPGRADE_RESOUCES_GOLD(level), cost) << level;
    // Level 0 already costs one scroll, although its gold cost is 0. Within 46 to 49 the two ends
    // cost the same 100, and from 58 on the price stays at 1000 up to the highest level tried.
    const std::pair<int, int> scrolls[] = {{0, 1},   {1, 1},    {2, 2},    {3, 4},    {5, 8},    {6, 10},
                                           {11, 15}, {30, 30},  {31, 40},  {45, 70},  {46, 100}, {49, 100},
                                           {50, 150}, {57, 200}, {58, 1000}, {97, 1000}};
    for (auto [level, cost] : scrolls) EXPECT_EQ(I::NEED_UPGRADE_RESOUCES_SCROLL(level), cost) << level;
}

TEST(ItemWeights, SumsAsShipped) {
    const auto& drop = I::GET_DROP_ITEM_PROBABILITY();
    EXPECT_EQ(std::accumulate(drop.begin(), drop.end(), 0), 1000000);
    // The first twenty weights end exactly at 815000, which is also the draw limit of the first
    // two chapters. Moving weight across that boundary without changing the limit would alter
    // which drops those chapters can give.
    EXPECT_EQ(std::accumulate(drop.begin(), drop.begin() + 20, 0), 815000);
    for (int row = 0; row < 2; ++row) {
        int total = 0;
        std::array<int, 6> byGrade{};
        for (const auto& grid : I::GACHA_EEQUIPMENT_PROBABILITY())
            for (int g = 0; g < 6; ++g) total += grid[row][g], byGrade[g] += grid[row][g];
        EXPECT_EQ(total, 100000) << row;
        EXPECT_EQ(byGrade[4] + byGrade[5], 0) << "no weighted box gives unique or legend";
        const std::array<int, 6> expected = row == 0 ? std::array<int, 6>{80000, 20000, 0, 0, 0, 0}
                                                     : std::array<int, 6>{0, 40000, 51070, 8930, 0, 0};
        EXPECT_EQ(byGrade, expected) << row;
    }
}

TEST(ItemWeights, WalksEndWhereTheRunningSumReaches) {
    // A draw selects the first index whose running sum is at least r. The first weight is 41250,
    // so 41250 still gives index 0 and 41251 gives index 1. Index 20 starts at 815001.
    const std::pair<int, int> drops[] = {{1, 0}, {41250, 0}, {41251, 1}, {815000, 19}, {815001, 20}, {1000000, 27}};
    for (auto [r, index] : drops) EXPECT_EQ(I::DropWeightIndex(r), index) << r;
    // One above the total weight runs off the end and gives -1, not the last index.
    EXPECT_EQ(I::DropWeightIndex(1000001), -1);

    struct Box {
        int row, r, grid, grade;
    };
    // The walk goes through the grades of one grid before moving to the next. In row 0, grid 0
    // takes 3400 for grade 0 and 860 for grade 1, so 4261 is the first draw of grid 1. In row 1
    // grade 0 has no weight, so even r = 1 lands on grade 1.
    const Box boxes[] = {{0, 3400, 0, 0}, {0, 3401, 0, 1}, {0, 4261, 1, 0},  {0, 100000, 27, 1},
                         {1, 1, 0, 1},    {1, 1770, 0, 1}, {1, 1771, 0, 2}, {1, 100000, 27, 3}};
    for (const Box& b : boxes) {
        auto cell = I::GachaWeightCell(b.row, b.r);
        ASSERT_TRUE(cell) << b.r;
        EXPECT_EQ(cell->grid, b.grid) << b.row << " " << b.r;
        EXPECT_EQ(cell->grade, b.grade) << b.row << " " << b.r;
    }
    int category = 0, subtype = 0;
    // Category and subtype come back through the reference arguments and both count from 1. Grid
    // 19 is the last of category 4, and grid 20 starts category 5 at subtype 1.
    I::GachaGridToEquipment(19, category, subtype);
    EXPECT_EQ(std::make_pair(category, subtype), std::make_pair(4, 6));  // bear
    I::GachaGridToEquipment(20, category, subtype);
    EXPECT_EQ(std::make_pair(category, subtype), std::make_pair(5, 1));  // heart gear
    I::GachaGridToEquipment(27, category, subtype);
    EXPECT_EQ(std::make_pair(category, subtype), std::make_pair(6, 4));  // poison ball
}

TEST(ItemWeights, FixedStreamDrawsRepeatAndStayInTheirChapters) {
    // The first two chapters draw up to 815,000: never a ball or a watch.
    qx::Random a(1234), b(1234);
    for (int i = 0; i < 2000; ++i) {
        // The upper bound of Range is exclusive, so the + 1 makes the limit itself drawable. The
        // lower bound is 1 because the weight walk counts from 1.
        const int r = a.Range(1, I::DropDrawMax(0) + 1);
        const int index = I::DropWeightIndex(r);
        EXPECT_LT(index, 20);
        // Both generators have the same seed and are advanced once per round. The indexes agree
        // only while chapters 0 and 1 ask for the same range.
        EXPECT_EQ(index, I::DropWeightIndex(b.Range(1, I::DropDrawMax(1) + 1)));
    }
    EXPECT_EQ(I::DropDrawMax(2), 1000000);
}

TEST(BlackMerchant, PricesAndDraws) {
    int draws = 0;
    auto draw = [&draws](int value) {
        // Value is captured by copy because it is a parameter of the outer lambda and is gone once
        // that returns. The counter is captured by reference, so every function made here adds to
        // the same total.
        return [&draws, value](int min, int max) {
            ++draws;
            EXPECT_EQ(min, 0);
            EXPECT_EQ(max, 2);
            return value;
        };
    };
    using A = std::array<int, 2>;
    // The grade is zero-based in this overload: 5 is legend and 0 is normal. The fourth argument
    // is called only when a price depends on chance.
    EXPECT_EQ(I::DarkMerchantPurchasePrice(I::ITEM_TYPE_EQUIPMENT_WEAPON, 5, 0, draw(0)), (A{I::ITEM_TYPE_GEM, 30000}));
    EXPECT_EQ(I::DarkMerchantPurchasePrice(I::ITEM_TYPE_EQUIPMENT_PET, 0, 0, draw(0)), (A{I::ITEM_TYPE_GEM, 48}));
    EXPECT_EQ(I::DarkMerchantPurchasePrice(I::ITEM_TYPE_EQUIPMENT_SMARTWATCH, 4, 0, draw(0)), (A{I::ITEM_TYPE_GEM, 6000}));
    EXPECT_EQ(I::DarkMerchantPurchasePrice(I::ITEM_TYPE_EQUIPMENT_HEAD_SKIN, 0, 0, draw(0)), (A{I::ITEM_TYPE_GEM, 0}));
    EXPECT_EQ(I::DarkMerchantPurchasePrice(0, 0, I::ITEM_TYPE_RESURRECTION_KIT, draw(1)), (A{I::ITEM_TYPE_GEM, 27}));
    EXPECT_EQ(I::DarkMerchantPurchasePrice(0, 0, I::ITEM_TYPE_SILVER_KEY, draw(1)), (A{I::ITEM_TYPE_GEM, 0}));
    EXPECT_EQ(I::DarkMerchantPurchasePrice(0, 0, 0, draw(1)), (A{I::ITEM_TYPE_GEM, 0}));
    EXPECT_EQ(draws, 0) << "only scrolls draw";
    // Draw 0 asks for gems and draw 1 for coins. The coin price depends on the scroll kind, 1800
    // for a weapon scroll against 1200 for a ball scroll.
    EXPECT_EQ(I::DarkMerchantPurchasePrice(0, 0, I::ITEM_TYPE_SCROLL_WEAPON, draw(0)), (A{I::ITEM_TYPE_GEM, 15}));
    EXPECT_EQ(I::DarkMerchantPurchasePrice(0, 0, I::ITEM_TYPE_SCROLL_WEAPON, draw(1)), (A{I::ITEM_TYPE_COIN, 1800}));
    EXPECT_EQ(I::DarkMerchantPurchasePrice(0, 0, I::ITEM_TYPE_SCROLL_BALL, draw(1)), (A{I::ITEM_TYPE_COIN, 1200}));
    EXPECT_EQ(draws, 3);
}

class RewardTextTest : public TablesTest {};

TEST_F(RewardTextTest, ParsesEveryKindOfCode) {
    struct Case {
        const char* text;
        int code, value;
    };
    // Currency and scroll texts keep their number as the value. Item texts join "20", the number
    // padded to two digits and a category digit: WEA:1 becomes 20011, BAL:61 becomes 20616 and
    // WEA:123 becomes 201231, each with value 1. Random texts put the number less one before a
    // two-digit category, so RDB:4 gives 20306. An unknown or lower-case name falls back to code
    // 0, a second colon ends the number, and spaces or one sign around it are accepted.
    const Case cases[] = {
        {"GOL:1500", 0, 1500}, {"DIA:0", 1, 0},       {"ACP:5", 10, 5},        {"KYS:1", 11, 1},
        {"KYG:2", 12, 2},      {"SCW:3", 100, 3},     {"SCA:3", 101, 3},       {"SCS:3", 102, 3},
        {"SCP:3", 103, 3},     {"SCC:3", 200, 3},     {"SCB:3", 201, 3},       {"SCR:30", 107, 30},
        {"WEA:11", 20111, 1},  {"WEA:1", 20011, 1},   {"WEA:01", 20011, 1},    {"PET:42", 20424, 1},
        {"BAL:61", 20616, 1},  {"WEA:123", 201231, 1}, {"ARM:23", 20232, 1},   {"ACS:11", 20113, 1},
        {"WAT:34", 20345, 1},  {"RDG:1", 20000, 1},   {"RDW:2", 20101, 1},     {"RDB:4", 20306, 1},
        {"RDW:5", 20401, 1},   {"RDC:6", 20505, 1},   {"RDA:7", 20602, 1},     {"RDS:3", 20203, 1},
        {"RDP:1", 20004, 1},   {"XYZ:100", 0, 100},   {"gol:5", 0, 5},         {"GOL:5:7", 0, 5},
        {"GOL: 12 ", 0, 12},   {"GOL:+8", 0, 8},      {"GOL:-3", 0, -3},
    };
    for (const Case& c : cases) {
        auto r = I::SET_REWARD(c.text);
        ASSERT_TRUE(r) << c.text;
        EXPECT_EQ(*r, AcheiveItem(I::ITEM_TYPE_OLD_ACHIVEMENT, c.code, c.value)) << c.text;
    }
}

TEST_F(RewardTextTest, GivesNoRecordForTheRestAndLogsTheMalformed) {
    // Random texts accept 1 to 7, so 0, 8 and -1 give no record. This loop runs before the capture
    // starts and checks just the missing record, not the log.
    for (const char* text : {"SCN:3", "SCG:1", "RDW:0", "RDW:8", "RDG:-1"}) EXPECT_FALSE(I::SET_REWARD(text)) << text;
    qx::log::Capture capture;
    // Two of these fail on size in different ways: 99999999999 doesn't fit an int by itself, while
    // 999999999 does and overflows only once it is joined into an item code. A negative number is
    // refused for an item, although GOL:-3 is a valid amount.
    for (const char* text : {"", "GOL", "GOL:", "GOL:abc", "GOL:12x", "GOL:99999999999", "WEA:-5", "GOL:+-4",
                             "WEA:999999999"}) {
        // Clearing first makes the count belong to one text, so a text that logs twice can't be
        // hidden by one that logs nothing.
        capture.clear();
        EXPECT_FALSE(I::SET_REWARD(text)) << text;
        EXPECT_EQ(capture.lines(), 1) << text;
    }
}

}  // namespace
