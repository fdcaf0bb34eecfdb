// Draws one screen of long texts headless (shots::TextsScreen) in each of the six languages and
// writes docs/texts/texts_<LANG>.png, to check by eye that every script renders and the texts fit.
// Usage: qx_tool_texts_screenshot [output folder]
#include <string>

#include "tools/shots/shots.h"

int main(int argc, char** argv) {
    std::string dir = argc > 1 ? argv[1] : "docs/texts";
    int failures = 0;
    for (TD::LANGUAGE_TYPE lang : shots::AllLanguages()) {
        const std::string tag = TD::LanguageTypeName(lang);
        failures += shots::TextsScreen(lang, "", [&](const shots::Shot& s) {
            return shots::SavePng(s, dir + "/" + s.name + "_" + tag + ".png");
        });
    }
    return failures == 0 ? 0 : 1;
}
