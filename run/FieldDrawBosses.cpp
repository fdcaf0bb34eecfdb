// The bosses on the field, each a large composed figure of its own kind (cat, bird, robot,
// duck, cobra, bear, fox, captain, medic, beaver, wrestler, crab, owl, bulldog, moth, walrus, turtle, shark, hawk), posed by its animation (an attack opens its mouth and
// raises its arms; a hit flashes it), angrier from its second phase; a rage shows as a red
// copy of the figure swelling and fading over it with the rage mark over its head. The
// boss hit-point bar sits under the HUD while a boss lives.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "bosses/SC_BossClasses.h"
#include "engine/input/screen_space.h"
#include "engine/render/fonts.h"
#include "engine/render/renderer.h"
#include "run/FieldDraw.h"
#include "stage/PlayRunState.h"
#include "stage/PrefabLoader.h"
#include "stage/SC_PlayData.h"
#include "stage/SC_Player.h"

namespace {

using qx::Color;
using qx::Vec2;

Color Mul(Color c, float k) { return {std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), c.a}; }
Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, c.a * a}; }
void DrawSkillSprites(qx::Renderer& r, qx::Object* o);

struct Pose {
    bool attacking = false;
    bool angry = false;
    float look = 0.0f;  // -1..1: where the eyes turn (towards the hero)
    float bob = 0.0f;   // a slow breathing offset in pixels
};

// The figure's colours: its own, or one flat colour for the rage copy.
struct Paint {
    Color body, accent, dark, light;
    static Paint Of(const SC_Boss& b, float alpha) {
        return {WithAlpha(b.bodyColor, alpha), WithAlpha(b.accentColor, alpha), Color{0.08f, 0.06f, 0.14f, alpha},
                Color{1.0f, 1.0f, 1.0f, alpha}};
    }
    static Paint Flat(Color c) { return {c, c, c, c}; }
};

std::vector<Vec2> Ring(Vec2 c, float rx, float ry, int n, float from = 0.0f, float to = 6.2831853f) {
    std::vector<Vec2> p;
    for (int i = 0; i <= n; ++i) {
        float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(n);
        p.push_back({c.x + rx * std::cos(a), c.y - ry * std::sin(a)});
    }
    return p;
}

void Ellipse(qx::Renderer& r, Vec2 c, float rx, float ry, Color col) { r.FillPolygon(Ring(c, rx, ry, 28), col); }

void Eyes(qx::Renderer& r, Vec2 c, float s, const Pose& p, const Paint& k, float spread = 0.22f) {
    for (int side : {-1, 1}) {
        Vec2 e{c.x + side * s * spread, c.y};
        r.FillCircle(e, s * 0.1f, k.light);
        r.FillCircle({e.x + p.look * s * 0.04f, e.y + s * 0.01f}, s * 0.05f, k.dark);
        if (p.angry) {
            // Brows slant down to the middle.
            Vec2 a{e.x - side * s * 0.13f, e.y - s * 0.16f}, b{e.x + side * s * 0.05f, e.y - s * 0.09f};
            r.DrawLine(a, b, std::max(2.0f, s * 0.035f), k.dark);
        }
    }
}

void Mouth(qx::Renderer& r, Vec2 c, float s, const Pose& p, const Paint& k) {
    if (p.attacking) Ellipse(r, c, s * 0.12f, s * 0.09f, k.dark);
    else r.DrawLine({c.x - s * 0.1f, c.y}, {c.x + s * 0.1f, c.y}, std::max(2.0f, s * 0.03f), k.dark);
}

// Arms either side, lifted while attacking.
void Arms(qx::Renderer& r, Vec2 c, float s, const Pose& p, Color col) {
    for (int side : {-1, 1}) {
        Vec2 shoulder{c.x + side * s * 0.42f, c.y + s * 0.1f};
        Vec2 hand{c.x + side * s * 0.62f, c.y + (p.attacking ? -s * 0.25f : s * 0.3f)};
        r.DrawLine(shoulder, hand, s * 0.13f, col);
        r.FillCircle(hand, s * 0.09f, col);
    }
}

void DrawFigure(qx::Renderer& r, const std::string& kind, Vec2 c, float s, const Pose& p, const Paint& k) {
    c.y += p.bob;
    if (kind == "bird") {
        for (int side : {-1, 1}) {
            float lift = p.attacking ? -0.35f : 0.05f;
            r.FillPolygon({{c.x + side * s * 0.3f, c.y - s * 0.05f}, {c.x + side * s * 0.78f, c.y + s * lift},
                           {c.x + side * s * 0.3f, c.y + s * 0.3f}}, Mul(k.body, 0.8f));
        }
        Ellipse(r, c, s * 0.4f, s * 0.45f, k.body);
        Ellipse(r, {c.x, c.y + s * 0.15f}, s * 0.26f, s * 0.24f, k.light);
        r.FillPolygon({{c.x - s * 0.08f, c.y - s * 0.42f}, {c.x, c.y - s * 0.68f}, {c.x + s * 0.1f, c.y - s * 0.42f}}, k.accent);
        Eyes(r, {c.x, c.y - s * 0.15f}, s, p, k, 0.16f);
        float open = p.attacking ? s * 0.08f : 0.0f;
        r.FillPolygon({{c.x - s * 0.1f, c.y - s * 0.03f}, {c.x, c.y + s * 0.12f + open}, {c.x + s * 0.1f, c.y - s * 0.03f}}, k.accent);
    } else if (kind == "robot") {
        Arms(r, c, s, p, Mul(k.body, 0.75f));
        r.FillRoundedRect({c.x - s * 0.42f, c.y - s * 0.4f, s * 0.84f, s * 0.8f}, s * 0.1f, k.body);
        r.DrawLine({c.x, c.y - s * 0.4f}, {c.x, c.y - s * 0.62f}, s * 0.04f, Mul(k.body, 0.6f));
        r.FillCircle({c.x, c.y - s * 0.64f}, s * 0.07f, k.accent);
        r.FillRoundedRect({c.x - s * 0.32f, c.y - s * 0.26f, s * 0.64f, s * 0.22f}, s * 0.05f, k.dark);
        for (int side : {-1, 1}) r.FillCircle({c.x + side * s * 0.14f + p.look * s * 0.04f, c.y - s * 0.15f}, s * 0.06f, k.accent);
        for (int i = -1; i <= 1; ++i)
            r.FillRect({c.x + i * s * 0.14f - s * 0.04f, c.y + s * 0.12f, s * 0.08f, p.attacking ? s * 0.16f : s * 0.07f}, k.dark);
        for (int side : {-1, 1}) r.FillCircle({c.x + side * s * 0.34f, c.y + s * 0.32f}, s * 0.035f, k.light);
    } else if (kind == "duck") {
        Arms(r, c, s, p, Mul(k.body, 0.85f));
        Ellipse(r, {c.x, c.y + s * 0.12f}, s * 0.45f, s * 0.34f, k.body);
        r.FillCircle({c.x, c.y - s * 0.25f}, s * 0.28f, k.body);
        Eyes(r, {c.x, c.y - s * 0.32f}, s, p, k, 0.12f);
        float open = p.attacking ? s * 0.07f : 0.0f;
        Ellipse(r, {c.x, c.y - s * 0.16f}, s * 0.2f, s * 0.06f + open, k.accent);
        r.FillRect({c.x - s * 0.3f, c.y - s * 0.56f, s * 0.6f, s * 0.07f}, k.dark);  // a sailor's cap brim
        r.FillRoundedRect({c.x - s * 0.2f, c.y - s * 0.72f, s * 0.4f, s * 0.18f}, s * 0.05f, k.light);
    } else if (kind == "cobra") {
        std::vector<Vec2> hood = Ring({c.x, c.y - s * 0.05f}, s * 0.55f, s * 0.5f, 24, 0.0f, 3.14159f);
        hood.push_back({c.x - s * 0.3f, c.y + s * 0.45f});
        hood.push_back({c.x + s * 0.3f, c.y + s * 0.45f});
        r.FillPolygon(hood, k.body);
        r.FillPolygon({{c.x, c.y - s * 0.05f}, {c.x - s * 0.12f, c.y + s * 0.15f}, {c.x, c.y + s * 0.35f}, {c.x + s * 0.12f, c.y + s * 0.15f}}, k.accent);
        Ellipse(r, {c.x, c.y - s * 0.3f}, s * 0.22f, s * 0.18f, Mul(k.body, 1.15f));
        Eyes(r, {c.x, c.y - s * 0.34f}, s, p, k, 0.1f);
        if (p.attacking) {
            r.DrawLine({c.x, c.y - s * 0.16f}, {c.x, c.y - s * 0.02f}, s * 0.025f, Color{0.9f, 0.1f, 0.2f, k.body.a});
            for (int side : {-1, 1})
                r.DrawLine({c.x, c.y - s * 0.02f}, {c.x + side * s * 0.04f, c.y + s * 0.04f}, s * 0.02f, Color{0.9f, 0.1f, 0.2f, k.body.a});
        }
    } else if (kind == "bear") {
        Arms(r, c, s, p, Mul(k.body, 0.85f));
        for (int side : {-1, 1}) {
            r.FillCircle({c.x + side * s * 0.32f, c.y - s * 0.4f}, s * 0.14f, k.body);
            r.FillCircle({c.x + side * s * 0.32f, c.y - s * 0.4f}, s * 0.07f, k.accent);
        }
        r.FillCircle(c, s * 0.48f, k.body);
        Ellipse(r, {c.x, c.y + s * 0.12f}, s * 0.2f, s * 0.15f, k.accent);
        r.FillCircle({c.x, c.y + s * 0.06f}, s * 0.05f, k.dark);
        Eyes(r, {c.x, c.y - s * 0.12f}, s, p, k, 0.2f);
        Mouth(r, {c.x, c.y + s * 0.2f}, s, p, k);
        // Scars across one eye.
        r.DrawLine({c.x + s * 0.12f, c.y - s * 0.26f}, {c.x + s * 0.3f, c.y - s * 0.02f}, s * 0.03f, Mul(k.body, 0.5f));
    } else if (kind == "fox") {
        for (int t = -2; t <= 2; ++t) {  // a fan of tails behind it
            float a = 1.5708f + t * 0.38f;
            Vec2 tip{c.x + std::cos(a) * s * 0.8f, c.y + s * 0.2f - std::sin(a) * s * 0.7f};
            r.DrawLine({c.x, c.y + s * 0.2f}, tip, s * 0.16f, Mul(k.body, 0.9f));
            r.FillCircle(tip, s * 0.09f, k.accent);
        }
        r.FillPolygon({{c.x - s * 0.45f, c.y - s * 0.25f}, {c.x + s * 0.45f, c.y - s * 0.25f}, {c.x, c.y + s * 0.42f}}, k.body);
        for (int side : {-1, 1})
            r.FillPolygon({{c.x + side * s * 0.42f, c.y - s * 0.22f}, {c.x + side * s * 0.36f, c.y - s * 0.66f},
                           {c.x + side * s * 0.14f, c.y - s * 0.25f}}, k.body);
        r.FillPolygon({{c.x - s * 0.2f, c.y + s * 0.05f}, {c.x + s * 0.2f, c.y + s * 0.05f}, {c.x, c.y + s * 0.42f}}, k.accent);
        Eyes(r, {c.x, c.y - s * 0.08f}, s, p, k, 0.18f);
        r.FillCircle({c.x, c.y + s * 0.38f}, s * 0.05f, k.dark);
    } else if (kind == "captain") {
        Arms(r, c, s, p, Mul(k.body, 0.8f));
        r.FillCircle(c, s * 0.46f, k.body);
        r.FillPolygon({{c.x - s * 0.55f, c.y - s * 0.32f}, {c.x + s * 0.55f, c.y - s * 0.32f}, {c.x + s * 0.3f, c.y - s * 0.7f},
                       {c.x, c.y - s * 0.55f}, {c.x - s * 0.3f, c.y - s * 0.7f}}, k.accent);
        r.FillCircle({c.x, c.y - s * 0.48f}, s * 0.06f, k.light);
        Eyes(r, {c.x, c.y - s * 0.08f}, s, p, k, 0.18f);
        r.FillCircle({c.x + s * 0.18f, c.y - s * 0.08f}, s * 0.11f, k.dark);  // the eyepatch
        r.DrawLine({c.x - s * 0.35f, c.y - s * 0.22f}, {c.x + s * 0.35f, c.y + s * 0.02f}, s * 0.025f, k.dark);
        Mouth(r, {c.x, c.y + s * 0.22f}, s, p, k);
    } else if (kind == "medic") {
        // A round nurse-jelly: a domed cap with a cross, trailing tendrils that curl up to attack.
        for (int t = -2; t <= 2; ++t) {
            const float x = c.x + t * s * 0.16f;
            const float sway = p.attacking ? -s * 0.1f : s * 0.06f * std::sin(t + p.bob);
            r.DrawLine({x, c.y + s * 0.1f}, {x + sway, c.y + s * 0.55f}, s * 0.06f, Mul(k.body, 0.8f));
            r.FillCircle({x + sway, c.y + s * 0.55f}, s * 0.05f, k.accent);
        }
        std::vector<Vec2> dome = Ring({c.x, c.y + s * 0.1f}, s * 0.5f, s * 0.55f, 24, 0.0f, 3.14159f);
        r.FillPolygon(dome, k.body);
        Ellipse(r, {c.x, c.y + s * 0.1f}, s * 0.5f, s * 0.08f, Mul(k.body, 0.8f));
        r.FillRect({c.x - s * 0.05f, c.y - s * 0.42f, s * 0.1f, s * 0.26f}, k.light);
        r.FillRect({c.x - s * 0.13f, c.y - s * 0.34f, s * 0.26f, s * 0.1f}, k.light);
        Eyes(r, {c.x, c.y - s * 0.04f}, s, p, k, 0.2f);
        Mouth(r, {c.x, c.y + s * 0.04f}, s * 0.7f, p, k);
    } else if (kind == "beaver") {
        // A builder: a flat scaled tail, a hard hat, two big teeth and a trowel raised to build.
        std::vector<Vec2> tail = Ring({c.x + s * 0.45f, c.y + s * 0.35f}, s * 0.32f, s * 0.14f, 20);
        r.FillPolygon(tail, Mul(k.body, 0.55f));
        for (int i = -1; i <= 1; ++i)
            r.DrawLine({c.x + s * (0.35f + i * 0.1f), c.y + s * 0.25f}, {c.x + s * (0.35f + i * 0.1f), c.y + s * 0.45f},
                       std::max(1.5f, s * 0.015f), Mul(k.body, 0.35f));
        Arms(r, c, s, p, Mul(k.body, 0.85f));
        const Vec2 hand{c.x - s * 0.62f, c.y + (p.attacking ? -s * 0.25f : s * 0.3f)};
        r.FillPolygon({{hand.x - s * 0.1f, hand.y - s * 0.05f}, {hand.x + s * 0.02f, hand.y - s * 0.3f},
                       {hand.x + s * 0.12f, hand.y - s * 0.05f}}, Color{0.75f, 0.78f, 0.82f, k.body.a});
        Ellipse(r, {c.x, c.y + s * 0.05f}, s * 0.42f, s * 0.46f, k.body);
        Ellipse(r, {c.x, c.y + s * 0.18f}, s * 0.24f, s * 0.22f, Mul(k.body, 1.3f));
        Eyes(r, {c.x, c.y - s * 0.12f}, s, p, k, 0.17f);
        r.FillCircle({c.x, c.y + s * 0.02f}, s * 0.06f, k.dark);
        for (int side : {-1, 1}) r.FillRect({c.x + side * s * 0.055f - s * 0.05f, c.y + s * 0.1f, s * 0.1f, s * (p.attacking ? 0.16f : 0.12f)}, k.light);
        std::vector<Vec2> hat = Ring({c.x, c.y - s * 0.32f}, s * 0.36f, s * 0.26f, 20, 0.0f, 3.14159f);
        r.FillPolygon(hat, k.accent);
        r.FillRect({c.x - s * 0.46f, c.y - s * 0.35f, s * 0.92f, s * 0.07f}, Mul(k.accent, 0.8f));
    } else if (kind == "wrestler") {
        // A masked brawler: broad shoulders, a belt, fists up when it attacks.
        for (int side : {-1, 1}) {
            const Vec2 shoulder{c.x + side * s * 0.4f, c.y - s * 0.05f};
            const Vec2 fist{c.x + side * s * (p.attacking ? 0.4f : 0.62f), c.y + (p.attacking ? -s * 0.38f : s * 0.25f)};
            r.DrawLine(shoulder, fist, s * 0.16f, Mul(k.body, 0.9f));
            r.FillCircle(fist, s * 0.13f, k.accent);
        }
        r.FillRoundedRect({c.x - s * 0.46f, c.y - s * 0.2f, s * 0.92f, s * 0.62f}, s * 0.18f, k.body);
        r.FillRect({c.x - s * 0.46f, c.y + s * 0.22f, s * 0.92f, s * 0.1f}, k.accent);
        r.FillCircle({c.x, c.y + s * 0.27f}, s * 0.08f, Color{1.0f, 0.85f, 0.25f, k.body.a});
        r.FillCircle({c.x, c.y - s * 0.32f}, s * 0.27f, k.accent);  // the mask
        for (int side : {-1, 1})
            r.FillPolygon({{c.x + side * s * 0.04f, c.y - s * 0.4f}, {c.x + side * s * 0.22f, c.y - s * 0.44f},
                           {c.x + side * s * 0.18f, c.y - s * 0.28f}}, k.light);
        Eyes(r, {c.x, c.y - s * 0.36f}, s * 0.8f, p, k, 0.16f);
        Mouth(r, {c.x, c.y - s * 0.18f}, s * 0.8f, p, k);
    } else if (kind == "crab") {
        // A crab with two great claws, the rake: they swing out to the sides as it winds up.
        for (int side : {-1, 1}) {
            for (int l = 0; l < 3; ++l)
                r.DrawLine({c.x + side * s * 0.3f, c.y + s * (0.1f + l * 0.1f)}, {c.x + side * s * 0.62f, c.y + s * (0.3f + l * 0.12f)},
                           s * 0.05f, Mul(k.body, 0.75f));
            const Vec2 elbow{c.x + side * s * 0.55f, c.y - s * 0.2f};
            const Vec2 claw{c.x + side * s * (p.attacking ? 0.9f : 0.62f), c.y - s * (p.attacking ? 0.2f : 0.55f)};
            r.DrawLine({c.x + side * s * 0.3f, c.y}, elbow, s * 0.1f, Mul(k.body, 0.9f));
            r.DrawLine(elbow, claw, s * 0.1f, Mul(k.body, 0.9f));
            r.FillCircle(claw, s * 0.17f, k.accent);
            r.FillPolygon({{claw.x, claw.y}, {claw.x + side * s * 0.22f, claw.y - s * 0.14f}, {claw.x + side * s * 0.08f, claw.y + s * 0.04f}}, k.dark);
        }
        Ellipse(r, {c.x, c.y + s * 0.08f}, s * 0.46f, s * 0.3f, k.body);
        for (int side : {-1, 1}) {
            r.DrawLine({c.x + side * s * 0.14f, c.y - s * 0.14f}, {c.x + side * s * 0.18f, c.y - s * 0.34f}, s * 0.04f, Mul(k.body, 0.8f));
            r.FillCircle({c.x + side * s * 0.18f, c.y - s * 0.36f}, s * 0.08f, k.light);
            r.FillCircle({c.x + side * s * 0.18f + p.look * s * 0.03f, c.y - s * 0.36f}, s * 0.04f, k.dark);
        }
        Mouth(r, {c.x, c.y + s * 0.12f}, s * 0.8f, p, k);
    } else if (kind == "owl") {
        // A horned owl with a wand-like feather: the keeper of broken blocks.
        for (int side : {-1, 1}) {
            const float lift = p.attacking ? -0.3f : 0.1f;
            r.FillPolygon({{c.x + side * s * 0.32f, c.y - s * 0.1f}, {c.x + side * s * 0.7f, c.y + s * lift},
                           {c.x + side * s * 0.36f, c.y + s * 0.38f}}, Mul(k.body, 0.75f));
            r.FillPolygon({{c.x + side * s * 0.16f, c.y - s * 0.4f}, {c.x + side * s * 0.32f, c.y - s * 0.68f},
                           {c.x + side * s * 0.36f, c.y - s * 0.34f}}, k.body);
        }
        Ellipse(r, {c.x, c.y + s * 0.02f}, s * 0.4f, s * 0.46f, k.body);
        Ellipse(r, {c.x, c.y + s * 0.2f}, s * 0.26f, s * 0.24f, Mul(k.body, 1.35f));
        for (int side : {-1, 1}) r.FillCircle({c.x + side * s * 0.15f, c.y - s * 0.17f}, s * 0.14f, k.accent);
        Eyes(r, {c.x, c.y - s * 0.17f}, s, p, k, 0.15f);
        r.FillPolygon({{c.x - s * 0.05f, c.y - s * 0.06f}, {c.x + s * 0.05f, c.y - s * 0.06f}, {c.x, c.y + (p.attacking ? s * 0.1f : s * 0.04f)}}, k.dark);
    } else if (kind == "bulldog") {
        // A bulldog in a spiked collar: heavy jowls, an underbite, ears flopped down.
        Arms(r, c, s, p, Mul(k.body, 0.85f));
        for (int side : {-1, 1})
            r.FillPolygon({{c.x + side * s * 0.3f, c.y - s * 0.38f}, {c.x + side * s * 0.56f, c.y - s * 0.3f},
                           {c.x + side * s * 0.44f, c.y - s * 0.08f}}, Mul(k.body, 0.6f));
        Ellipse(r, c, s * 0.48f, s * 0.42f, k.body);
        Ellipse(r, {c.x, c.y + s * 0.16f}, s * 0.34f, s * 0.2f, Mul(k.body, 1.25f));
        r.FillCircle({c.x, c.y + s * 0.02f}, s * 0.07f, k.dark);
        Eyes(r, {c.x, c.y - s * 0.14f}, s, p, k, 0.18f);
        Ellipse(r, {c.x, c.y + s * 0.22f}, s * 0.16f, p.attacking ? s * 0.1f : s * 0.05f, k.dark);
        for (int side : {-1, 1}) r.FillPolygon({{c.x + side * s * 0.1f, c.y + s * 0.2f}, {c.x + side * s * 0.06f, c.y + s * 0.1f},
                                                {c.x + side * s * 0.14f, c.y + s * 0.2f}}, k.light);
        r.FillRect({c.x - s * 0.4f, c.y + s * 0.36f, s * 0.8f, s * 0.08f}, k.accent);
        for (int i = -3; i <= 3; ++i)
            r.FillPolygon({{c.x + i * s * 0.11f - s * 0.03f, c.y + s * 0.36f}, {c.x + i * s * 0.11f, c.y + s * 0.3f},
                           {c.x + i * s * 0.11f + s * 0.03f, c.y + s * 0.36f}}, k.light);
    } else if (kind == "moth") {
        // A moth with four patterned wings that beat up when it fires.
        for (int side : {-1, 1}) {
            const float lift = p.attacking ? -0.2f : 0.0f;
            r.FillPolygon({{c.x + side * s * 0.08f, c.y - s * 0.1f}, {c.x + side * s * 0.7f, c.y - s * (0.55f - lift)},
                           {c.x + side * s * 0.6f, c.y + s * 0.05f}}, k.body);
            r.FillPolygon({{c.x + side * s * 0.08f, c.y + s * 0.05f}, {c.x + side * s * 0.5f, c.y + s * 0.2f},
                           {c.x + side * s * 0.3f, c.y + s * 0.5f}}, Mul(k.body, 0.8f));
            r.FillCircle({c.x + side * s * 0.42f, c.y - s * 0.25f}, s * 0.09f, k.accent);
            r.DrawLine({c.x + side * s * 0.05f, c.y - s * 0.35f}, {c.x + side * s * 0.2f, c.y - s * 0.6f}, s * 0.025f, k.dark);
        }
        Ellipse(r, {c.x, c.y + s * 0.05f}, s * 0.13f, s * 0.4f, Mul(k.accent, 0.7f));
        r.FillCircle({c.x, c.y - s * 0.3f}, s * 0.16f, Mul(k.accent, 0.8f));
        Eyes(r, {c.x, c.y - s * 0.3f}, s * 0.7f, p, k, 0.12f);
    } else if (kind == "walrus") {
        // A walrus in a sailor's knit cap: whiskered snout and two long tusks.
        Arms(r, c, s, p, Mul(k.body, 0.8f));
        Ellipse(r, {c.x, c.y + s * 0.08f}, s * 0.5f, s * 0.44f, k.body);
        Ellipse(r, {c.x - s * 0.12f, c.y + s * 0.1f}, s * 0.15f, s * 0.12f, Mul(k.body, 1.3f));
        Ellipse(r, {c.x + s * 0.12f, c.y + s * 0.1f}, s * 0.15f, s * 0.12f, Mul(k.body, 1.3f));
        for (int side : {-1, 1}) {
            r.FillPolygon({{c.x + side * s * 0.1f, c.y + s * 0.18f}, {c.x + side * s * 0.16f, c.y + s * 0.18f},
                           {c.x + side * s * 0.13f, c.y + s * (p.attacking ? 0.62f : 0.52f)}}, k.accent);
            for (int w = 0; w < 3; ++w)
                r.DrawLine({c.x + side * s * 0.2f, c.y + s * (0.06f + w * 0.05f)}, {c.x + side * s * 0.38f, c.y + s * (0.03f + w * 0.07f)},
                           std::max(1.5f, s * 0.012f), k.dark);
        }
        r.FillCircle({c.x, c.y + s * 0.02f}, s * 0.05f, k.dark);
        Eyes(r, {c.x, c.y - s * 0.15f}, s, p, k, 0.16f);
        std::vector<Vec2> cap = Ring({c.x, c.y - s * 0.3f}, s * 0.34f, s * 0.22f, 20, 0.0f, 3.14159f);
        r.FillPolygon(cap, Color{0.2f, 0.3f, 0.7f, k.body.a});
        r.FillCircle({c.x, c.y - s * 0.54f}, s * 0.07f, k.light);
    } else if (kind == "turtle") {
        // A turtle knight: a domed, plated shell, a helmeted head and stubby arms.
        Arms(r, c, s, p, Mul(k.body, 0.9f));
        std::vector<Vec2> shell = Ring({c.x, c.y + s * 0.2f}, s * 0.52f, s * 0.55f, 24, 0.0f, 3.14159f);
        r.FillPolygon(shell, k.accent);
        for (int i = -1; i <= 1; ++i) r.FillCircle({c.x + i * s * 0.22f, c.y - s * 0.02f}, s * 0.09f, Mul(k.accent, 0.7f));
        r.FillCircle({c.x, c.y - s * 0.22f}, s * 0.1f, Mul(k.accent, 0.7f));
        r.FillRect({c.x - s * 0.52f, c.y + s * 0.18f, s * 1.04f, s * 0.08f}, Mul(k.accent, 0.6f));
        r.FillCircle({c.x, c.y + s * 0.42f}, s * 0.2f, k.body);
        Eyes(r, {c.x, c.y + s * 0.4f}, s * 0.7f, p, k, 0.14f);
        r.FillRect({c.x - s * 0.2f, c.y + s * 0.26f, s * 0.4f, s * 0.07f}, Color{0.75f, 0.78f, 0.82f, k.body.a});
    } else if (kind == "shark") {
        // A shark standing tall: dorsal fin, side fins, a toothy grin that opens to fire.
        r.FillPolygon({{c.x - s * 0.1f, c.y - s * 0.42f}, {c.x + s * 0.05f, c.y - s * 0.78f}, {c.x + s * 0.18f, c.y - s * 0.4f}}, Mul(k.body, 0.8f));
        for (int side : {-1, 1})
            r.FillPolygon({{c.x + side * s * 0.36f, c.y}, {c.x + side * s * 0.72f, c.y + s * (p.attacking ? -0.2f : 0.25f)},
                           {c.x + side * s * 0.34f, c.y + s * 0.2f}}, Mul(k.body, 0.85f));
        Ellipse(r, c, s * 0.42f, s * 0.5f, k.body);
        Ellipse(r, {c.x, c.y + s * 0.15f}, s * 0.28f, s * 0.3f, k.accent);
        Eyes(r, {c.x, c.y - s * 0.2f}, s, p, k, 0.2f);
        const float open = p.attacking ? s * 0.1f : s * 0.04f;
        Ellipse(r, {c.x, c.y + s * 0.1f}, s * 0.22f, open, k.dark);
        for (int i = -3; i <= 3; ++i)
            r.FillPolygon({{c.x + i * s * 0.06f - s * 0.025f, c.y + s * 0.1f - open}, {c.x + i * s * 0.06f, c.y + s * 0.1f - open + s * 0.05f},
                           {c.x + i * s * 0.06f + s * 0.025f, c.y + s * 0.1f - open}}, k.light);
    } else if (kind == "hawk") {
        // A hawk in a scope visor: broad wings, hooked beak, talons forward to fire.
        for (int side : {-1, 1}) {
            const float lift = p.attacking ? -0.4f : -0.05f;
            r.FillPolygon({{c.x + side * s * 0.25f, c.y - s * 0.1f}, {c.x + side * s * 0.85f, c.y + s * lift},
                           {c.x + side * s * 0.7f, c.y + s * 0.15f}, {c.x + side * s * 0.3f, c.y + s * 0.3f}}, Mul(k.body, 0.8f));
        }
        Ellipse(r, c, s * 0.34f, s * 0.46f, k.body);
        Ellipse(r, {c.x, c.y + s * 0.15f}, s * 0.2f, s * 0.25f, Mul(k.body, 1.4f));
        r.FillRoundedRect({c.x - s * 0.26f, c.y - s * 0.28f, s * 0.52f, s * 0.14f}, s * 0.05f, k.dark);
        for (int side : {-1, 1}) r.FillCircle({c.x + side * s * 0.12f, c.y - s * 0.21f}, s * 0.05f, Color{1.0f, 0.2f, 0.15f, k.body.a});
        r.FillPolygon({{c.x - s * 0.07f, c.y - s * 0.1f}, {c.x + s * 0.07f, c.y - s * 0.1f}, {c.x + s * 0.02f, c.y + s * 0.08f}}, k.accent);
    } else {  // "cat"
        r.DrawLine({c.x + s * 0.35f, c.y + s * 0.3f}, {c.x + s * 0.7f, c.y - s * 0.1f}, s * 0.09f, Mul(k.body, 0.85f));
        Arms(r, c, s, p, Mul(k.body, 0.9f));
        for (int side : {-1, 1}) {
            r.FillPolygon({{c.x + side * s * 0.44f, c.y - s * 0.2f}, {c.x + side * s * 0.38f, c.y - s * 0.66f},
                           {c.x + side * s * 0.1f, c.y - s * 0.4f}}, k.body);
            r.FillPolygon({{c.x + side * s * 0.36f, c.y - s * 0.3f}, {c.x + side * s * 0.34f, c.y - s * 0.55f},
                           {c.x + side * s * 0.18f, c.y - s * 0.4f}}, k.accent);
        }
        r.FillCircle(c, s * 0.46f, k.body);
        Ellipse(r, {c.x, c.y + s * 0.14f}, s * 0.24f, s * 0.16f, k.accent);
        Eyes(r, {c.x, c.y - s * 0.1f}, s, p, k, 0.19f);
        for (int side : {-1, 1})
            for (int w = 0; w < 2; ++w)
                r.DrawLine({c.x + side * s * 0.14f, c.y + s * (0.1f + w * 0.06f)},
                           {c.x + side * s * 0.4f, c.y + s * (0.06f + w * 0.1f)}, std::max(1.5f, s * 0.015f), k.dark);
        Mouth(r, {c.x, c.y + s * 0.2f}, s, p, k);
    }
}

float ScreenSpan(qx::Object* o, float local) {
    return std::fabs(local * o->lossyScale().x) * qx::kUiUnitsPerWorldUnit;
}

void DrawBosses(qx::Scene& scene, qx::Renderer& r) {
    Vec2 hero{0.0f, 0.0f};
    bool haveHero = false;
    if (SC_PlayData* pd = SC_PlayData::Ins())
        if (SC_Player* h = pd->scPlayer.get()) {
            hero = fielddraw::WorldToScreen(h->object()->position());
            haveHero = true;
        }
    for (SC_Boss* b : scene.FindObjectsOfType<SC_Boss>()) {
        qx::Object* o = b->object();
        if (b->isDead || !o->activeInHierarchy()) continue;
        const Vec2 c = fielddraw::WorldToScreen(o->position());
        const float s = ScreenSpan(o, b->figureSize);
        Pose pose;
        pose.attacking = b->currentAnimation == b->AName_Attack1 && !b->AName_Attack1.empty();
        pose.angry = static_cast<int>(b->bossPhase) >= 1;
        pose.look = haveHero ? std::clamp((hero.x - c.x) / 200.0f, -1.0f, 1.0f) : 0.0f;
        pose.bob = std::sin(b->runningTime * 6.0f) * s * 0.02f;
        // New_016's animator in its active state: a pulsing aura.
        if (b->bossClass == BossClass::New_016 && pose.angry)
            r.DrawRing(c, s * (0.62f + 0.04f * std::sin(b->runningTime * 9.0f)), s * 0.05f, WithAlpha(b->accentColor, 0.6f));
        Ellipse(r, {c.x, c.y + s * 0.62f}, s * 0.34f, s * 0.07f, Color::Bytes(0, 0, 0, 60));
        Paint paint = Paint::Of(*b, 1.0f);
        if (b->flashFrames > 0) paint.body = paint.accent = Color::White();
        // New_010's heal window: a green glow rising round it while its hit points climb.
        if (auto* h = dynamic_cast<SC_Boss_New_010*>(b);
            h && h->bossSpecialSkillStatus == SC_Boss_New_010::BossSpecialSkillStatus::Idle && h->bossPhase == BOSS_PHASE::PHASE_1) {
            const float k = std::fmod(h->SpecialSkillRetentionTimeDelay * 2.0f, 1.0f);
            r.FillCircle(c, s * 0.7f, Color::Bytes(90, 240, 140, 45));
            r.DrawRing(c, s * (0.45f + 0.35f * k), s * 0.04f, Color{0.4f, 1.0f, 0.55f, 0.8f * (1.0f - k)});
            for (int i = 0; i < 3; ++i) {
                const float x = c.x + (i - 1) * s * 0.5f, y = c.y - s * (0.2f + 0.6f * std::fmod(k + i * 0.33f, 1.0f));
                r.FillRect({x - s * 0.02f, y - s * 0.07f, s * 0.04f, s * 0.14f}, Color::Bytes(120, 255, 150, 200));
                r.FillRect({x - s * 0.07f, y - s * 0.02f, s * 0.14f, s * 0.04f}, Color::Bytes(120, 255, 150, 200));
            }
        }
        // A revival window open: a violet halo while the kept blocks come back.
        if (auto* v = dynamic_cast<SC_BossRevival*>(b); v && v->isCellCreate) {
            const float k = std::fmod(v->specialSkillDelay * 1.5f, 1.0f);
            r.DrawRing(c, s * (0.55f + 0.15f * k), s * 0.05f, Color{0.75f, 0.5f, 1.0f, 0.8f - 0.5f * k});
        }
        DrawFigure(r, b->figure, c, s, pose, paint);
        // 007's shield while it is up: a bright bubble over the figure.
        if (auto* d = dynamic_cast<SC_Boss_007*>(b); d && d->ShieldUp()) {
            r.FillCircle(c, s * 0.7f, Color::Bytes(130, 210, 255, 60));
            r.DrawRing(c, s * 0.7f, s * 0.04f, Color::Bytes(180, 235, 255, 200));
        }
        // New_009's fragment: the same figure, smaller and paler, on its mirrored path.
        if (auto* g = dynamic_cast<SC_Boss_New_009*>(b); g && g->FragmentShown()) {
            qx::Object* f = g->fragmentationTransfom.get();
            Paint ghost = Paint::Of(*b, 0.75f);
            ghost.body = Mul(ghost.body, 1.25f);
            DrawFigure(r, b->figure, fielddraw::WorldToScreen(f->position()), s * 0.7f, pose, ghost);
        }
        // The rage copies over the boss (one drawing order above it): red, swollen by their own
        // scale, fading by their tint.
        for (qx::Object* child : o->children()) {
            auto* rage = child->GetComponent<SC_BossRageCopy>();
            if (!rage || child->pendingDestroy()) continue;
            Color red = rage->tint;
            red.a *= 0.55f;
            DrawFigure(r, b->figure, c, s * child->localScale().x, pose, Paint::Flat(red));
        }
        // The rage marks over its head while they last.
        for (qx::Object* child : o->children()) {
            auto* mark = child->GetComponent<SC_BossRageMark>();
            if (!mark || child->pendingDestroy()) continue;
            const Vec2 m = fielddraw::WorldToScreen(child->position());
            const float k = s * 0.16f * (1.0f + 0.3f * std::sin(mark->age * 20.0f));
            for (int i = 0; i < 4; ++i) {
                const float a = 0.785f + i * 1.5708f;
                r.DrawLine({m.x + std::cos(a) * k * 0.3f, m.y + std::sin(a) * k * 0.3f}, {m.x + std::cos(a) * k, m.y + std::sin(a) * k},
                           std::max(3.0f, k * 0.35f), Color::Bytes(255, 50, 40));
            }
        }
    }
}

// New_003's side walls: each sprite of a raised wall, at the height its y scale gives.
void DrawBossWalls(qx::Scene& scene, qx::Renderer& r) {
    for (SC_Boss_New_003* b : scene.FindObjectsOfType<SC_Boss_New_003>())
        for (qx::ObjRef* ref : {&b->leftWall, &b->rightWall})
            if (qx::Object* w = ref->get(); w && w->localScale().y > 0.0f) DrawSkillSprites(r, w);
}

// Every box sprite of a skill object (a wall, a warning zone, a rake), at the size its scale gives.
void DrawSkillSprites(qx::Renderer& r, qx::Object* o) {
    if (!o || !o->activeInHierarchy()) return;
    for (SC_Sprite* sp : o->GetComponentsInChildren<SC_Sprite>()) {
        qx::Object* so = sp->object();
        const Vec2 c = fielddraw::WorldToScreen(so->position());
        const Vec2 ls = so->lossyScale();
        const float k = qx::kUiUnitsPerWorldUnit;
        const Vec2 size{std::fabs(sp->size.x * ls.x) * k, std::fabs(sp->size.y * ls.y) * k};
        if (size.x <= 0.0f || size.y <= 0.0f) continue;
        r.FillRect({c.x - size.x * 0.5f, c.y - size.y * 0.5f, size.x, size.y}, sp->color);
    }
}

// Under the bosses: New_012's warning zone (at the width it has widened to) and New_013's lane
// markers and rakes.
void DrawTackleZones(qx::Scene& scene, qx::Renderer& r) {
    // 009's special bullet: an anchor ball with a chain back to the boss while it is out.
    for (SC_Boss_009* b : scene.FindObjectsOfType<SC_Boss_009>()) {
        qx::Object* o = b->objSpecialSkill.get();
        if (!o || !o->activeInHierarchy() || b->isDead) continue;
        const Vec2 at = fielddraw::WorldToScreen(o->position());
        const Vec2 from = fielddraw::WorldToScreen(b->object()->position());
        const float rad = 26.0f * std::fabs(o->lossyScale().x) * qx::kUiUnitsPerWorldUnit;
        r.DrawLine(from, at, std::max(2.0f, rad * 0.15f), Color::Bytes(150, 150, 165, 200));
        r.FillCircle(at, rad, Color::Bytes(90, 90, 105));
        for (int i = 0; i < 6; ++i) {
            const float a = i * 1.0472f;
            r.FillPolygon({{at.x + std::cos(a - 0.25f) * rad, at.y + std::sin(a - 0.25f) * rad},
                           {at.x + std::cos(a) * rad * 1.45f, at.y + std::sin(a) * rad * 1.45f},
                           {at.x + std::cos(a + 0.25f) * rad, at.y + std::sin(a + 0.25f) * rad}}, Color::Bytes(200, 200, 215));
        }
    }
    for (SC_Boss_New_012* b : scene.FindObjectsOfType<SC_Boss_New_012>()) DrawSkillSprites(r, b->Obj_RedZone.get());
    // 005's target markers: a red sight ring with a cross while each lies on its spot.
    for (SC_Boss_005* b : scene.FindObjectsOfType<SC_Boss_005>())
        for (qx::ObjRef& m : b->Obj_TargetTing) {
            qx::Object* o = m.get();
            if (!o || !o->activeInHierarchy()) continue;
            const Vec2 c = fielddraw::WorldToScreen(o->position());
            const float rad = 32.0f * std::fabs(o->lossyScale().x) * qx::kUiUnitsPerWorldUnit;
            r.DrawRing(c, rad, std::max(2.0f, rad * 0.1f), Color::Bytes(255, 60, 50, 220));
            r.DrawLine({c.x - rad * 1.2f, c.y}, {c.x + rad * 1.2f, c.y}, std::max(1.5f, rad * 0.06f), Color::Bytes(255, 60, 50, 220));
            r.DrawLine({c.x, c.y - rad * 1.2f}, {c.x, c.y + rad * 1.2f}, std::max(1.5f, rad * 0.06f), Color::Bytes(255, 60, 50, 220));
        }
    for (SC_Boss_006* b : scene.FindObjectsOfType<SC_Boss_006>())
        for (qx::ObjRef* ref : {&b->Obj_LeftRedZone, &b->Obj_RightRedZone}) DrawSkillSprites(r, ref->get());
    for (SC_Boss_New_013* b : scene.FindObjectsOfType<SC_Boss_New_013>())
        for (qx::ObjRef* ref : {&b->leftRedZone, &b->rightRedZone, &b->leftRakeAttack, &b->rightRakeAttack})
            DrawSkillSprites(r, ref->get());
}

// The boss hit-point bar: under the HUD, the boss's share of its hit points and "hp/max".
void DrawBossBar(qx::Scene& /*scene*/, qx::Renderer& r) {
    PlayRunState* ui = PlayRunState::Ins();
    if (!ui || !ui->run().bossBar.shown) return;
    const Run::BossBar& boss = ui->run().bossBar;
    const float frac = std::clamp(boss.fill(), 0.0f, 1.0f);
    const std::string label = fielddraw::HudBossHpText(boss);
    // Under the coin count and left of the pause button.
    const qx::RectF bar{120.0f, 100.0f, 500.0f, 22.0f};
    r.FillRoundedRect({bar.x - 3.0f, bar.y - 3.0f, bar.w + 6.0f, bar.h + 6.0f}, 9.0f, Color::Bytes(10, 8, 20, 230));
    r.FillRoundedRect(bar, 7.0f, Color::Bytes(60, 20, 30));
    if (frac > 0.0f) r.FillRoundedRect({bar.x, bar.y, bar.w * frac, bar.h}, 7.0f, Color::Bytes(230, 60, 70));
    const qx::FontKey font{qx::fontpaths::kLatinBold, 15};
    int w = 0, h = 0;
    qx::FontLibrary::Get().Measure(font, label, w, h);
    const Vec2 tl{bar.x + bar.w * 0.5f - w * 0.5f, bar.y + bar.h * 0.5f - h * 0.5f};
    r.DrawTextScreen(font, label, {tl.x + 1.0f, tl.y + 1.0f}, Color::Black());
    r.DrawTextScreen(font, label, tl, Color::White());
    r.DrawTextScreen(font, "BOSS", {bar.x - 52.0f, bar.y + 1.0f}, Color::Bytes(255, 120, 110));
}

const fielddraw::PassRegistration kTackleZones(fielddraw::Layer::AfterCells, DrawTackleZones);
const fielddraw::PassRegistration kBosses(fielddraw::Layer::AfterCells, DrawBosses);
const fielddraw::PassRegistration kBossWalls(fielddraw::Layer::AfterCells, DrawBossWalls);
const fielddraw::PassRegistration kBossBar(fielddraw::Layer::AfterEffects, DrawBossBar);

}  // namespace
