// Pictures of the run director's screens, drawn headless on the real play screen with the bot
// (shots::RunFlowScreens): the controller tutorial's basic-operation and dash pages in the start
// room after the controls changed, the elevator ride between the start room and the first stage,
// the intro stage's HUD, the overlay's pause-button and pause pages, the second chapter's two
// explanation panels and a smash ring.
// Usage: qx_tool_run_flow_screenshots [output folder] [language: ENG KOR JPN CHN TWN GER]
// (default docs, ENG)
#include <filesystem>
#include <string>

#include "tools/shots/shots.h"

int main(int argc, char** argv) {
    const std::string out = argc > 1 ? argv[1] : "docs";
    const std::string dir = (std::filesystem::temp_directory_path() / "qx_run_flow_screenshots").string();
    TD::LANGUAGE_TYPE language = TD::LANGUAGE_TYPE::ENG;
    if (argc > 2)
        for (TD::LANGUAGE_TYPE l : shots::AllLanguages())
            if (std::string(argv[2]) == TD::LanguageTypeName(l)) language = l;
    const int failures = shots::RunFlowScreens(language, dir, [&](const shots::Shot& s) {
        return shots::SavePng(s, out + "/" + s.name + ".png");
    });
    return failures == 0 ? 0 : 1;
}
