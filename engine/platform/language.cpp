/*
 * Maps a locale string to a SystemLanguage. LanguageFromEnvironment picks the variable and hands
 * its value to LanguageFromLocale, which cuts the codeset, lowers the case, splits the rest and
 * matches the first part against a table. Chinese goes its own way, because there the later parts
 * decide the result.
 */
#include "engine/platform/language.h"

#include <cctype>
#include <string>
#include <vector>

namespace qx {
namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF, which a plain char can hold.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Splits "zh-hant_tw" into {"zh", "hant", "tw"}.
std::vector<std::string> Parts(std::string_view s) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        if (c == '_' || c == '-') {
            out.push_back(cur);
            cur.clear();
        } else {
            cur.push_back(c);
        }
    }
    // The last piece is added even when empty, so the result has at least one element and front()
    // is valid for the caller. "zh_" gives {"zh", ""}.
    out.push_back(cur);
    return out;
}

// Expects lowercase parts with the language at index 0. Scripts are searched through all the parts
// before any region is looked at, so "zh-Hans-HK" returns Simplified although "hk" alone would
// give Traditional.
SystemLanguage Chinese(const std::vector<std::string>& parts) {
    for (size_t i = 1; i < parts.size(); ++i) {
        if (parts[i] == "hant") return SystemLanguage::ChineseTraditional;
        if (parts[i] == "hans") return SystemLanguage::ChineseSimplified;
    }
    for (size_t i = 1; i < parts.size(); ++i)
        if (parts[i] == "tw" || parts[i] == "hk" || parts[i] == "mo") return SystemLanguage::ChineseTraditional;
    // Any other region (mainland China, Singapore, a Chinese speaker abroad) writes Simplified;
    // with no region at all the script is unknown.
    return parts.size() > 1 && !parts[1].empty() ? SystemLanguage::ChineseSimplified : SystemLanguage::Chinese;
}

}  // namespace

SystemLanguage LanguageFromLocale(std::string_view locale) {
    // Drop the codeset and modifier: "de_DE.UTF-8@euro" -> "de_DE".
    if (auto cut = locale.find_first_of(".@"); cut != std::string_view::npos) locale = locale.substr(0, cut);
    const std::string name = Lower(locale);
    // Checked after the cut and the lowering, so "C.UTF-8" ends here as "c".
    if (name.empty() || name == "c" || name == "posix") return SystemLanguage::Unknown;
    const auto parts = Parts(name);
    const std::string& lang = parts.front();
    struct Entry {
        const char* code;
        SystemLanguage language;
    };
    static const Entry kTable[] = {
        {"en", SystemLanguage::English},    {"ko", SystemLanguage::Korean},     {"ja", SystemLanguage::Japanese},
        {"de", SystemLanguage::German},     {"fr", SystemLanguage::French},     {"es", SystemLanguage::Spanish},
        {"it", SystemLanguage::Italian},    {"pt", SystemLanguage::Portuguese}, {"ru", SystemLanguage::Russian},
        {"nl", SystemLanguage::Dutch},      {"pl", SystemLanguage::Polish},     {"tr", SystemLanguage::Turkish},
        {"th", SystemLanguage::Thai},       {"vi", SystemLanguage::Vietnamese}, {"id", SystemLanguage::Indonesian},
        {"ar", SystemLanguage::Arabic},     {"be", SystemLanguage::Belarusian}, {"sv", SystemLanguage::Swedish},
        {"hu", SystemLanguage::Hungarian},  {"ro", SystemLanguage::Romanian},   {"uk", SystemLanguage::Ukrainian},
        {"lt", SystemLanguage::Lithuanian},
    };
    // Handled before the table, which has no "zh" entry.
    if (lang == "zh") return Chinese(parts);
    // The match is on the whole language part and ignores the region: "pt_BR" and "pt_PT" both
    // give Portuguese, while a three-letter "deu" gives Unknown.
    for (const auto& e : kTable)
        if (lang == e.code) return e.language;
    return SystemLanguage::Unknown;
}

// The first non-empty variable settles the answer even when its locale is not recognised: with
// LC_ALL=C and LANG=de_DE the result is Unknown, not German. A variable set to an empty string is
// passed over like an unset one.
SystemLanguage LanguageFromEnvironment(const EnvLookup& env) {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (auto v = env(var); v && !v->empty()) return LanguageFromLocale(*v);
    return SystemLanguage::Unknown;
}

const char* LanguageName(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::Unknown: return "Unknown";
        case SystemLanguage::English: return "English";
        case SystemLanguage::Korean: return "Korean";
        case SystemLanguage::Japanese: return "Japanese";
        case SystemLanguage::ChineseSimplified: return "ChineseSimplified";
        case SystemLanguage::ChineseTraditional: return "ChineseTraditional";
        case SystemLanguage::German: return "German";
        case SystemLanguage::French: return "French";
        case SystemLanguage::Spanish: return "Spanish";
        case SystemLanguage::Italian: return "Italian";
        case SystemLanguage::Portuguese: return "Portuguese";
        case SystemLanguage::Russian: return "Russian";
        case SystemLanguage::Dutch: return "Dutch";
        case SystemLanguage::Polish: return "Polish";
        case SystemLanguage::Turkish: return "Turkish";
        case SystemLanguage::Thai: return "Thai";
        case SystemLanguage::Vietnamese: return "Vietnamese";
        case SystemLanguage::Indonesian: return "Indonesian";
        case SystemLanguage::Arabic: return "Arabic";
        case SystemLanguage::Belarusian: return "Belarusian";
        case SystemLanguage::Swedish: return "Swedish";
        case SystemLanguage::Hungarian: return "Hungarian";
        case SystemLanguage::Romanian: return "Romanian";
        case SystemLanguage::Ukrainian: return "Ukrainian";
        case SystemLanguage::Lithuanian: return "Lithuanian";
        case SystemLanguage::Chinese: return "Chinese";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "Unknown";
}

}  // namespace qx
