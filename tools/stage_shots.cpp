// Draws a late stage of each openable chapter mid-play, headless, in its chapter's look
// (shots::StageScreens), and writes docs/stages/chapter_K.png: the bot serves and plays for a
// few seconds first, so balls, bullets and hit cells show as a player sees them.
// Usage: qx_tool_stage_shots [output folder] [frames of play, default 420]
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tools/shots/shots.h"

int main(int argc, char** argv) {
    const std::string out = argc > 1 ? argv[1] : "docs/stages";
    const long frames = argc > 2 ? std::atol(argv[2]) : 420;
    std::filesystem::create_directories(out);
    const auto dir = (std::filesystem::temp_directory_path() / "qx_tool_stage_shots").string();
    const int failed = shots::StageScreensPlayed(TD::LANGUAGE_TYPE::ENG, dir, [&](const shots::Shot& s) {
        return shots::SavePng(s, out + "/" + s.name + ".png");
    }, frames);
    return failed ? 1 : 0;
}
