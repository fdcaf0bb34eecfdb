// The field's picture of the special bullets (the bomb's pulsing core and fuse, the meteor's
// flame, the boomerang's spinning blade, the frozen crystal, the festival ring, the reflection
// halo), the angel, devil and merchant figures, the exit lever with its arrows, pointer and
// handle, and every field label (a figure's caption, the lever's counters, a bomb's countdown).
// Each part is drawn from its template's sprites at the size it was made, through the object's
// own transform, so a mirrored lever or a narrowing figure shows as it is.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/input/screen_space.h"
#include "engine/render/fonts.h"
#include "engine/render/renderer.h"
#include "engine/render/text_layout.h"
#include "field/FieldLabel.h"
#include "field/SC_Bullet.h"
#include "field/SC_Figure.h"
#include "run/FieldDraw.h"
#include "stage/PrefabLoader.h"
#include "stage/SC_ElevatorLever.h"

namespace {

using qx::Color;
using qx::Vec2;
constexpr double kPi = 3.14159265358979323846;

using Map = fielddraw::PartToScreen;

// A point of an object's own frame on the screen, through the field's camera.
Vec2 Screen(const qx::Object* o, Vec2 local) { return fielddraw::WorldToScreen(o->TransformPoint(local)); }

Color Faded(Color c, float a) { return {c.r, c.g, c.b, c.a * a}; }

void Polygon(qx::Renderer& r, const qx::Object* o, const std::vector<Vec2>& local, Color c, Map map = Screen) {
    std::vector<Vec2> pts;
    pts.reserve(local.size());
    for (Vec2 p : local) pts.push_back(map(o, p));
    r.FillPolygon(pts, c);
}

// An ellipse of the sprite's size through the object's transform; a ring when `width` > 0.
void Ellipse(qx::Renderer& r, const qx::Object* o, Vec2 size, Color c, float width = 0.0f, Map map = Screen) {
    constexpr int n = 28;
    std::vector<Vec2> pts;
    for (int i = 0; i < n; ++i) {
        double a = 2.0 * kPi * i / n;
        pts.push_back(map(o, {size.x * 0.5f * static_cast<float>(std::cos(a)), size.y * 0.5f * static_cast<float>(std::sin(a))}));
    }
    if (width <= 0.0f) {
        r.FillPolygon(pts, c);
        return;
    }
    for (int i = 0; i < n; ++i) r.DrawLine(pts[static_cast<size_t>(i)], pts[static_cast<size_t>((i + 1) % n)], width, c);
}

// Bold text centred on `centre`, each line centred, over a thin outline; a character the
// Latin face lacks comes from the CJK face, and lines wrap at `maxWidth` pixels when it is set.
void Text(qx::Renderer& r, const std::string& s, Vec2 centre, int size, Color c, Color outline, float maxWidth = 0.0f) {
    qx::TextRun run;
    run.text = s;
    run.bold = true;
    qx::TextLayoutParams p;
    p.fontSize = size;
    p.maxWidth = maxWidth;
    const qx::TextLayout l = qx::LayoutText({run}, qx::TextFonts{}, p);
    static constexpr Vec2 kOutline[4] = {{-1.5f, 0}, {1.5f, 0}, {0, -1.5f}, {0, 1.5f}};
    const float top = centre.y - l.height * 0.5f;
    for (const qx::TextLine& line : l.lines)
        for (const qx::TextPiece& piece : line.pieces) {
            const Vec2 tl{centre.x - line.width * 0.5f + piece.x, top + piece.y};
            for (Vec2 d : kOutline) r.DrawTextScreen(piece.font, piece.text, tl + d, outline);
            r.DrawTextScreen(piece.font, piece.text, tl, c);
        }
}

// One template sprite in its shape, in the object's frame (spin in degrees for the shapes that
// turn on their own), put on the screen through `map`.
void Part(qx::Renderer& r, const SC_Sprite& s, float alpha, float spin = 0.0f, Map map = Screen) {
    const qx::Object* o = s.object();
    const Vec2 h = s.size * 0.5f;
    const Color c = Faded(s.color, alpha);
    if (c.a <= 0.0f) return;
    const std::string& shape = s.shape;
    if (shape == "circle") {
        Ellipse(r, o, s.size, c, 0.0f, map);
    } else if (shape == "ring") {
        Ellipse(r, o, s.size, c, 3.0f, map);
    } else if (shape == "triangle") {
        Polygon(r, o, {{-h.x, -h.y}, {h.x, -h.y}, {0.0f, h.y}}, c, map);
    } else if (shape == "wing") {
        // A feathered wing spreading outward (-x) from the body.
        Polygon(r, o, {{h.x, h.y * 0.5f}, {-h.x * 0.2f, h.y}, {-h.x, h.y * 0.4f}, {-h.x * 0.7f, -h.y * 0.1f},
                       {-h.x * 0.9f, -h.y * 0.5f}, {-h.x * 0.3f, -h.y * 0.6f}, {h.x, -h.y * 0.3f}}, c, map);
        Polygon(r, o, {{h.x * 0.6f, h.y * 0.1f}, {-h.x * 0.5f, h.y * 0.55f}, {-h.x * 0.35f, h.y * 0.1f}},
                Faded({0.8f, 0.86f, 1.0f, 1.0f}, alpha), map);
    } else if (shape == "batwing") {
        Polygon(r, o, {{h.x, h.y * 0.6f}, {-h.x * 0.3f, h.y}, {-h.x, h.y * 0.2f}, {-h.x * 0.6f, -h.y * 0.2f},
                       {-h.x * 0.45f, -h.y * 0.7f}, {-h.x * 0.05f, -h.y * 0.35f}, {h.x * 0.3f, -h.y * 0.8f},
                       {h.x, -h.y * 0.2f}}, c, map);
    } else if (shape == "handle") {
        // A stick from its pivot with a knob on top; the pull turns the object.
        const Vec2 a = map(o, {0.0f, 0.0f}), b = map(o, {0.0f, s.size.y});
        const float w = std::max(3.0f, (map(o, {s.size.x, 0.0f}) - a).length());
        r.DrawLine(a, b, w, Faded({0.6f, 0.62f, 0.7f, 1.0f}, alpha));
        r.FillCircle(b, w * 1.2f, c);
    } else if (shape == "chevron" || shape == "chevron_down") {
        // Points to -x (towards the lever; a mirrored lever mirrors it), or down.
        std::vector<Vec2> pts = {{h.x, h.y}, {-h.x, 0.0f}, {h.x, -h.y}, {h.x * 0.3f, 0.0f}};
        if (shape == "chevron_down")
            for (Vec2& p : pts) p = {p.y * (h.x / h.y), p.x * (h.y / h.x)};
        Polygon(r, o, pts, c, map);
    } else if (shape == "boomerang") {
        const double a0 = static_cast<double>(spin) * kPi / 180.0;
        auto at = [&](double deg, float len) {
            const double a = a0 + deg * kPi / 180.0;
            return Vec2{len * static_cast<float>(std::cos(a)), len * static_cast<float>(std::sin(a))};
        };
        const Vec2 c0 = map(o, {0.0f, 0.0f});
        const float w = std::max(4.0f, (map(o, {s.size.x * 0.22f, 0.0f}) - c0).length());
        r.DrawLine(c0, map(o, at(0.0, h.x)), w, c);
        r.DrawLine(c0, map(o, at(110.0, h.x)), w, c);
        r.FillCircle(c0, w * 0.6f, c);
    } else if (shape == "crystal") {
        const Vec2 c0 = map(o, {0.0f, 0.0f});
        for (int k = 0; k < 3; ++k) {
            const double a = kPi * k / 3.0 + static_cast<double>(spin) * kPi / 180.0;
            const Vec2 d{h.x * static_cast<float>(std::cos(a)), h.y * static_cast<float>(std::sin(a))};
            r.DrawLine(map(o, d), map(o, {-d.x, -d.y}), 2.5f, c);
        }
        r.FillCircle(c0, 3.0f, c);
    } else {
        Polygon(r, o, {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}}, c, map);
    }
}

// ---- special bullets -----------------------------------------------------------------------

bool IsSpecial(SC_Bullet::BULLET_TYPE t) {
    const int v = static_cast<int>(t);
    return v == 9 || (v >= 1000 && v <= 1004);
}

void DrawSpecialBullets(qx::Scene& scene, qx::Renderer& r) {
    const float t = scene.clock().time();
    for (SC_Bullet* b : scene.FindObjectsOfType<SC_Bullet>()) {
        if (!IsSpecial(b->bulletType())) continue;
        qx::Object* o = b->object();
        for (qx::Object* child : o->children()) {
            if (!child->activeSelf()) continue;
            const SC_Sprite* s = child->GetComponent<SC_Sprite>();
            if (!s) continue;
            float spin = 0.0f;
            if (b->bulletType() == SC_Bullet::BULLET_TYPE::BULLET_BOOMERANG) spin = t * 900.0f;
            if (b->bulletType() == SC_Bullet::BULLET_TYPE::BULLET_FROZON) spin = t * 120.0f;
            float alpha = 1.0f;
            // A lit fuse flickers; a bomb near its end flickers fast.
            if (child->name() == "Fuse") {
                const float pace = b->bombTimer() < 1.5f ? 16.0f : 7.0f;
                alpha = 0.55f + 0.45f * static_cast<float>(std::sin(static_cast<double>(t * pace)));
            }
            Part(r, *s, alpha, spin);
        }
        if (b->bulletType() == SC_Bullet::BULLET_TYPE::BULLET_FESTIVAL) {
            // The ten lights of the next ring, turning.
            const Vec2 c = fielddraw::WorldToScreen(o->position());
            const float rad = 22.0f * std::fabs(o->lossyScale().x) * qx::kUiUnitsPerWorldUnit;
            for (int i = 0; i < 10; ++i) {
                const double a = (i * 36.0 + t * 60.0) * kPi / 180.0;
                r.FillCircle({c.x + rad * static_cast<float>(std::cos(a)), c.y - rad * static_cast<float>(std::sin(a))},
                             3.0f, Color::Bytes(255, 210, 250));
            }
        }
    }
}

// ---- figures -------------------------------------------------------------------------------

void DrawFigures(qx::Scene& scene, qx::Renderer& r) {
    for (SC_Figure* f : scene.FindObjectsOfType<SC_Figure>())
        if (!f->isDead()) fielddraw::DrawFigure(r, f->object(), f->enemyIndex(), f->skeletonColor().a, Screen);
}

// ---- the exit lever ------------------------------------------------------------------------

void DrawSprites(qx::Renderer& r, qx::Object* o) {
    if (!o->activeSelf()) return;
    if (const SC_Sprite* s = o->GetComponent<SC_Sprite>()) Part(r, *s, 1.0f);
    for (qx::Object* c : o->children()) DrawSprites(r, c);
}

void DrawLever(qx::Scene& scene, qx::Renderer& r) {
    SC_ElevatorLever* lever = SC_ElevatorLever::Ins();
    if (!lever || &lever->scene() != &scene || !lever->object()->activeInHierarchy()) return;
    DrawSprites(r, lever->object());
}

// ---- labels --------------------------------------------------------------------------------

// A label's size in screen pixels and its wrap width.
float LabelScale(const FieldLabel& l) { return std::fabs(l.object()->lossyScale().y) * qx::kUiUnitsPerWorldUnit; }
int LabelPixels(const FieldLabel& l) { return std::clamp(static_cast<int>(l.size * LabelScale(l)), 8, 96); }

void DrawLabels(qx::Scene& scene, qx::Renderer& r) {
    for (FieldLabel* l : scene.FindObjectsOfType<FieldLabel>()) {
        if (l->text.empty()) continue;
        Text(r, l->text, fielddraw::WorldToScreen(l->object()->position()), LabelPixels(*l), l->color, l->outline,
             l->maxWidth * LabelScale(*l));
    }
}

const fielddraw::PassRegistration kFigures(fielddraw::Layer::AfterCells, DrawFigures);
const fielddraw::PassRegistration kLever(fielddraw::Layer::AfterCells, DrawLever);
const fielddraw::PassRegistration kBullets(fielddraw::Layer::AfterBullets, DrawSpecialBullets);
const fielddraw::PassRegistration kLabels(fielddraw::Layer::AfterBalls, DrawLabels);

}  // namespace

qx::RectF fielddraw::LabelBounds(const FieldLabel& label) {
    qx::TextRun run;
    run.text = label.text;
    run.bold = true;
    qx::TextLayoutParams p;
    p.fontSize = LabelPixels(label);
    p.maxWidth = label.maxWidth * LabelScale(label);
    const qx::TextLayout l = qx::LayoutText({run}, qx::TextFonts{}, p);
    const Vec2 c = WorldToScreen(label.object()->position());
    return {c.x - l.width * 0.5f, c.y - l.height * 0.5f, l.width, l.height};
}

void fielddraw::DrawFigure(qx::Renderer& r, const qx::Object* o, DB_Enemy::EnemyIndex kind, float alpha, PartToScreen map,
                           float bodyAlpha) {
    const SC_Sprite* body = o->GetComponent<SC_Sprite>();
    // Wings behind the body, the body again over them, then the rest.
    for (qx::Object* c : o->children())
        if (const SC_Sprite* s = c->GetComponent<SC_Sprite>(); s && c->activeSelf() && c->name().rfind("Wing", 0) == 0)
            Part(r, *s, alpha, 0.0f, map);
    if (body) Part(r, *body, bodyAlpha, 0.0f, map);
    for (qx::Object* c : o->children())
        if (const SC_Sprite* s = c->GetComponent<SC_Sprite>(); s && c->activeSelf() && c->name().rfind("Wing", 0) != 0)
            Part(r, *s, alpha, 0.0f, map);
    // A face: a merchant's eyes glint under the hat, the devil grins.
    const Color eye = kind == DB_Enemy::EnemyIndex::TYPE_BLACK_MERCHANT ? Color::Bytes(255, 220, 90) : Color::Bytes(40, 30, 50);
    const float k = (map(o, {0.0f, 1.0f}) - map(o, {0.0f, 0.0f})).length();  // screen pixels per unit of the figure
    for (float sx : {-1.0f, 1.0f}) r.FillCircle(map(o, {sx * 12.0f, 6.0f}), 4.5f * k, Faded(eye, alpha));
    const bool devil = kind == DB_Enemy::EnemyIndex::TYPE_DEVIL;
    const Vec2 m0 = map(o, {-12.0f, devil ? -12.0f : -10.0f}), m1 = map(o, {0.0f, devil ? -18.0f : -15.0f}),
               m2 = map(o, {12.0f, devil ? -12.0f : -10.0f});
    r.DrawLine(m0, m1, 2.5f * k, Faded(Color::Bytes(60, 30, 40), alpha));
    r.DrawLine(m1, m2, 2.5f * k, Faded(Color::Bytes(60, 30, 40), alpha));
}
