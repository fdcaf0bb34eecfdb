// Pictures of the run director's screens, drawn headless on the real play screen with the bot
// (shots::RunFlowScreens): the controller tutorial's basic-operation page in the start room
// after the controls changed, the elevator ride between the start room and the first stage,
// the intro stage's HUD and the overlay's pause page.
// Usage: qx_tool_run_flow_screenshots [output folder] (default docs)
#include <filesystem>
#include <string>

#include "tools/shots/shots.h"

int main(int argc, char** argv) {
    const std::string out = argc > 1 ? argv[1] : "docs";
    const std::string dir = (std::filesystem::temp_directory_path() / "qx_run_flow_screenshots").string();
    const int failures = shots::RunFlowScreens(TD::LANGUAGE_TYPE::ENG, dir, [&](const shots::Shot& s) {
        return shots::SavePng(s, out + "/" + s.name + ".png");
    });
    return failures == 0 ? 0 : 1;
}
