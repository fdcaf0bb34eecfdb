/*
 * Turns a language value into everything the game shows for it: the texts of one of six tables,
 * the language and currency codes, the price labels and the font. The first call of Ins creates
 * the text object and Init picks the stored choice or the device language; ResetLanguage then
 * loads the table through the matching language class, and LC_Init and InitPrice follow. Language,
 * prices and fonts are kept in the current scene's state, so a new scene starts afresh. The item
 * and field tables are static and hold member pointers, not texts, so they stay valid across a
 * language switch.
 */
#include "texts/TD.h"

#include "base/BaseLinks.h"
#include "engine/links.h"

#include <map>

#include "base/OS_Support.h"
#include "base/PlayerPrefs.h"
#include "engine/platform/platform.h"
#include "engine/render/fonts.h"
#include "engine/ui/widget.h"
#include "texts/TD_tables.h"

// Two language values are kept. LANGUAGE is the one requested last and can be written from
// outside, while languageType is the one the loaded table was chosen for; comparing against it
// decides whether a reload is needed.
struct TD::LanguageState {
    LANGUAGE_TYPE languageType = LANGUAGE_TYPE::NOT_INIT;
    // Korean until the first load, although the currency code and the shown prices start out as
    // dollars. Code that reads this before Ins sees that default and not the player's choice.
    LANGUAGE_TYPE LANGUAGE = LANGUAGE_TYPE::KOR;
    int LANGUAGE_CODE = 0;
    int CURRENCY_CODE = 0;
    bool tableLoaded = false;
};

TD::LanguageState& TD::languageState() { return qx::Scene::Get().State<LanguageState>(); }
// Returns a reference, so a caller can assign to it. An assignment alone loads no texts and leaves
// the codes, prices and font as they were.
TD::LANGUAGE_TYPE& TD::LANGUAGE() { return languageState().LANGUAGE; }
int& TD::LANGUAGE_CODE() { return languageState().LANGUAGE_CODE; }
int& TD::CURRENCY_CODE() { return languageState().CURRENCY_CODE; }

// The four lists run in parallel with PRICE_TIERS: entry i of each belongs to tier PRICE_TIERS[i].
// The shown list is a copy of one of the others, so changing a currency's label has no visible
// effect until InitPrice copies again.
struct TD::PriceState {
    PriceState();
    std::array<std::string, 15> usa, kor, jpn, shown;
};

TD::PriceState& TD::priceState() { return qx::Scene::Get().State<PriceState>(); }

// Gives a writable reference into one list: 1 is dollars, 2 won, 3 yen, and any other column the
// shown copy. The index is not checked and must be below 15.
std::string& TD::priceText(size_t index, int column) {
    PriceState& p = priceState();
    switch (column) {
        case 1: return p.usa[index];
        case 2: return p.kor[index];
        case 3: return p.jpn[index];
        default: return p.shown[index];
    }
}

namespace {

constexpr const char* kGameLanguageKey = "GAME_LANGUAGE";
// The word itself, not an empty string or a null pointer. The lookups below return it when they
// have no text, so callers have to compare against this word.
const std::string kNull = "null";

// Reward kinds and item codes of the item tables, as the reward records carry them.
constexpr int kEquipmentWeapon = 100000;
// The upper end of the equipment range. FIND_ITEM_ETC_NAME treats all kinds from 100000 to 100005,
// both included, as having no name here.
constexpr int kEquipmentBall = 100005;
constexpr int kBodySkin = 100006;
constexpr int kHeadSkin = 100007;
constexpr int kFaceAccSkin = 100008;
constexpr int kEtc = 200000;
constexpr int kOldAchievement = 100000000;

// Pointers to members, so an entry says which field to read and not what it contains. The text is
// fetched from the object at lookup time and is therefore in the current language.
struct EtcTexts {
    std::string TD::*name;
    std::string TD::*info;  // null: the item has no description
};

// Built once on first use and shared by all scenes. Adding an item takes one row; an id without a
// row answers "null" for both its name and its description.
const std::map<int, EtcTexts>& EtcTable() {
    static const std::map<int, EtcTexts> table{
        {0, {&TD::COIN, &TD::COIN_INFOMATION}},
        {1, {&TD::GEM, &TD::GEM_INFOMATION}},
        {2, {&TD::ITEM_RESURRECTION_KIT, &TD::ITEM_RESURRECTION_KIT_INFOMATION}},
        {5, {&TD::GEM_PIECE, &TD::GEM_PIECE_INFOMATION}},
        {10, {&TD::ACTIONPOINT, &TD::ACTIONPOINT_INFOMATION}},
        {11, {&TD::SILVER_KEY, &TD::SILVER_KEY_INFOMATION}},
        {12, {&TD::GOLD_KEY, &TD::GOLD_KEY_INFOMATION}},
        {13, {&TD::SILVER_KEY_PIECE, &TD::SILVER_KEY_PIECE_INFOMATION}},
        {100, {&TD::ITEM_SCROLL_WEAPON, &TD::ITEM_SCROLL_WEAPON_INFOMATION}},
        {101, {&TD::ITEM_SCROLL_ARMOR, &TD::ITEM_SCROLL_ARMOR_INFOMATION}},
        {102, {&TD::ITEM_SCROLL_ACCESSORY, &TD::ITEM_SCROLL_ACCESSORY_INFOMATION}},
        {103, {&TD::ITEM_SCROLL_PET, &TD::ITEM_SCROLL_PET_INFOMATION}},
        {106, {&TD::ITEM_RANDOM_SCROLL_PIECE, &TD::ITEM_RANDOM_SCROLL_PIECE_INFOMATION}},
        {107, {&TD::ITEM_SCROLL_RANDOM, &TD::ITEM_SCROLL_RANDOM_INFOMATION}},
        {110, {&TD::ITEM_SCROLL_ALL, nullptr}},
        {200, {&TD::ITEM_SCROLL_SMARTWATCH, &TD::ITEM_SCROLL_SMARTWATCH_INFOMATION}},
        {201, {&TD::ITEM_SCROLL_BALL, &TD::ITEM_SCROLL_BALL_INFOMATION}},
        {10005, {&TD::MENU_SHOP_TREASURE_BOX_BASIC_NAME, nullptr}},
        {10006, {&TD::MENU_SHOP_TREASURE_BOX_PRIMIUM_NAME, nullptr}},
        {20201, {&TD::ITEM_RARE_WEAPON_GACHA_PAKAGE, &TD::ITEM_RARE_WEAPON_GACHA_PAKAGE_INFOMATION}},
        {20300, {&TD::MENU_SHOP_TREASURE_BOX_EFIC_NAME, nullptr}},
        {20301, {&TD::ITEM_EPIC_WEAPON_GACHA_PAKAGE, &TD::ITEM_EPIC_WEAPON_GACHA_PAKAGE_INFOMATION}},
        {20302, {&TD::ITEM_EPIC_ARMOR_GACHA_PAKAGE, &TD::ITEM_EPIC_ARMOR_GACHA_PAKAGE_INFOMATION}},
    };
    return table;
}

// The table a language value loads: the six languages with a table of their own, else English.
const char* TableFor(TD::LANGUAGE_TYPE t) {
    switch (t) {
        case TD::LANGUAGE_TYPE::KOR: return "KOR";
        case TD::LANGUAGE_TYPE::JPN: return "JPN";
        case TD::LANGUAGE_TYPE::CHN: return "CHN";
        case TD::LANGUAGE_TYPE::TWN: return "TWN";
        case TD::LANGUAGE_TYPE::GER: return "GER";
        // Covers languages without a table, such as French, and also numbers outside the enum that
        // came from a damaged preference.
        default: return "ENG";
    }
}

void LoadTable(const char* name) {
    if (OS_Support::LOG) OS_Support::LogWarning(std::string("Language - TD -> Init() - ") + name);
    // The texts go into the scene's one TD object, whichever language class asked for them. On the
    // first load this call of Ins runs while that object is still being set up.
    td_tables::Apply(*TD::Ins(), name, td_tables::Embedded(name));
}

}  // namespace

// The switch has no default, so compilers that check enums can report a newly added language. A
// number outside the enum, such as 99, drops out of the switch and reads "NONE".
const char* TD::LanguageTypeName(LANGUAGE_TYPE t) {
    switch (t) {
        case LANGUAGE_TYPE::NONE: return "NONE";
        case LANGUAGE_TYPE::ENG: return "ENG";
        case LANGUAGE_TYPE::KOR: return "KOR";
        case LANGUAGE_TYPE::JPN: return "JPN";
        case LANGUAGE_TYPE::CHN: return "CHN";
        case LANGUAGE_TYPE::TWN: return "TWN";
        case LANGUAGE_TYPE::IDN: return "IDN";
        case LANGUAGE_TYPE::THA: return "THA";
        case LANGUAGE_TYPE::VNM: return "VNM";
        case LANGUAGE_TYPE::SPA: return "SPA";
        case LANGUAGE_TYPE::GER: return "GER";
        case LANGUAGE_TYPE::ITA: return "ITA";
        case LANGUAGE_TYPE::FRA: return "FRA";
        case LANGUAGE_TYPE::RUS: return "RUS";
        case LANGUAGE_TYPE::ARA: return "ARA";
        case LANGUAGE_TYPE::POR: return "POR";
        case LANGUAGE_TYPE::RUM: return "RUM";
        case LANGUAGE_TYPE::BEL: return "BEL";
        case LANGUAGE_TYPE::SWE: return "SWE";
        case LANGUAGE_TYPE::UKR: return "UKR";
        case LANGUAGE_TYPE::LIT: return "LIT";
        case LANGUAGE_TYPE::HUN: return "HUN";
        case LANGUAGE_TYPE::NOT_INIT: return "NOT_INIT";
    }
    return "NONE";
}

// The function passed in runs only when the scene has no text object yet. Later calls return the
// existing one and do not look at the preference again.
TD* TD::Ins() {
    return qx::FindOrMakeService<TD>([](qx::Scene& scene) {
        qx::Object* obj = scene.CreateObject("TD");
        obj->DontDestroyOnLoad();
        TD* td = obj->AddComponent<TD>();
        // Registered before the first load, so the tables' own reads of Ins find this object.
        scene.setService(td);
        td->Init();
        return td;
    });
}

void TD::Init() {
    if (OS_Support::LOG) OS_Support::LogWarning("TD -> Init()");
    int stored = EncryptedPlayerPrefs::GetInt(kGameLanguageKey, -1);
    // -1 means that no choice is stored. Any other number is cast without a check; 99, for
    // example, travels on as a language value and is turned into English by the table, code and
    // font lookups.
    LANGUAGE_TYPE language = stored == -1 ? GetLanguageType() : static_cast<LANGUAGE_TYPE>(stored);
    ResetLanguage(language, false);
}

// Looks only at the device, never at the stored choice, so the answer stays the same after the
// player picks another language.
TD::LANGUAGE_TYPE TD::GetLanguageType() {
    auto& source = qx::Platform::Ins().language;
    // Without a platform source the language counts as Unknown, which ends up as English below.
    qx::SystemLanguage system = source ? source->Language() : qx::SystemLanguage::Unknown;
    if (OS_Support::LOG_NATIVE)
        OS_Support::LogError(std::string("[ TD ] - <Color=Yellow>System Language : ") + qx::LanguageName(system) +
                             "\n</Color>");
    using S = qx::SystemLanguage;
    switch (system) {
        case S::Arabic: return LANGUAGE_TYPE::ARA;
        case S::ChineseSimplified: return LANGUAGE_TYPE::CHN;
        case S::ChineseTraditional: return LANGUAGE_TYPE::TWN;
        case S::French: return LANGUAGE_TYPE::FRA;
        case S::German: return LANGUAGE_TYPE::GER;
        case S::Indonesian: return LANGUAGE_TYPE::IDN;
        case S::Italian: return LANGUAGE_TYPE::ITA;
        case S::Japanese: return LANGUAGE_TYPE::JPN;
        case S::Korean: return LANGUAGE_TYPE::KOR;
        case S::Portuguese: return LANGUAGE_TYPE::POR;
        case S::Russian: return LANGUAGE_TYPE::RUS;
        case S::Spanish: return LANGUAGE_TYPE::SPA;
        case S::Thai: return LANGUAGE_TYPE::THA;
        case S::Vietnamese: return LANGUAGE_TYPE::VNM;
        case S::Belarusian: return LANGUAGE_TYPE::BEL;
        case S::Swedish: return LANGUAGE_TYPE::SWE;
        case S::Hungarian: return LANGUAGE_TYPE::HUN;
        case S::Romanian: return LANGUAGE_TYPE::RUM;
        case S::Ukrainian: return LANGUAGE_TYPE::UKR;
        case S::Lithuanian: return LANGUAGE_TYPE::LIT;
        // Chinese of no known script, like every language without a table of its own, shows English.
        default: return LANGUAGE_TYPE::ENG;
    }
}

// Loads and stores only when the language value changes, but refreshes codes, prices and font on
// each call. The comparison is by value and not by table: going from French to English loads the
// English table a second time and stores 0.
void TD::ResetLanguage(LANGUAGE_TYPE languageTYPE, bool /*IS_FIRST_INIT*/) {
    LanguageState& s = languageState();
    // Set before anything else because the rest of the method reads it: the preference write,
    // LC_Init and the font choice all use this value.
    s.LANGUAGE = languageTYPE;
    // A stored NOT_INIT equals the value before the first load; the first load runs a table
    // whatever the value, or the texts would stay empty.
    if (languageTYPE != s.languageType || !s.tableLoaded) {
        s.languageType = languageTYPE;
        s.tableLoaded = true;
        const char* table = TableFor(languageTYPE);
        // The views compare characters. Comparing the two char pointers directly would test
        // addresses, which need not be equal for equal literals.
        if (std::string_view(table) == "KOR") TD_KOR().Init();
        else if (std::string_view(table) == "JPN") TD_JPN().Init();
        else if (std::string_view(table) == "CHN") TD_CHN().Init();
        else if (std::string_view(table) == "TWN") TD_TWN().Init();
        else if (std::string_view(table) == "GER") TD_GER().Init();
        else TD_ENG().Init();
        // Kept without an explicit save: the next save of the store writes it.
        EncryptedPlayerPrefs::SetInt(kGameLanguageKey, static_cast<int>(s.LANGUAGE));
    }
    // Outside the condition on purpose of its effect: choosing the current language again puts
    // back prices and codes that something else has changed in the meantime.
    LC_Init();
    const FontChoice& font = FontFor(s.LANGUAGE);
    qx::UIFont::SetDynamicFont(font.path(), font.boldPath());
}

// Works out both codes from LANGUAGE and then copies the matching price set. Values 1 to 14 are
// their own code, so German gives 9; English, the values above 14 and damaged numbers give 0.
int TD::LC_Init() {
    LanguageState& s = languageState();
    // Cleared first because only Korean and Japanese set it below. Without this, switching from
    // Korean to German would keep code 1 and go on showing won.
    s.CURRENCY_CODE = 0;
    int value = static_cast<int>(s.LANGUAGE);
    s.LANGUAGE_CODE = value >= 1 && value <= 14 ? value : 0;
    if (s.LANGUAGE == LANGUAGE_TYPE::KOR) s.CURRENCY_CODE = 1;
    else if (s.LANGUAGE == LANGUAGE_TYPE::JPN) s.CURRENCY_CODE = 2;
    InitPrice(s.CURRENCY_CODE);
    return s.LANGUAGE_CODE;
}

// The kind decides where the id is looked up: costumes index a text array, while items go through
// the id table. The result is a copy, so a name fetched before a language switch stays in the old
// language.
std::string TD::FIND_ITEM_ETC_NAME(int _itemType, int _itemID) const {
    // Costume ids start at 1 and the arrays at 0. Id 0 gives index -1, and the array itself
    // answers "null" for an index outside its list.
    auto costume = [&](const TextArray& names) { return names[_itemID - 1]; };
    if (_itemType >= kEquipmentWeapon && _itemType <= kEquipmentBall) return kNull;
    if (_itemType == kBodySkin) return costume(ITEM_NAME_BODY_SKIN);
    if (_itemType == kHeadSkin) return costume(ITEM_NAME_HEAD_SKIN);
    if (_itemType == kFaceAccSkin) return costume(ITEM_NAME_FACE_ACC_SKIN);
    if (_itemType == kEtc || _itemType == kOldAchievement) {
        auto it = EtcTable().find(_itemID);
        return it == EtcTable().end() ? kNull : this->*(it->second.name);
    }
    return kNull;
}

std::string TD::FIND_ITEM_ETC_INFOMATION(int _itemID) const {
    auto it = EtcTable().find(_itemID);
    // Two cases share this answer: an unknown id, and a known item whose description pointer is
    // null, such as 110.
    if (it == EtcTable().end() || !it->second.info) return kNull;
    return this->*(it->second.info);
}

// ---- price labels ---------------------------------------------------------------------

TD::PriceState::PriceState() {
    // Position is what ties the three currencies together. The eighth entry of each list is tier
    // 19: $ 18.99, 23,000 won and 2,320 yen. An entry added or removed in one list has to change
    // in the others and in PRICE_TIERS at the same place.
    usa = {"[b]$ 0.99[/b]",  "[b]$ 1.99[/b]",  "[b]$ 3.99[/b]",  "[b]$ 4.99[/b]",   "[b]$ 6.99[/b]",
           "[b]$ 9.99[/b]",  "[b]$ 14.99[/b]", "[b]$ 18.99[/b]", "[b]$ 19.99[/b]",  "[b]$ 31.99[/b]",
           "[b]$ 49.99[/b]", "[b]$ 99.99[/b]", "[b]$ 179.99[/b]", "[b]$ 239.99[/b]", "[b]$ 399.99[/b]"};
    kor = {"[b]1,200원[/b]",   "[b]2,500원[/b]",   "[b]4,900원[/b]",   "[b]5,900원[/b]",
           "[b]8,900원[/b]",   "[b]12,000원[/b]",  "[b]19,000원[/b]",  "[b]23,000원[/b]",
           "[b]25,000원[/b]",  "[b]40,000원[/b]",  "[b]65,000원[/b]",  "[b]119,000원[/b]",
           "[b]229,000원[/b]", "[b]299,000원[/b]", "[b]490,000원[/b]"};
    jpn = {"[b]120円[/b]",    "[b]250円[/b]",    "[b]490円[/b]",    "[b]610円[/b]",    "[b]860円[/b]",
           "[b]1,220円[/b]",  "[b]1,840円[/b]",  "[b]2,320円[/b]",  "[b]2,440円[/b]",  "[b]3,920円[/b]",
           "[b]6,100円[/b]",  "[b]12,000円[/b]", "[b]22,000円[/b]", "[b]29,400円[/b]", "[b]49,800円[/b]"};
    // Gives the shown list valid labels before any language is loaded; the currency code also
    // starts at 0, which means dollars.
    shown = usa;
}

// Returns a pointer into the scene's own lists, so the label can be replaced through it. It never
// points at the shown copy, and a replaced label appears only after the next InitPrice. An unknown
// tier gives a null pointer.
std::string* TD::PriceLabel(int tier, PriceSet set) {
    for (size_t i = 0; i < PRICE_TIERS.size(); ++i) {
        if (PRICE_TIERS[i] != tier) continue;
        PriceState& p = priceState();
        return set == PriceSet::KOR ? &p.kor[i] : set == PriceSet::JPN ? &p.jpn[i] : &p.usa[i];
    }
    return nullptr;
}

// Copies the whole set, overwriting anything written straight into the shown labels. Code 1 is
// won, 2 is yen, and any other number falls back to dollars.
void TD::InitPrice(int COUNTRY_CODE) {
    PriceState& p = priceState();
    p.shown = COUNTRY_CODE == 1 ? p.kor : COUNTRY_CODE == 2 ? p.jpn : p.usa;
}

// For use after labels have been replaced: it copies the current currency's set again without
// touching the language.
void TD::InitPrice() { InitPrice(languageState().CURRENCY_CODE); }

// Reads the shown copy, so the result depends on the last InitPrice and not directly on the
// current language.
std::string TD::GetPriceString(int TIER) {
    for (size_t i = 0; i < PRICE_TIERS.size(); ++i)
        if (PRICE_TIERS[i] == TIER) return priceState().shown[i];
    return kNull;
}

// ---- fonts --------------------------------------------------------------------------------

std::array<TD::FontChoice, 21>& TD::FONT() {
    // A type of its own, so that the scene's state can hold the list under it and run the
    // constructor once. All 21 entries, for values 0 to 20, get the Latin pair first, and the four
    // CJK languages then replace theirs.
    struct Fonts {
        std::array<FontChoice, 21> list;
        Fonts() {
            for (size_t i = 0; i < list.size(); ++i) list[i] = {qx::fontpaths::kLatin, qx::fontpaths::kLatinBold};
            for (LANGUAGE_TYPE t : {LANGUAGE_TYPE::KOR, LANGUAGE_TYPE::JPN, LANGUAGE_TYPE::CHN, LANGUAGE_TYPE::TWN})
                list[static_cast<size_t>(t)] = {qx::fontpaths::kCjk, qx::fontpaths::kCjkBold};
        }
    };
    return qx::Scene::Get().State<Fonts>().list;
}

const TD::FontChoice& TD::FontFor(LANGUAGE_TYPE language) {
    auto& fonts = FONT();
    int value = static_cast<int>(language);
    // A damaged stored value, NONE or NOT_INIT would index past the list: English's font.
    if (value < 0 || value >= static_cast<int>(fonts.size())) value = static_cast<int>(LANGUAGE_TYPE::ENG);
    return fonts[static_cast<size_t>(value)];
}

// ---- fields by id -------------------------------------------------------------------------

const std::vector<TD::Field>& TD::Fields() {
    // The included list names each id once through one of two macros, which expand here to one row
    // each. A row has exactly one pointer set, so a null text pointer means that the field is an
    // array.
    static const std::vector<Field> fields{
#define QX_TD_TEXT(id) Field{#id, &TD::id, nullptr},
#define QX_TD_ARRAY(id) Field{#id, nullptr, &TD::id},
#include "texts/TD_ids.inc"
#undef QX_TD_TEXT
#undef QX_TD_ARRAY
    };
    return fields;
}

const TD::Field* TD::FindField(std::string_view id) {
    // Built on the first lookup and kept. It stores pointers into the vector from Fields(), which
    // stays valid because that vector is static and const and so never moves its rows.
    static const std::map<std::string_view, const Field*> index = [] {
        std::map<std::string_view, const Field*> m;
        for (const Field& f : Fields()) m[f.id] = &f;
        return m;
    }();
    auto it = index.find(id);
    return it == index.end() ? nullptr : it->second;
}

// ---- the six tables -------------------------------------------------------------------------

void TD_ENG::Init() { LoadTable("ENG"); }
void TD_KOR::Init() { LoadTable("KOR"); }
void TD_JPN::Init() { LoadTable("JPN"); }
void TD_CHN::Init() { LoadTable("CHN"); }
void TD_TWN::Init() { LoadTable("TWN"); }
void TD_GER::Init() { LoadTable("GER"); }

namespace {
// The link below hands the language out as a plain int, so the constants on the other side have to
// match the enum. Renumbering either one stops the build here.
static_assert(static_cast<int>(TD::LANGUAGE_TYPE::KOR) == BaseLinks::kLanguageKorean &&
              static_cast<int>(TD::LANGUAGE_TYPE::JPN) == BaseLinks::kLanguageJapanese);
// Only the function is installed at start-up; the language is read each time it is called. It
// reads the state and not Ins, so asking early does not load a table and gives the Korean default.
const qx::LinkFill<BaseLinks> kBaseFill([](BaseLinks& l) { l.TextLanguage = [] { return static_cast<int>(TD::LANGUAGE()); }; });
}  // namespace
