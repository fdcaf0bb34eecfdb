// Draws the shop tab, a ten-box opening (mid-way and done) and the season pass headless
// (shots::LobbyScreens) and writes them as PNGs (docs/lobby/<screen>_<LANG>.png), in English
// and Korean, for the README and a check by eye.
// Usage: qx_tool_lobby_screens [output folder]
#include <filesystem>
#include <string>

#include "tools/shots/shots.h"

int main(int argc, char** argv) {
    const std::string dir = argc > 1 ? argv[1] : "docs/lobby";
    std::filesystem::create_directories(dir);
    const auto scratch = (std::filesystem::temp_directory_path() / "qx-lobby-screens").string();
    int failures = 0;
    for (TD::LANGUAGE_TYPE lang : {TD::LANGUAGE_TYPE::ENG, TD::LANGUAGE_TYPE::KOR}) {
        const std::string tag = TD::LanguageTypeName(lang);
        failures += shots::LobbyScreens(lang, scratch, [&](const shots::Shot& s) {
            return shots::SavePng(s, dir + "/" + s.name + "_" + tag + ".png");
        });
    }
    return failures == 0 ? 0 : 1;
}
