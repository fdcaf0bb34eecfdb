// Every character of every language table is drawn by that language's own UI font, so no
// label shows a box for a missing glyph.
#include <gtest/gtest.h>

#include <set>

#include "engine/render/fonts.h"
#include "texts/TD.h"
#include "texts/TD_tables.h"
#include "texts_fixture.h"

TEST_F(TextsTest, EachLanguagesFontHoldsEveryCharacterOfItsTable) {
    using L = TD::LANGUAGE_TYPE;
    const std::pair<L, const char*> tables[] = {{L::ENG, "ENG"}, {L::KOR, "KOR"}, {L::JPN, "JPN"},
                                                {L::CHN, "CHN"}, {L::TWN, "TWN"}, {L::GER, "GER"}};
    auto& fonts = qx::FontLibrary::Get();
    // The check tells fonts apart: the Latin face has no Hangul.
    if (fonts.Available(TD::FontFor(L::ENG).path())) {
        EXPECT_FALSE(fonts.Provides(TD::FontFor(L::ENG).path(), 0xD55C));
    }
    for (auto [lang, name] : tables) {
        const std::string& path = TD::FontFor(lang).path();
        if (!fonts.Available(path)) GTEST_SKIP() << path << " is not installed";
        std::set<uint32_t> missing;
        const td_tables::Table table = td_tables::ParseTable(td_tables::Embedded(name), name);
        for (const auto& e : table.entries()) {
            for (size_t i = 0; i < e.text.size();) {
                uint32_t cp = qx::DecodeUtf8(e.text, i);
                if (cp >= 0x20 && !fonts.Provides(path, cp)) missing.insert(cp);
            }
        }
        std::string list;
        for (uint32_t cp : missing) qx::AppendUtf8(list, cp);
        EXPECT_TRUE(missing.empty()) << name << " lacks: " << list;
    }
}
