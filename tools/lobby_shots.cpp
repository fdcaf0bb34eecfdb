// Draws the title, the lobby's chapter map, the chapter selection and the settings panel
// headless, as the game builds them (shots::LobbyShots), in English and in Korean and German,
// and writes docs/lobby/<screen>_<LANG>.png for the README.
// Usage: qx_tool_lobby_shots [output folder]
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tools/shots/shots.h"

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string out = argc > 1 ? argv[1] : "docs/lobby";
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    int failures = 0;
    for (TD::LANGUAGE_TYPE lang : {TD::LANGUAGE_TYPE::ENG, TD::LANGUAGE_TYPE::KOR, TD::LANGUAGE_TYPE::GER}) {
        const std::string tag = TD::LanguageTypeName(lang);
        const auto scratch = std::filesystem::temp_directory_path() / ("qx_lobby_shots_" + tag);
        failures += shots::LobbyShots(lang, scratch.string(), [&](const shots::Shot& s) {
            return shots::SavePng(s, out + "/" + s.name + "_" + tag + ".png");
        });
    }
    return failures == 0 ? 0 : 1;
}
