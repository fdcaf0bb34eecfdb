// The field drawn through the renderer's kept pictures (the backdrop texture, the cells, the
// walls, the HUD strip, the move buttons) and its own pixel routines is the field as SDL's
// software renderer paints it in place, to the pixel, frame after frame of real play: late
// stages of several chapters with their kits, a run's first stage change with its ride, and a
// look swapped in mid-stage.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/ui/ui_renderer.h"
#include "run/BotSession.h"
#include "run/FieldDraw.h"
#include "run/StageShowcase.h"
#include "run/UIManagerPlay.h"

namespace {

// The same frames drawn three ways: with kept pictures, painted in place, and painted in
// place by SDL alone.
struct Twin {
    std::unique_ptr<qx::Renderer> kept = qx::Renderer::CreateOffscreen();
    std::unique_ptr<qx::Renderer> direct = qx::Renderer::CreateOffscreen();
    std::unique_ptr<qx::Renderer> sdl = qx::Renderer::CreateOffscreen();
    int frames = 0, differing = 0, differingFromSdl = 0;
    Twin() {
        if (direct) direct->setKeptPictures(false);
        if (sdl) {
            sdl->setKeptPictures(false);
            sdl->setOwnPixels(false);
        }
    }
    bool ok() const { return kept && direct && sdl; }
    void Draw(BotSession& run) {
        for (qx::Renderer* r : {kept.get(), direct.get(), sdl.get()}) {
            r->Clear(qx::Color::Bytes(12, 16, 40));
            fielddraw::Draw(run.scene(), *r);
            qx::UIRenderer::Draw(run.scene(), *r);
        }
        ++frames;
        const std::vector<uint32_t> k = kept->ReadPixels();
        if (k != direct->ReadPixels()) ++differing;
        if (k != sdl->ReadPixels()) ++differingFromSdl;
    }
};

std::string Dir(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("qx_kept_field_test_" + name + "_" + std::to_string(::getpid()))).string();
}

const showcase::Scenario* Find(const std::string& name) {
    for (const showcase::Scenario& s : showcase::Scenarios())
        if (s.name == name) return &s;
    return nullptr;
}

TEST(KeptField, LateStagesDrawnFromPicturesMatchPaintingInPlace) {
    // The first chapter's, one with monsters in a crowd of blocks, and the lattice of the last.
    for (const char* name : {"c0-late", "c4-late", "c7-late"}) {
        const showcase::Scenario* s = Find(name);
        ASSERT_NE(s, nullptr) << name;
        auto run = showcase::StartScenario(*s, Dir(name), 3);
        ASSERT_NE(run, nullptr) << name;
        Twin t;
        ASSERT_TRUE(t.ok());
        for (int f = 0; f < 150 && !run->runOver(); ++f) {
            run->Step();
            t.Draw(*run);
        }
        EXPECT_EQ(t.differing, 0) << name << ": of " << t.frames << " frames";
        EXPECT_EQ(t.differingFromSdl, 0) << name << ": of " << t.frames << " frames";
        // The pictures did the drawing: the backdrop once, most cells copied.
        EXPECT_EQ(t.kept->backdropPaints(), 1) << name;
        EXPECT_GT(t.kept->keptCopies(), 4 * t.kept->keptPaints()) << name;
    }
}

TEST(KeptField, AStageChangeAndANewLookAreNeverDrawnFromOldPictures) {
    const showcase::Scenario* s = Find("c0-run");
    ASSERT_NE(s, nullptr);
    auto run = showcase::StartScenario(*s, Dir("run"), 5);
    ASSERT_NE(run, nullptr);
    Twin t;
    ASSERT_TRUE(t.ok());
    // The start room, the ride and the first stage: drawn every third frame, so pictures meet
    // frames they were not made on.
    for (int f = 0; f < 600 && !run->runOver(); ++f) {
        run->Step();
        if (f % 3 == 0) t.Draw(*run);
    }
    ASSERT_GE(run->play().director->StageNumber(), 2);
    // Another chapter's look and stage put in mid-play.
    const showcase::Scenario* late = Find("c5-late");
    ASSERT_NE(late, nullptr);
    ASSERT_NE(showcase::PlayStage(*run, late->chapter, late->stagePath, late->stageNumber), nullptr);
    for (int f = 0; f < 60; ++f) {
        run->Step();
        t.Draw(*run);
    }
    EXPECT_EQ(t.differing, 0) << "of " << t.frames << " frames";
    EXPECT_EQ(t.differingFromSdl, 0) << "of " << t.frames << " frames";
    EXPECT_EQ(t.kept->backdropPaints(), 2) << "the start's look, then chapter index 5's";
}

}  // namespace
