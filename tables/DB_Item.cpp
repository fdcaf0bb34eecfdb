#include "tables/DB_Item.h"

#include <charconv>
#include <climits>
#include <vector>

#include "base/HXConfig.h"
#include "base/OS_Support.h"

const std::array<int, 9> DB_Item::ITEM_PACKAGE_PRICE{
    HXConfig::ITEM_PACKAGE_PRICE_1, HXConfig::ITEM_PACKAGE_PRICE_2, HXConfig::ITEM_PACKAGE_PRICE_3,
    HXConfig::ITEM_PACKAGE_PRICE_4, HXConfig::ITEM_PACKAGE_PRICE_5, HXConfig::ITEM_PACKAGE_PRICE_6,
    HXConfig::ITEM_PACKAGE_PRICE_7, HXConfig::ITEM_PACKAGE_PRICE_8, HXConfig::ITEM_PACKAGE_PRICE_9};
const std::array<int, 9> DB_Item::ITEM_PACKAGE_SALE_PRICE{
    HXConfig::ITEM_PACKAGE_SALE_PRICE_1, HXConfig::ITEM_PACKAGE_SALE_PRICE_2,
    HXConfig::ITEM_PACKAGE_SALE_PRICE_3, HXConfig::ITEM_PACKAGE_SALE_PRICE_4,
    HXConfig::ITEM_PACKAGE_SALE_PRICE_5, HXConfig::ITEM_PACKAGE_SALE_PRICE_6,
    HXConfig::ITEM_PACKAGE_SALE_PRICE_7, HXConfig::ITEM_PACKAGE_SALE_PRICE_8,
    HXConfig::ITEM_PACKAGE_SALE_PRICE_9};

// ---- main stat formulas ---------------------------------------------------------------------

namespace {

struct Coef {
    int c, b;
};

// Per grade (0 normal .. 5 legend): value = c * n + b.
constexpr std::array<Coef, 6> kWeapon{{{8, 40}, {9, 65}, {10, 110}, {12, 170}, {14, 230}, {16, 290}}};
constexpr std::array<Coef, 6> kArmor{{{25, 175}, {30, 250}, {35, 325}, {40, 440}, {50, 550}, {60, 740}}};
constexpr std::array<Coef, 6> kAccessory{{{3, 10}, {3, 20}, {3, 30}, {4, 40}, {4, 50}, {5, 60}}};
constexpr std::array<Coef, 6> kPet{{{3, 47}, {4, 66}, {4, 86}, {5, 115}, {6, 144}, {7, 193}}};
constexpr std::array<Coef, 6> kSmartWatch{{{15, 105}, {18, 152}, {20, 200}, {25, 265}, {30, 330}, {40, 410}}};
constexpr std::array<Coef, 6> kStarBall{{{5, 15}, {5, 30}, {6, 50}, {7, 70}, {8, 90}, {8, 120}}};

// Grades outside the table are clamped to it: callers pass catalogue grades (0-5), and a
// clamp keeps a bad one from reading past the arrays.
int ClampGrade(int grade) { return grade < 0 ? 0 : (grade > 5 ? 5 : grade); }

int StatValue(const std::array<Coef, 6>& table, int grade, int level, bool fromLevelOne) {
    const int g = ClampGrade(grade);
    int L = level;
    if (L > DB_Item::GRADE_MAX_LEVEL[g]) L = DB_Item::GRADE_MAX_LEVEL[g];
    const int n = fromLevelOne ? L - 1 : L;
    return table[g].c * n + table[g].b;
}

}  // namespace

int DB_Item::WEAPON_GRADE_UPGRADE_DAMAGE(int g, int L) { return StatValue(kWeapon, g, L, true); }
int DB_Item::ARMOR_GRADE_UPGRADE_HP(int g, int L) { return StatValue(kArmor, g, L, false); }
int DB_Item::PET_GRADE_UPGRADE_DAMAGE(int g, int L) { return StatValue(kPet, g, L, false); }
int DB_Item::SMART_WATCH_GRADE_UPGRADE_HP(int g, int L) { return StatValue(kSmartWatch, g, L, false); }
int DB_Item::STAR_BALL_GRADE_UPGRADE_DAMAGE(int g, int L) { return StatValue(kStarBall, g, L, true); }

int DB_Item::ACC_GRADE_UPGRADE_DAMAGE(AttackTargetType target, int g, int L) {
    float v = static_cast<float>(StatValue(kAccessory, g, L, true));
    if (target == AttackTargetType::Boss)
        v *= 1.5f;
    else if (target == AttackTargetType::ALL)
        v *= 0.4f;
    return static_cast<int>(v);
}

int DB_Item::NEED_UPGRADE_RESOUCES_GOLD(int L) {
    if (L <= 25) return 200 * L;
    if (L <= 35) return 500 * L - 7500;
    if (L <= 45) return 1000 * L - 25000;
    if (L <= 55) return 2000 * L - 70000;
    return 5000 * L - 235000;
}

namespace {

// Scroll cost by level band: {last level of the band, scrolls}. Entry k of the expanded
// table is the cost at level k + 1, for levels 1 to 97.
struct Band {
    int lastLevel, scrolls;
};
constexpr Band kScrollBands[] = {{1, 1},   {2, 2},   {3, 4},   {4, 6},   {5, 8},    {10, 10},
                                 {15, 15}, {20, 20}, {25, 25}, {30, 30}, {35, 40},  {40, 50},
                                 {45, 70}, {49, 100}, {53, 150}, {57, 200}, {97, 1000}};

const std::array<int, 97>& ScrollTable() {
    static const std::array<int, 97> table = [] {
        std::array<int, 97> t{};
        int level = 1;
        for (const Band& b : kScrollBands)
            for (; level <= b.lastLevel; ++level) t[level - 1] = b.scrolls;
        return t;
    }();
    return table;
}

}  // namespace

int DB_Item::NEED_UPGRADE_RESOUCES_SCROLL(int L) {
    // Level 0 reads as 1; the table ends at 97, so levels past it are priced as its last entry
    // (callers stop at 60) and negative levels as its first.
    const auto& t = ScrollTable();
    if (L < 1) L = 1;
    if (L > static_cast<int>(t.size())) L = static_cast<int>(t.size());
    return t[L - 1];
}

// ---- weights ---------------------------------------------------------------------------------

namespace {

// Drop weights by index: weapons 0-5, armor 6-9, accessories 10-13, pets 14-19,
// star balls 20-23, smart watches 24-27.
constexpr std::array<int, 28> kDropWeights{
    41250, 41250, 41250, 41250, 41250, 31250,  // racket, hammer, wand, light saber, bat, dragon blade
    41250, 41250, 41250, 41250,                // battle suit, heavy armor, light armor, nano suit
    41250, 41250, 41250, 41250,                // energy core, control module, high booster, generator
    41250, 41250, 41250, 41250, 41250, 41250,  // egg, dolphin, robot, cactus, penguin, bear
    23125, 23125, 23125, 23125,                // fire, light, ice, poison star balls
    23125, 23125, 23125, 23125};               // heart gear, watch dragon, wave watch, atomic radar

// Box grids: {normal row grades 0-3}, {premium row grades 0-3}; grades 4 and 5 are 0 everywhere.
struct GridRow {
    int n0, n1, n2, n3, p0, p1, p2, p3;
};
constexpr GridRow kStd{3400, 860, 0, 0, 0, 1770, 2240, 390};
constexpr GridRow kDragon{2460, 580, 0, 0, 0, 1190, 1590, 280};
constexpr GridRow kRare{2470, 600, 0, 0, 0, 1200, 1580, 290};  // robot and bear pets
constexpr GridRow kSmall{1850, 450, 0, 0, 0, 790, 1030, 180};  // smart watches and star balls
constexpr std::array<GridRow, 28> kGachaGrids{
    kStd,   kStd,   kStd,   kStd,   kStd,  kDragon,  // weapons 0-5
    kStd,   kStd,   kStd,   kStd,                    // armor 6-9
    kStd,   kStd,   kStd,   kStd,                    // accessories 10-13
    kStd,   kStd,   kRare,  kStd,   kStd,  kRare,    // pets 14-19: egg, dolphin, robot, cactus, penguin, bear
    kSmall, kSmall, kSmall, kSmall,                  // smart watches 20-23
    kSmall, kSmall, kSmall, kSmall};                 // star balls 24-27

}  // namespace

const std::array<int, 28>& DB_Item::GET_DROP_ITEM_PROBABILITY() { return kDropWeights; }

const std::array<DB_Item::GachaGrid, 28>& DB_Item::GACHA_EEQUIPMENT_PROBABILITY() {
    static const std::array<GachaGrid, 28> grids = [] {
        std::array<GachaGrid, 28> out{};
        for (size_t i = 0; i < kGachaGrids.size(); ++i) {
            const GridRow& r = kGachaGrids[i];
            out[i][0] = {r.n0, r.n1, r.n2, r.n3, 0, 0};
            out[i][1] = {r.p0, r.p1, r.p2, r.p3, 0, 0};
        }
        return out;
    }();
    return grids;
}

int DB_Item::DropWeightIndex(int r) {
    int sum = 0;
    const auto& w = GET_DROP_ITEM_PROBABILITY();
    for (int i = 0; i < static_cast<int>(w.size()); ++i) {
        sum += w[i];
        if (sum >= r) return i;
    }
    return -1;
}

std::optional<DB_Item::GachaCell> DB_Item::GachaWeightCell(int row, int r) {
    if (row < 0 || row > 1) return std::nullopt;
    int sum = 0;
    const auto& grids = GACHA_EEQUIPMENT_PROBABILITY();
    for (int e = 0; e < static_cast<int>(grids.size()); ++e) {
        for (int g = 0; g < 6; ++g) {
            const int w = grids[e][row][g];
            if (w == 0) continue;  // a zero cell never ends the walk
            sum += w;
            if (sum >= r) return GachaCell{e, g};
        }
    }
    return std::nullopt;
}

void DB_Item::GachaGridToEquipment(int grid, int& category, int& subtype) {
    // Box grids put smart watches (digit 5) at 20-23 and star balls (digit 6) at 24-27.
    struct Range {
        int first, category;
    };
    static constexpr Range kRanges[] = {{24, 6}, {20, 5}, {14, 4}, {10, 3}, {6, 2}, {0, 1}};
    for (const Range& r : kRanges) {
        if (grid >= r.first) {
            category = r.category;
            subtype = grid - r.first + 1;
            return;
        }
    }
    category = 0;
    subtype = 0;
}

// ---- categories ------------------------------------------------------------------------------

int DB_Item::CategoryDigitOfKind(int kind) {
    switch (kind) {
        case ITEM_TYPE_EQUIPMENT_WEAPON: return 1;
        case ITEM_TYPE_EQUIPMENT_ARMOR: return 2;
        case ITEM_TYPE_EQUIPMENT_ACCESSORY: return 3;
        case ITEM_TYPE_EQUIPMENT_PET: return 4;
        case ITEM_TYPE_EQUIPMENT_SMARTWATCH: return 5;
        case ITEM_TYPE_EQUIPMENT_BALL: return 6;
        default: return 0;
    }
}

int DB_Item::KindOfCategoryDigit(int digit) {
    static constexpr int kKinds[] = {ITEM_TYPE_EQUIPMENT_WEAPON,    ITEM_TYPE_EQUIPMENT_ARMOR,
                                     ITEM_TYPE_EQUIPMENT_ACCESSORY, ITEM_TYPE_EQUIPMENT_PET,
                                     ITEM_TYPE_EQUIPMENT_SMARTWATCH, ITEM_TYPE_EQUIPMENT_BALL};
    return digit >= 1 && digit <= 6 ? kKinds[digit - 1] : 0;
}

int DB_Item::SubtypeCount(int categoryDigit) {
    static constexpr int kCounts[] = {ITEM_EQUIPMENT_WEAPON_TYPE_COUNT,    ITEM_EQUIPMENT_ARMOR_TYPE_COUNT,
                                      ITEM_EQUIPMENT_ACCESSORY_TYPE_COUNT, ITEM_EQUIPMENT_PET_TYPE_COUNT,
                                      ITEM_EQUIPMENT_SMARTWATCH_TYPE_COUNT, ITEM_EQUIPMENT_BALL_TYPE_COUNT};
    return categoryDigit >= 1 && categoryDigit <= 6 ? kCounts[categoryDigit - 1] : 0;
}

// ---- black merchant ----------------------------------------------------------------------------

const std::array<std::array<int, 6>, 6> DB_Item::DARK_MERCHANT_EQUIPMENT_GEM_PRICE{{
    // NORMAL, ADVANCED, RARE, EPIC, UNIQUE, LEGEND
    {120, 360, 1000, 3000, 10000, 30000},  // WEAPON
    {80, 240, 720, 2000, 6500, 20000},     // ARMOR
    {80, 240, 720, 2000, 6500, 20000},     // ACCESSORY
    {48, 144, 432, 1200, 4000, 12000},     // PET
    {80, 240, 720, 2000, 6000, 18000},     // SMARTWATCH
    {80, 240, 720, 2000, 6000, 18000},     // BALL
}};

std::array<int, 2> DB_Item::DarkMerchantPurchasePrice(int itemType, int grade, int etcItemId,
                                                      const std::function<int(int, int)>& drawPlay) {
    std::array<int, 2> result{ITEM_TYPE_GEM, 0};
    if (itemType != 0) {
        const int category = CategoryDigitOfKind(itemType);
        if (category != 0 && grade >= 0 && grade <= 5)
            result[1] = DARK_MERCHANT_EQUIPMENT_GEM_PRICE[category - 1][grade];
        return result;
    }
    struct ScrollPrice {
        int id, gem, gold;
    };
    static constexpr ScrollPrice kScrolls[] = {
        {ITEM_TYPE_SCROLL_WEAPON, DARK_MERCHANT_ITEM_SCROLL_WEAPON_GEM_PRICE, DARK_MERCHANT_ITEM_SCROLL_WEAPON_GOLD_PRICE},
        {ITEM_TYPE_SCROLL_ARMOR, DARK_MERCHANT_ITEM_SCROLL_ARMOR_GEM_PRICE, DARK_MERCHANT_ITEM_SCROLL_ARMOR_GOLD_PRICE},
        {ITEM_TYPE_SCROLL_ACCESSORY, DARK_MERCHANT_ITEM_SCROLL_ACCESSORY_GEM_PRICE,
         DARK_MERCHANT_ITEM_SCROLL_ACCESSORY_GOLD_PRICE},
        {ITEM_TYPE_SCROLL_PET, DARK_MERCHANT_ITEM_SCROLL_PET_GEM_PRICE, DARK_MERCHANT_ITEM_SCROLL_PET_GOLD_PRICE},
        {ITEM_TYPE_SCROLL_SMARTWATCH, DARK_MERCHANT_ITEM_SCROLL_SMARTWATCH_GEM_PRICE,
         DARK_MERCHANT_ITEM_SCROLL_SMARTWATCH_GOLD_PRICE},
        {ITEM_TYPE_SCROLL_BALL, DARK_MERCHANT_ITEM_SCROLL_BALL_GEM_PRICE, DARK_MERCHANT_ITEM_SCROLL_BALL_GOLD_PRICE},
    };
    if (etcItemId == 0) return result;
    if (etcItemId == ITEM_TYPE_RESURRECTION_KIT) {
        result[1] = ITEM_RESURRECTION_KIT_GEM_PRICE;
        return result;
    }
    for (const ScrollPrice& s : kScrolls) {
        if (s.id != etcItemId) continue;
        const int d = drawPlay ? drawPlay(0, 2) : 0;
        if (d == 1)
            result = {ITEM_TYPE_COIN, s.gold};
        else
            result = {ITEM_TYPE_GEM, s.gem};
        return result;
    }
    return result;
}

// ---- reward code text ----------------------------------------------------------------------------

namespace {

// The integer parser the server's texts are written for: surrounding white space, an optional
// sign, decimal digits, and the value within 32 bits.
std::optional<int> ParseInt32(std::string_view s) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    if (s.empty()) return std::nullopt;
    if (s.front() == '+') {
        s.remove_prefix(1);
        if (s.empty() || s.front() < '0' || s.front() > '9') return std::nullopt;
    }
    int value = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return value;
}

void LogRewardError(std::string_view text, std::string_view why) {
    OS_Support::LogError(std::string("<Color=Red>[ DB_Item ] SET_REWARD refused \"") + std::string(text) +
                         "\": " + std::string(why) + "</Color>\n");
}

struct PlainCode {
    const char* text;
    int code;
};
constexpr PlainCode kAmountCodes[] = {
    {"GOL", DB_Item::ITEM_TYPE_COIN},          {"DIA", DB_Item::ITEM_TYPE_GEM},
    {"ACP", DB_Item::ITEM_TYPE_ACTIONPOINT},   {"KYS", DB_Item::ITEM_TYPE_SILVER_KEY},
    {"KYG", DB_Item::ITEM_TYPE_GOLD_KEY},      {"SCW", DB_Item::ITEM_TYPE_SCROLL_WEAPON},
    {"SCA", DB_Item::ITEM_TYPE_SCROLL_ARMOR},  {"SCS", DB_Item::ITEM_TYPE_SCROLL_ACCESSORY},
    {"SCP", DB_Item::ITEM_TYPE_SCROLL_PET},    {"SCC", DB_Item::ITEM_TYPE_SCROLL_SMARTWATCH},
    {"SCB", DB_Item::ITEM_TYPE_SCROLL_BALL},   {"SCR", DB_Item::ITEM_TYPE_ALL_RANDOM_SCROLL},
};
// Fixed equipment by grade and subtype, and random equipment by grade: code -> category digit.
constexpr PlainCode kEquipmentCodes[] = {{"WEA", 1}, {"ARM", 2}, {"ACS", 3}, {"PET", 4}, {"WAT", 5}, {"BAL", 6}};
constexpr PlainCode kRandomCodes[] = {{"RDW", 1}, {"RDA", 2}, {"RDS", 3}, {"RDP", 4},
                                      {"RDC", 5}, {"RDB", 6}, {"RDG", 0}};

}  // namespace

std::optional<AcheiveItem> DB_Item::SET_REWARD(std::string_view text) {
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos) {
        LogRewardError(text, "no colon");
        return std::nullopt;
    }
    const std::string_view code = text.substr(0, colon);
    std::string_view rest = text.substr(colon + 1);
    const size_t second = rest.find(':');
    if (second != std::string_view::npos) rest = rest.substr(0, second);  // GOL:5:x is GOL:5
    const std::optional<int> value = ParseInt32(rest);
    if (!value) {
        LogRewardError(text, "the value is not an integer");
        return std::nullopt;
    }
    const int v = *value;

    for (const PlainCode& c : kAmountCodes)
        if (code == c.text) return AcheiveItem{ITEM_TYPE_OLD_ACHIVEMENT, c.code, v};

    for (const PlainCode& c : kEquipmentCodes) {
        if (code != c.text) continue;
        // "20", the grade (tens), the subtype (units) and the category digit, read as one
        // integer; a negative value leaves a minus sign inside and is refused.
        const std::string digits = "20" + std::to_string(v / 10) + std::to_string(v % 10) + std::to_string(c.code);
        const std::optional<int> equipment = ParseInt32(digits);
        if (!equipment || digits.find('-') != std::string::npos) {
            LogRewardError(text, "no equipment code");
            return std::nullopt;
        }
        return AcheiveItem{ITEM_TYPE_OLD_ACHIVEMENT, *equipment, 1};
    }

    for (const PlainCode& c : kRandomCodes) {
        if (code != c.text) continue;
        if (v < 1 || v > 7) return std::nullopt;
        return AcheiveItem{ITEM_TYPE_OLD_ACHIVEMENT, 20000 + 100 * (v - 1) + c.code, 1};
    }

    if (code == "SCG" || code == "SCN") return std::nullopt;
    // Any other code pays coins: the server may add codes before the client knows them. The
    // line is written whatever the log switches say, so a wrong server text gets noticed.
    OS_Support::LogWarning("<Color=Yellow>[ DB_Item ] SET_REWARD unknown code \"" + std::string(code) +
                             "\" granted as coins</Color>\n");
    return AcheiveItem{ITEM_TYPE_OLD_ACHIVEMENT, ITEM_TYPE_COIN, v};
}

static_assert(DB_Item::ITEM_TYPE_GEM == HXConfig::COSTUME_DEFAULT_GOODS, "costumes are paid in gems by default");
