// Kept pictures and the backdrop texture: a frame drawn through them is the frame painted in
// place, to the pixel, whatever changes between frames, and what stays the same is copied.
// And tinted text and triangles of one colour, which an off-screen target draws itself, are
// SDL's own copy and fill to the pixel.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/render/fonts.h"
#include "engine/render/renderer.h"
#include "engine/render/shapes.h"

namespace {

using namespace qx;

// The same frames drawn by a renderer that keeps pictures and by one that paints in place.
struct Twin {
    std::unique_ptr<Renderer> kept = Renderer::CreateOffscreen();
    std::unique_ptr<Renderer> direct = Renderer::CreateOffscreen();
    // Creation can fail and leave either pointer null, so the tests assert both before they call
    // Frame, which dereferences them unchecked.
    Twin() {
        if (direct) direct->setKeptPictures(false);
    }
    // Draws one frame on both; true when they came out the same.
    bool Frame(const std::function<void(Renderer&)>& draw) {
        // The callback runs twice per frame, once per renderer, so it must draw the same thing
        // both times and not change anything it reads. The clear wipes the previous frame, but
        // pictures kept by the renderer live on from one Frame call to the next.
        for (Renderer* r : {kept.get(), direct.get()}) {
            r->Clear(Color::Bytes(12, 16, 40));
            draw(*r);
        }
        return kept->ReadPixels() == direct->ReadPixels();
    }
};

// What lies beneath the pictures: a band whose colour the test moves on.
void Beneath(Renderer& r, int shade) {
    r.FillRect({0, 0, 720, 400}, Color::Bytes(40 + shade, 90, 160));
    // Translucent and centred where the badge first stands, so the pixels under the badge are a
    // blend of band and circle rather than one flat colour.
    r.FillCircle({200, 200}, 90, Color::Bytes(250, 200, 40, 120));
}

// A see-through picture: a translucent rounded box, an outline, text with an outline.
void Badge(Renderer& r, Vec2 at, Color fill, const std::string& text) {
    // The box spans 60 either side of `at` and 25 above and below it; callers that want the badge
    // kept pass bounds 2 wider on each side.
    r.FillRoundedRect({at.x - 60, at.y - 25, 120, 50}, 10, fill);
    r.DrawRoundedRect({at.x - 60, at.y - 25, 120, 50}, 10, 2, Color::Bytes(255, 255, 255, 160));
    const FontKey f{fontpaths::kLatinBold, 22};
    // The outline is the same text in black, shifted 1.5 each way, and has to come before the
    // white text or it would cover it.
    for (Vec2 d : {Vec2{-1.5f, 0}, Vec2{1.5f, 0}, Vec2{0, -1.5f}, Vec2{0, 1.5f}})
        r.DrawTextScreen(f, text, {at.x - 40 + d.x, at.y - 14 + d.y}, Color::Black());
    r.DrawTextScreen(f, text, {at.x - 40, at.y - 14}, Color::White());
}

// The steps run in order on one Twin, and each expectation depends on the step before: a picture
// is painted when something changed and copied when the next frame repeats it.
TEST(KeptPictures, FramesMatchPaintingInPlaceWhateverChanges) {
    Twin t;
    ASSERT_TRUE(t.kept && t.direct);
    struct Step {
        const char* what;
        int shade;
        Vec2 at;
        Color fill;
        std::string text;
        bool copies;  // the badge comes from its picture
    } steps[] = {
        {"first sight", 0, {200, 200}, Color::Bytes(200, 60, 60, 150), "1234", false},
        {"the same again", 0, {200, 200}, Color::Bytes(200, 60, 60, 150), "1234", true},
        {"and again", 0, {200, 200}, Color::Bytes(200, 60, 60, 150), "1234", true},
        {"what lies beneath changed", 7, {200, 200}, Color::Bytes(200, 60, 60, 150), "1234", false},
        {"steady over the new beneath", 7, {200, 200}, Color::Bytes(200, 60, 60, 150), "1234", true},
        {"its number changed", 7, {200, 200}, Color::Bytes(200, 60, 60, 150), "1233", false},
        {"its colour changed", 7, {200, 200}, Color::Bytes(60, 200, 60, 150), "1233", false},
        {"moved off the pixel grid", 7, {200.4f, 199.6f}, Color::Bytes(60, 200, 60, 150), "1233", false},
        {"steady there", 7, {200.4f, 199.6f}, Color::Bytes(60, 200, 60, 150), "1233", true},
        {"half off the target", 7, {700, 10}, Color::Bytes(60, 200, 60, 150), "1233", false},
        {"steady half off", 7, {700, 10}, Color::Bytes(60, 200, 60, 150), "1233", true},
    };
    for (const Step& s : steps) {
        // Read before the frame, so the check below sees whether this one step made a copy and not
        // the running total.
        const int64_t copies = t.kept->keptCopies();
        const bool same = t.Frame([&](Renderer& r) {
            Beneath(r, s.shade);
            // The key holds the text, the position and the green of the fill, which is enough to
            // tell the two fills apart (60 and 200). The shade is left out on purpose of the key:
            // when it goes from 0 to 7 the key stays the same, and the picture must still be
            // repainted because the pixels beneath it differ.
            std::string key = "badge" + s.text + std::to_string(s.at.x) + "," + std::to_string(s.at.y) +
                              std::to_string(s.fill.g);
            // Bounds of 124 by 54 leave a margin of 2 around the 120 by 50 box. At {700, 10} they
            // run from 638 to 762 across and from -17 to 37 down, past the right and top edges.
            r.DrawKept(key, {s.at.x - 62, s.at.y - 27, 124, 54}, [&](Renderer& p) { Badge(p, s.at, s.fill, s.text); });
            // Drawn over the picture afterwards, as the field draws bullets over cells.
            r.FillCircle({s.at.x + 30, s.at.y}, 8, Color::Bytes(255, 255, 255, 200));
        });
        EXPECT_TRUE(same) << s.what;
        // Equal pixels alone would also pass if nothing were ever copied, so the counter has to
        // grow in exactly the steps marked for it.
        EXPECT_EQ(t.kept->keptCopies() > copies, s.copies) << s.what;
    }
    EXPECT_EQ(t.direct->keptCopies(), 0) << "painting in place keeps nothing";
}

TEST(KeptPictures, PaintsThatOutgrowTheirBoundsOrSitInAClipArePaintedInPlace) {
    Twin t;
    ASSERT_TRUE(t.kept && t.direct);
    // Three frames, since a first sight is painted in any case; a wrongly kept picture would show
    // up as a copy from the second frame on.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_TRUE(t.Frame([&](Renderer& r) {
            Beneath(r, 0);
            // Bounds a good deal smaller than the badge.
            r.DrawKept("too small", {180, 190, 30, 20}, [&](Renderer& p) { Badge(p, {200, 200}, Color::Bytes(90, 90, 200, 200), "77"); });
            // The bounds below do hold their whole badge, 300 to 420 across and 275 to 325 down,
            // so the clip, which starts at y 300 and ends at x 400, is the one reason not to keep
            // it.
            r.PushClip({300, 300, 100, 40});
            r.DrawKept("clipped", {298, 273, 124, 54}, [&](Renderer& p) { Badge(p, {360, 300}, Color::Bytes(90, 200, 90, 200), "88"); });
            r.PopClip();
        })) << frame;
    }
    EXPECT_EQ(t.kept->keptCopies(), 0);
    EXPECT_EQ(t.kept->keptPictureCount(), 0u);
}

TEST(KeptPictures, TheBackdropIsPaintedOnceUntilItsKeyChanges) {
    Twin t;
    ASSERT_TRUE(t.kept && t.direct);
    auto backdrop = [](Renderer& r, int look) {
        // Eight bands of 160 fill the full height of 1280, and `look` shifts their red, so two
        // looks differ all over the target.
        for (int i = 0; i < 8; ++i) r.FillRect({0, 160.0f * i, 720, 160}, Color::Bytes(20 + 3 * i + look, 30, 60 + 4 * i));
        // The lattice: a good many translucent diagonal lines, the slow part of a backdrop.
        for (float x = -200; x < 920; x += 120) {
            r.DrawLine({x, 1280}, {x + 300, 760}, 8, Color::Bytes(90, 60, 120, 200));
            r.DrawLine({x + 300, 1280}, {x, 760}, 8, Color::Bytes(90, 60, 120, 200));
        }
        r.FillCircle({500, 250}, 110, Color::Bytes(200, 200, 255, 90 + look));
    };
    const int looks[] = {0, 0, 0, 9, 9, 0};
    // Running totals after each frame. Going back to look 0 at the end counts as a third paint,
    // because look 9 has replaced the earlier picture.
    const int64_t paints[] = {1, 1, 1, 2, 2, 3};
    for (size_t i = 0; i < std::size(looks); ++i) {
        EXPECT_TRUE(t.Frame([&](Renderer& r) {
            r.DrawBackdrop("look" + std::to_string(looks[i]), [&](Renderer& p) { backdrop(p, looks[i]); });
            r.FillCircle({360, 900}, 40, Color::Bytes(255, 90, 90, 160));  // play over it
        })) << i;
        // The count covers the renderer's whole life, so this loop has to start on a fresh Twin.
        EXPECT_EQ(t.kept->backdropPaints(), paints[i]) << i;
    }
    EXPECT_EQ(t.direct->backdropPaints(), 0);
    // Inside a clip, a new look and then the kept one reach only the clip.
    for (int look : {5, 5}) {
        // Look 5 is new in the first pass, which brings the total from 3 to 4, and is reused in
        // the second. The red fill makes any backdrop pixel that lands outside the clip visible.
        EXPECT_TRUE(t.Frame([&](Renderer& r) {
            r.FillRect({0, 0, 720, 1280}, Color::Bytes(200, 40, 40));
            r.PushClip({100, 300, 400, 500});
            r.DrawBackdrop("look" + std::to_string(look), [&](Renderer& p) { backdrop(p, look); });
            r.PopClip();
        })) << look;
    }
    EXPECT_EQ(t.kept->backdropPaints(), 4);
}


// What tinted text is drawn over: stripes of several colours and strengths.
void Stripes(Renderer& r) {
    // 24 stripes of 20 cover the top 480 rows; below them the cleared colour stays. Every third is
    // opaque and the others have an alpha from 125 to 235, so later drawing meets many different
    // destination colours.
    for (int i = 0; i < 24; ++i)
        r.FillRect({0, 20.0f * i, 720, 20}, Color::Bytes(10 * i, 255 - 9 * i, (37 * i) % 256, i % 3 == 0 ? 255 : 120 + 5 * i));
}

// SDL's software renderer over the pixels of `under`, for comparing with the renderer's own.
struct SdlTarget {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    // Expects one ARGB word per pixel, row after row, for the full logical size. If SDL fails,
    // `renderer` stays null, and the caller has to check it before drawing.
    explicit SdlTarget(const std::vector<uint32_t>& under) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, Renderer::kLogicalWidth, Renderer::kLogicalHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!surface) return;
        // Copied row by row because a surface's pitch may be larger than its width in bytes.
        for (int y = 0; y < surface->h; ++y)
            std::copy_n(under.begin() + static_cast<ptrdiff_t>(y) * surface->w, surface->w,
                        reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch));
        renderer = SDL_CreateSoftwareRenderer(surface);
        // Geometry without a texture takes its blend mode from the renderer, whose default
        // overwrites; without this line translucent colours would not mix with the stripes.
        if (renderer) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    }
    // The renderer draws into the surface's memory, so it goes first.
    ~SdlTarget() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    std::vector<uint32_t> Pixels() {
        // SDL queues draw calls, so the surface can lag behind them until the queue is flushed.
        SDL_RenderFlush(renderer);
        std::vector<uint32_t> out(static_cast<size_t>(surface->w) * surface->h);
        for (int y = 0; y < surface->h; ++y)
            std::copy_n(reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch),
                        surface->w, out.begin() + static_cast<ptrdiff_t>(y) * surface->w);
        return out;
    }
};

TEST(Triangles, OfOneColourAreSdlsOwnFillToThePixel) {
    // A fixed seed makes a failing round repeatable. The coordinates reach 60 beyond each edge of
    // the 720 by 1280 target, so shapes cut by an edge occur too.
    std::mt19937 dice(17);
    std::uniform_real_distribution<float> x(-60.0f, 780.0f), y(-60.0f, 1340.0f), near(-40.0f, 40.0f);
    int drawn = 0;
    for (int round = 0; round < 40; ++round) {
        auto ours = Renderer::CreateOffscreen();
        auto beneath = Renderer::CreateOffscreen();
        ASSERT_TRUE(ours && beneath);
        for (Renderer* r : {ours.get(), beneath.get()}) {
            // Every fourth round starts from alpha 0, so below the stripes blending onto fully
            // transparent pixels is compared as well.
            r->Clear(Color::Bytes(5, 6, 7, round % 4 == 0 ? 0 : 255));
            Stripes(*r);
        }
        // The starting pixels come from a second renderer drawn identically, so `ours` is not read
        // back before its own shapes are drawn.
        SdlTarget sdl(beneath->ReadPixels());
        ASSERT_TRUE(sdl.renderer);
        const bool clipped = round % 3 == 1;
        const RectF clip{100.5f, 200.25f, 300.5f, 500.75f};
        if (clipped) {
            ours->PushClip(clip);
            // 100.5 + 300.5 is 401 and 200.25 + 500.75 is 701, so the outer whole-pixel box runs
            // from 100 to 401 and from 200 to 701.
            const SDL_Rect r{100, 200, 301, 501};  // rounded out, as the renderer hands it on
            SDL_RenderSetClipRect(sdl.renderer, &r);
        }
        auto sdlGeometry = [&](const std::vector<Vec2>& pts, const std::vector<int>& idx, Color c) {
            // Components from 0 to 1 go back to bytes by rounding; truncation would lose one
            // whenever the product falls just under a whole number.
            const SDL_Color sc{static_cast<Uint8>(std::lround(c.r * 255)), static_cast<Uint8>(std::lround(c.g * 255)),
                               static_cast<Uint8>(std::lround(c.b * 255)), static_cast<Uint8>(std::lround(c.a * 255))};
            std::vector<SDL_Vertex> v;
            for (Vec2 p : pts) v.push_back({{p.x, p.y}, sc, {0, 0}});
            SDL_RenderGeometry(sdl.renderer, nullptr, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
            ++drawn;
        };
        auto colour = [&](int k) {
            return Color::Bytes(static_cast<int>(dice() % 256), static_cast<int>(dice() % 256), static_cast<int>(dice() % 256),
                                k % 3 == 0 ? 255 : static_cast<int>(dice() % 256));
        };
        for (int k = 0; k < 12; ++k) {
            // Fans of a few points (some far off the target, some on whole pixels), as the
            // polygon fill sends them; every third an upright rectangle, some without width.
            const float cx = x(dice), cy = y(dice);
            std::vector<Vec2> pts;
            if (k % 3 == 2) {
                // For k = 2 and 8 the width is 0, and the rectangle must come out as SDL treats
                // it. Other sizes run from -120 to 120, so corners also come in mirrored order.
                const float w = k % 6 == 2 ? 0.0f : near(dice) * 3, h = near(dice) * 3;
                pts = {{cx, cy}, {cx + w, cy}, {cx + w, cy + h}, {cx, cy + h}};
            } else {
                // Three to eight points in no particular order, so the triangles may overlap and
                // face either way.
                const int n = 3 + static_cast<int>(dice() % 6);
                for (int i = 0; i < n; ++i) pts.push_back({cx + near(dice) * 4, cy + near(dice) * 4});
            }
            if (k % 4 == 0)
                for (Vec2& p : pts) p = {std::round(p.x), std::round(p.y)};
            const Color c = colour(k);
            ours->FillPolygon(pts, c);
            std::vector<int> idx;
            // A fan from point 0: four points give {0, 1, 2} and {0, 2, 3}. The split has to match
            // the renderer's own, since a translucent pixel covered by two triangles is blended
            // twice.
            for (int i = 1; i + 1 < static_cast<int>(pts.size()); ++i) idx.insert(idx.end(), {0, i, i + 1});
            sdlGeometry(pts, idx, c);
        }
        for (int k = 0; k < 6; ++k) {
            // Rings and rounded outlines: strips between an outer and an inner outline, whose
            // straight runs SDL fills as rectangles.
            const Vec2 centre{x(dice), y(dice)};
            // The width is at least 8 and the thickness at most 3, so the inner outline of a ring
            // keeps a width of 2 or more.
            const float w = 8 + std::fabs(near(dice)) * 4, h = 8 + std::fabs(near(dice)) * 2, t = 1 + static_cast<float>(dice() % 3);
            const Color c = colour(k);
            std::vector<Vec2> outer, inner;
            Vec2 at = centre;
            if (k % 2 == 0) {
                ours->DrawRing(centre, w / 2, t, c);
                // The ring's band lies inside its radius: the outer diameter is w, and the inner
                // one is smaller by the thickness on both sides.
                outer = ShapeOutline(Shape::Circle, w, w, 0);
                inner = ShapeOutline(Shape::Circle, w - 2 * t, w - 2 * t, 0);
            } else {
                // Sizes and radii on whole pixels, so that both outlines have as many points.
                const RectF r{std::round(centre.x), std::round(centre.y), std::round(w) + 6, std::round(h) + 6};
                const float radius = static_cast<float>(1 + dice() % 2);
                ours->DrawRoundedRect(r, radius + t, t, c);
                outer = ShapeOutline(Shape::Round, r.w, r.h, radius + t);
                inner = ShapeOutline(Shape::Round, r.w - 2 * t, r.h - 2 * t, radius);
                // The strip below pairs the outlines by index; a shorter inner one would be read
                // past its end.
                ASSERT_EQ(inner.size(), outer.size());
                at = {r.x + r.w / 2, r.y + r.h / 2};
            }
            Affine2 m;  // the screen-space primitives' placement: y down from the centre
            m.d = -1;
            m.tx = at.x;
            m.ty = at.y;
            std::vector<Vec2> pts;
            std::vector<int> idx;
            for (size_t i = 0; i < outer.size(); ++i) {
                pts.push_back(m.apply(outer[i]));
                pts.push_back(m.apply(inner[i]));
                // Outer point i sits at index 2i and its inner partner at 2i + 1. The modulo
                // closes the strip: with four outer points the last step has o0 = 6 and o1 = 0,
                // which gives {6, 0, 7} and {7, 0, 1}.
                const int o0 = static_cast<int>(2 * i), o1 = static_cast<int>(2 * ((i + 1) % outer.size()));
                idx.insert(idx.end(), {o0, o1, o0 + 1, o0 + 1, o1, o1 + 1});
            }
            sdlGeometry(pts, idx, c);
        }
        EXPECT_TRUE(ours->ReadPixels() == sdl.Pixels()) << "round " << round;
    }
    // 12 polygons and 6 outlines in each of 40 rounds, 720 in all, so a loop that quietly did less
    // would be noticed.
    EXPECT_EQ(drawn, 40 * 18);
}

TEST(OwnPixels, EveryPrimitiveComesOutAsSdlDrawsIt) {
    auto ours = Renderer::CreateOffscreen();
    auto sdl = Renderer::CreateOffscreen();
    ASSERT_TRUE(ours && sdl);
    // Both targets go through the same Renderer calls; this one leaves the pixels to SDL, which
    // makes it the yardstick.
    sdl->setOwnPixels(false);
    std::mt19937 dice(5);
    std::uniform_real_distribution<float> x(-80.0f, 800.0f), y(-80.0f, 1360.0f), size(0.0f, 160.0f);
    const FontKey font{fontpaths::kLatinBold, 18};
    for (int frame = 0; frame < 3; ++frame) {
        // Each renderer starts from this copy of the generator and so gets the same shapes. The
        // second pass leaves `dice` advanced, which gives the next frame new ones.
        const std::mt19937 start = dice;
        for (Renderer* r : {ours.get(), sdl.get()}) {
            dice = start;
            r->Clear(Color::Bytes(5, 6, 7));
            Stripes(*r);
            for (int k = 0; k < 60; ++k) {
                const Color c = Color::Bytes(static_cast<int>(dice() % 256), static_cast<int>(dice() % 256),
                                             static_cast<int>(dice() % 256), k % 4 == 0 ? 255 : static_cast<int>(dice() % 256));
                // Values in braces are evaluated left to right, so x, y, width and height take
                // their numbers from the generator in that order.
                const RectF box{x(dice), y(dice), size(dice), size(dice) * 0.5f};
                // Steps of 5 against a cycle of 8 primitives: within 60 shapes each primitive is
                // drawn clipped at least once and unclipped as well.
                const bool clipped = k % 5 == 0;
                if (clipped) r->PushClip({box.x + 7.3f, box.y - 3.6f, box.w * 0.6f, box.h + 9.1f});
                switch (k % 8) {
                    case 0: r->FillRect(box, c); break;
                    case 1: r->FillRoundedRect(box, std::min(box.w, box.h) * 0.3f, c); break;
                    case 2: r->DrawRoundedRect(box, 6, 2.5f, c); break;
                    case 3: r->FillCircle({box.x, box.y}, box.w * 0.5f, c); break;
                    case 4: r->DrawRing({box.x, box.y}, box.w * 0.5f, 3, c); break;
                    case 5: r->DrawLine({box.x, box.y}, {box.x + box.w, box.y + box.h}, 1 + box.h * 0.05f, c); break;
                    case 6: r->FillPolygon({{box.x, box.y}, {box.x + box.w, box.y + 10}, {box.x + 20, box.y + box.h}}, c); break;
                    case 7: r->DrawTextScreen(font, "Stage 27 - 4,350", {box.x, box.y}, c); break;
                }
                if (clipped) r->PopClip();
            }
        }
        EXPECT_TRUE(ours->ReadPixels() == sdl->ReadPixels()) << "frame " << frame;
    }
}

TEST(TintedText, IsSdlsOwnCopyToThePixel) {
    const FontKey font{fontpaths::kLatinBold, 22};
    // The reference copy below opens the same face directly, so without the font there is nothing
    // to compare.
    if (!FontLibrary::Get().Available(font.path)) GTEST_SKIP() << "no font";
    struct Case {
        const char* what;
        Color colour;
        Vec2 at;
        bool clip;
    } cases[] = {
        {"dark outline", Color::Bytes(20, 20, 40), {100, 100}, false},
        {"black, off the pixel grid", Color::Black(), {100.5f, 131.25f}, false},
        {"gold", Color::Bytes(255, 220, 90), {300.75f, 60.5f}, false},
        {"fading white", Color::Bytes(255, 255, 255, 128), {50, 200}, false},
        {"fading colour", Color::Bytes(37, 201, 99, 77), {400, 300.9f}, false},
        {"white at full strength", Color::White(), {10.3f, 250.6f}, false},
        {"half off the left and top", Color::Bytes(200, 50, 50), {-13.6f, -7.4f}, false},
        {"half off the right", Color::Bytes(50, 50, 200, 200), {690.2f, 400}, false},
        {"in a clip", Color::Bytes(120, 230, 140), {200, 400}, true},
    };
    // Fresh renderers for each case keep one case's text and clip out of the next.
    for (const Case& c : cases) {
        const std::string text = "12,345 HP";
        const RectF clip{215.5f, 404.2f, 60.3f, 12.6f};
        auto ours = Renderer::CreateOffscreen();
        auto beneath = Renderer::CreateOffscreen();
        ASSERT_TRUE(ours && beneath);
        for (Renderer* r : {ours.get(), beneath.get()}) {
            r->Clear(Color::Bytes(5, 6, 7));
            Stripes(*r);
        }
        if (c.clip) ours->PushClip(clip);
        ASSERT_TRUE(ours->DrawTextScreen(font, text, c.at, c.colour));
        const std::vector<uint32_t> drawn = ours->ReadPixels();

        // The same copy made by SDL's software renderer over the same pixels.
        const std::vector<uint32_t> under = beneath->ReadPixels();
        SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, Renderer::kLogicalWidth, Renderer::kLogicalHeight, 32,
                                                             SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(target, nullptr);
        for (int y = 0; y < target->h; ++y)
            std::copy_n(under.begin() + static_cast<ptrdiff_t>(y) * target->w, target->w,
                        reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + y * target->pitch));
        SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
        // Rendered in white, because the colour and alpha set on the texture multiply it: white
        // times the tint is the tint itself.
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(FontLibrary::Get().Open(font), text.c_str(), SDL_Color{255, 255, 255, 255});
        ASSERT_TRUE(sdl && glyphs);
        SDL_Texture* tex = SDL_CreateTextureFromSurface(sdl, glyphs);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        auto byte = [](float v) { return static_cast<Uint8>(std::lround(v * 255.0f)); };
        SDL_SetTextureColorMod(tex, byte(c.colour.r), byte(c.colour.g), byte(c.colour.b));
        SDL_SetTextureAlphaMod(tex, byte(c.colour.a));
        if (c.clip) {
            // 215.5 + 60.3 is 275.8 and 404.2 + 12.6 is 416.8, so the outer box ends at 276 and
            // 417, making it 61 by 13.
            const SDL_Rect r{215, 404, 61, 13};  // the clip rounded out, as the renderer hands it on
            SDL_RenderSetClipRect(sdl, &r);
        }
        const float w = static_cast<float>(glyphs->w), h = static_cast<float>(glyphs->h);
        // The size is taken as right edge minus left edge in float, which for a fractional
        // position can differ from `w` in its last bits; a bare `w` might then stretch the copy
        // differently.
        const SDL_FRect dst{c.at.x, c.at.y, (c.at.x + w) - c.at.x, (c.at.y + h) - c.at.y};
        SDL_RenderCopyF(sdl, tex, nullptr, &dst);
        SDL_RenderFlush(sdl);
        std::vector<uint32_t> expected(drawn.size());
        for (int y = 0; y < target->h; ++y)
            std::copy_n(reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(target->pixels) + y * target->pitch),
                        target->w, expected.begin() + static_cast<ptrdiff_t>(y) * target->w);
        EXPECT_TRUE(drawn == expected) << c.what;
        // Two targets on which nothing was drawn would match as well, so the text must also have
        // changed some pixels.
        EXPECT_FALSE(drawn == under) << c.what << ": the text must show";
        // The texture goes before its renderer, which would otherwise free it, and the renderer
        // before the surface it draws into.
        SDL_DestroyTexture(tex);
        SDL_FreeSurface(glyphs);
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(target);
    }
}

}  // namespace
