// An off-screen frame of a small screen drawn through the widget layer.
#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <set>

#include "engine/render/renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/progress.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_renderer.h"

namespace {

using namespace qx;

TEST(UiRender, PanelLabelSpriteAndButtonMakeAPng) {
    Scene scene;
    UIRoot* root = UIRoot::Create(scene);
    Object* panel = scene.CreateObject("Panel_Start", root->object());
    panel->AddComponent<UIPanel>();
    auto* bg = scene.CreateObject("Bg", panel)->AddComponent<UISprite>("Atlas/Atlas_UI", "bg_sky");
    bg->setSize(720, 1280);
    bg->depth = -10;
    auto* frame = scene.CreateObject("Frame", panel)->AddComponent<UISprite>("Atlas_UI", "panel_frame");
    frame->type = SpriteType::Sliced;
    frame->setSize(600, 700);
    auto* star = scene.CreateObject("Star", panel)->AddComponent<UISprite>("Atlas_UI", "star");
    star->MakePixelPerfect();
    star->object()->setLocalPosition({0, 180});
    star->depth = 2;
    auto* title = scene.CreateObject("Title", panel)->AddComponent<UILabel>();
    title->setText("[b][ffcc00]Quellix[-][/b] 시작 [u]ok[/u]");
    title->setFontSize(56);
    title->effect = LabelEffect::Outline;
    title->effectColor = Color::Bytes(40, 60, 120);
    title->object()->setLocalPosition({0, 420});
    title->depth = 3;
    // The button is one object carrying both the sprite and the UIButton, with its label as a
    // child at a higher depth so the text lands on top.
    Object* btn = scene.CreateObject("Button_OK", panel);
    btn->setLocalPosition({0, -200});
    auto* bs = btn->AddComponent<UISprite>("Atlas_UI", "btn_green");
    bs->type = SpriteType::Sliced;
    bs->setSize(300, 100);
    bs->depth = 2;
    int clicks = 0;
    btn->AddComponent<UIButton>()->onClick.push_back([&] { ++clicks; });
    auto* btnLabel = scene.CreateObject("Label", btn)->AddComponent<UILabel>();
    btnLabel->setText("OK");
    btnLabel->setFontSize(40);
    btnLabel->depth = 4;
    btnLabel->effect = LabelEffect::Shadow;
    auto* hidden = scene.CreateObject("Hidden", panel)->AddComponent<UISprite>("Atlas_UI", "btn_red");
    hidden->object()->SetActive(false);
    scene.Step();
    // The press finds the button by its object name, so renaming it above breaks this line. The
    // count must be exactly one: a handler run twice fails as well.
    ASSERT_TRUE(UI::PressByName(scene, "Button_OK"));
    EXPECT_EQ(clicks, 1);

    auto r = Renderer::CreateOffscreen();
    ASSERT_TRUE(r);
    r->Clear(Color::Black());
    UIRenderer::Draw(scene, *r);
    auto px = r->ReadPixels();
    ASSERT_EQ(px.size(), 720u * 1280u);
    // A blank or flat frame has only a handful of distinct colours; gradients, edges and text
    // together must give more than 50.
    std::set<uint32_t> colours(px.begin(), px.end());
    EXPECT_GT(colours.size(), 50u);
    // Takes a point in UI units, with the origin in the middle of the screen, and reads the pixel
    // there. Pixels are stored row by row, 720 to a row.
    auto at = [&](Vec2 ui) {
        Vec2 s = root->UiToScreen(ui);
        return px[static_cast<size_t>(s.y) * 720 + static_cast<size_t>(s.x)];
    };
    // This point lies 20 units inside the corner of the 720 by 1280 screen and outside the 600 by
    // 700 frame, so only the background can cover the opaque black of the clear.
    EXPECT_NE(at({340, 620}), 0xFF000000u) << "the background fills the screen";
    EXPECT_NE(at({0, 180}), at({0, 0})) << "the star is drawn over the frame";
    // The button reaches from -150 to 150 across and from -250 to -150 in height, so the first
    // point is on it, left of the centred label, and the second is on the bare frame below.
    EXPECT_NE(at({-120, -200}), at({-120, -300})) << "the button is drawn over the frame";

    // Setting this variable to a path leaves the picture there for viewing; otherwise it goes to
    // the temporary folder and is removed at the end.
    const char* keep = std::getenv("QX_UI_TEST_PNG");
    std::string path = keep ? keep : ::testing::TempDir() + "qx_ui_render.png";
    ASSERT_TRUE(r->SavePng(path));
    // Reading the file back shows that it is a real image of the full size, not merely that
    // SavePng returned true.
    SDL_Surface* s = IMG_Load(path.c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 720);
    EXPECT_EQ(s->h, 1280);
    SDL_FreeSurface(s);
    if (!keep) std::remove(path.c_str());
}

// A slider built with a bar and a fill only draws a knob of its own, and the knob rides the bar
// to the value.
TEST(UiRender, ASliderDrawsItsKnobAtItsValue) {
    Scene scene;
    UIRoot* root = UIRoot::Create(scene);
    Object* panel = scene.CreateObject("Panel", root->object());
    panel->AddComponent<UIPanel>();
    Object* o = scene.CreateObject("Slider_Volume", panel);
    auto* back = scene.CreateObject("Back", o)->AddComponent<UISprite>("Atlas_UI", "bar_bg");
    back->setSize(400, 24);
    auto* fill = scene.CreateObject("Fill", o)->AddComponent<UISprite>("Atlas_UI", "bar_fill");
    fill->setSize(400, 24);
    fill->type = SpriteType::Filled;
    fill->depth = 1;
    auto* slider = o->AddComponent<UISlider>();
    // Only the fill and the bar are handed over. The thumb is left unset on purpose, and after the
    // step below the slider must have one.
    slider->foreground = fill;
    slider->bar = back;
    slider->setValue(0.25f);
    scene.Step();
    ASSERT_TRUE(slider->thumb.get());

    auto r = Renderer::CreateOffscreen();
    ASSERT_TRUE(r);
    // Whether the knob's light face covers a point of the bar (the bar is dark, the fill green).
    auto knobAt = [&](float value) {
        // The bar is 400 wide and centred, so a value of 0.25 lies at x = -100 and 0.75 at x =
        // 100. All three colour bytes must exceed 200, which the dark bar and the green fill do
        // not reach.
        const Vec2 s = root->UiToScreen({-200.0f + 400.0f * value, 0.0f});
        const uint32_t p = r->ReadPixels()[static_cast<size_t>(s.y) * 720 + static_cast<size_t>(s.x)];
        return ((p >> 16) & 255) > 200 && ((p >> 8) & 255) > 200 && (p & 255) > 200;
    };
    r->Clear(Color::Black());
    UIRenderer::Draw(scene, *r);
    EXPECT_TRUE(knobAt(0.25f));
    EXPECT_FALSE(knobAt(0.75f));

    // There is no scene step between the new value and the drawing, so the knob has to be in its
    // new place by the time the frame is drawn.
    slider->setValue(0.75f);
    r->Clear(Color::Black());
    UIRenderer::Draw(scene, *r);
    EXPECT_TRUE(knobAt(0.75f));
    // The old place is checked too, so a second knob left behind would fail.
    EXPECT_FALSE(knobAt(0.25f));
}

}  // namespace
