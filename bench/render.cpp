// One software-rendered 720x1280 frame of a start-screen-like UI: background, frame, title
// with markup in Latin and Korean, a sprite, a button with a label and a few more labels. The
// UI toolkit's own cost on a still screen only: the frames a player sees in play are
// drawn_frames.cpp's.
#include <benchmark/benchmark.h>

#include "engine/render/renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_renderer.h"

namespace {

using namespace qx;

// Sets up one label and hands it back, so a caller can still change what the parameters do not
// cover, as the title does with its outline. `pos` is local to `parent`, not to the screen.
UILabel* AddLabel(Scene& s, Object* parent, const char* text, int size, Vec2 pos, int depth) {
    auto* l = s.CreateObject("Label", parent)->AddComponent<UILabel>();
    l->setText(text);
    l->setFontSize(size);
    l->depth = depth;
    l->object()->setLocalPosition(pos);
    return l;
}

// Fills the scene both benchmarks draw, so a widget added here changes both timings. Depths are
// set by hand: the background takes -10, the star and button 2, and the labels 3 or 4.
void BuildStartScreen(Scene& scene) {
    UIRoot* root = UIRoot::Create(scene);
    Object* panel = scene.CreateObject("Panel_Start", root->object());
    panel->AddComponent<UIPanel>();
    auto* bg = scene.CreateObject("Bg", panel)->AddComponent<UISprite>("Atlas_UI", "bg_sky");
    bg->setSize(720, 1280);
    bg->depth = -10;
    auto* frame = scene.CreateObject("Frame", panel)->AddComponent<UISprite>("Atlas_UI", "panel_frame");
    frame->type = SpriteType::Sliced;
    frame->setSize(600, 700);
    auto* star = scene.CreateObject("Star", panel)->AddComponent<UISprite>("Atlas_UI", "star");
    star->MakePixelPerfect();
    star->object()->setLocalPosition({0, 150});
    star->depth = 2;
    auto* title = AddLabel(scene, panel, "[b][ffcc00]Quellix[-][/b] 시작하기", 56, {0, 420}, 3);
    title->effect = LabelEffect::Outline;
    Object* btn = scene.CreateObject("Button_Start", panel);
    btn->setLocalPosition({0, -200});
    auto* bs = btn->AddComponent<UISprite>("Atlas_UI", "btn_green");
    bs->type = SpriteType::Sliced;
    bs->setSize(300, 100);
    bs->depth = 2;
    btn->AddComponent<UIButton>();
    // Parented to the button, so {0, 0} is the button's own place, {0, -200} in the panel. Depth 4
    // is above the button sprite's 2.
    AddLabel(scene, btn, "START", 40, {0, 0}, 4)->effect = LabelEffect::Shadow;
    AddLabel(scene, panel, "Best [55ff55]12,340[-]", 30, {0, 40}, 3);
    AddLabel(scene, panel, "Stage 3 - 2", 28, {0, -20}, 3);
    AddLabel(scene, panel, "v0.1.0", 22, {300, -600}, 3);
    auto* coin = scene.CreateObject("Coin", panel)->AddComponent<UISprite>("Atlas_UI", "icon_coin");
    coin->MakePixelPerfect();
    coin->object()->setLocalPosition({-280, 580});
    AddLabel(scene, panel, "1,250", 30, {-200, 580}, 3);
}

// Building the scene, its single step and creating the renderer come before the loop, so only the
// clear and the draw are timed. The scene is not stepped again between frames.
void BM_StartScreenFrame(benchmark::State& state) {
    Scene scene;
    BuildStartScreen(scene);
    scene.Step();
    auto r = Renderer::CreateOffscreen();
    if (!r) {
        state.SkipWithError("no off-screen renderer");
        return;
    }
    for (auto _ : state) {
        r->Clear(Color::Black());
        UIRenderer::Draw(scene, *r);
        // Makes the compiler treat memory as observed, so it cannot drop pixel writes that nothing
        // here reads back.
        benchmark::ClobberMemory();
    }
    state.counters["texts_cached"] = static_cast<double>(r->cachedTextCount());
}
BENCHMARK(BM_StartScreenFrame)->Unit(benchmark::kMillisecond);

// The same frame without its labels: how the cost splits between shapes and text.
void BM_StartScreenShapesOnly(benchmark::State& state) {
    Scene scene;
    BuildStartScreen(scene);
    // Turns off all six labels, the button's included, before the step. The objects stay in the
    // scene, so subtracting this time from BM_StartScreenFrame's gives roughly the cost of the
    // text.
    for (UILabel* l : scene.FindObjectsOfType<UILabel>()) l->setEnabled(false);
    scene.Step();
    auto r = Renderer::CreateOffscreen();
    if (!r) {
        state.SkipWithError("no off-screen renderer");
        return;
    }
    for (auto _ : state) {
        r->Clear(Color::Black());
        UIRenderer::Draw(scene, *r);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_StartScreenShapesOnly)->Unit(benchmark::kMillisecond);

}  // namespace
