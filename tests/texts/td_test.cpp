// The text object: language choice and memory, codes, fonts, composed entries after each
// load, arrays replaced per load, reward names by code and the price labels.
#include <gtest/gtest.h>

#include "base/PlayerPrefs.h"
#include "engine/render/fonts.h"
#include "engine/ui/widget.h"
#include "texts/TD.h"
#include "texts_fixture.h"

using L = TD::LANGUAGE_TYPE;
using S = qx::SystemLanguage;

namespace {
// The default of -1 lets a test tell a missing key from a stored language, since English itself is
// stored as 0.
int Stored() { return EncryptedPlayerPrefs::GetInt("GAME_LANGUAGE", -1); }
// Searching backwards from position 0 can match only at the very start, so this is a prefix test
// that does not scan the rest of the string.
bool StartsWith(const std::string& s, const std::string& p) { return s.rfind(p, 0) == 0; }
// The size check comes first because the subtraction is unsigned: a text shorter than the suffix
// would wrap to a huge position and compare would throw.
bool EndsWith(const std::string& s, const std::string& p) {
    return s.size() >= p.size() && s.compare(s.size() - p.size(), p.size(), p) == 0;
}
bool Contains(const std::string& s, const std::string& p) { return s.find(p) != std::string::npos; }
}  // namespace

// Nothing here calls Ins, so no table has been loaded and both reads see the initial values of the
// scene's state. The language starts as Korean while the shown prices start as the dollar set,
// which is why the two lines seem to disagree.
TEST_F(TextsTest, LanguageReadsKoreanUntilTheFirstUse) {
    EXPECT_EQ(TD::LANGUAGE(), L::KOR);
    EXPECT_EQ(TD::GetPriceString(60), "[b]$ 99.99[/b]");
}

// One device language with everything that must follow from it on a first start. The language
// value, the table and the code are separate columns because they can differ: French keeps its own
// value and code 11 but loads the English table.
struct DeviceCase {
    S device;
    L language;
    int code, currency;
    const char* currentLanguage;  // which table loaded
    bool cjkFont;
};

class DeviceLanguage : public TextsTest, public ::testing::WithParamInterface<DeviceCase> {};

// With no stored choice, Ins runs the whole chain: device language to language value, then table,
// codes, prices and font. The value is also stored at once, so the next start reads the preference
// and not the device.
TEST_P(DeviceLanguage, AFreshInstallFollowsTheDevice) {
    const DeviceCase& c = GetParam();
    SetDevice(c.device);
    TD* td = TD::Ins();
    EXPECT_EQ(TD::LANGUAGE(), c.language);
    EXPECT_EQ(TD::LANGUAGE_CODE(), c.code);
    EXPECT_EQ(TD::CURRENCY_CODE(), c.currency);
    EXPECT_EQ(td->CURRENT_LANGUAGE, c.currentLanguage);
    // The language value is stored, not the code. Swedish has code 0 like English, yet its own
    // value is what goes into the preference.
    EXPECT_EQ(Stored(), static_cast<int>(c.language));
    // The font follows the language value and not the table that was loaded. The two agree here
    // because the four CJK languages all have a table of their own.
    EXPECT_EQ(qx::UIFont::Current().regular, c.cjkFont ? qx::fontpaths::kCjk : qx::fontpaths::kLatin);
    // Both sides go through the name function so that a failure prints readable names in place of
    // raw enum values.
    EXPECT_EQ(TD::LanguageTypeName(TD::GetLanguageType()), TD::LanguageTypeName(c.language));
}

// The rows cover the distinct outcomes: own table and own code, English table with own code
// (French, Arabic), English table with code 0 but own value (Swedish to Hungarian), and plain
// English for a device language that has no case of its own (Dutch, Unknown).
INSTANTIATE_TEST_SUITE_P(
    Devices, DeviceLanguage,
    ::testing::Values(DeviceCase{S::English, L::ENG, 0, 0, "English", false},
                      DeviceCase{S::Korean, L::KOR, 1, 1, "한국어", true},
                      DeviceCase{S::Japanese, L::JPN, 2, 2, "日本語", true},
                      DeviceCase{S::ChineseSimplified, L::CHN, 3, 0, "中文简体", true},
                      DeviceCase{S::ChineseTraditional, L::TWN, 4, 0, "中文繁体", true},
                      DeviceCase{S::German, L::GER, 9, 0, "Deutsch", false},
                      DeviceCase{S::French, L::FRA, 11, 0, "English", false},
                      DeviceCase{S::Arabic, L::ARA, 13, 0, "English", false},
                      DeviceCase{S::Dutch, L::ENG, 0, 0, "English", false},
                      // Languages with a value but no table of their own: English texts, code 0.
                      DeviceCase{S::Swedish, L::SWE, 0, 0, "English", false},
                      DeviceCase{S::Romanian, L::RUM, 0, 0, "English", false},
                      DeviceCase{S::Belarusian, L::BEL, 0, 0, "English", false},
                      DeviceCase{S::Ukrainian, L::UKR, 0, 0, "English", false},
                      DeviceCase{S::Lithuanian, L::LIT, 0, 0, "English", false},
                      DeviceCase{S::Hungarian, L::HUN, 0, 0, "English", false},
                      // Chinese reported without a script cannot pick a table: English.
                      DeviceCase{S::Chinese, L::ENG, 0, 0, "English", false},
                      DeviceCase{S::Unknown, L::ENG, 0, 0, "English", false}));

// The stored 2 is Japanese. Init asks the device only when the key is missing, so the English
// device must not influence the loaded table.
TEST_F(TextsTest, TheStoredChoiceWinsOverTheDevice) {
    SetDevice(S::English);
    EncryptedPlayerPrefs::SetInt("GAME_LANGUAGE", 2);
    TD* td = TD::Ins();
    EXPECT_EQ(TD::LANGUAGE(), L::JPN);
    EXPECT_EQ(td->CURRENT_LANGUAGE, "日本語");
    // GetLanguageType reads the platform each time and never the preference, so the player's
    // choice leaves its answer unchanged.
    EXPECT_EQ(TD::GetLanguageType(), L::ENG);  // the server still hears the device language
}

// A stored number outside the enum is cast and passed on unchecked, so the table, the code and the
// font each need their own fallback. The device is Korean to show that a damaged value leads to
// English and not back to the device language.
TEST_F(TextsTest, ADamagedStoredLanguageShowsEnglishInEnglishsFont) {
    // Two values lie above the range and one below it, because the font list is guarded at both
    // ends. -1 cannot serve as a damaged value: it reads as nothing stored and would select the
    // device language.
    for (int stored : {99, 57, -7}) {
        // The language state and the text object belong to a scene, so each value needs a new one.
        // In the same scene Ins would return the object already loaded and never read the changed
        // preference.
        auto fresh = std::make_unique<qx::Scene>();
        qx::Platform::Of(*fresh).language = std::make_shared<qx::FixedLanguageSource>(S::Korean);
        EncryptedPlayerPrefs::SetInt("GAME_LANGUAGE", stored);
        TD* td = TD::Ins();
        EXPECT_EQ(td->CURRENT_LANGUAGE, "English") << stored;
        EXPECT_EQ(TD::LANGUAGE_CODE(), 0) << stored;
        EXPECT_EQ(qx::UIFont::Current().regular, qx::fontpaths::kLatin) << stored;
    }
}

// ResetLanguage has a guarded half (table and preference) and a half that runs on each call
// (codes, prices, font). The test disturbs one thing in each half and then selects the language
// that is already current.
TEST_F(TextsTest, ChoosingTheCurrentLanguageReloadsNothingButReselectsPricesAndFont) {
    SetDevice(S::Korean);
    TD* td = TD::Ins();
    // A marker: a reload would overwrite this text, so finding it unchanged afterwards proves that
    // no table was applied.
    td->POPUP_OK = "changed";
    // With the key removed, a Stored() of -1 at the end shows that the skipped half did not write
    // the preference either.
    EncryptedPlayerPrefs::DeleteKey("GAME_LANGUAGE");
    // Code 0 shows the dollar labels while the language stays Korean. The later call has to bring
    // the won labels back from the currency code it works out again.
    TD::InitPrice(0);
    qx::UIFont::SetDynamicFont(qx::fontpaths::kLatin, qx::fontpaths::kLatinBold);
    td->ResetLanguage(L::KOR);
    EXPECT_EQ(td->POPUP_OK, "changed");
    EXPECT_EQ(Stored(), -1);
    EXPECT_EQ(TD::GetPriceString(60), "[b]119,000원[/b]");
    EXPECT_EQ(qx::UIFont::Current().regular, qx::fontpaths::kCjk);
}

// French shows the English table, so the texts on screen are already English. The reload decision
// compares language values, not tables, and French to English is therefore a real change that
// loads again and stores 0.
TEST_F(TextsTest, EnglishAfterFrenchReloadsAndStoresEnglish) {
    SetDevice(S::French);
    TD* td = TD::Ins();
    td->POPUP_OK = "changed";
    td->ResetLanguage(L::ENG);
    EXPECT_EQ(td->POPUP_OK, "Confirm");
    EXPECT_EQ(Stored(), 0);
}

// Some entries are built from others, such as a grade name inside a sentence. They must be rebuilt
// on each load, or a sentence would keep the grade name of the previous language.
TEST_F(TextsTest, ComposedEntriesCarryTheLanguageJustLoaded) {
    SetDevice(S::English);
    TD* td = TD::Ins();
    EXPECT_EQ(td->ITEM_GRADE[3], "[a840ff]Epic[ffffff]");
    EXPECT_EQ(td->GACHA_EPIC_GET, "[b]Get [a840ff]Epic[ffffff] equipment");
    EXPECT_EQ(td->USER_GEM_PIECE_NOT_ENOUGH, "Not enough [ff5555]Piece of gem[ffffff]");
    // Each step differs from the language before it, so each call really loads. Korean comes
    // twice, the second time after five other tables, to catch parts left over from them.
    for (L lang : {L::KOR, L::JPN, L::CHN, L::TWN, L::GER, L::ENG, L::KOR}) {
        td->ResetLanguage(lang);
        const char* name = TD::LanguageTypeName(lang);
        for (int i = 0; i < 6; ++i) {
            // A grade is its colour tag, the name, and a closing white tag. Without the closing
            // tag the colour would run on into the text that follows, as in "Get
            // [a840ff]Epic[ffffff] equipment".
            EXPECT_TRUE(StartsWith(td->ITEM_GRADE[i], td->GRADE_COLOR[i])) << name << i;
            EXPECT_TRUE(EndsWith(td->ITEM_GRADE[i], "[ffffff]")) << name << i;
        }
        // The expected part is read from the object itself, so these checks hold in each language
        // without a list of translations. They fail when the sentence and its part come from
        // different loads.
        EXPECT_TRUE(Contains(td->GACHA_EPIC_GET, td->ITEM_GRADE[3])) << name;
        EXPECT_TRUE(Contains(td->GACHA_EPIC_GET_COUNT, td->ITEM_GRADE[3])) << name;
        EXPECT_TRUE(Contains(td->USER_GEM_PIECE_NOT_ENOUGH, td->GEM_PIECE)) << name;
        EXPECT_TRUE(Contains(td->USER_RANDOM_SCROLL_PIECE_NOT_ENOUGH, td->ITEM_RANDOM_SCROLL_PIECE)) << name;
        EXPECT_TRUE(Contains(td->USER_SILVER_KEY_PIECE_NOT_ENOUGH, td->SILVER_KEY_PIECE)) << name;
        for (const std::string* info : {&td->GEM_PIECE_INFOMATION, &td->ITEM_RANDOM_SCROLL_PIECE_INFOMATION,
                                        &td->SILVER_KEY_PIECE_INFOMATION})
            EXPECT_TRUE(Contains(*info, "(" + td->SHOP + ")")) << name;
        EXPECT_EQ(td->ITEM_ACCESSORY_ATTACK_TARGETS[2], td->ATTACK) << name;
        EXPECT_TRUE(StartsWith(td->MENU_SHOP_TREASURE_BOX_BASIC_NAME, "[0081cc]")) << name;
        EXPECT_TRUE(StartsWith(td->MENU_SHOP_TREASURE_BOX_PRIMIUM_NAME, "[a840ff]")) << name;
        EXPECT_TRUE(StartsWith(td->MENU_SHOP_TREASURE_BOX_EFIC_NAME, "[a840ff]")) << name;
        EXPECT_TRUE(Contains(td->MESSAGE_SERVER_CONNECTION_FAIL, "@")) << name;
    }
}

// Loading is repeatable: a round trip through English must leave nothing behind. The comparison
// walks the field list, so a newly listed id is covered without a change here.
TEST_F(TextsTest, KoreanAgainAfterEnglishGivesTheSameTexts) {
    SetDevice(S::Korean);
    TD* td = TD::Ins();
    std::vector<std::string> first;
    // A field has either a text or an array pointer. An array is reduced to its first and last
    // entries joined, which catches a wrong language or a changed end without copying the whole
    // list.
    for (const auto& f : TD::Fields())
        first.push_back(f.text ? td->*(f.text) : (td->*(f.array))[0] + (td->*(f.array))[(td->*(f.array)).Length() - 1]);
    td->ResetLanguage(L::ENG);
    td->ResetLanguage(L::KOR);
    size_t i = 0;
    // The second walk visits the fields in the same order as the first, so the running index alone
    // pairs each text with its earlier value.
    for (const auto& f : TD::Fields())
        EXPECT_EQ(first[i++], f.text ? td->*(f.text) : (td->*(f.array))[0] + (td->*(f.array))[(td->*(f.array)).Length() - 1])
            << f.id;
}

// A load gives the field a new list and does not write into the old one. Code that took the array
// before the switch therefore keeps consistent old texts, and has to read the field again to get
// the new language.
TEST_F(TextsTest, AHeldArrayKeepsTheOldLanguage) {
    SetDevice(S::English);
    TD* td = TD::Ins();
    TextArray held = td->ITEM_NAME_WEAPON;
    td->ResetLanguage(L::GER);
    EXPECT_EQ(held[0], "Star Racket");
    EXPECT_NE(td->ITEM_NAME_WEAPON[0], held[0]);
    // Different entries alone could also come from one shared list changed in place for one of
    // them, so the identity of the lists is checked as well.
    EXPECT_FALSE(held.SameList(td->ITEM_NAME_WEAPON));
}

// Lengths differ between tables, so a length or index taken in one language must not be used in
// another. English has 18 entries here and Korean 20.
TEST_F(TextsTest, ArrayLengthsFollowTheTable) {
    SetDevice(S::English);
    TD* td = TD::Ins();
    EXPECT_EQ(td->ITEM_NAME_FACE_ACC_SKIN.Length(), 18);
    // The capitalised "Null" is an ordinary entry of the English table. It must not be confused
    // with the lower-case "null" that an index past the end gives.
    EXPECT_EQ(td->ITEM_NAME_FACE_ACC_SKIN[17], "Null");
    EXPECT_EQ(td->ITEM_NAME_FACE_ACC_SKIN[18], "null");  // past the end: the missing-text answer
    td->ResetLanguage(L::KOR);
    EXPECT_EQ(td->ITEM_NAME_FACE_ACC_SKIN.Length(), 20);
    EXPECT_EQ(td->ITEM_NAME_FACE_ACC_SKIN_INFO.Length(), 20);
    // Index 19 is the last of the 20 Korean entries, so this "null" is the table's own text and
    // not the answer for a missing one.
    EXPECT_EQ(td->ITEM_NAME_FACE_ACC_SKIN[19], "null");
    EXPECT_EQ(td->ITEM_NAME_HEAD_SKIN.Length(), 21);
    EXPECT_EQ(td->CHAPTER_PLANETS.Length(), 17);
}

// CURRENT_LANGUAGE is a text inside the table, so it reveals which table was applied. The unit
// words then show that the rest of that table arrived with it.
TEST_F(TextsTest, EachTableHasItsOwnLanguageNameAndUnitWords) {
    struct Row { L lang; const char *name, *day, *hour, *minute, *second; };
    const Row rows[] = {{L::ENG, "English", "D", "H", "M", "S"},     {L::KOR, "한국어", "일", "시", "분", "초"},
                        {L::JPN, "日本語", "日", "時", "分", "秒"},      {L::CHN, "中文简体", "日", "点", "分", "秒"},
                        {L::TWN, "中文繁体", "日", "點", "分", "秒"},    {L::GER, "Deutsch", "T", "St.", "Min.", "Sek"}};
    SetDevice(S::English);
    TD* td = TD::Ins();
    for (const Row& r : rows) {
        td->ResetLanguage(r.lang);
        EXPECT_EQ(td->CURRENT_LANGUAGE, r.name);
        EXPECT_EQ(td->DAY, r.day) << r.name;
        EXPECT_EQ(td->HOUR, r.hour) << r.name;
        EXPECT_EQ(td->MINUTE, r.minute) << r.name;
        EXPECT_EQ(td->SECOND, r.second) << r.name;
        EXPECT_FALSE(td->NOT_AVAILABLE_PURCHASED.empty()) << r.name;
    }
}

// Values 1 to 4 are Korean, Japanese, simplified and traditional Chinese. All the others up to 20
// use the Latin font, including those that have no table.
TEST_F(TextsTest, FontsPerLanguageValue) {
    for (int v = 0; v <= 20; ++v) {
        bool cjk = v >= 1 && v <= 4;
        EXPECT_EQ(TD::FontFor(static_cast<L>(v)).path(), cjk ? qx::fontpaths::kCjk : qx::fontpaths::kLatin) << v;
    }
    // Addresses are compared, not paths: a value outside the list must give the English entry
    // itself, and an equal path could come from any other Latin entry.
    for (L outside : {L::NONE, L::NOT_INIT, static_cast<L>(21), static_cast<L>(-5)})
        EXPECT_EQ(&TD::FontFor(outside), &TD::FONT()[0]);
}

// The rows go through each branch of the lookup. Costume ids count from 1, so id 1 reads entry 0
// and id 21 reads entry 20; id 0 becomes index -1 and relies on the array answering "null". The
// kinds 200000 and 100000000 share one item table, and the unknown kind 5 reaches the final
// fallback.
TEST_F(TextsTest, RewardNamesAndDescriptionsByCode) {
    SetDevice(S::English);
    TD* td = TD::Ins();
    struct Name { int type, id; std::string want; };
    const Name names[] = {{100000, 3, "null"},
                          {100005, 1, "null"},
                          {100006, 1, td->ITEM_NAME_BODY_SKIN[0]},
                          {100006, 0, "null"},
                          {100006, 16, "null"},
                          {100007, 21, td->ITEM_NAME_HEAD_SKIN[20]},
                          {100008, 3, td->ITEM_NAME_FACE_ACC_SKIN[2]},
                          {200000, 0, td->COIN},
                          {100000000, 0, td->COIN},
                          {200000, 105, "null"},
                          {200000, 10006, td->MENU_SHOP_TREASURE_BOX_PRIMIUM_NAME},
                          {100000000, 20302, td->ITEM_EPIC_ARMOR_GACHA_PAKAGE},
                          {5, 0, "null"}};
    for (const Name& n : names) EXPECT_EQ(td->FIND_ITEM_ETC_NAME(n.type, n.id), n.want) << n.type << "/" << n.id;
    EXPECT_EQ(td->FIND_ITEM_ETC_INFOMATION(107), td->ITEM_SCROLL_RANDOM_INFOMATION);
    EXPECT_EQ(td->FIND_ITEM_ETC_INFOMATION(13), td->SILVER_KEY_PIECE_INFOMATION);
    // Two different reasons give "null" here: 110, 10005, 10006 and 20300 are known items without
    // a description, while 105 and 3 are not in the table at all.
    for (int none : {110, 10005, 10006, 20300, 105, 3})
        EXPECT_EQ(td->FIND_ITEM_ETC_INFOMATION(none), "null") << none;
    // The item table points at fields and holds no texts, so the same id gives the new language's
    // word straight after a switch.
    td->ResetLanguage(L::JPN);
    EXPECT_EQ(td->FIND_ITEM_ETC_NAME(200000, 1), td->GEM);
    EXPECT_NE(td->GEM, "Gems");
}

// Only Korean and Japanese have a currency set of their own. German and Chinese both end up with
// dollars, once from a fresh start and once after yen, which shows that the currency code is reset
// on each switch.
TEST_F(TextsTest, PriceLabelsPerTierAndCurrency) {
    struct Row { int tier; const char *usa, *kor, *jpn; };
    const Row rows[] = {{1, "[b]$ 0.99[/b]", "[b]1,200원[/b]", "[b]120円[/b]"},
                        {19, "[b]$ 18.99[/b]", "[b]23,000원[/b]", "[b]2,320円[/b]"},
                        {60, "[b]$ 99.99[/b]", "[b]119,000원[/b]", "[b]12,000円[/b]"},
                        {70, "[b]$ 179.99[/b]", "[b]229,000원[/b]", "[b]22,000円[/b]"},
                        {76, "[b]$ 239.99[/b]", "[b]299,000원[/b]", "[b]29,400円[/b]"},
                        {80, "[b]$ 399.99[/b]", "[b]490,000원[/b]", "[b]49,800円[/b]"}};
    SetDevice(S::German);
    TD* td = TD::Ins();
    for (const Row& r : rows) EXPECT_EQ(TD::GetPriceString(r.tier), r.usa);
    td->ResetLanguage(L::KOR);
    for (const Row& r : rows) EXPECT_EQ(TD::GetPriceString(r.tier), r.kor);
    td->ResetLanguage(L::JPN);
    for (const Row& r : rows) EXPECT_EQ(TD::GetPriceString(r.tier), r.jpn);
    td->ResetLanguage(L::CHN);
    for (const Row& r : rows) EXPECT_EQ(TD::GetPriceString(r.tier), r.usa);
    // Tiers have gaps, so a number between two valid ones is as unknown as 0 or -1. GetPriceString
    // answers with the word "null", while PriceLabel answers with a null pointer.
    for (int none : {0, 3, 6, 61, 81, -1}) EXPECT_EQ(TD::GetPriceString(none), "null") << none;
    EXPECT_EQ(TD::PriceLabel(3, TD::PriceSet::KOR), nullptr);
    for (int tier : TD::PRICE_TIERS) {
        // The pointer is dereferenced just below, so a missing label has to end the test here.
        ASSERT_NE(TD::PriceLabel(tier, TD::PriceSet::JPN), nullptr);
        EXPECT_TRUE(StartsWith(*TD::PriceLabel(tier, TD::PriceSet::JPN), "[b]")) << tier;
        EXPECT_TRUE(EndsWith(*TD::PriceLabel(tier, TD::PriceSet::JPN), "円[/b]")) << tier;
    }
}

// Writing a currency's label changes only that currency's set. What the player sees is a copy,
// refreshed by InitPrice: with English current the copy stays at $ 9.99, and the switch to Korean
// copies the changed won label.
TEST_F(TextsTest, ARemoteLabelShowsOnceItsCurrencyIsCurrent) {
    SetDevice(S::English);
    TD* td = TD::Ins();
    TD::PRICE_10_KOR() = "[b]11,000원[/b]";
    TD::InitPrice();
    EXPECT_EQ(TD::GetPriceString(10), "[b]$ 9.99[/b]");
    td->ResetLanguage(L::KOR);
    EXPECT_EQ(TD::GetPriceString(10), "[b]11,000원[/b]");
    EXPECT_EQ(TD::PRICE_10(), "[b]11,000원[/b]");
}

TEST_F(TextsTest, TheWeaponVolleySkillsSpeakOfTheWeaponNotThePet) {
    // Extra Shot and Rapid Fire add to the hero's weapon volleys, and the four shot elements
    // (Fire Shots and the rest) ride on the same volleys; only the dash-charged pet skills are
    // the pet's.
    const struct {
        L lang;
        const char* pet;
    } cases[] = {{L::ENG, "pet"}, {L::KOR, "펫"}, {L::JPN, "ペット"}, {L::CHN, "宠物"}, {L::TWN, "寵物"}, {L::GER, "Begleiter"}};
    TD* td = TD::Ins();
    for (const auto& c : cases) {
        td->ResetLanguage(c.lang);
        const char* name = TD::LanguageTypeName(c.lang);
        // Checked first so that the absences below mean something: it proves that this is the word
        // the table really uses for the pet.
        EXPECT_TRUE(Contains(td->GAME_UPGRADE_SKILL_PET_ADD_BULLET_INFOMATION, c.pet)) << name << ": the word for the pet";
        EXPECT_FALSE(Contains(td->GAME_UPGRADE_SKILL_ADD_BULLET_INFOMATION, c.pet)) << name;
        EXPECT_FALSE(Contains(td->GAME_UPGRADE_SKILL_CONTINUOUS_FIRING_INFOMATION, c.pet)) << name;
        for (const std::string* element :
             {&td->GAME_UPGRADE_SKILL_BULLET_FIRE_INFOMATION, &td->GAME_UPGRADE_SKILL_BULLET_ICE_INFOMATION,
              &td->GAME_UPGRADE_SKILL_BULLET_LIGHTNING_INFOMATION, &td->GAME_UPGRADE_SKILL_BULLET_POISON_INFOMATION})
            EXPECT_FALSE(Contains(*element, c.pet)) << name << ": \"" << *element << "\"";
    }
    // The switch also stores its choice, so the preference reads English when the test ends.
    td->ResetLanguage(L::ENG);
}

TEST_F(TextsTest, TheSkillChoicesLineFitsTheRunsStartAsWellAsALevelUp) {
    // The line under the skill choice's title stands there at the run's start too ("Choose a
    // skill to start with"), where no level was gained.
    const struct {
        L lang;
        const char* levelUp;
    } cases[] = {{L::ENG, "Level"}, {L::KOR, "레벨"}, {L::JPN, "レベル"}, {L::CHN, "升级"}, {L::TWN, "升級"}, {L::GER, "Level"}};
    TD* td = TD::Ins();
    for (const auto& c : cases) {
        td->ResetLanguage(c.lang);
        EXPECT_FALSE(Contains(td->GAME_LEVEL_UP_NEW_SKILL_LEVEL_UP, c.levelUp)) << TD::LanguageTypeName(c.lang);
        EXPECT_FALSE(td->GAME_LEVEL_UP_NEW_SKILL_LEVEL_UP.empty());
    }
    td->ResetLanguage(L::ENG);
}

TEST_F(TextsTest, TheQuestLineNamesItsStageAsAGoalNotAsReached) {
    // The chapter map's quest line reads "1-10 Goal" while the stage is still ahead; "Reached"
    // told a new player it was done.
    TD* td = TD::Ins();
    for (L lang : {L::ENG, L::GER}) {
        td->ResetLanguage(lang);
        // The first letter is left out of both words so that they match with a capital or a small
        // letter.
        EXPECT_FALSE(Contains(td->ARRIVAL, "eached") || Contains(td->ARRIVAL, "rreicht")) << td->ARRIVAL;
    }
    td->ResetLanguage(L::ENG);
}

TEST_F(TextsTest, TheSavedPlanetTitleReadsWithAnyPlanetName) {
    // The chapter clear's title names the planet saved. English keeps its own wording; in the
    // translations a planet's name takes no article, and Korean picks no particle for a name
    // it cannot know, so it writes none rather than the form-filler's "을(를)".
    TD* td = TD::Ins();
    td->ResetLanguage(L::ENG);
    EXPECT_EQ(td->CONGRATULATIONS_SAVED_PLANET, "Saved the {0}.");
    for (L lang : {L::KOR, L::JPN, L::CHN, L::TWN, L::GER}) {
        td->ResetLanguage(lang);
        const std::string& title = td->CONGRATULATIONS_SAVED_PLANET;
        // Without the placeholder the checks below would pass on any text at all, so its absence
        // ends the test.
        ASSERT_NE(title.find("{0}"), std::string::npos) << TD::LanguageTypeName(lang);
        EXPECT_FALSE(Contains(title, "the {0}") || Contains(title, "The {0}")) << title;
        for (const char* filler : {"(를)", "(을)", "(이)", "(가)", "(은)", "(는)"}) EXPECT_FALSE(Contains(title, filler)) << title;
    }
    td->ResetLanguage(L::ENG);
}

// The caller joins label and value with nothing between them, so the separator has to be part of
// the translated text. A trimmed translation would bring the value right up against its label.
TEST_F(TextsTest, TheLabelsJoinedToTheirValueLeaveRoomBeforeIt) {
    // The item popup and the supply timer join a label and its value: "Armor Type :Light",
    // "Pet Type :Robot" before. A label ending in a full-width colon needs no space.
    TD* td = TD::Ins();
    for (L lang : {L::ENG, L::KOR, L::JPN, L::CHN, L::TWN, L::GER}) {
        td->ResetLanguage(lang);
        for (const std::string* label : {&td->ITEM_NAME_ARMOR_TYPE, &td->ITEM_WEAPON_TYPE, &td->ITEM_NAME_PET_TYPE,
                                         &td->ITEM_NAME_PET_WEAPON_TYPE, &td->TIME_REMAINING}) {
            // Calling back() on an empty string is undefined, so an empty label must stop the test
            // before the checks below.
            ASSERT_FALSE(label->empty());
            // These three bytes are the UTF-8 form of the full-width colon U+FF1A. The size check
            // guards the subtraction, which would wrap for a label of one or two bytes.
            const bool fullWidthColon = label->size() >= 3 && label->compare(label->size() - 3, 3, "\xEF\xBC\x9A") == 0;
            EXPECT_TRUE(label->back() == ' ' || fullWidthColon) << TD::LanguageTypeName(lang) << ": \"" << *label << "\"";
        }
    }
    td->ResetLanguage(L::ENG);
}

// Stricter than the test for the item popup labels: a full-width colon does not count here, and
// each language must end in a plain space.
TEST_F(TextsTest, ThePetOptionLabelsBringTheSpaceBeforeTheirValue) {
    // The pet's special-option lines put the value straight after the label ("Pet damage : 6%"),
    // so each language's label ends in its own separator ("Pet damage6%" before).
    TD* td = TD::Ins();
    for (L lang : {L::ENG, L::KOR, L::JPN, L::CHN, L::TWN, L::GER}) {
        td->ResetLanguage(lang);
        for (const std::string* label : {&td->SPECIAL_OPTION_PET_DAMAGE, &td->SPECIAL_OPTION_PET_CRITICAL}) {
            ASSERT_FALSE(label->empty());
            EXPECT_EQ(label->back(), ' ') << TD::LanguageTypeName(lang) << ": \"" << *label << "\"";
        }
    }
    td->ResetLanguage(L::ENG);
}
