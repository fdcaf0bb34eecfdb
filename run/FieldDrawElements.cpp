// Draws the elements of play: the element tint of each cell, the ghost balls of the falling
// guide and the serve arrow's dots, the star ball's element and slow auras, and the orb ring.
// Each is drawn from its template's sprite, at the size it was made.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/UNIT.h"
#include "engine/render/renderer.h"
#include "field/SC_Ball.h"
#include "field/SC_Cell.h"
#include "field/SC_GuideBall.h"
#include "field/SC_Orb.h"
#include "field/SC_OrbController.h"
#include "run/FieldDraw.h"
#include "stage/PrefabLoader.h"

namespace {

using qx::Color;
using qx::Vec2;
using fielddraw::WorldToScreen;

Vec2 ScreenSize(qx::Object* o, Vec2 local) {
    Vec2 s = o->lossyScale();
    return {std::fabs(local.x * s.x) * qx::kUiUnitsPerWorldUnit, std::fabs(local.y * s.y) * qx::kUiUnitsPerWorldUnit};
}

Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

std::vector<Vec2> Polygon(Vec2 c, float radius, int n, float startDeg) {
    std::vector<Vec2> pts;
    for (int i = 0; i < n; ++i) {
        double a = (startDeg + 360.0 * i / n) * 3.14159265358979 / 180.0;
        pts.push_back({c.x + radius * static_cast<float>(std::cos(a)), c.y - radius * static_cast<float>(std::sin(a))});
    }
    return pts;
}

// The outline of a cell's shape (as the field draws the cell), filled and edged in one colour.
void TintShape(qx::Renderer& r, const std::string& shape, Vec2 c, Vec2 size, Color fill, Color edge) {
    const float hw = size.x * 0.5f, hh = size.y * 0.5f;
    std::vector<Vec2> p;
    if (shape == "circle" || shape == "monster") {
        r.FillCircle(c, std::min(hw, hh), fill);
        r.DrawRing(c, std::min(hw, hh), 3.0f, edge);
        return;
    }
    if (shape == "triangle") p = {{c.x - hw, c.y + hh * 0.9f}, {c.x + hw, c.y + hh * 0.9f}, {c.x, c.y - hh}};
    else if (shape == "hexagon") p = Polygon(c, hw, 6, 0.0f);
    if (p.empty()) {
        const qx::RectF rc{c.x - hw, c.y - hh, size.x, size.y};
        r.FillRoundedRect(rc, 4.0f, fill);
        r.DrawRoundedRect(rc, 4.0f, 3.0f, edge);
        return;
    }
    r.FillPolygon(p, fill);
    for (size_t i = 0; i < p.size(); ++i) r.DrawLine(p[i], p[(i + 1) % p.size()], 3.0f, edge);
}

Color TintColour(int code) {
    switch (code) {
        case SC_Cell::COLOR_FIRE: return UNIT::colorEffectFire;
        case SC_Cell::COLOR_ICE: return UNIT::colorEffectIce;
        case SC_Cell::COLOR_LIGHTNING: return UNIT::colorEffectLightning;
        case SC_Cell::COLOR_POISON: return UNIT::colorEffectPoison;
        default: return Color::White();
    }
}

// A cell shows the element tint it is showing now, over its own colours.
void DrawCellTints(qx::Scene& scene, qx::Renderer& r) {
    for (SC_Cell* cell : scene.FindObjectsOfType<SC_Cell>()) {
        if (cell->isDead() || cell->iStateColor_Character() == SC_Cell::COLOR_WHITE) continue;
        qx::Object* o = cell->object();
        auto* sprite = o->GetComponent<SC_Sprite>();
        const std::string& shape = sprite ? sprite->shape : cell->shape();
        const Vec2 size = ScreenSize(o, sprite ? sprite->size : Vec2{40.0f, 40.0f});
        const Color tint = TintColour(cell->iStateColor_Character());
        TintShape(r, shape, WorldToScreen(o->position()), size, WithAlpha(tint, 0.75f), tint);
    }
}

void DrawSpriteDot(qx::Renderer& r, qx::Object* o) {
    auto* s = o->GetComponent<SC_Sprite>();
    if (!s) return;
    const Vec2 size = ScreenSize(o, s->size);
    r.FillCircle(WorldToScreen(o->position()), std::max(1.5f, size.x * 0.5f), s->color);
}

// The ghost balls racing ahead of a falling ball, and the dots of the aimed serve.
void DrawGuides(qx::Scene& scene, qx::Renderer& r) {
    for (SC_GuideBall* g : scene.FindObjectsOfType<SC_GuideBall>()) DrawSpriteDot(r, g->object());
    for (SC_GuideArrowLine* line : scene.FindObjectsOfType<SC_GuideArrowLine>())
        for (const qx::ObjRef& dot : line->guideBall())
            if (qx::Object* d = dot.get(); d && d->activeInHierarchy()) DrawSpriteDot(r, d);
}

// The element rings and the slow haze around each shown ball, under the ball itself.
void DrawBallAuras(qx::Scene& scene, qx::Renderer& r) {
    for (SC_Ball* ball : scene.FindObjectsOfType<SC_Ball>()) {
        for (const qx::ObjRef* ref : {&ball->Obj_Effect_Slow(), &ball->Obj_Effect_Posion(), &ball->Obj_Effect_Lighting(),
                                      &ball->Obj_Effect_Ice(), &ball->Obj_Effect_Fire()}) {
            qx::Object* o = ref->get();
            if (!o || !o->activeInHierarchy()) continue;
            auto* s = o->GetComponent<SC_Sprite>();
            if (!s) continue;
            const Vec2 c = WorldToScreen(o->position());
            const float radius = ScreenSize(o, s->size).x * 0.5f;
            if (s->shape == "ring") {
                r.FillCircle(c, radius, WithAlpha(s->color, s->color.a * 0.2f));
                r.DrawRing(c, radius, 3.0f, s->color);
            } else {
                r.FillCircle(c, radius, s->color);
            }
        }
    }
}

// The lit orbs on their ring: a soft glow, the orb and a highlight.
void DrawOrbs(qx::Scene& scene, qx::Renderer& r) {
    for (SC_OrbController* ring : scene.FindObjectsOfType<SC_OrbController>()) {
        for (const qx::Ref<SC_Orb>& ref : ring->arOrb()) {
            SC_Orb* orb = ref.get();
            if (!orb || !orb->object()->activeInHierarchy()) continue;
            qx::Object* o = orb->object();
            auto* s = o->GetComponent<SC_Sprite>();
            if (!s) continue;
            const Vec2 c = WorldToScreen(o->position());
            const float radius = ScreenSize(o, s->size).x * 0.5f;
            r.FillCircle(c, radius * 1.6f, WithAlpha(s->color, 0.3f));
            r.FillCircle(c, radius, s->color);
            r.FillCircle({c.x - radius * 0.3f, c.y - radius * 0.3f}, radius * 0.35f, Color::Bytes(255, 255, 255, 200));
        }
    }
}

const fielddraw::PassRegistration kTints(fielddraw::Layer::AfterCells, DrawCellTints);
const fielddraw::PassRegistration kGuides(fielddraw::Layer::AfterBullets, DrawGuides);
const fielddraw::PassRegistration kAuras(fielddraw::Layer::AfterHero, DrawBallAuras);
const fielddraw::PassRegistration kOrbs(fielddraw::Layer::AfterBalls, DrawOrbs);

}  // namespace
