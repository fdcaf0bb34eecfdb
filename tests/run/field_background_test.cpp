// The chapter's look on the field: its scenery behind the cells and its palette on the blocks.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/render/renderer.h"
#include "field/SC_Cell.h"
#include "run/BotSession.h"
#include "run/FieldDraw.h"
#include "run/StageShowcase.h"
#include "stage/SC_FieldBackground.h"
#include "stage/SC_Field_001.h"
#include "stage/StageController.h"

namespace {

std::vector<uint32_t> Picture(qx::Scene& scene) {
    auto r = qx::Renderer::CreateOffscreen();
    r->Clear(qx::Color::Black());
    fielddraw::Draw(scene, *r);
    return r->ReadPixels();
}

int Channel(uint32_t v, int shift) { return static_cast<int>((v >> shift) & 255); }

TEST(FieldBackground, TheChaptersSceneryShowsBehindTheCellsAndItsPaletteOnTheBlocks) {
    auto dir = std::filesystem::temp_directory_path() / ("qx_field_background_test_" + std::to_string(::getpid()));
    BotSession run(dir.string(), 3);
    for (int f = 0; f < 120; ++f) run.Step();
    StageController* sc =
        showcase::PlayStage(run, 4, "Prefabs/Chapter/Chapter005/StageController_C04_028A", 29);
    ASSERT_NE(sc, nullptr);
    run.Step();
    const SC_FieldBackground* look = SC_FieldBackground::Current(run.scene());
    ASSERT_NE(look, nullptr);
    const std::vector<uint32_t> with = Picture(run.scene());
    const int w = 720;

    // A plain square block wears the chapter's square colour, away from its number.
    const qx::Color want = look->blockPalette[0];
    int blocks = 0;
    for (auto& ref : sc->arCells) {
        SC_Cell* c = ref.get();
        if (!c || c->isDead() || SC_FieldBackground::BlockKind(*c) != 0) continue;
        qx::Vec2 p = fielddraw::WorldToScreen(c->object()->position());
        uint32_t v = with[static_cast<size_t>(static_cast<int>(p.y + 12) * w + static_cast<int>(p.x - 14))];
        EXPECT_NEAR(Channel(v, 16), want.r * 255, 30) << c->object()->name();
        EXPECT_NEAR(Channel(v, 8), want.g * 255, 30) << c->object()->name();
        EXPECT_NEAR(Channel(v, 0), want.b * 255, 30) << c->object()->name();
        ++blocks;
    }
    EXPECT_GT(blocks, 3);

    // Without a live look the field falls back to its plain backdrop: most of the picture
    // behind the cells changes.
    for (SC_FieldBackground* bg : run.scene().FindObjectsOfType<SC_FieldBackground>()) bg->object()->SetActive(false);
    ASSERT_EQ(SC_FieldBackground::Current(run.scene()), nullptr);
    const std::vector<uint32_t> without = Picture(run.scene());
    ASSERT_EQ(with.size(), without.size());
    size_t differ = 0, total = 0;
    for (size_t i = static_cast<size_t>(80 * w); i < with.size(); ++i, ++total) {
        int d = std::abs(Channel(with[i], 16) - Channel(without[i], 16)) + std::abs(Channel(with[i], 8) - Channel(without[i], 8)) +
                std::abs(Channel(with[i], 0) - Channel(without[i], 0));
        if (d > 40) ++differ;
    }
    EXPECT_GT(differ, total / 2) << differ << " of " << total;
}

// The capsule lights of chapter index 1's scenery: the first glows from the stage's start, the
// second 0.3 s of game time later, and the picture follows their glow.
TEST(FieldBackground, CapsuleLightsStartOutOfStepAndGlowOnTheBackground) {
    auto dir = std::filesystem::temp_directory_path() / ("qx_field_lights_test_" + std::to_string(::getpid()));
    BotSession run(dir.string(), 3);
    for (int f = 0; f < 120; ++f) run.Step();
    ASSERT_NE(showcase::PlayStage(run, 1, "Prefabs/Chapter/Chapter001/StageController_C01_009A_2", 9), nullptr);
    run.Step();
    const SC_FieldBackground* look = SC_FieldBackground::Current(run.scene());
    ASSERT_NE(look, nullptr);
    auto* lights = look->object()->GetComponent<SC_Field_001>();
    ASSERT_NE(lights, nullptr);
    qx::TweenAlpha* first = lights->tweenAnim_Capsule_Light_01().get();
    qx::TweenAlpha* second = lights->tweenAnim_Capsule_Light_02().get();
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->enabled());
    EXPECT_FALSE(second->enabled());

    const qx::Clock& clock = run.scene().clock();
    const double started = clock.timeAsDouble();
    while (!second->enabled() && clock.timeAsDouble() - started < 1.0) run.Step();
    EXPECT_TRUE(second->enabled());
    EXPECT_NEAR(clock.timeAsDouble() - started, SC_Field_001::kSecondLightDelay, 0.05);
    EXPECT_NE(first->value(), second->value()) << "the pair glows out of step";

    // The lit capsule is drawn where the template puts it, brighter at full glow.
    const qx::Object* o = first->object();
    const int x = 360 + static_cast<int>(o->localPosition().x), y = 640 - static_cast<int>(o->localPosition().y);
    auto brightness = [&](float glow) {
        first->from = first->to = glow;
        first->Sample(0.0f);
        const uint32_t v = Picture(run.scene())[static_cast<size_t>(y * 720 + x)];
        return Channel(v, 16) + Channel(v, 8) + Channel(v, 0);
    };
    EXPECT_GT(brightness(1.0f), brightness(0.1f) + 60);
}

}  // namespace
