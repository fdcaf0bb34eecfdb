// Steady sprites and effect labels are drawn from finished pictures after their first frame.
// A frame from pictures must look like the same frame painted in place, and any change to a
// widget must show at once instead of an old picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include "engine/render/renderer.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_renderer.h"

namespace {

using namespace qx;

// One small screen shared by both tests: a scene with a single panel holding five sprites and
// three labels, stepped once so it can be drawn right away. The pointers refer to components
// living in `scene`, so they are good only as long as this Screen is. Building a second Screen
// gives the same picture again, which is how a changed screen gets a reference to be compared
// with.
struct Screen {
    Scene scene;
    UISprite* bg;
    UISprite* frame;
    UISprite* star;
    UISprite* button;
    UISprite* coin;
    UILabel* title;
    UILabel* shadowed;
    UILabel* plain;

    Screen() {
        UIRoot* root = UIRoot::Create(scene);
        Object* panel = scene.CreateObject("Panel", root->object());
        panel->AddComponent<UIPanel>();
        // `name` serves both as the object's name and as the sprite's name in the atlas.
        // MakePixelPerfect sets the size here, so a caller wanting another size has to call
        // setSize afterwards, as the background, the frame and the button do.
        auto sprite = [&](const char* name, Vec2 pos, int depth) {
            auto* s = scene.CreateObject(name, panel)->AddComponent<UISprite>("Atlas_UI", name);
            s->MakePixelPerfect();
            s->object()->setLocalPosition(pos);
            s->depth = depth;
            return s;
        };
        bg = sprite("bg_sky", {0, 0}, -10);
        bg->setSize(720, 1280);
        frame = sprite("panel_frame", {0, 0}, 0);
        frame->type = SpriteType::Sliced;
        frame->setSize(600, 700);
        star = sprite("star", {0.25f, 150.5f}, 2);  // off the pixel grid on purpose
        button = sprite("btn_green", {0, -200}, 2);
        button->type = SpriteType::Sliced;
        button->setSize(300, 100);
        coin = sprite("icon_coin", {-280, 580}, 2);
        // All labels share depth 3, one above the star, button and coin at 2, so START is drawn
        // over the button at the same position.
        auto label = [&](const char* text, int size, Vec2 pos, LabelEffect effect) {
            auto* l = scene.CreateObject("Label", panel)->AddComponent<UILabel>();
            l->setText(text);
            l->setFontSize(size);
            l->effect = effect;
            l->depth = 3;
            l->object()->setLocalPosition(pos);
            return l;
        };
        // Outline and Shadow make these two labels candidates for pictures; the third has no
        // effect and serves as the ordinary text beside them.
        title = label("[b][ffcc00]Quellix[-][/b] 시작하기", 56, {0, 420}, LabelEffect::Outline);
        shadowed = label("START", 40, {0, -200}, LabelEffect::Shadow);
        plain = label("Best [55ff55]12,340[-]", 30, {0, 40}, LabelEffect::None);
        scene.Step();
    }
};

// What has been captured lives in the renderer, so the number of earlier calls with the same `r`
// decides whether a widget is painted in place or drawn from its picture.
std::vector<uint32_t> Frame(Scene& scene, Renderer& r) {
    r.Clear(Color::Black());
    UIRenderer::Draw(scene, r);
    return r.ReadPixels();
}

// Largest difference of any channel over all pixels, and how many pixels differ at all.
struct Diff {
    int worst = 0;
    size_t pixels = 0;
};
// Pixels past the end of the shorter frame are not counted, so equal sizes are a separate check.
Diff Compare(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    Diff d;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (a[i] == b[i]) continue;
        ++d.pixels;
        // Takes the four bytes of a pixel one by one, so the channel order does not matter. For
        // 0xFF102030 against 0xFF142030 only the byte at shift 16 differs, 16 against 20, which
        // gives worst = 4, just within kTolerance. The casts to int keep the subtraction from
        // wrapping below zero.
        for (int s = 0; s < 32; s += 8)
            d.worst = std::max(d.worst, std::abs(static_cast<int>((a[i] >> s) & 255) - static_cast<int>((b[i] >> s) & 255)));
    }
    return d;
}

// Blending a picture rounds a little differently from blending each part in place.
constexpr int kTolerance = 4;

TEST(LayerCache, FrameFromPicturesLooksLikeTheFramePaintedInPlace) {
    Screen s;
    auto r = Renderer::CreateOffscreen();
    ASSERT_TRUE(r);
    // The reference has to be the renderer's very first frame, the one drawn before any picture
    // exists.
    std::vector<uint32_t> inPlace = Frame(s.scene, *r);
    EXPECT_EQ(r->cachedLayerCount(), 0u) << "nothing is captured on first sight";
    std::vector<uint32_t> second = Frame(s.scene, *r);
    // Background, frame, star, button, coin and the two effect labels' pieces.
    EXPECT_GE(r->cachedLayerCount(), 7u);
    std::vector<uint32_t> third = Frame(s.scene, *r);
    // Both limits are needed: `worst` bounds how far a single pixel may drift, and the count
    // bounds how many may drift at all. For a 720 by 1280 frame that is fewer than 9216 pixels.
    for (const auto* f : {&second, &third}) {
        ASSERT_EQ(f->size(), inPlace.size());
        Diff d = Compare(inPlace, *f);
        EXPECT_LE(d.worst, kTolerance) << d.pixels << " pixels differ";
        EXPECT_LT(d.pixels, inPlace.size() / 100);
    }
    // No tolerance here: once the pictures are in use, drawing the unchanged scene again must give
    // the same pixels bit for bit.
    EXPECT_EQ(second, third);
}

TEST(LayerCache, ChangedWidgetsAreNeverDrawnFromAnOldPicture) {
    struct Case {
        const char* what;
        // Takes the Screen as an argument because the same change is made twice, to a screen
        // already drawn from pictures and to a new one.
        std::function<void(Screen&)> change;
    } cases[] = {
        {"sprite faded", [](Screen& s) { s.star->setAlpha(0.5f); }},
        {"sprite tinted", [](Screen& s) { s.button->color = Color::Bytes(255, 120, 120); }},
        {"sprite resized", [](Screen& s) { s.frame->setSize(500, 640); }},
        {"sprite swapped", [](Screen& s) { s.coin->setSpriteName("btn_red"); }},
        {"sprite moved a fraction of a pixel", [](Screen& s) { s.star->object()->setLocalPosition({0.75f, 150.5f}); }},
        {"sprite moved whole pixels", [](Screen& s) { s.coin->object()->setLocalPosition({-250, 540}); }},
        {"sprite turned", [](Screen& s) { s.star->object()->setLocalRotation(20.0f); }},
        {"sprite flipped", [](Screen& s) { s.star->flipHorizontal = true; }},
        {"sliced to filled", [](Screen& s) {
             // Turns the button from a stretched shape into one that is 40 percent filled, so both
             // the type and the amount differ from what was captured.
             s.button->type = SpriteType::Filled;
             s.button->setFillAmount(0.4f);
         }},
        {"label text", [](Screen& s) { s.title->setText("[b]Other[/b] 시작"); }},
        {"label effect colour", [](Screen& s) { s.shadowed->effectColor = Color::Bytes(200, 0, 0); }},
        {"label effect distance", [](Screen& s) { s.title->effectDistance = {3, 2}; }},
        {"label effect off", [](Screen& s) { s.title->effect = LabelEffect::None; }},
        {"label colour", [](Screen& s) { s.shadowed->color = Color::Bytes(10, 200, 10); }},
        {"label size", [](Screen& s) { s.title->setFontSize(40); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Screen warm;
        // A renderer for each case, so that no picture captured for one change can serve another.
        auto r = Renderer::CreateOffscreen();
        ASSERT_TRUE(r);
        for (int i = 0; i < 3; ++i) Frame(warm.scene, *r);
        // Without pictures in the cache the comparison below would pass without testing anything.
        ASSERT_GT(r->cachedLayerCount(), 0u);
        c.change(warm);
        warm.scene.Step();
        // The first frame after the change is drawn but not compared; the next one is, so a wrong
        // picture captured here would show up there.
        Frame(warm.scene, *r);
        std::vector<uint32_t> got = Frame(warm.scene, *r);  // the changed keys are captured by now

        // The reference gets the change before it is ever drawn and has a renderer of its own, so
        // its single frame is painted in place and cannot contain an old picture.
        Screen fresh;
        c.change(fresh);
        fresh.scene.Step();
        auto direct = Renderer::CreateOffscreen();
        ASSERT_TRUE(direct);
        std::vector<uint32_t> want = Frame(fresh.scene, *direct);
        Diff d = Compare(want, got);
        EXPECT_LE(d.worst, kTolerance) << d.pixels << " pixels differ";
        EXPECT_LT(d.pixels, want.size() / 100);
    }
}

}  // namespace
