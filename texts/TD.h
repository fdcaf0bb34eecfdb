// The text object: every shown text as one field per text id, filled from one language table
// at a time, plus the language choice and its memory, the UI font and the price-label currency
// that go with the language, and the names and descriptions of rewards that are not equipment.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene.h"
#include "texts/TextArray.h"

class TD : public qx::Behaviour {
public:
    // The names are a wire format: requests to the server carry the device language's name.
    enum class LANGUAGE_TYPE {
        NONE = -1, ENG = 0, KOR = 1, JPN = 2, CHN = 3, TWN = 4, IDN = 5, THA = 6, VNM = 7, SPA = 8,
        GER = 9, ITA = 10, FRA = 11, RUS = 12, ARA = 13, POR = 14, RUM = 15, BEL = 16, SWE = 17,
        UKR = 18, LIT = 19, HUN = 20, NOT_INIT = 99
    };
    static const char* LanguageTypeName(LANGUAGE_TYPE t);

    // Class-wide language state (per scene): before the first load the language reads KOR.
    static LANGUAGE_TYPE& LANGUAGE();
    static int& LANGUAGE_CODE();
    static int& CURRENCY_CODE();

    // The registered text object; found or created (and loaded) on first use.
    static TD* Ins();
    // Chooses the start language: the stored "GAME_LANGUAGE", else the device language.
    void Init();
    // The device's system language as the server names it; read anew on every call.
    static LANGUAGE_TYPE GetLanguageType();
    // Makes the language current: loads its table when it differs from the last load, stores
    // the choice, recomputes the codes and price labels and switches the UI font.
    void ResetLanguage(LANGUAGE_TYPE languageTYPE, bool IS_FIRST_INIT = false);
    static int LC_Init();

    // Names and descriptions of rewards that are not equipment; "null" for an unknown code.
    std::string FIND_ITEM_ETC_NAME(int _itemType, int _itemID) const;
    std::string FIND_ITEM_ETC_INFOMATION(int _itemID) const;

    // ---- price labels -----------------------------------------------------------------
    static constexpr std::array<int, 15> PRICE_TIERS{1, 2, 4, 5, 7, 10, 15, 19, 20, 32, 50, 60, 70, 76, 80};
    enum class PriceSet { USA, KOR, JPN };
    // The label of one tier in one currency, writable (the remote settings replace them);
    // null for a number that is no tier.
    static std::string* PriceLabel(int tier, PriceSet set);
    static void InitPrice(int COUNTRY_CODE);
    static void InitPrice();
    static std::string GetPriceString(int TIER);
#define QX_TD_PRICE(t)                                                               \
    static std::string& PRICE_##t() { return priceText(tierIndex(t), 0); }            \
    static std::string& PRICE_##t##_USA() { return priceText(tierIndex(t), 1); }      \
    static std::string& PRICE_##t##_KOR() { return priceText(tierIndex(t), 2); }      \
    static std::string& PRICE_##t##_JPN() { return priceText(tierIndex(t), 3); }
    QX_TD_PRICE(1) QX_TD_PRICE(2) QX_TD_PRICE(4) QX_TD_PRICE(5) QX_TD_PRICE(7) QX_TD_PRICE(10)
    QX_TD_PRICE(15) QX_TD_PRICE(19) QX_TD_PRICE(20) QX_TD_PRICE(32) QX_TD_PRICE(50)
    QX_TD_PRICE(60) QX_TD_PRICE(70) QX_TD_PRICE(76) QX_TD_PRICE(80)
#undef QX_TD_PRICE

    // ---- fonts ------------------------------------------------------------------------
    class FontChoice {
    public:
        FontChoice() = default;
        FontChoice(std::string path, std::string boldPath) : path_(std::move(path)), boldPath_(std::move(boldPath)) {}
        const std::string& path() const { return path_; }
        const std::string& boldPath() const { return boldPath_; }

    private:
        std::string path_;
        std::string boldPath_;
    };
    // One font per language value 0..20, indexed by the value. The profile object may replace
    // entries; a value outside the list uses English's font.
    static std::array<FontChoice, 21>& FONT();
    static const FontChoice& FontFor(LANGUAGE_TYPE language);

    // ---- the texts ----------------------------------------------------------------------
    // The colour tag of each item grade; no table writes it.
    static inline const std::array<std::string, 6> GRADE_COLOR{"[cccccc]", "[00ff00]", "[0081cc]",
                                                 "[a840ff]", "[ff0000]", "[ff8100]"};

#define QX_TD_TEXT(id) std::string id;
#define QX_TD_ARRAY(id) TextArray id;
#include "texts/TD_ids.inc"
#undef QX_TD_TEXT
#undef QX_TD_ARRAY

    // Every text field by id, in load order, so tables and tests can reach them by name.
    struct Field {
        const char* id;
        std::string TD::*text;  // null for an array
        TextArray TD::*array;   // null for a single text
    };
    static const std::vector<Field>& Fields();
    static const Field* FindField(std::string_view id);

private:
    struct LanguageState;
    static LanguageState& languageState();
    struct PriceState;
    static PriceState& priceState();
    // A tier's label by its index: 0 the shown one, 1 USA, 2 KOR, 3 JPN.
    static std::string& priceText(size_t index, int column);
    static constexpr size_t tierIndex(int tier) {
        for (size_t i = 0; i < PRICE_TIERS.size(); ++i)
            if (PRICE_TIERS[i] == tier) return i;
        return 0;
    }
};

// The six language tables a language choice loads. Each writes its language's texts into
// the text object when its Init runs.
struct TD_ENG { void Init(); };
struct TD_KOR { void Init(); };
struct TD_JPN { void Init(); };
struct TD_CHN { void Init(); };
struct TD_TWN { void Init(); };
struct TD_GER { void Init(); };
