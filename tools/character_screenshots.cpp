// Draws the character screen headless on a sample profile (shots::CharacterScreens) and writes
// its pictures: the character tab, an item popup, the merge popup, the talent panel, the
// costume panel (as it opens on the worn outfit, and with another outfit picked) and the run's merchant selling through the item popup's buy form, in English
// and Korean. Usage: qx_tool_character_screenshots [output folder] (default docs/character)
#include <filesystem>
#include <string>

#include "tools/shots/shots.h"

int main(int argc, char** argv) {
    std::string dir = argc > 1 ? argv[1] : "docs/character";
    std::filesystem::create_directories(dir);
    int failures = 0;
    for (TD::LANGUAGE_TYPE lang : {TD::LANGUAGE_TYPE::ENG, TD::LANGUAGE_TYPE::KOR}) {
        const std::string tag = TD::LanguageTypeName(lang);
        auto data = std::filesystem::temp_directory_path() / ("qx_character_shots_" + std::to_string(static_cast<int>(lang)));
        failures += shots::CharacterScreens(lang, data.string(), [&](const shots::Shot& s) {
            return shots::SavePng(s, dir + "/" + s.name + "_" + tag + ".png");
        });
    }
    return failures == 0 ? 0 : 1;
}
