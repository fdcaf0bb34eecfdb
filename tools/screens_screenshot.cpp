// Draws the run's own screens headless over a run in play (shots::RunScreens) and writes them
// as PNGs: docs/screens/pause.png, sound.png (the pause menu's sound settings), angel.png,
// devil.png, revive.png, result.png and banner.png.
// Usage: qx_tool_screens_screenshot [output folder] [language: ENG (default), KOR, JPN, CHN, TWN, GER]
#include <filesystem>
#include <string>

#include "tools/shots/shots.h"

int main(int argc, char** argv) {
    const std::string out = argc > 1 ? argv[1] : "docs/screens";
    std::filesystem::create_directories(out);
    const std::string data = (std::filesystem::temp_directory_path() / "qx_screens_screenshot").string();
    TD::LANGUAGE_TYPE language = TD::LANGUAGE_TYPE::ENG;
    if (argc > 2)
        for (TD::LANGUAGE_TYPE l : shots::AllLanguages())
            if (std::string(argv[2]) == TD::LanguageTypeName(l)) language = l;
    const int failures = shots::RunScreens(language, data, [&](const shots::Shot& s) {
        return shots::SavePng(s, out + "/" + s.name + ".png");
    });
    return failures == 0 ? 0 : 1;
}
