// The field's backdrop: its gradient of bands, then the chapter's scenery: a sky in bands from
// the look's two sky colours, then the scenery's shapes in its far, near and accent colours.
// Placement comes from the look's own seed through a small local generator, never the game's
// random sources, so drawing a frame changes nothing in play and every frame of a stage shows
// the same scenery; the renderer keeps it in a texture until the look or the screen changes.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/renderer.h"
#include "run/FieldDraw.h"
#include "stage/PrefabLoader.h"
#include "stage/SC_FieldBackground.h"
#include "stage/SC_Field_001.h"

namespace {

using qx::Color;
using qx::Vec2;
using Scenery = SC_FieldBackground::Scenery;

// Paints the stage backdrop in a fixed 720 by 1280 space with y growing downward. DrawBackdrop
// fetches the scene's current background, passes the renderer a key with a callback to DrawStill,
// then adds the glowing lights on top. DrawStill lays the bands and hands one Dice by reference to
// the chosen scenery painter. Every draw advances that shared state, so adding, removing or
// reordering one moves whatever is drawn after it. Painters work back to front, because later
// shapes cover earlier ones.
constexpr float kW = 720.0f;
constexpr float kH = 1280.0f;

// Linear congruential generator on wrapping 32-bit arithmetic: equal seeds give equal sequences,
// and seed 0 still starts from a nonzero state.
struct Dice {
    uint32_t s;
    explicit Dice(int seed) : s(static_cast<uint32_t>(seed) * 2654435761u + 12345u) {}
    float next() {  // 0 .. 1
        s = s * 1664525u + 1013904223u;
        // Keeps the top 24 bits, which a float holds exactly, so the result can reach 0 but stays
        // below 1.
        return static_cast<float>(s >> 8) / 16777216.0f;
    }
    float in(float lo, float hi) { return lo + (hi - lo) * next(); }
};

// Blends all four channels, alpha included; t = 0 gives a and t = 1 gives b, with no clamping
// outside that range.
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// Scales the colour's own alpha instead of replacing it, so a half-transparent look colour stays
// proportionally fainter.
Color Alpha(Color c, float a) { return {c.r, c.g, c.b, c.a * a}; }

// Each star takes four draws, so changing n also shifts the scenery drawn afterwards: the 14 stars
// of Hills use 56.
void Stars(qx::Renderer& r, Dice& d, Color c, int n, float bottom) {
    for (int i = 0; i < n; ++i) {
        Vec2 p{d.in(0, kW), d.in(60, bottom)};
        float size = d.in(1.0f, 2.6f);
        r.FillCircle(p, size, Alpha(c, d.in(0.35f, 1.0f)));
    }
}

void Hills(qx::Renderer& r, Dice& d, const SC_FieldBackground& b) {
    Stars(r, d, b.accent, 14, 420);
    for (int i = 0; i < 4; ++i)
        r.FillRoundedRect({d.in(-60, 600), d.in(180, 520), d.in(140, 240), 34}, 17, Alpha(b.accent, 0.12f));
    // Centres sit about 200 apart with radii of at least 260, so neighbours overlap into one
    // ridge. Its crests lie between y = 900 and 980, above those of the nearer row.
    for (int i = 0; i < 5; ++i) r.FillCircle({-80.0f + 200.0f * i + d.in(-40, 40), 1240}, d.in(260, 340), b.far);
    for (int i = 0; i < 4; ++i) r.FillCircle({20.0f + 240.0f * i + d.in(-30, 30), 1420}, d.in(300, 360), b.near);
}

void Craters(qx::Renderer& r, Dice& d, const SC_FieldBackground& b) {
    Stars(r, d, b.accent, 60, 1100);
    Vec2 planet{d.in(480, 620), d.in(200, 320)};
    r.FillCircle(planet, 110, b.far);
    r.FillCircle({planet.x - 30, planet.y - 25}, 80, Mix(b.far, b.accent, 0.15f));
    r.DrawRing(planet, 150, 6, Alpha(b.accent, 0.45f));
    // Only the top of this huge disc shows: the ground peaks at y = 1000 in the middle and falls
    // to about 1075 at the sides.
    r.FillCircle({360, 1900}, 900, b.near);
    for (int i = 0; i < 6; ++i) {
        // These ranges keep crater centres on the curved ground: at x = 40 its edge is near y =
        // 1059, just above the smallest y of 1060.
        Vec2 c{d.in(40, 680), d.in(1060, 1250)};
        float rad = d.in(16, 40);
        r.FillCircle(c, rad, Mix(b.near, b.skyTop, 0.35f));
        r.DrawRing(c, rad, 3, Mix(b.near, b.accent, 0.25f));
    }
}

void Caves(qx::Renderer& r, Dice& d, const SC_FieldBackground& b) {
    // The step is drawn after each body, so the order is width, height, step, and the number of
    // spikes depends on the seed.
    for (float x = -20; x < kW; x += d.in(50, 90)) {
        float w = d.in(36, 70), h = d.in(90, 260);
        r.FillPolygon({{x, 40}, {x + w, 40}, {x + w * 0.5f, 40 + h}}, b.far);
    }
    for (float x = -10; x < kW; x += d.in(60, 110)) {
        float w = d.in(50, 90), h = d.in(120, 300);
        r.FillPolygon({{x, kH}, {x + w, kH}, {x + w * 0.5f, kH - h}}, b.near);
    }
    for (int i = 0; i < 10; ++i) {
        Vec2 c{d.in(30, 690), d.in(200, 1150)};
        float s = d.in(6, 14);
        r.FillPolygon({{c.x, c.y - s * 1.6f}, {c.x + s, c.y}, {c.x, c.y + s * 1.6f}, {c.x - s, c.y}}, Alpha(b.accent, 0.55f));
    }
}

void Dunes(qx::Renderer& r, Dice& d, const SC_FieldBackground& b) {
    Vec2 sun{d.in(120, 600), d.in(230, 330)};
    // Largest disc first: radii 162, 128 and 94 with alpha factors 0.08, 0.16 and 0.24. The
    // overlaps add up, so the halo brightens toward the sun.
    for (int i = 3; i >= 1; --i) r.FillCircle(sun, 60.0f + 34.0f * i, Alpha(b.accent, 0.08f * (4 - i)));
    r.FillCircle(sun, 60, b.accent);
    for (int i = 0; i < 4; ++i) {
        float x = d.in(-40, 620), w = d.in(90, 170), h = d.in(120, 220);
        // The extra 40 puts every foot at y = 1040 whatever the height, and the dunes painted
        // later overlap the feet.
        r.FillRect({x, 1000 - h, w, h + 40}, b.far);
        r.FillRect({x - 12, 1000 - h, w + 24, 14}, Mix(b.far, b.accent, 0.2f));
    }
    for (int i = 0; i < 4; ++i) r.FillCircle({-60.0f + 260.0f * i + d.in(-40, 40), 1600}, d.in(540, 620), b.near);
}

void Forge(qx::Renderer& r, Dice& d, const SC_FieldBackground& b) {
    for (int i = 0; i < 6; ++i) {
        float x = d.in(0, 680), w = d.in(26, 50);
        // A full screen height from a top of 0 to 300 always reaches the bottom edge; the excess
        // falls below the screen.
        r.FillRect({x, d.in(0, 300), w, kH}, b.far);
        r.FillRect({x - 6, d.in(300, 900), w + 12, 18}, Mix(b.far, b.accent, 0.3f));
    }
    // Heat fades upward: the lowest band starts at y = 1220 with factor 0.30, the fifth at y = 980
    // with 0.06.
    for (int i = 0; i < 5; ++i) r.FillRect({0, kH - 60.0f * (i + 1), kW, 60}, Alpha(b.accent, 0.06f * (5 - i)));
    for (int i = 0; i < 4; ++i) r.FillCircle({90.0f + 180.0f * i + d.in(-30, 30), 1420}, d.in(220, 280), b.near);
    for (int i = 0; i < 24; ++i) r.FillCircle({d.in(0, kW), d.in(500, 1250)}, d.in(1.5f, 3.5f), Alpha(b.accent, d.in(0.4f, 0.9f)));
}

void Storm(qx::Renderer& r, Dice& d, const SC_FieldBackground& b) {
    for (int i = 0; i < 7; ++i) {
        float x = -30.0f + 110.0f * i + d.in(-20, 20), w = d.in(60, 95), h = d.in(380, 760);
        r.FillRect({x, kH - h, w, h}, b.far);
        // Every window spot uses one draw, lit or not, so a tower's size decides how far the
        // generator moves. A width of 60 gives two columns, at offsets 12 and 36, and a width of
        // 95 gives three.
        for (float y = kH - h + 30; y < kH - 20; y += 46)
            for (float wx = x + 12; wx < x + w - 14; wx += 24)
                if (d.next() < 0.45f) r.FillRect({wx, y, 10, 16}, Alpha(b.accent, 0.5f));
    }
    for (int i = 0; i < 6; ++i) r.FillCircle({d.in(0, kW), d.in(40, 200)}, d.in(80, 140), b.near);
    for (int k = 0; k < 2; ++k) {
        Vec2 p{d.in(100, 620), 150};
        for (int s = 0; s < 5; ++s) {
            // Each segment starts where the last ended, keeping the bolt joined; five steps of 60
            // to 110 down from y = 150 end between 450 and 700.
            Vec2 q{p.x + d.in(-50, 50), p.y + d.in(60, 110)};
            r.DrawLine(p, q, 4, Alpha(b.accent, 0.7f));
            p = q;
        }
    }
}

void Fortress(qx::Renderer& r, Dice& d, const SC_FieldBackground& b) {
    Stars(r, d, b.accent, 50, 1200);
    // Starts and ends 200 outside the screen so that the 300-wide crossed struts also fill both
    // edges.
    for (float x = -200; x < kW + 200; x += 120) {
        r.DrawLine({x, kH}, {x + 300, kH - 520}, 8, b.far);
        r.DrawLine({x + 300, kH}, {x, kH - 520}, 8, b.far);
    }
    // The beam spans y = 740 to 764, covering the strut ends at 760; the lamps below sit on its
    // middle line, 752.
    r.FillRect({0, kH - 540, kW, 24}, b.far);
    for (int i = 0; i < 5; ++i)
        r.FillRoundedRect({-20.0f + 150.0f * i, d.in(80, 220), 130, d.in(60, 110)}, 10, Alpha(b.near, 0.8f));
    for (int i = 0; i < 6; ++i) r.FillCircle({d.in(20, 700), kH - 528}, 6, b.accent);
}

// A background's capsule lights: each a lit capsule with a soft halo, as bright as its glow
// stands now. Placed from the background's centre, y up.
void CapsuleLights(qx::Renderer& r, const SC_FieldBackground& b) {
    const auto* lights = b.object()->GetComponent<SC_Field_001>();
    if (!lights) return;
    // Each light is handled on its own: a missing glow, a missing sprite or an inactive object
    // skips that one and leaves the other.
    for (const auto* glow : {lights->tweenAnim_Capsule_Light_01().get(), lights->tweenAnim_Capsule_Light_02().get()}) {
        if (!glow) continue;
        const qx::Object* o = glow->object();
        const auto* sprite = o->GetComponent<SC_Sprite>();
        if (!sprite || !o->activeInHierarchy()) continue;
        const Vec2 c{kW * 0.5f + o->localPosition().x, kH * 0.5f - o->localPosition().y};
        const Vec2 s = sprite->size;
        const float a = glow->value();
        // Three growing outlines, widest and faintest first. The corner radius grows by the same g
        // as the sides, so the halo keeps the capsule's shape.
        for (int i = 3; i >= 1; --i) {
            const float g = 7.0f * i;
            r.FillRoundedRect({c.x - s.x * 0.5f - g, c.y - s.y * 0.5f - g, s.x + 2 * g, s.y + 2 * g}, s.x * 0.5f + g,
                              Alpha(sprite->color, a * 0.09f * (4 - i)));
        }
        // Even at glow 0 the body keeps 35% of its sprite colour over the near colour; at 1 it
        // shows the sprite colour fully. The highlight after it vanishes at 0.
        r.FillRoundedRect({c.x - s.x * 0.5f, c.y - s.y * 0.5f, s.x, s.y}, s.x * 0.5f, Mix(b.near, sprite->color, 0.35f + 0.65f * a));
        r.FillRoundedRect({c.x - s.x * 0.22f, c.y - s.y * 0.38f, s.x * 0.2f, s.y * 0.5f}, s.x * 0.1f, Alpha(Color::White(), 0.5f * a));
    }
}

// The field's gradient of bands, then the chapter's sky in bands and its scenery: what stays
// the same for the whole stage.
void DrawStill(const SC_FieldBackground* b, qx::Renderer& r) {
    for (int i = 0; i < 8; ++i)
        r.FillRect({0.0f, 160.0f * i, 720.0f, 160.0f}, Color::Bytes(22 + 3 * i, 26 + 2 * i, 60 + 4 * i));
    // Without a background the plain gradient is the whole picture.
    if (!b) return;
    constexpr int kBands = 16;
    // Bands are 80 apart but 81 high, so no seam shows between them. Dividing by kBands - 1 makes
    // the first band exactly skyTop and the last exactly skyBottom.
    for (int i = 0; i < kBands; ++i)
        r.FillRect({0.0f, kH / kBands * i, kW, kH / kBands + 1.0f},
                   Mix(b->skyTop, b->skyBottom, static_cast<float>(i) / (kBands - 1)));
    // A fresh generator on each call makes a repaint of the same look place everything
    // identically.
    Dice d(b->seed);
    switch (b->scenery) {
        case Scenery::Plain: break;
        case Scenery::Hills: Hills(r, d, *b); break;
        case Scenery::Craters: Craters(r, d, *b); break;
        case Scenery::Caves: Caves(r, d, *b); break;
        case Scenery::Dunes: Dunes(r, d, *b); break;
        case Scenery::Forge: Forge(r, d, *b); break;
        case Scenery::Storm: Storm(r, d, *b); break;
        case Scenery::Fortress: Fortress(r, d, *b); break;
    }
}

// Everything DrawStill paints from, as bytes.
std::string StillKey(const SC_FieldBackground* b) {
    // With no background the key is this bare name, which cannot equal a longer key with bytes
    // appended.
    std::string k = "field-backdrop";
    if (!b) return k;
    // Raw bytes may include zeros, so the length is passed explicitly. Any new field that
    // DrawStill reads must be added here too, or a change in it would leave the key the same.
    auto put = [&k](const void* p, size_t n) { k.append(static_cast<const char*>(p), n); };
    const int scenery = static_cast<int>(b->scenery);
    put(&scenery, sizeof scenery);
    put(&b->seed, sizeof b->seed);
    for (const Color* c : {&b->skyTop, &b->skyBottom, &b->far, &b->near, &b->accent}) {
        // Copying the channels into a plain array keeps the key independent of how Color is laid
        // out in memory.
        const float v[4] = {c->r, c->g, c->b, c->a};
        put(v, sizeof v);
    }
    return k;
}

}  // namespace

namespace fielddraw {

void DrawBackdrop(qx::Scene& scene, qx::Renderer& r) {
    const SC_FieldBackground* b = SC_FieldBackground::Current(scene);
    // Drawn once into the renderer's backdrop texture while the look stays; the capsule
    // lights glow and fade, so they are drawn over it every frame.
    r.DrawBackdrop(StillKey(b), [b](qx::Renderer& t) { DrawStill(b, t); });
    // Must follow the still picture, which would otherwise paint over the lights.
    if (b) CapsuleLights(r, *b);
}

}  // namespace fielddraw
