/*
 * Turns a box kind or an item code into one piece of equipment and has the player profile create
 * it. Draw settles category, code and grade: boxes walk a weight table, while codes from 20000 to
 * 20999 are read digit by digit, with open digits drawn. GetGachaItem then maps the category to an
 * item type and passes the result to the profile. Drawing changes the profile's random streams,
 * premium counter and tutorial step, so call it once per item wanted. The last block offers both
 * item functions through BaseLinks.
 */
#include "core/OS_Gacha.h"

#include "base/OS_Support.h"
#include "profile/DB_PlayerGameData.h"
#include "profile/SC_EquipmentItem.h"
#include "profile/SharedRandom.h"
#include "tables/DB_Item.h"
#include "base/BaseLinks.h"
#include "engine/links.h"

namespace OS_Gacha {

namespace {

bool IsNormalBox(int kind) {
    return kind == DB_Item::ITEM_TYPE_NORMAL_GACHA_FREE || kind == DB_Item::ITEM_TYPE_NORMAL_GACHA_KEY ||
           kind == DB_Item::ITEM_TYPE_NORMAL_GACHA_GEM || kind == DB_Item::ITEM_TYPE_RE_OPEN_NORMAL_GACHA_GEM;
}

// Weighted walk over the 28 grids of one family's row. A roll past the total falls back to
// the first cell.
void Walk(int row, int roll, Drawn& d, bool gradeSet) {
    const auto& grids = DB_Item::GACHA_EEQUIPMENT_PROBABILITY();
    long long sum = 0;
    for (int e = 0; e < static_cast<int>(grids.size()); ++e) {
        for (int c = 0; c < 6; ++c) {
            sum += grids[e][row][c];
            // The first cell whose running sum reaches the roll wins: with weights 0, 300, 700 a
            // roll of 300 takes the second cell and 301 the third. The weight test keeps an empty
            // cell from winning on a roll of 0 or less.
            if (sum >= roll && grids[e][row][c] > 0) {
                // With a grade fixed beforehand the cell still decides category and code; only its
                // column, which stands for the grade, is ignored.
                if (!gradeSet) d.grade = c + 1;
                int categoryDigit = 1, subtype = 1;
                DB_Item::GachaGridToEquipment(e, categoryDigit, subtype);
                // The grid lookup yields a digit counted from 1, while Drawn keeps the category
                // from 0.
                d.category = categoryDigit - 1;
                d.code = subtype;
                return;
            }
        }
    }
    d.category = 0;
    d.code = 1;
    if (!gradeSet) d.grade = 1;
}

// The digits of an item code; empty when they name no item. Open digits are drawn in the
// fixed order category, code, grade, and a code is checked against its category only once
// the category is known.
std::optional<Drawn> DecodeItemCode(int kind) {
    // Units are the category, tens the code and hundreds the grade less one. For 20312, x is 312:
    // category index 1, code 1, grade 4.
    const int x = kind - 20000;
    const int units = x % 10, tens = (x / 10) % 10, hundreds = x / 100;
    if (units > 6) return std::nullopt;
    // Hundreds 0 to 5 stand for grades 1 to 6, and 9 leaves the grade open.
    if (hundreds >= 6 && hundreds != 9) return std::nullopt;
    // A fixed category with a code past its count can be refused before drawing anything.
    if (units != 0 && tens > CodeCount(units - 1)) return std::nullopt;

    DB_PlayerGameData& p = *DB_PlayerGameData::Ins();
    int t = units;
    if (t == 0) t = p.RandomSeed_Premium(1, 7);
    int code = tens;
    // The bounds follow CodeCount: digits 1 and 4 are the categories with six codes, the others
    // have four.
    if (code == 0) code = (t == 1 || t == 4) ? p.RandomSeed_Premium(1, 7) : p.RandomSeed_Premium(1, 5);
    if (code > CodeCount(t - 1)) return std::nullopt;  // e.g. 20050 drawing a 4-code category
    // Hundreds 9 wraps round to 0: 20900 gives 1000 % 1000 = 0, so the grade is drawn below.
    int grade = ((kind - 19900) % 1000) / 100;
    if (grade == 0) grade = p.RandomSeed_Premium(1, 7);
    return Drawn{t - 1, code, grade};
}

}  // namespace

// The ten-box kind belongs here too, though one Draw still yields a single item.
bool IsPremiumBox(int kind) {
    return kind == DB_Item::ITEM_TYPE_PRIMIUM_GACHA_FREE || kind == DB_Item::ITEM_TYPE_PRIMIUM_GACHA_KEY ||
           kind == DB_Item::ITEM_TYPE_PRIMIUM_GACHA_GEM || kind == DB_Item::ITEM_TYPE_RE_OPEN_PRIMIUM_GACHA_GEM ||
           kind == DB_Item::ITEM_TYPE_RE_RE_OPEN_PRIMIUM_GACHA_GEM || kind == DB_Item::ITEM_TYPE_PRIMIUM_10_GACHA_GEM;
}

bool IsBoxKind(int kind) { return IsNormalBox(kind) || IsPremiumBox(kind); }

int CodeCount(int categoryIndex) {
    switch (categoryIndex) {
        case 0:
        case 3: return 6;
        case 1:
        case 2:
        case 4:
        case 5: return 4;
        // With a count of 0, any code from 1 up is refused for an unknown category.
        default: return 0;
    }
}

int ItemTypeOfCategory(int categoryIndex) {
    // Ordered by category index, so it must stay in step with CodeCount and the digits decoded
    // above.
    static constexpr int kTypes[6] = {DB_Item::ITEM_TYPE_EQUIPMENT_WEAPON,     DB_Item::ITEM_TYPE_EQUIPMENT_ARMOR,
                                      DB_Item::ITEM_TYPE_EQUIPMENT_ACCESSORY,  DB_Item::ITEM_TYPE_EQUIPMENT_PET,
                                      DB_Item::ITEM_TYPE_EQUIPMENT_SMARTWATCH, DB_Item::ITEM_TYPE_EQUIPMENT_BALL};
    return categoryIndex >= 0 && categoryIndex < 6 ? kTypes[categoryIndex] : 0;
}

std::optional<Drawn> Draw(int kind) {
    DB_PlayerGameData& p = *DB_PlayerGameData::Ins();

    // The tutorial's fixed results replace a normal key box at two steps of the tutorial.
    if (kind == DB_Item::ITEM_TYPE_NORMAL_GACHA_KEY) {
        const int step = p.getTutorialRewardCount();
        if (step == 11) {
            // The kind is swapped before the box tests below, and the step moves on at once, so a
            // key box opened at step 12 rolls normally.
            kind = DB_Item::ITEM_TYPE_PLAYING_BASIC_ARMOR_BATTLE_SUIT_CODE;
            p.setTutorialRewardCount(12);
        } else if (step == 13) {
            static constexpr int kPets[7] = {DB_Item::ITEM_TYPE_PLAYING_BASIC_PET_EGG_CODE,
                                             DB_Item::ITEM_TYPE_PLAYING_BASIC_PET_DOLPHIN_CODE,
                                             DB_Item::ITEM_TYPE_PLAYING_BASIC_PET_ROBOT_CODE,
                                             DB_Item::ITEM_TYPE_PLAYING_BASIC_PET_CACTUS_CODE,
                                             DB_Item::ITEM_TYPE_PLAYING_BASIC_PET_PENGUIN_CODE,
                                             DB_Item::ITEM_TYPE_PLAYING_BASIC_PET_BEAR_CODE,
                                             DB_Item::ITEM_TYPE_PLAYING_BASIC_PET_EGG_CODE};
            // The egg stands at both ends of the table and so fills two of its seven places.
            kind = kPets[SharedRandom().Range(0, 7)];
            p.setTutorialRewardCount(14);
        }
    }

    if (IsNormalBox(kind)) {
        Drawn d;
        // Row 0 of each grid holds the normal box weights, row 1 the premium ones.
        Walk(0, p.RandomSeed_Normal(1, 100001), d, false);
        return d;
    }
    if (IsPremiumBox(kind)) {
        // This opening is counted before the roll, and all premium kinds share the counter. A
        // stored 9 becomes 10 and forces grade 4; the next opening, 11, rolls its grade again.
        const int count = p.GACHA_PREMIUM_OPEN_COUNT() + 1;
        p.GACHA_PREMIUM_OPEN_COUNT(count);
        Drawn d;
        const bool forced = count % 10 == 0;
        if (forced) d.grade = 4;
        // Premium boxes roll on the normal-box stream too.
        Walk(1, p.RandomSeed_Normal(1, 100001), d, forced);
        return d;
    }
    if (kind >= 20000 && kind <= 20999) return DecodeItemCode(kind);
    return std::nullopt;
}

std::shared_ptr<SC_EquipmentItem> GetGachaItem(int _gachaType, bool isAddInventory) {
    std::optional<Drawn> d = Draw(_gachaType);
    if (!d) {
        if (OS_Support::LOG_GACHA) OS_Support::LogError("[ Gacha ] no item for kind " + std::to_string(_gachaType));
        // Nothing is added to the profile in this case, so callers must be ready for null.
        return nullptr;
    }
    if (OS_Support::LOG_GACHA)
        OS_Support::LogPlain("[ Gacha ] kind " + std::to_string(_gachaType) + " -> category " + std::to_string(d->category) +
                             " code " + std::to_string(d->code) + " grade " + std::to_string(d->grade));
    // Mind the order: grade goes before code here, whereas Drawn lists code before grade.
    return DB_PlayerGameData::Ins()->AddEquipmentItemFromGetting(0, ItemTypeOfCategory(d->category), d->grade, d->code,
                                                                 1, isAddInventory);
}

// No draw and no range check: the type is an item type constant, not a category index.
std::shared_ptr<SC_EquipmentItem> GetEquipmentItem(int _itemType, int _itemGrade, int _itemCode, bool isAddInventory) {
    return DB_PlayerGameData::Ins()->AddEquipmentItemFromGetting(0, _itemType, _itemGrade, _itemCode, 1, isAddInventory);
}

}  // namespace OS_Gacha

namespace {
// Built during static initialisation, so no explicit call is needed to register these two
// functions.
const qx::LinkFill<BaseLinks> kBaseFill([](BaseLinks& l) {
    l.GetGachaItem = [](int type, bool add) { return OS_Gacha::GetGachaItem(type, add); };
    l.GetEquipmentItem = [](int type, int grade, int code, bool add) {
        return OS_Gacha::GetEquipmentItem(type, grade, code, add);
    };
});
}  // namespace
