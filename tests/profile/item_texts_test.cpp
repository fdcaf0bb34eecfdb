// The owned item's screen texts and icon, the way item numbers are printed, the typed catalogue
// look-ups and components, and the error toast of a refused coin spend.
#include <cmath>
#include <limits>

#include "base/OS_Support.h"
#include "engine/log.h"
#include "engine/ui/sprite.h"
#include "profile/ItemCatalogue.h"
#include "profile/ItemNumberText.h"
#include "profile/ProfileTables.h"
#include "profile/SC_EquipmentItem.h"
#include "profile_fixture.h"
#include "server/HXServerAction.h"
#include "texts/TD.h"
#include "item_test_access.h"

using namespace ItemSystem;
namespace PT = ProfileTables;
namespace NT = ItemNumberText;

// ---- number printing -------------------------------------------------------------------------

TEST(ItemNumberText, PercentsAreTakenInSinglePrecision) {
    // Each value goes through both printers because they part near whole numbers: the product for
    // 1.05 is just under 105, which seven digits round up to "105" while truncation gives 104.
    struct Case {
        float v;
        const char* general;  // × 100, up to seven significant digits
        int truncated;        // × 100, toward zero
    };
    const Case cases[] = {
        {0.125f, "12.5", 12},
        {-0.1f, "-10", -10},
        {0.05f, "5", 5},
        {1.05f, "105", 104},         // 104.99999 in float: truncation drops to 104
        {0.95f, "95", 95},           // 95 in float, 94.9999988 had it been widened first
        {0.29f, "29", 29},           // likewise 28.9999992 in double
        {0.9f, "90", 90},
        {0.15f, "15", 15},           // 15.000001: the eighth digit is not shown
        {1.0f / 3.0f, "33.33334", 33},  // the float product, not the double one (33.33333)
        {-0.019f, "-1.9", -1},       // truncation goes toward zero, not down
        {1234.5678f, "123456.8", 123456},
        {0.0f, "0", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.general);
        EXPECT_EQ(NT::GeneralPercent(c.v), c.general);
        EXPECT_EQ(NT::TruncatedPercent(c.v), c.truncated);
    }
    // Out of the int range the conversion saturates instead of overflowing.
    EXPECT_EQ(NT::TruncatedPercent(3e7f), std::numeric_limits<int>::max());
    // Truncated does not multiply by 100: -1e10 is below the int range as it stands, while the 3e7
    // above passes the upper limit only once it becomes 3e9.
    EXPECT_EQ(NT::Truncated(-1e10f), std::numeric_limits<int>::min());
    // Converting NaN to int is undefined in C++, so it needs an answer of its own, and that is 0.
    EXPECT_EQ(NT::Truncated(std::nanf("")), 0);
    EXPECT_EQ(NT::Truncated(2.5f), 2);
    // Rounding down would give -3 here; dropping the fraction gives -2.
    EXPECT_EQ(NT::Truncated(-2.5f), -2);
}

TEST(ItemNumberText, FillReplacesEveryPlaceholder) {
    // Both {0} marks change and {1} stays, so a text with two different placeholders takes one
    // Fill for each of them.
    EXPECT_EQ(NT::Fill("{0} of {1}, {0} again", "{0}", "3"), "3 of {1}, 3 again");
    EXPECT_EQ(NT::Fill("x{0}", "{0}", "{0}{0}"), "x{0}{0}");  // a value holding the placeholder is not refilled
    // A text without the placeholder comes back unchanged, and the value is dropped.
    EXPECT_EQ(NT::Fill("none", "{0}", "3"), "none");
}

// ---- the owned item's texts -----------------------------------------------------------------

namespace {

// Builds a text table from literals. Position matters: the screen texts pick an entry by a
// zero-based index, so the first string belongs to grade, code or type 0.
TextArray Texts(std::initializer_list<const char*> items) {
    auto list = std::make_shared<TextArray::List>();
    for (const char* s : items) list->emplace_back(s);
    return TextArray(list);
}

// Puts one definition of class T into the list of the given kind. T has to fit the kind, since
// readers of a list cast its entries back to the concrete class.
template <class T>
void Add(VIDItemListsV32& lists, ItemType type, int id, int grade) {
    auto d = std::make_unique<T>();
    ItemDefinitionTestAccess(d).itemType() = type;
    ItemDefinitionTestAccess(d).itemID() = id;
    // Definitions count grades from 0 while owned items count from 1, so 0 here matches an owned
    // item of grade 1.
    d->Grade(grade);
    // Gives names such as "ItemWeapon_2", which the look-ups by name rely on.
    ItemDefinitionTestAccess(d).itemName() = ItemTypeName(type) + "_" + std::to_string(id);
    ItemDefinitionTestAccess(d).itemAtlas() = "Atlas_Item";
    ItemDefinitionTestAccess(d).itemIcon() = "icon_" + std::to_string(id);
    // The list takes ownership and d is empty afterwards, so the fields have to be filled in
    // before this line.
    lists.ListOf(type)->push_back(std::move(d));
}

}  // namespace

// Puts a small catalogue and short, distinct screen texts in place before each test, so that an
// expected string can be written out by hand and a wrong label stands out.
class ItemTextsTest : public ProfileTest {
protected:
    ItemTextsTest() {
        auto lists = std::make_shared<VIDItemListsV32>();
        // Weapons and pets get ids 1 to 6, all of grade 0, so an owned weapon of a higher grade
        // finds no definition here.
        for (int s = 0; s < 6; ++s) {
            Add<ItemWeapon>(*lists, ItemType::ItemWeapon, s + 1, 0);
            // The list stores the common base class, hence the cast. back() is the weapon added on
            // the line before, so nothing may be added to that list in between. Id 2 gets type 1,
            // the hammer.
            ItemDefinitionTestAccess(static_cast<ItemWeapon&>(*lists->autoItemWeapon.back())).weaponType() = static_cast<WeaponType>(s);
            Add<ItemPet>(*lists, ItemType::ItemPet, s + 1, 0);
        }
        // Integer division makes the grade: ids 1 to 4 give 0, 5 to 8 give 1, and 13 to 16 give 3.
        for (int id = 1; id <= 16; ++id) {  // four subtypes over grades 0 to 3
            Add<ItemArmor>(*lists, ItemType::ItemArmor, id, (id - 1) / 4);
            Add<ItemAcc>(*lists, ItemType::ItemAcc, id, (id - 1) / 4);
            Add<ItemSmartWatch>(*lists, ItemType::ItemSmartWatch, id, (id - 1) / 4);
            Add<ItemBall>(*lists, ItemType::ItemBall, id, (id - 1) / 4);
        }
        // The only costume has id 3, which is why the costume tests ask for grade 1 and code 3.
        Add<ItemSkin>(*lists, ItemType::ItemFaceAccSkin, 3, 0);
        Add<ItemBase>(*lists, ItemType::ItemEtc, 100, 0);
        // With a single id in the subtype a random draw has one possible outcome, so the tests can
        // name the item they expect.
        lists->subtypes.emplace_back("Hammers", ItemType::ItemWeapon);
        lists->subtypes.back().itemIDs = {2};
        // A subtype that exists but holds no ids; its draws must differ from those of a name that
        // is not found.
        lists->subtypes.emplace_back("Empty", ItemType::ItemWeapon);
        // From here the look-ups see these few definitions instead of the shipped catalogue.
        ItemSystemUtility::Install(lists);
        ItemSystemUtility::itemDatabase()->AddMissingIDs();
        catalogue = lists;

        td = TD::Ins();
        // Read by grade less one: an owned grade 1 shows "N" and grade 6 shows "L".
        td->ITEM_GRADE = Texts({"N", "A", "R", "E", "U", "L"});
        // The order matches WeaponType, so index 1 is the hammer in this table, in the
        // descriptions and in the type list below.
        td->ITEM_NAME_WEAPON = Texts({"Racket", "Hammer", "Wand", "Saber", "Bat", "Blade"});
        td->ITEM_NAME_WEAPON_INFO = Texts({"r.", "h.", "w.", "s.", "b.", "d."});
        td->ITEM_NAME_ACCESSORY = Texts({"Core", "Module", "Booster", "Generator"});
        td->ITEM_NAME_FACE_ACC_SKIN = Texts({"Mask", "Visor", "Glasses"});
        td->ITEM_NAME_FACE_ACC_SKIN_INFO = Texts({"m.", "v.", "g."});
        td->ATTACK = "ATK";
        td->MAX_HP = "HP";
        td->PET_ATTACK = "PATK";
        // Indexed by the accessory's attack target: Block is the second entry and Boss the fourth.
        td->ITEM_ACCESSORY_ATTACK_TARGETS = Texts({"vs monsters", "vs blocks", "vs all", "vs bosses"});
        // This label ends in its own space, while "ATK" and "HP" have none because the value text
        // begins with " +".
        td->ITEM_WEAPON_TYPE = "Type: ";
        td->ITEM_WEAPON_TYPE_LIST = Texts({"racket", "hammer", "wand", "saber", "bat", "blade"});
        td->ITEM_WEAPON_ATTACK_RAGNE = "Range";
        td->ITEM_WEAPON_DASH_DISTANCE = "Dash";
        td->ITEM_NAME_ARMOR_TYPE = "Armor: ";
        td->ITEM_NAME_ARMOR_TYPE_LIST = Texts({"battle", "heavy", "light", "nano"});
        td->ITEM_NAME_PET_TYPE = "Pet: ";
        td->ITEM_NAME_PET_TYPE_LIST = Texts({"egg", "dolphin", "robot", "cactus", "penguin", "bear"});
        td->ITEM_NAME_PET_WEAPON_TYPE = "Shot: ";
        td->ITEM_NAME_PET_WEAPON_TYPE_LIST = Texts({"straight", "radial", "curved", "impact", "mine", "laser"});
        // {0} takes the target count and {1} the option value. The unit after {1} is part of the
        // text, so the code has to scale the value to suit it.
        td->ITEM_SMART_WATCH_OPTION = Texts({"burn {0}/{1}%", "freeze {0}/{1}s", "strike {0}/{1}", "poison {0}/{1}%"});
        td->ITEM_SMART_WATCH_SPECIAL_OPTION = "merchant {0}%";
        // The order is not that of the watches: the second ball is lightning, while the second
        // watch is ice.
        td->ITEM_STAR_BALL_OPTION = Texts({"fire {0}%", "light {0}%", "ice {0}%", "poison {0}%"});
        td->ITEM_STAR_BALL_TYPE_SPECIAL_OPTION = "devil {0}%";
        td->SPECIAL_OPTION_MOVESPEED = "Move";
        td->SPECIAL_OPTION_DAMAGE = "Dmg";
        td->SPECIAL_OPTION_CRITICAL_DAMAGE = "CritDmg";
        td->SPECIAL_OPTION_INSTANT_DEATH = "Kill";
        td->SPECIAL_OPTION_DAMAGE_MULTIPLIER = "Mult";
        td->SPECIAL_OPTION_EVASION = "Eva";
        td->SPECIAL_OPTION_RECOVERY_ITEM_EFFECT = "Heal";
        td->SPECIAL_OPTION_DASH_COOLTIME_REDUCE = "DashCd";
        td->SPECIAL_OPTION_REDUCED_DAMAGE_ON_HIT = "Guard";
        td->SPECIAL_OPTION_DASH_DISTANCE_INCREASE = "DashFar";
        td->SPECIAL_OPTION_MAX_HP = "MaxHp";
        td->SPECIAL_OPTION_CRITICAL = "Crit";
        td->SPECIAL_OPTION_MOVE_SPEED_UP = "Fast";
        td->SPECIAL_OPTION_GET_COIN = "Coin";
        td->SPECIAL_OPTION_PET_CRITICAL = "PetCrit ";
        td->SPECIAL_OPTION_PET_DAMAGE = "PetDmg ";
    }
    // The log switch is global and one test turns it on. Resetting it here works even when that
    // test stops early, so later tests do not log by accident.
    ~ItemTextsTest() override { OS_Support::LOG_SYSTEM = false; }

    // An owned item from one-based grade and code, with a fixed identifier.
    static SC_EquipmentItem Item(int kind, int grade, int code, int level = 1) {
        return SC_EquipmentItem(PT::UNEQUIPED, kind, grade, code, level, 77);
    }
    static std::string V(int v) { return std::to_string(v); }

    std::shared_ptr<VIDItemListsV32> catalogue;
    // Borrowed from TD::Ins(); the fixture does not delete it, and texts set through it are seen
    // by the code under test.
    TD* td = nullptr;
};

// Grade picks the colour and the grade letter, code picks the name. The names come from the text
// tables and not from the definitions, so the grade 6 blade has a name although the fixture stores
// no such weapon.
TEST_F(ItemTextsTest, NameGradeAndDescriptionFollowKindGradeAndCode) {
    struct Case {
        int kind, grade, code;
        std::string name, gradeName, info;
    };
    const Case cases[] = {
        {PT::ITEM_TYPE_EQUIPMENT_WEAPON, 1, 1, "[cccccc]Racket[ffffff]", "N", "r."},
        {PT::ITEM_TYPE_EQUIPMENT_WEAPON, 6, 6, "[ff8100]Blade[ffffff]", "L", "d."},
        {PT::ITEM_TYPE_EQUIPMENT_FACE_ACC_SKIN, 1, 3, "[cccccc]Glasses[ffffff]", "N", "g."},
        // An unknown kind keeps the colour and the closing tag and has no description.
        {123, 3, 1, "[0081cc][ffffff]", "R", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SC_EquipmentItem item = Item(c.kind, c.grade, c.code);
        EXPECT_EQ(item.GetItemName(), c.name);
        EXPECT_EQ(item.GetItemGrade(), c.gradeName);
        EXPECT_EQ(item.GetItemInfomation(), c.info);
    }
    // The accessory's name reports its code when the system log is on.
    qx::log::Capture log;
    EXPECT_EQ(Item(PT::ITEM_TYPE_EQUIPMENT_ACCESSORY, 2, 3).GetItemName(), "[00ff00]Booster[ffffff]");
    // The switch is still off, so the call above must leave no trace in the captured log.
    EXPECT_EQ(log.text().find("iItemCode"), std::string::npos);
    OS_Support::LOG_SYSTEM = true;
    // Called for its log line alone; the returned name was checked above.
    Item(PT::ITEM_TYPE_EQUIPMENT_ACCESSORY, 2, 3).GetItemName();
    // The logged code is zero-based: the item was made with code 3 and reports 2.
    EXPECT_NE(log.text().find("[ Equipment ] - iItemCode : 2\n"), std::string::npos);
}

TEST_F(ItemTextsTest, MainOptionLabelAndValueByKind) {
    SC_EquipmentItem acc = Item(PT::ITEM_TYPE_EQUIPMENT_ACCESSORY, 1, 1, 5);
    // Set before the table below is built, because the table holds copies of the items. The label
    // must come from this target and not from the accessory's code.
    ItemDefinitionTestAccess(acc.itemAcc()).attackTarget() = AttackTargetType::Boss;
    struct Case {
        SC_EquipmentItem item;
        std::string label;
    };
    const Case cases[] = {
        {Item(PT::ITEM_TYPE_EQUIPMENT_WEAPON, 2, 1, 3), "ATK"},
        {Item(PT::ITEM_TYPE_EQUIPMENT_ARMOR, 1, 2), "HP"},
        {acc, "vs bosses"},
        {Item(PT::ITEM_TYPE_EQUIPMENT_PET, 1, 4, 7), "PATK"},
        {Item(PT::ITEM_TYPE_EQUIPMENT_SMARTWATCH, 1, 1), "HP"},
        {Item(PT::ITEM_TYPE_EQUIPMENT_BALL, 3, 2), "ATK"},
    };
    for (const Case& c : cases) {
        // The kind serves as the trace since labels repeat: both weapon and ball show "ATK".
        SCOPED_TRACE(c.item.iItemType);
        EXPECT_EQ(c.item.GetMainOptionType(), c.label);
        // The next check builds its text from this same value, so a value of 0 would pass there
        // unnoticed.
        EXPECT_GT(c.item.MainValue(), 0);
        // Fixes the format only, a space and a plus sign before the number; the damage and health
        // formulas are not tested here.
        EXPECT_EQ(c.item.GetMainOptionValue(), " +" + V(c.item.MainValue()));
    }
    // This costume has a definition but no main stat, so both texts are empty rather than showing
    // " +0".
    SC_EquipmentItem costume = Item(PT::ITEM_TYPE_EQUIPMENT_FACE_ACC_SKIN, 1, 3);
    EXPECT_EQ(costume.GetMainOptionType(), "");
    EXPECT_EQ(costume.GetMainOptionValue(), "");
}

TEST_F(ItemTextsTest, WeaponOptionBlockShowsReachOfItsType) {
    struct Case {
        int code;  // one-based; the catalogue gives each subtype its own weapon type
        const char* type;
        int range, dash;
    };
    // The shown reach truncates the float product: a 1.05 reach reads 104.
    const Case cases[] = {{1, "racket", 100, 100}, {2, "hammer", 104, 110}, {3, "wand", 95, 104},
                          {4, "saber", 93, 90},    {5, "bat", 95, 95},      {6, "blade", 93, 85}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        SC_EquipmentItem w = Item(PT::ITEM_TYPE_EQUIPMENT_WEAPON, 1, c.code, 4);
        // The damage is read from the item, so the check covers the order of the lines, their
        // labels and the reach, whatever the level does to the number.
        EXPECT_EQ(w.GetOptionInfomation(), std::string("Type: ") + c.type + "\nATK +" + V(w.GetWeaponFinalDamage()) +
                                               "\nRange " + V(c.range) + "%\nDash " + V(c.dash) + "%");
    }
    // The reach follows the definition's weapon type, not the code.
    SC_EquipmentItem odd = Item(PT::ITEM_TYPE_EQUIPMENT_WEAPON, 1, 1);
    // Code 1 would read racket with 100% and 100%; after this change the type name, range and dash
    // must all move to the hammer's.
    ItemDefinitionTestAccess(odd.itemWeapon()).weaponType() = WeaponType::Hammer;
    // Searching with the line break ties the name to the type line, which stands directly above
    // the attack line.
    EXPECT_NE(odd.GetOptionInfomation().find("hammer\nATK"), std::string::npos);
    EXPECT_NE(odd.GetOptionInfomation().find("Range 104%\nDash 110%"), std::string::npos);
}

TEST_F(ItemTextsTest, OptionBlocksOfTheOtherKinds) {
    SC_EquipmentItem armor = Item(PT::ITEM_TYPE_EQUIPMENT_ARMOR, 2, 3, 6);
    EXPECT_EQ(armor.GetOptionInfomation(), "Armor: light\nHP +" + V(armor.GetArmorFinalHPUP()));

    SC_EquipmentItem acc = Item(PT::ITEM_TYPE_EQUIPMENT_ACCESSORY, 1, 2);
    // Block selects "vs blocks", which happens to be the entry for code 2 as well; the Boss case
    // in the main option test is the one that tells target and code apart.
    ItemDefinitionTestAccess(acc.itemAcc()).attackTarget() = AttackTargetType::Block;
    EXPECT_EQ(acc.GetOptionInfomation(), "vs blocks +" + V(acc.GetAccFinalDamage()));

    SC_EquipmentItem pet = Item(PT::ITEM_TYPE_EQUIPMENT_PET, 1, 2, 3);
    // The shot name follows the definition's attack type, while the pet's name follows its code:
    // code 2 is the dolphin.
    ItemDefinitionTestAccess(pet.itemPet()).petAttackType() = AttackType::Laser;
    // The damage bonus has no line in this block; it is printed by the special option block.
    ItemDefinitionTestAccess(pet.itemPet()).petDamagePer() = 0.5f;
    EXPECT_EQ(pet.GetOptionInfomation(), "Pet: dolphin\nPATK +" + V(pet.GetPetFinalDamage()) + "\nShot: laser");

    // Smart watches: fire and poison show their value as percent, ice and lightning as it is.
    struct Watch {
        int code;  // one-based
        float value;
        std::string line;
    };
    // Values are cut, not rounded: 2.5 seconds shows 2 and 2.9 shows 2. 0.29 has to be multiplied
    // in single precision to show 29, as a double product would be cut to 28.
    const Watch watches[] = {{1, 0.25f, "burn 3/25%"}, {2, 2.5f, "freeze 3/2s"}, {3, 2.9f, "strike 3/2"},
                             {4, 0.29f, "poison 3/29%"}};
    for (const Watch& w : watches) {
        SCOPED_TRACE(w.line);
        SC_EquipmentItem watch = Item(PT::ITEM_TYPE_EQUIPMENT_SMARTWATCH, 1, w.code, 2);
        ItemDefinitionTestAccess(watch.itemSmartWatch()).targetCount() = 3;
        ItemDefinitionTestAccess(watch.itemSmartWatch()).optionValue() = w.value;
        ItemDefinitionTestAccess(watch.itemSmartWatch()).addLastStageBlackMerchantPer() = 0.5f;  // shown only from epic up
        // The merchant share was set to 0.5, yet a grade 1 watch must go straight from its effect
        // to the HP line.
        EXPECT_EQ(watch.GetOptionInfomation(), w.line + "\n\nHP +" + V(watch.GetSmartWatchFinalHPUP()));
    }
    // Owned grade 4 is zero-based grade 3, where the merchant line begins. The target count is
    // left alone and prints as 0.
    SC_EquipmentItem epicWatch = Item(PT::ITEM_TYPE_EQUIPMENT_SMARTWATCH, 4, 1);
    ItemDefinitionTestAccess(epicWatch.itemSmartWatch()).optionValue() = 0.1f;
    ItemDefinitionTestAccess(epicWatch.itemSmartWatch()).addLastStageBlackMerchantPer() = 0.15f;
    EXPECT_EQ(epicWatch.GetOptionInfomation(),
              "burn 0/10%\n\nmerchant 15%\n\nHP +" + V(epicWatch.GetSmartWatchFinalHPUP()));

    // Star balls: the devil's HP price is shown reduced by the ball, from epic up; the grade
    // that counts is the definition's.
    SC_EquipmentItem ball = Item(PT::ITEM_TYPE_EQUIPMENT_BALL, 3, 2, 5);
    // 0.125 is 12.5 percent and shows as 12 here, since this block truncates; the special option
    // block would keep the fraction.
    ItemDefinitionTestAccess(ball.itemBall()).optionValue() = 0.125f;
    // The devil line shows the price that is left after this reduction, so the text below reads
    // 15% and not 5%.
    ItemDefinitionTestAccess(ball.itemBall()).devilSkillHPMinus() = 0.05f;
    // The ball is owned at grade 3, which is 2 when counted from zero, so the devil line is still
    // absent.
    EXPECT_EQ(ball.GetOptionInfomation(), "light 12%\n\nATK +" + V(ball.GetStarBallFinalDamage()));
    // Only the definition changes; the owned item keeps its grade of 3. The two scales differ by
    // one, so this 3 is one grade higher than that 3.
    ball.itemBall()->Grade(3);
    EXPECT_EQ(ball.GetOptionInfomation(), "light 12%\n\ndevil 15%\n\nATK +" + V(ball.GetStarBallFinalDamage()));

    EXPECT_EQ(Item(PT::ITEM_TYPE_EQUIPMENT_FACE_ACC_SKIN, 1, 3).GetOptionInfomation(), "");
    // An unknown kind gives an empty text, without a stray label or line break.
    EXPECT_EQ(Item(555, 1, 1).GetOptionInfomation(), "");
}

// The block is a line break, the grade's colour tag, one line per stat that begins with its own
// break, and the closing tag. An item with nothing to list therefore still yields both tags.
TEST_F(ItemTextsTest, SpecialOptionBlockListsOnlyTheStatsAnItemHas) {
    // Sets all six rates, so no row depends on what the catalogue holds, and returns just the text
    // because the item ends with the call.
    auto weapon = [&](float move, float dmg, float crit, float critDmg, float kill, float mult) {
        SC_EquipmentItem w = Item(PT::ITEM_TYPE_EQUIPMENT_WEAPON, 1, 1);
        ItemWeapon* d = w.itemWeapon();
        ItemDefinitionTestAccess(d).moveSpeed() = move;
        ItemDefinitionTestAccess(d).damageRate() = dmg;
        ItemDefinitionTestAccess(d).criticalRate() = crit;
        ItemDefinitionTestAccess(d).criticalDamageRate() = critDmg;
        ItemDefinitionTestAccess(d).instantDeathRate() = kill;
        ItemDefinitionTestAccess(d).damageMultiplierAdd() = mult;
        return w.GetSpecialOptionInfomation();
    };
    struct Case {
        // Both are strings: the text is made while the table is being built, not in the loop.
        std::string shown, expected;
    };
    const Case cases[] = {
        // A slowing weapon shows its negative move speed; other stats show only above 0.
        {weapon(-0.1f, 0, 0, 0, 0, 0), "\n[cccccc]\nMove : -10%[ffffff]"},
        {weapon(0, 0.05f, 0, 0, 0, 0), "\n[cccccc]\nDmg : 5%[ffffff]"},
        {weapon(0, -0.2f, 0.3f, 0, 0, 0), "\n[cccccc][ffffff]"},  // the critical rate has no line
        {weapon(0.1f, 0.125f, 0, 0.5f, 0.01f, 1.0f / 3.0f),
         "\n[cccccc]\nMove : 10%\nDmg : 12.5%\nCritDmg : 50%\nKill : 1%\nMult : 33.33334%[ffffff]"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.shown, c.expected);

    SC_EquipmentItem armor = Item(PT::ITEM_TYPE_EQUIPMENT_ARMOR, 4, 1);
    ItemArmor* a = armor.itemArmor();
    ItemDefinitionTestAccess(a).baseEvasion() = 0.01f;
    ItemDefinitionTestAccess(a).recoveryItemEffectAdd() = 0.02f;
    ItemDefinitionTestAccess(a).dashCooltimeReduce() = 0.03f;
    ItemDefinitionTestAccess(a).reducedDamageOnHitRate() = 0.04f;
    // A negative dash distance is left out, so the expected text has no "DashFar" line; the
    // exception for negative values is the weapon's move speed.
    ItemDefinitionTestAccess(a).dashDistanceIncrease() = -0.05f;
    ItemDefinitionTestAccess(a).maxHealth_Per() = 0.15f;
    EXPECT_EQ(armor.GetSpecialOptionInfomation(),
              "\n[a840ff]\nEva : 1%\nHeal : 2%\nDashCd : 3%\nGuard : 4%\nMaxHp : 15%[ffffff]");

    SC_EquipmentItem acc = Item(PT::ITEM_TYPE_EQUIPMENT_ACCESSORY, 2, 1);
    ItemAcc* c = acc.itemAcc();
    ItemDefinitionTestAccess(c).evasionPer() = 0.02f;
    // Fractions survive in this block: 0.035 reads 3.5%, where truncation would give 3%.
    ItemDefinitionTestAccess(c).criticalPer() = 0.035f;
    // Exactly 0 counts as nothing to show, so "Fast" is missing between "Crit" and "MaxHp".
    ItemDefinitionTestAccess(c).moveSpeedPer() = 0.0f;
    ItemDefinitionTestAccess(c).maxHealthPer() = 0.1f;
    ItemDefinitionTestAccess(c).battleGetCoinPer() = 0.25f;
    EXPECT_EQ(acc.GetSpecialOptionInfomation(), "\n[00ff00]\nEva : 2%\nCrit : 3.5%\nMaxHp : 10%\nCoin : 25%[ffffff]");

    // Pet labels carry their own spacing.
    SC_EquipmentItem pet = Item(PT::ITEM_TYPE_EQUIPMENT_PET, 1, 1);
    ItemDefinitionTestAccess(pet.itemPet()).petCriticalPer() = 0.05f;
    ItemDefinitionTestAccess(pet.itemPet()).petDamagePer() = 0.2f;
    EXPECT_EQ(pet.GetSpecialOptionInfomation(), "\n[cccccc]\nPetCrit 5%\nPetDmg 20%[ffffff]");

    SC_EquipmentItem ball = Item(PT::ITEM_TYPE_EQUIPMENT_BALL, 4, 1);
    // A ball's effect belongs to the option block; even when set, it adds no line here.
    ItemDefinitionTestAccess(ball.itemBall()).optionValue() = 0.5f;
    EXPECT_EQ(ball.GetSpecialOptionInfomation(), "\n[a840ff][ffffff]");
}

TEST_F(ItemTextsTest, AnItemWithoutADefinitionStillShowsWellFormedTexts) {
    // Grade 6 of a hammer is not in this catalogue: the texts use an empty definition.
    SC_EquipmentItem w = Item(PT::ITEM_TYPE_EQUIPMENT_WEAPON, 6, 2);
    // Stops the test if a definition turns up, since the checks below would then exercise the
    // ordinary path.
    ASSERT_EQ(w.itemWeapon(), nullptr);
    // With no definition to name the weapon type, it is taken from the code: code 2 gives the
    // hammer's name and reach.
    EXPECT_EQ(w.GetOptionInfomation(), "Type: hammer\nATK +" + V(w.GetWeaponFinalDamage()) + "\nRange 104%\nDash 110%");
    // The rates of an empty definition are 0, so no stat lines appear, but the colour still
    // follows the owned grade 6.
    EXPECT_EQ(w.GetSpecialOptionInfomation(), "\n[ff8100][ffffff]");
    SC_EquipmentItem watch = Item(PT::ITEM_TYPE_EQUIPMENT_SMARTWATCH, 6, 1);
    ASSERT_EQ(watch.itemSmartWatch(), nullptr);
    // The merchant line appears, with 0%, although there is no definition to take a grade from:
    // for a watch the owned item's grade decides, unlike the star ball.
    EXPECT_EQ(watch.GetOptionInfomation(), "burn 0/0%\n\nmerchant 0%\n\nHP +" + V(watch.GetSmartWatchFinalHPUP()));
}

TEST_F(ItemTextsTest, SetUISpriteShowsTheIconOnlyWhenThereIsOne) {
    qx::Object* obj = owned->CreateObject("Icon");
    // Starts with a picture that no item uses, so a call that changes nothing would be noticed.
    qx::UISprite* sprite = obj->AddComponent<qx::UISprite>("Atlas_UI", "frame");

    Item(PT::ITEM_TYPE_EQUIPMENT_BALL, 1, 3).SetUISprite(sprite);
    EXPECT_EQ(sprite->atlasName(), "Atlas_Item");
    EXPECT_EQ(sprite->spriteName(), "icon_3");

    // The Ref form must act on the same sprite as the raw pointer form, so the result is read from
    // sprite again.
    qx::Ref<qx::UISprite> ref(sprite);
    Item(PT::ITEM_TYPE_EQUIPMENT_WEAPON, 1, 5).SetUISprite(ref);
    EXPECT_EQ(sprite->spriteName(), "icon_5");

    // No atlas (an unknown kind, or a definition without one): the sprite keeps its picture.
    Item(999, 1, 1).SetUISprite(sprite);
    SC_EquipmentItem bare = Item(PT::ITEM_TYPE_EQUIPMENT_ARMOR, 1, 1);
    // Only the atlas is cleared and the icon name stays, which shows that the atlas alone decides
    // whether the picture changes.
    ItemDefinitionTestAccess(bare.itemArmor()).itemAtlas().clear();
    bare.SetUISprite(sprite);
    EXPECT_EQ(sprite->atlasName(), "Atlas_Item");
    EXPECT_EQ(sprite->spriteName(), "icon_5");
    // The cast selects the raw pointer overload, and the next line covers the Ref one. Nothing is
    // compared afterwards: the point is that a null sprite is tolerated.
    Item(PT::ITEM_TYPE_EQUIPMENT_ARMOR, 1, 1).SetUISprite(static_cast<qx::UISprite*>(nullptr));
    Item(PT::ITEM_TYPE_EQUIPMENT_ARMOR, 1, 1).SetUISprite(qx::Ref<qx::UISprite>());
}

// ---- typed catalogue access and the catalogue components ------------------------------------

TEST_F(ItemTextsTest, TypedCopiesAreNewObjectsOfTheAskedClass) {
    // This is the catalogue's own object, not a copy, so the edits below are what later copies
    // start from.
    auto* hammer = static_cast<ItemWeapon*>(ItemSystemUtility::GetItemOriginal(2, ItemType::ItemWeapon));
    ASSERT_NE(hammer, nullptr);
    ItemDefinitionTestAccess(hammer).damageRate() = 0.3f;
    // The one field set here that a copy does not carry over: 9 in the original must read 0 in
    // both copies.
    ItemDefinitionTestAccess(hammer).itemTypeindex() = 9;

    auto byId = ItemSystemUtility::GetItemCopy<ItemWeapon>(2, ItemType::ItemWeapon);
    auto byName = ItemSystemUtility::GetItemCopy<ItemWeapon>("ItemWeapon_2", ItemType::ItemWeapon);
    for (ItemWeapon* copy : {byId.get(), byName.get()}) {
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy, hammer);
        EXPECT_EQ(copy->itemID(), 2);
        EXPECT_EQ(copy->Weapon(), WeaponType::Hammer);
        EXPECT_EQ(copy->DamageRate(), 0.3f);
        EXPECT_EQ(copy->itemTypeindex(), 0);
    }
    // The copy must have storage of its own: writing 0.9 into it leaves the original at 0.3.
    ItemDefinitionTestAccess(byId).damageRate() = 0.9f;
    EXPECT_EQ(hammer->DamageRate(), 0.3f);

    // Asked as another class, a copy keeps the common fields only.
    auto asArmor = ItemSystemUtility::GetItemCopy<ItemArmor>(2, ItemType::ItemWeapon);
    ASSERT_NE(asArmor, nullptr);
    EXPECT_EQ(asArmor->itemName(), "ItemWeapon_2");
    // The armour's own field keeps its default, because the stored weapon has nothing to fill it
    // with.
    EXPECT_EQ(asArmor->maxHealth_Per(), 0.0f);
    auto etc = ItemSystemUtility::GetAllTypeItems<ItemBase>(ItemType::ItemEtc);
    ASSERT_EQ(etc.size(), 1u);
    EXPECT_EQ(etc[0]->itemID(), 100);
    EXPECT_EQ(ItemSystemUtility::GetAllTypeItems<ItemWeapon>(ItemType::ItemWeapon).size(), 6u);
    // ItemACC is a different value from the ItemAcc that the fixture fills with 16 entries, so
    // nothing is listed under it.
    EXPECT_TRUE(ItemSystemUtility::GetAllTypeItems<ItemWeapon>(ItemType::ItemACC).empty());

    // Originals must be of the asked class.
    EXPECT_EQ(ItemSystemUtility::GetItemOriginal<ItemWeapon>(2, ItemType::ItemWeapon), hammer);
    EXPECT_EQ(ItemSystemUtility::GetItemOriginal<ItemWeapon>("ItemWeapon_2", ItemType::ItemWeapon), hammer);
    // A class that does not match gives null, not a miscast pointer. The copy above could succeed
    // because it builds a new armour.
    EXPECT_EQ(ItemSystemUtility::GetItemOriginal<ItemArmor>(2, ItemType::ItemWeapon), nullptr);
    // Any of the six pets may be drawn, so only the presence of a result is checked.
    EXPECT_NE(ItemSystemUtility::GetRandomItemOriginal<ItemPet>(ItemType::ItemPet), nullptr);
    EXPECT_EQ(ItemSystemUtility::GetRandomItemOriginal<ItemArmor>(ItemType::ItemPet), nullptr);

    // Capturing starts here so that messages from the look-ups above cannot satisfy the check.
    qx::log::Capture log;
    // Weapon ids end at 6, so 40 is missing: the caller gets null and the log names both the kind
    // and the id.
    EXPECT_EQ(ItemSystemUtility::GetItemCopy<ItemWeapon>(40, ItemType::ItemWeapon), nullptr);
    EXPECT_NE(log.text().find("Item of Type 'ItemWeapon' and of ID '40' Does NOT exist"), std::string::npos);
    EXPECT_EQ(ItemSystemUtility::GetRandomItemCopy<ItemWeapon>(ItemType::ItemACC), nullptr);
}

TEST_F(ItemTextsTest, TypedSubtypeDraws) {
    auto drawn = ItemSystemUtility::GetRandomItemCopy<ItemWeapon>("Hammers", ItemType::ItemWeapon);
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->itemID(), 2);
    // This form takes the kind first and a list of subtype names; with one name it draws from the
    // same single hammer.
    auto fromNames = ItemSystemUtility::GetRandomItemCopy<ItemWeapon>(ItemType::ItemWeapon, {"Hammers"});
    ASSERT_NE(fromNames, nullptr);
    EXPECT_EQ(fromNames->Weapon(), WeaponType::Hammer);
    // A name the kind lacks gives a new, empty definition; an empty name list gives nothing.
    auto fresh = ItemSystemUtility::GetRandomItemCopy<ItemWeapon>("Hammers", ItemType::ItemArmor);
    ASSERT_NE(fresh, nullptr);
    // An id of 0 marks the empty definition, since the stored ids start at 1. Callers cannot rely
    // on null to detect a name that the kind lacks.
    EXPECT_EQ(fresh->itemID(), 0);
    EXPECT_EQ(ItemSystemUtility::GetRandomItemCopy<ItemWeapon>(ItemType::ItemWeapon, {}), nullptr);
    // The subtype is found but has no ids, which gives null and not the new definition that an
    // unknown name gives.
    EXPECT_EQ(ItemSystemUtility::GetRandomItemCopy<ItemWeapon>("Empty", ItemType::ItemWeapon), nullptr);

    auto all = ItemSystemUtility::GetAllSubtypeItems<ItemWeapon>(ItemType::ItemWeapon, {"Hammers"});
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0]->itemID(), 2);
    EXPECT_TRUE(ItemSystemUtility::GetAllSubtypeItems<ItemWeapon>("Empty", ItemType::ItemWeapon).empty());
    EXPECT_TRUE(ItemSystemUtility::GetAllSubtypeItems<ItemWeapon>(ItemType::ItemWeapon, {}).empty());

    ItemWeapon* original = ItemSystemUtility::GetRandomItemOriginal<ItemWeapon>(ItemType::ItemWeapon, {"Hammers"});
    // Compares addresses: the draw returns the stored object itself, so changing it would change
    // the catalogue.
    EXPECT_EQ(original, ItemSystemUtility::GetItemOriginal(2, ItemType::ItemWeapon));
    // An original that is not found gives null, while the copying call above made a new object for
    // a name its kind lacks.
    EXPECT_EQ(ItemSystemUtility::GetRandomItemOriginal<ItemWeapon>("Missing", ItemType::ItemWeapon), nullptr);
}

// Uses the plain profile fixture, because ItemTextsTest would already have installed its small
// catalogue and the first check would fail.
TEST_F(ProfileTest, CatalogueComponents) {
    // Not loaded until something asks; the component loads the shipped catalogue as it wakes.
    EXPECT_EQ(ItemSystemUtility::vidLists(), nullptr);
    qx::Object* obj = owned->CreateObject("Items");
    obj->AddComponent<ItemSystemUtility>();
    // One frame is run before the lists are read, so that the new component has been woken.
    Frames(1);
    ASSERT_NE(ItemSystemUtility::vidLists(), nullptr);
    // Having 36 weapons tells the shipped catalogue from the test one, which has 6.
    EXPECT_EQ(ItemSystemUtility::vidLists()->autoItemWeapon.size(), 36u);

    auto* holder = obj->AddComponent<ItemContainer>();
    // The container is given a copy, so the catalogue keeps its own definition of weapon 1.
    holder->item = ItemSystemUtility::GetItemCopy(1, ItemType::ItemWeapon);
    ASSERT_NE(holder->item, nullptr);
    EXPECT_EQ(obj->GetComponent<ItemContainer>()->item->itemID(), 1);
    EXPECT_NE(obj->AddComponent<EquipmentCreate>(), nullptr);
}

// ---- the error toast of a refused coin spend ----------------------------------------------------

namespace {
// Records each toast's text and duration in order of arrival, so a test can check that none, or
// exactly one more, was shown.
struct ToastUi {
    std::vector<std::pair<std::string, float>> toasts;
};
}  // namespace

TEST_F(ProfileTest, RefusedCoinSpendShowsTheErrorToast) {
    auto toastUi = std::make_shared<ToastUi>();
    // The hook captures a raw pointer, so toastUi has to stay alive for as long as a spend may be
    // refused.
    profile().links().ShowErrorToast = [t = toastUi.get()](const std::string& text, float seconds) {
        t->toasts.emplace_back(text, seconds);
    };
    TD* td = TD::Ins();
    td->USER_GOLD_NOT_ENOUGH = "not enough gold";
    td->NETWORK_ERROR_RETRY = "network error";
    profile().setCoin(50);

    // Spending the whole balance is allowed, as 50 is not more than 50. With false nothing is
    // taken, which is why the balance still reads 50 further down.
    EXPECT_TRUE(profile().links().CoinConsume(50, false));
    EXPECT_FALSE(profile().links().CoinConsume(-1, true));  // a negative amount is refused quietly
    EXPECT_TRUE(toastUi->toasts.empty());
    // One coin too many: this is refused with a toast, unlike the negative amount.
    EXPECT_FALSE(profile().links().CoinConsume(51, true));
    ASSERT_EQ(toastUi->toasts.size(), 1u);
    EXPECT_EQ(toastUi->toasts[0], std::make_pair(std::string("not enough gold"), 2.0f));
    // A refused spend takes nothing, not even the part that the balance would cover.
    EXPECT_EQ(profile().getCoin(), 50);

    // The status is shared by the whole process, so it is saved here and put back after the one
    // call that needs it changed.
    const int status = HXServerAction::TIME_SERVER_STATUS();
    HXServerAction::TIME_SERVER_STATUS() = HXConfig::SERVER_TIME_DISCONNECTED;
    // 10 of 50 coins could be paid, so the refusal comes from the lost server connection and not
    // from the balance.
    EXPECT_FALSE(profile().links().CoinConsume(10, true));
    // Restored before the assertion below, which would leave the test on failure and carry the
    // disconnected state into later tests.
    HXServerAction::TIME_SERVER_STATUS() = status;
    ASSERT_EQ(toastUi->toasts.size(), 2u);
    // The connection error has its own text and stays for 3 seconds, against 2 for missing gold.
    EXPECT_EQ(toastUi->toasts[1], std::make_pair(std::string("network error"), 3.0f));
    EXPECT_EQ(profile().getCoin(), 50);
}
