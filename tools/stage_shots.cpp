// Draws a late stage of each openable chapter mid-play, headless, in its chapter's look, and
// writes docs/stages/chapter_K.png: the bot serves and plays for a few seconds first, so balls,
// bullets and hit cells show as a player sees them.
// Usage: qx_tool_stage_shots [output folder] [frames of play, default 420]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/renderer.h"
#include "engine/ui/ui_renderer.h"
#include "run/BotSession.h"
#include "run/FieldDraw.h"
#include "run/StageShowcase.h"
#include "stage/SC_Player.h"

int main(int argc, char** argv) {
    const std::string out = argc > 1 ? argv[1] : "docs/stages";
    const long frames = argc > 2 ? std::atol(argv[2]) : 420;
    std::filesystem::create_directories(out);
    const auto dir = (std::filesystem::temp_directory_path() / "qx_tool_stage_shots").string();
    int count = 0;
    const showcase::LateStage* stages = showcase::LateStages(count);
    int failed = 0;
    for (int i = 0; i < count; ++i) {
        const showcase::LateStage& s = stages[i];
        BotSession run(dir, 3);
        // The start room first, so the run is live before the stage is swapped in.
        for (int f = 0; f < 120; ++f) run.Step();
        if (!showcase::PlayStage(run, s.chapter, s.path, s.stageNumber)) {
            std::fprintf(stderr, "chapter %d: %s did not load\n", s.chapter, s.path);
            ++failed;
            continue;
        }
        // A first-level hero meets a late stage here: kept alive, the picture shows play, not
        // the result box.
        if (SC_Player* hero = run.play().hero) hero->SetDontDie(true);
        for (long f = 0; f < frames && !run.runOver(); ++f) run.Step();
        auto r = qx::Renderer::CreateOffscreen();
        r->Clear(qx::Color::Bytes(12, 16, 40));
        fielddraw::Draw(run.scene(), *r);
        qx::UIRenderer::Draw(run.scene(), *r);
        const std::string path = out + "/chapter_" + std::to_string(s.chapter) + ".png";
        if (!r->SavePng(path)) {
            std::fprintf(stderr, "%s could not be written\n", path.c_str());
            ++failed;
            continue;
        }
        std::printf("%s  %s\n", path.c_str(), s.path);
    }
    return failed ? 1 : 0;
}
