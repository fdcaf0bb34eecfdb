// The system language, read from the locale variables (LC_ALL, then LC_MESSAGES, then LANG).
// Chinese is split by script: Simplified for mainland China and Singapore, Traditional for
// Taiwan, Hong Kong and Macau; a bare "zh" names neither and reads as Chinese of no script.
// A locale we do not know gives Unknown; the game picks the fallback.
#pragma once

#include <string_view>

#include "engine/platform/env.h"

namespace qx {

enum class SystemLanguage {
    Unknown,
    English,
    Korean,
    Japanese,
    ChineseSimplified,
    ChineseTraditional,
    German,
    French,
    Spanish,
    Italian,
    Portuguese,
    Russian,
    Dutch,
    Polish,
    Turkish,
    Thai,
    Vietnamese,
    Indonesian,
    Arabic,
    Belarusian,
    Swedish,
    Hungarian,
    Romanian,
    Ukrainian,
    Lithuanian,
    // Chinese with neither a script nor a region to tell one.
    Chinese,
};

// "ko_KR.UTF-8" -> Korean, "zh_TW" -> ChineseTraditional, "zh-Hans-HK" -> ChineseSimplified
// (an explicit script wins over the region), "C"/"POSIX"/"" -> Unknown. A bare "zh" reads as
// Chinese: the game decides what an unspecified script shows.
SystemLanguage LanguageFromLocale(std::string_view locale);
// The first non-empty of LC_ALL, LC_MESSAGES and LANG, as the C library would pick it.
SystemLanguage LanguageFromEnvironment(const EnvLookup& env = SystemEnv());
const char* LanguageName(SystemLanguage language);

class LanguageSource {
public:
    virtual ~LanguageSource() = default;
    virtual SystemLanguage Language() = 0;
};

class EnvLanguageSource final : public LanguageSource {
public:
    explicit EnvLanguageSource(EnvLookup env = SystemEnv()) : env_(std::move(env)) {}
    SystemLanguage Language() override { return LanguageFromEnvironment(env_); }

private:
    EnvLookup env_;
};

class FixedLanguageSource final : public LanguageSource {
public:
    explicit FixedLanguageSource(SystemLanguage language) : language_(language) {}
    SystemLanguage Language() override { return language_; }
    void set(SystemLanguage language) { language_ = language; }

private:
    SystemLanguage language_;
};

}  // namespace qx
