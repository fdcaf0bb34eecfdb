#include "run/FieldDraw.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/HXConfig.h"
#include "core/PlayFxDraw.h"
#include "core/UNIT.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/input/screen_space.h"
#include "engine/physics/collider.h"
#include "engine/render/fonts.h"
#include "engine/render/renderer.h"
#include "field/DamageLebel.h"
#include "field/HX_ID.h"
#include "field/FieldServices.h"
#include "field/SC_Ball.h"
#include "field/SC_Bullet.h"
#include "field/SC_Cell.h"
#include "field/SC_GuideLine.h"
#include "run/HeroFigure.h"
#include "run/UIManagerPlay.h"
#include "stage/PlayController.h"
#include "stage/PrefabLoader.h"
#include "stage/SC_FieldBackground.h"
#include "stage/SC_ItemDrop.h"
#include "stage/SC_Shield.h"
#include "stage/SC_Trap.h"
#include "stage/SC_PlayData.h"
#include "stage/SC_Player.h"
#include "stage/StageController.h"
#include "texts/TD.h"

namespace fielddraw {
namespace {

using qx::Color;
using qx::Vec2;

qx::FontKey Font(int size, bool bold = true) {
    return {bold ? qx::fontpaths::kLatinBold : qx::fontpaths::kLatin, size};
}

// The bold face for a text: the Latin one, or the CJK one for Korean, Japanese and Chinese
// (a three- or four-byte UTF-8 sequence).
qx::FontKey FontFor(const std::string& s, int size) {
    for (unsigned char c : s)
        if (c >= 0xE0) return {qx::fontpaths::kCjkBold, size};
    return Font(size);
}

// Text centred on a screen point, with a dark outline so it reads on any colour.
void CentredText(qx::Renderer& r, const std::string& s, Vec2 centre, int size, Color c, Color outline) {
    qx::FontKey f = FontFor(s, size);
    int w = 0, h = 0;
    qx::FontLibrary::Get().Measure(f, s, w, h);
    Vec2 tl{centre.x - w * 0.5f, centre.y - h * 0.5f};
    static constexpr Vec2 kOutline[4] = {{-1.5f, 0}, {1.5f, 0}, {0, -1.5f}, {0, 1.5f}};
    for (Vec2 d : kOutline) r.DrawTextScreen(f, s, tl + d, outline);
    r.DrawTextScreen(f, s, tl, c);
}

// The run's banner, across the middle of the field.
constexpr Vec2 kBannerAt{360.0f, 560.0f};
constexpr int kBannerSize = 56;

// The screen rectangle a centred number takes, its outline included.
qx::RectF TextBounds(const std::string& s, Vec2 centre, int size) {
    int w = 0, h = 0;
    qx::FontLibrary::Get().Measure(FontFor(s, size), s, w, h);
    return {centre.x - w * 0.5f - 2.0f, centre.y - h * 0.5f - 2.0f, w + 4.0f, h + 4.0f};
}

qx::RectF Union(qx::RectF a, qx::RectF b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Cache keys are the bytes of everything a picture is painted from.
template <class T>
void PutBytes(std::string& k, const T& v) {
    k.append(reinterpret_cast<const char*>(&v), sizeof v);
}

Color Scale(Color c, float k) { return {std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), c.a}; }

std::vector<Vec2> RegularPolygon(Vec2 c, float radius, int n, float startDeg) {
    std::vector<Vec2> pts;
    for (int i = 0; i < n; ++i) {
        double a = (startDeg + 360.0 * i / n) * 3.14159265358979 / 180.0;
        // Screen y is down: a counter-clockwise turn in the field is clockwise on screen.
        pts.push_back({c.x + radius * static_cast<float>(std::cos(a)), c.y - radius * static_cast<float>(std::sin(a))});
    }
    return pts;
}

// One shape of a sprite (block, monster body or drop) centred on a screen point.
void Shape(qx::Renderer& r, const std::string& shape, Vec2 c, Vec2 size, Color col) {
    float hw = size.x * 0.5f, hh = size.y * 0.5f;
    if (shape == "circle") {
        r.FillCircle(c, hw, col);
        r.DrawRing(c, hw, 2.0f, Scale(col, 0.6f));
    } else if (shape == "triangle") {
        std::vector<Vec2> p = {{c.x - hw, c.y + hh * 0.9f}, {c.x + hw, c.y + hh * 0.9f}, {c.x, c.y - hh}};
        r.FillPolygon(p, col);
        for (int i = 0; i < 3; ++i) r.DrawLine(p[i], p[(i + 1) % 3], 2.0f, Scale(col, 0.6f));
    } else if (shape == "hexagon") {
        auto p = RegularPolygon(c, hw, 6, 0.0f);
        r.FillPolygon(p, col);
        for (size_t i = 0; i < p.size(); ++i) r.DrawLine(p[i], p[(i + 1) % p.size()], 2.0f, Scale(col, 0.6f));
    } else if (shape == "diamond" || shape == "gem") {
        std::vector<Vec2> p = {{c.x, c.y - hh}, {c.x + hw, c.y}, {c.x, c.y + hh}, {c.x - hw, c.y}};
        r.FillPolygon(p, col);
    } else {
        qx::RectF rc{c.x - hw, c.y - hh, size.x, size.y};
        r.FillRoundedRect(rc, 4.0f, col);
        r.DrawRoundedRect(rc, 4.0f, 2.0f, Scale(col, 0.6f));
    }
}

// Screen size of a panel-local size on an object (its scale included).
Vec2 ScreenSize(qx::Object* o, Vec2 local) {
    Vec2 s = o->lossyScale();
    return {std::fabs(local.x * s.x) * qx::kUiUnitsPerWorldUnit, std::fabs(local.y * s.y) * qx::kUiUnitsPerWorldUnit};
}

void DrawWalls(qx::Scene& scene, qx::Renderer& r) {
    for (HX_ID* id : scene.FindObjectsOfType<HX_ID>()) {
        qx::Object* o = id->object();
        auto* box = o->GetComponent<qx::BoxCollider>();
        if (!box) continue;
        Vec2 c = WorldToScreen(o->position());
        Vec2 sz = ScreenSize(o, box->size());
        bool floor = o->tag == UNIT::TAG_FLOOR;
        const qx::RectF rc{c.x - sz.x * 0.5f, c.y - sz.y * 0.5f, sz.x, sz.y};
        const int side = floor ? 0 : id->ID == SC_Ball::WALL_ID_LEFT ? 1 : id->ID == SC_Ball::WALL_ID_RIGHT ? 2 : 3;
        std::string key = "wall";
        PutBytes(key, side);
        PutBytes(key, rc);
        r.DrawKept(key, rc, [&](qx::Renderer& t) {
            t.FillRect(rc, floor ? Color::Bytes(70, 52, 98) : Color::Bytes(44, 58, 104));
            // The inner edge the ball meets, in a light line.
            Color edge = floor ? Color::Bytes(255, 120, 150) : Color::Bytes(120, 170, 255);
            if (side == 0) t.FillRect({rc.x, rc.y, rc.w, 4.0f}, edge);
            else if (side == 1) t.FillRect({rc.x + rc.w - 4.0f, rc.y, 4.0f, rc.h}, edge);
            else if (side == 2) t.FillRect({rc.x, rc.y, 4.0f, rc.h}, edge);
            else t.FillRect({rc.x, rc.y + rc.h - 4.0f, rc.w, 4.0f}, edge);
        });
    }
}

// Eyes in the upper half; the lower half carries the monster's number.
void DrawMonsterFace(qx::Renderer& r, Vec2 c, float size) {
    float e = size * 0.15f;
    for (float sx : {-1.0f, 1.0f}) {
        Vec2 eye{c.x + sx * size * 0.2f, c.y - size * 0.12f};
        r.FillCircle(eye, e, Color::White());
        r.FillCircle({eye.x, eye.y + e * 0.2f}, e * 0.5f, Color::Bytes(20, 20, 30));
    }
}

// A block's or a monster's hit points as they are drawn: the number's text and size.
int BlockTextSize(Vec2 size) { return size.y >= 36.0f ? 15 : 12; }
int MonsterTextSize(Vec2 size) { return size.y >= 36.0f ? 13 : 11; }
Vec2 MonsterTextCentre(Vec2 c, Vec2 size) { return {c.x, c.y + size.y * 0.24f}; }

// A monster's life inside its body, since the cells stand on a tight grid: a thin bar along
// the top edge and its number under the eyes.
void DrawMonsterLife(qx::Renderer& r, const SC_Cell& cell, Vec2 c, Vec2 size) {
    float frac = cell.iCellHPMax() > 0 ? std::clamp(static_cast<float>(cell.iCellHP()) / cell.iCellHPMax(), 0.0f, 1.0f) : 0.0f;
    qx::RectF bar{c.x - size.x * 0.5f + 4.0f, c.y - size.y * 0.5f + 3.0f, size.x - 8.0f, 4.0f};
    r.FillRect(bar, Color::Bytes(30, 20, 30));
    r.FillRect({bar.x, bar.y, bar.w * frac, bar.h}, Color::Bytes(255, 80, 80));
    CentredText(r, std::to_string(cell.iCellHP()), MonsterTextCentre(c, size), MonsterTextSize(size), Color::White(),
                Color::Black());
}

// Cells are drawn through the renderer's kept pictures: a cell that stands still and keeps
// its hit points and colour is painted once and copied from then on. Each body is drawn with
// its face or its number; once every body is down, each monster's life goes over it, so that
// a neighbour drawn later never covers it.
void DrawCells(qx::Scene& scene, qx::Renderer& r) {
    struct Drawn {
        const SC_Cell* cell;
        std::string shape;
        Vec2 centre, size;
        Color col;
        bool monster, block;
        std::string number;
    };
    std::vector<Drawn> cells;
    const SC_FieldBackground* look = SC_FieldBackground::Current(scene);
    for (SC_Cell* cell : scene.FindObjectsOfType<SC_Cell>()) {
        // Bosses are figures of their own (FieldDrawBosses.cpp).
        if (cell->isDead() || cell->enemyType() == DB_Enemy::EnemyType::Boss) continue;
        qx::Object* o = cell->object();
        auto* sprite = o->GetComponent<SC_Sprite>();
        Drawn d;
        d.cell = cell;
        d.shape = sprite ? sprite->shape : cell->shape();
        d.size = ScreenSize(o, sprite ? sprite->size : Vec2{40.0f, 40.0f});
        d.col = sprite ? sprite->color : Color::Bytes(200, 200, 200);
        if (look) look->BlockColour(*cell, d.col);  // the chapter's palette
        if (cell->flashFrames() > 0) d.col = Color::White();
        d.centre = WorldToScreen(o->position());
        d.monster = cell->enemyType() == DB_Enemy::EnemyType::Enemy;
        d.block = cell->enemyType() == DB_Enemy::EnemyType::Block;
        if (d.monster || d.block) d.number = std::to_string(cell->iCellHP());
        cells.push_back(std::move(d));
    }
    std::string key;
    auto keyOf = [&key](const char* what, const Drawn& d) {
        key.assign(what);
        key += d.shape;
        key.push_back('\0');
        PutBytes(key, d.centre);
        PutBytes(key, d.size);
        PutBytes(key, d.col);
        // A monster's body keeps its picture while its life changes.
        if (what[0] != 'm') key += d.number;
        if (what[0] == 'l') PutBytes(key, d.cell->iCellHPMax());
        return std::string_view(key);
    };
    for (const Drawn& d : cells) {
        // The body, its outline and the face stay inside the larger side's square (an outline
        // reaches a pixel past a corner); the number may be wider.
        const float half = std::max(d.size.x, d.size.y) * 0.5f + 1.5f;
        qx::RectF bounds{d.centre.x - half, d.centre.y - half, 2 * half, 2 * half};
        if (d.block) bounds = Union(bounds, TextBounds(d.number, d.centre, BlockTextSize(d.size)));
        r.DrawKept(keyOf(d.monster ? "monster" : d.block ? "block" : "cell", d), bounds, [&d](qx::Renderer& t) {
            Shape(t, d.shape, d.centre, d.size, d.col);
            if (d.monster) DrawMonsterFace(t, d.centre, std::min(d.size.x, d.size.y));
            else if (d.block) CentredText(t, d.number, d.centre, BlockTextSize(d.size), Color::White(), Color::Bytes(20, 20, 40));
        });
    }
    for (const Drawn& d : cells) {
        if (!d.monster) continue;
        const qx::RectF body{d.centre.x - d.size.x * 0.5f, d.centre.y - d.size.y * 0.5f, d.size.x, d.size.y};
        const qx::RectF bounds = Union(body, TextBounds(d.number, MonsterTextCentre(d.centre, d.size), MonsterTextSize(d.size)));
        r.DrawKept(keyOf("life", d), bounds, [&d](qx::Renderer& t) { DrawMonsterLife(t, *d.cell, d.centre, d.size); });
    }
}

Color DropColour(int type) {
    switch (type) {
        case SC_ItemDrop::ITEM_DROP_GOLD: return Color::Bytes(255, 210, 60);
        case SC_ItemDrop::ITEM_DROP_DIAMOND: return Color::Bytes(110, 220, 255);
        case SC_ItemDrop::ITEM_DROP_POTION: return Color::Bytes(255, 90, 120);
        case SC_ItemDrop::ITEM_DROP_EXP: return Color::Bytes(120, 255, 140);
        default: return Color::Bytes(220, 150, 255);
    }
}

void DrawDrops(qx::Scene& scene, qx::Renderer& r) {
    for (SC_ItemDrop* d : scene.FindObjectsOfType<SC_ItemDrop>()) {
        if (d->isEnd()) continue;
        qx::Object* o = d->object();
        Vec2 c = WorldToScreen(o->position());
        Color col = DropColour(d->ItemType());
        if (d->ItemType() == SC_ItemDrop::ITEM_DROP_GOLD) {
            r.FillCircle(c, 9.0f, col);
            r.DrawRing(c, 9.0f, 2.0f, Color::Bytes(170, 120, 20));
        } else if (d->ItemType() == SC_ItemDrop::ITEM_DROP_DIAMOND || d->ItemType() == SC_ItemDrop::ITEM_DROP_GEM_PIECE) {
            Shape(r, "diamond", c, {16.0f, 20.0f}, col);
        } else if (d->ItemType() == SC_ItemDrop::ITEM_DROP_POTION) {
            r.FillRoundedRect({c.x - 7.0f, c.y - 6.0f, 14.0f, 16.0f}, 4.0f, col);
            r.FillRect({c.x - 3.0f, c.y - 12.0f, 6.0f, 6.0f}, Color::Bytes(230, 230, 240));
        } else if (d->ItemType() == SC_ItemDrop::ITEM_DROP_EXP) {
            r.FillCircle(c, 6.0f, col);
        } else {
            // Equipment, scrolls and pieces: a small glowing box.
            r.FillRoundedRect({c.x - 10.0f, c.y - 10.0f, 20.0f, 20.0f}, 4.0f, col);
            r.DrawRoundedRect({c.x - 10.0f, c.y - 10.0f, 20.0f, 20.0f}, 4.0f, 2.0f, Color::White());
        }
    }
}

// Bullets in flight: the template's shape and colour (one template per image type), with a dark
// rim and a white core so they stand out on the dark field and on the cells alike.
void DrawBullets(qx::Scene& scene, qx::Renderer& r) {
    for (SC_Bullet* b : scene.FindObjectsOfType<SC_Bullet>()) {
        qx::Object* o = b->object();
        Vec2 c = WorldToScreen(o->position());
        SC_Sprite* sprite = o->GetComponent<SC_Sprite>();
        Vec2 size = sprite ? ScreenSize(o, sprite->size) : Vec2{12.0f, 12.0f};
        Color col = sprite ? sprite->color : Color::Bytes(255, 90, 90);
        std::string shape = sprite ? sprite->shape : std::string("circle");
        float rim = std::max(size.x, size.y) * 0.5f + 2.5f;
        r.FillCircle(c, rim, Color::Bytes(10, 8, 24, 200));
        if (shape == "box") {
            // A needle along the flight.
            Vec2 d = field::AngleDir(b->angle());
            Vec2 s{d.x * size.x * 0.9f, -d.y * size.x * 0.9f};
            r.DrawLine(c - s, c + s, std::max(3.0f, size.y * 0.5f), col);
        } else {
            Shape(r, shape, c, size, col);
        }
        r.FillCircle(c, std::max(1.5f, size.x * 0.18f), Color::Bytes(255, 255, 255, 230));
    }
}

// Aiming lines while they show: from the muzzle toward where the shot will go.
void DrawGuideLines(qx::Scene& scene, qx::Renderer& r) {
    for (SC_GuideLine* line : scene.FindObjectsOfType<SC_GuideLine>()) {
        if (!line->Shown()) continue;
        qx::Object* t = line->thisTrs().get();
        SC_Sprite* sprite = line->Sprite_GuideLine().get();
        if (!t || !sprite) continue;
        Vec2 from = WorldToScreen(t->position());
        Vec2 d = field::AngleDir(line->fGuideAngle() - 90.0f);
        float len = ScreenSize(sprite->object(), {sprite->size.y, 0.0f}).x;
        Vec2 to{from.x + d.x * len, from.y - d.y * len};
        float width = std::max(2.0f, ScreenSize(sprite->object(), {sprite->size.x, 0.0f}).x);
        bool holding = line->guideLineStatus() == GuideShot::GUILD_LINE_STATUS::TARGETING;
        Color col = sprite->color;
        if (holding) col.a = std::min(1.0f, col.a + 0.35f);
        r.DrawLine(from, to, width, col);
    }
}

std::vector<Vec2> Star(Vec2 c, float outer, float inner, float rotDeg) {
    std::vector<Vec2> pts;
    // Centre first, so the fan of the polygon fill covers the whole star.
    pts.push_back(c);
    for (int i = 0; i <= 10; ++i) {
        double a = (90.0 + rotDeg + 36.0 * i) * 3.14159265358979 / 180.0;
        float rad = (i % 2 == 0) ? outer : inner;
        pts.push_back({c.x + rad * static_cast<float>(std::cos(a)), c.y - rad * static_cast<float>(std::sin(a))});
    }
    return pts;
}

void DrawStarShape(qx::Renderer& r, Vec2 c, float outer, float rotDeg, Color col) {
    auto pts = Star(c, outer, outer * 0.45f, rotDeg);
    // Ten triangles from the centre: the fill stays right whatever the polygon routine needs.
    for (size_t i = 1; i + 1 < pts.size(); ++i) r.FillPolygon({pts[0], pts[i], pts[i + 1]}, col);
}

// Floor traps: every sprite of the trap object, at the alpha its fade has reached.
void DrawTraps(qx::Scene& scene, qx::Renderer& r) {
    for (SC_Trap* trap : scene.FindObjectsOfType<SC_Trap>()) {
        qx::Object* o = trap->object();
        if (!o->activeInHierarchy()) continue;
        for (SC_Sprite* sprite : o->GetComponentsInChildren<SC_Sprite>()) {
            qx::Object* so = sprite->object();
            Shape(r, sprite->shape, WorldToScreen(so->position()), ScreenSize(so, sprite->size), sprite->color);
        }
    }
}

// The shield skill's bubble over the hero, while it is up.
void DrawShield(qx::Scene& scene, qx::Renderer& r) {
    for (SC_Shield* shield : scene.FindObjectsOfType<SC_Shield>()) {
        qx::Object* o = shield->object();
        if (!o->activeInHierarchy()) continue;
        auto* circle = o->GetComponent<qx::CircleCollider>();
        const float radius = ScreenSize(o, {circle ? circle->radius() : 70.0f, 0.0f}).x;
        const Vec2 c = WorldToScreen(o->position());
        r.FillCircle(c, radius, Color::Bytes(120, 200, 255, 50));
        r.DrawRing(c, radius, 3.0f, Color::Bytes(170, 230, 255, 170));
    }
}

// World units to screen pixels, for the figures' draw commands.
qx::Affine2 ScreenFromWorld() {
    const float k = qx::kUiUnitsPerWorldUnit;
    return qx::screen::ScreenFromUi() * qx::Affine2::TRS({0.0f, 0.0f}, 0.0f, {k, k});
}

void DrawHero(qx::Renderer& r, SC_Player* hero, SC_PlayData* pd) {
    qx::Object* o = hero->object();
    Vec2 c = WorldToScreen(o->position());
    r.FillRoundedRect({c.x - 24.0f, c.y + 35.0f, 48.0f, 10.0f}, 5.0f, Color::Bytes(0, 0, 0, 80));
    HeroFigure* figure = o->GetComponentInChildren<HeroFigure>();
    qx::SkeletonAnimation* anim = figure ? figure->animation() : nullptr;
    if (hero->bSlidingDoing() && anim && anim->valid()) {
        // A dash leaves fading copies of the figure behind it.
        std::vector<qx::DrawCommand> ghost = anim->DrawCommands();
        for (int i = 3; i >= 1; --i) {
            const float dx = -static_cast<float>(hero->slideDir()) * 16.0f * i;
            std::vector<qx::DrawCommand> faded = ghost;
            for (qx::DrawCommand& d : faded) d.color.a *= 0.35f - 0.09f * i;
            PlayFxDraw::DrawFigure(r, faded, qx::Affine2::TRS({dx, 0.0f}, 0.0f, {1.0f, 1.0f}) * ScreenFromWorld());
        }
    }
    if (anim && anim->valid()) PlayFxDraw::DrawFigure(r, anim->DrawCommands(), ScreenFromWorld());
    // The hero's own life gauge under the feet.
    if (pd) {
        float frac = pd->HP_MAX() > 0 ? std::clamp(static_cast<float>(pd->HP()) / pd->HP_MAX(), 0.0f, 1.0f) : 0.0f;
        qx::RectF bar{c.x - 29.0f, c.y + 48.0f, 58.0f, 7.0f};
        r.FillRect(bar, Color::Bytes(20, 20, 30));
        r.FillRect({bar.x, bar.y, bar.w * frac, bar.h}, Color::Bytes(90, 230, 110));
    }
}

void DrawServeGuide(qx::Renderer& r, SC_Player* hero) {
    if (!hero->isServeReady()) return;
    Vec2 from = PanelToScreen(hero->object()->localPosition() + hero->servePoint());
    double a = hero->serveArrowAngle() * 3.14159265358979 / 180.0;
    Vec2 dir{static_cast<float>(std::cos(a)), -static_cast<float>(std::sin(a))};
    // Dots along the serve line and an arrow head at its end.
    for (int i = 1; i <= 8; ++i) r.FillCircle(from + dir * (22.0f * i), 4.0f - 0.25f * i, Color::Bytes(255, 255, 255, 220 - 18 * i));
    Vec2 tip = from + dir * 200.0f;
    Vec2 n{-dir.y, dir.x};
    r.FillPolygon({tip + dir * 16.0f, tip + n * 10.0f, tip - n * 10.0f}, Color::Bytes(255, 230, 90));
}

void DrawBalls(qx::Renderer& r, SC_Player* hero) {
    for (auto& ref : hero->balls()) {
        SC_Ball* b = ref.get();
        if (!b || !b->object()->activeInHierarchy()) continue;
        Vec2 c = WorldToScreen(b->object()->position());
        // A short trail behind a moving ball.
        Vec2 back{-b->Direction().x, b->Direction().y};
        for (int i = 3; i >= 1; --i)
            r.FillCircle(c + back * (9.0f * i), 10.0f - 2.0f * i, Color::Bytes(255, 220, 90, 110 - 30 * i));
        r.FillCircle(c, 16.0f, Color::Bytes(255, 200, 40, 70));
        DrawStarShape(r, c, 14.0f, b->spinAngle(), Color::Bytes(255, 226, 70));
        r.FillCircle(c, 4.0f, Color::Bytes(255, 250, 220));
    }
}

void DrawDamageNumbers(qx::Scene& scene, qx::Renderer& r) {
    for (DamageLebel* l : scene.FindObjectsOfType<DamageLebel>()) {
        float a = std::clamp(l->shownAlpha(), 0.0f, 1.0f);
        if (l->text().empty() || a <= 0.0f) continue;
        Vec2 c = WorldToScreen(l->object()->position());
        // The label's scale is its size: 0.75 for a plain hit, 1 for criticals and heals,
        // growing a little before the fade.
        int size = std::max(8, static_cast<int>(26.0f * l->object()->localScale().y));
        Color col = Color::Bytes(l->color().r, l->color().g, l->color().b, l->color().a);
        col.a *= a;
        CentredText(r, l->plainText(), c, size, col, Color::Bytes(0, 0, 0, static_cast<int>(200 * a)));
    }
}

// The on-screen controls, see-through over the floor under the hero's feet: two move buttons,
// or the stick where the finger holds it, and the dash gauge above them. Touches low on the
// screen are the controller's.
// The layout is the one the play screen shows (PlayRunState::ShownMoveButtonLayout): the
// tutorial's two buttons glow in gold, and with every layout hidden only the gauge is left.
void DrawControls(qx::Renderer& r, PlayController* pc, float dashGauge, int layout) {
    float top = static_cast<float>(qx::Renderer::kLogicalHeight) - 144.0f;
    float midY = top + 76.0f;
    const bool tutorial = layout == -1;
    if (layout == -3) layout = pc->moveButtonType();
    if (layout == -2) {
    } else if (layout == 2) {
        Vec2 c = pc->stickHeld() ? qx::screen::UiToScreen(pc->stickCenter()) : Vec2{360.0f, midY};
        r.FillCircle(c, pc->stickFull, Color::Bytes(255, 255, 255, 40));
        r.DrawRing(c, pc->stickFull, 3.0f, Color::Bytes(255, 255, 255, 120));
        r.FillCircle(c, pc->stickFull * 0.4f, Color::Bytes(255, 255, 255, 140));
    } else {
        for (int side = 0; side < 2; ++side) {
            const qx::RectF b{side == 0 ? 24.0f : 384.0f, midY - 50.0f, 312.0f, 100.0f};
            std::string key = "move-button";
            PutBytes(key, side);
            PutBytes(key, tutorial);
            PutBytes(key, b);
            r.DrawKept(key, b, [&](qx::Renderer& t) {
                t.FillRoundedRect(b, 18.0f, tutorial ? Color::Bytes(255, 210, 80, 60) : Color::Bytes(255, 255, 255, 36));
                t.DrawRoundedRect(b, 18.0f, 3.0f, tutorial ? Color::Bytes(255, 220, 90, 220) : Color::Bytes(255, 255, 255, 110));
                float cx = b.x + b.w * 0.5f, s = side == 0 ? -1.0f : 1.0f;
                t.FillPolygon({{cx + s * 26.0f, midY}, {cx - s * 18.0f, midY - 26.0f}, {cx - s * 18.0f, midY + 26.0f}},
                              Color::Bytes(255, 255, 255, 200));
            });
        }
    }
    // The dash gauge across the strip's top.
    r.FillRect({24.0f, top + 10.0f, 672.0f, 8.0f}, Color::Bytes(40, 40, 70));
    r.FillRect({24.0f, top + 10.0f, 672.0f * std::clamp(dashGauge, 0.0f, 1.0f), 8.0f},
               dashGauge >= 1.0f ? Color::Bytes(90, 220, 255) : Color::Bytes(60, 120, 170));
}

// The strip across the top: hit points, the run's level, the experience bar and the stage;
// then the banner of a clear or a loss. Both are kept pictures while they read the same.
void DrawHud(qx::Renderer& r, SC_PlayData* pd, SC_Player* hero, UIManagerPlay* ui) {
    struct Strip {
        bool data = false;
        int hp = 0, hpMax = 0;
        float exp = 0.0f;
        bool glow = false;
    } st;
    std::string level, stage;
    if (pd) {
        st.data = true;
        st.hp = pd->HP();
        st.hpMax = pd->HP_MAX();
        // The experience bar as the run stats animate it; it glows from a level-up until the
        // skill pick ends.
        st.exp = std::clamp(pd->expBarValue(), 0.0f, 1.0f);
        st.glow = pd->expBarForeground() && pd->expBarForeground() == pd->ui_Atlas_Add();
        if (ui) level = HudLevelText(ui->run());
    }
    if (ui) stage = HudStageText(*ui);
    std::string key = "hud";
    PutBytes(key, st.data);
    PutBytes(key, st.hp);
    PutBytes(key, st.hpMax);
    PutBytes(key, level.size());
    key += level;
    key += stage;
    r.DrawKept(key, {0.0f, 0.0f, 720.0f, 56.0f}, [&](qx::Renderer& t) {
        t.FillRect({0.0f, 0.0f, 720.0f, 56.0f}, Color::Bytes(10, 12, 30));  // opaque: nothing of the field shows through
        if (st.data) {
            float frac = st.hpMax > 0 ? std::clamp(static_cast<float>(st.hp) / st.hpMax, 0.0f, 1.0f) : 0.0f;
            qx::RectF bar{16.0f, 14.0f, 260.0f, 28.0f};
            t.FillRoundedRect(bar, 8.0f, Color::Bytes(50, 20, 30));
            if (frac > 0.0f) t.FillRoundedRect({bar.x, bar.y, bar.w * frac, bar.h}, 8.0f, Color::Bytes(80, 210, 100));
            CentredText(t, std::to_string(st.hp) + " / " + std::to_string(st.hpMax), {bar.x + bar.w * 0.5f, bar.y + 14.0f},
                        16, Color::White(), Color::Black());
            CentredText(t, level, {330.0f, 28.0f}, 20, Color::Bytes(255, 220, 90), Color::Black());
        }
        if (!stage.empty()) CentredText(t, stage, {636.0f, 28.0f}, 20, Color::White(), Color::Black());
    });
    // The experience bar moves as it fills, so it is painted over the strip each frame (no
    // text of the strip reaches it).
    if (st.data) {
        qx::RectF xb{380.0f, 22.0f, 170.0f, 12.0f};
        r.FillRect(xb, Color::Bytes(30, 30, 60));
        r.FillRect({xb.x, xb.y, xb.w * st.exp, xb.h}, st.glow ? Color::Bytes(255, 230, 120) : Color::Bytes(120, 160, 255));
    }
    if (ui) {
        const std::string banner = fielddraw::BannerText(*ui);
        if (!banner.empty()) {
            r.DrawKept("banner" + banner, fielddraw::BannerBounds(banner), [&](qx::Renderer& t) {
                CentredText(t, banner, kBannerAt, kBannerSize, Color::Bytes(255, 220, 80), Color::Bytes(60, 20, 80));
            });
        }
    }
    (void)hero;
}

}  // namespace

std::string BannerText(const PlayRunState& run) {
    const TD* td = TD::Ins();
    if (!td) return {};
    if (run.IsAllClear()) return td->GAME_BANNER_ALL_CLEAR;
    if (run.IsRunOver()) return td->GAME_BANNER_GAME_OVER;
    if (run.IsResurrectionOfferOpen()) return td->GAME_BANNER_REVIVE;
    if (const StageController* sc = run.CurrentStage(); sc && sc->isStageClear) return td->GAME_BANNER_STAGE_CLEAR;
    return {};
}

qx::RectF BannerBounds(const std::string& banner) { return TextBounds(banner, kBannerAt, kBannerSize); }

std::string HudStageText(const PlayRunState& run) {
    const TD* td = TD::Ins();
    if (run.StageOnScreen() < 1) return {};
    return (td ? td->STAGE : std::string("Stage")) + " " + std::to_string(run.StageOnScreen());
}

std::string HudLevelText(const Run& run) {
    const int level = run.level();
    return level > HXConfig::USER_GAME_MAX_PLAYERING_LEVEL ? "Lv.MAX" : "Lv " + std::to_string(level);
}

std::string HudCoinText(const Run& run) { return std::to_string(run.coins()); }

std::string HudBossHpText(const Run::BossBar& bar) { return std::to_string(bar.hp) + "/" + std::to_string(bar.hpMax); }

Vec2 PanelToScreen(Vec2 p) { return qx::screen::UiToScreen(p); }
Vec2 WorldToScreen(Vec2 w) { return qx::screen::WorldToScreen(w); }

namespace {
std::vector<Pass>& Passes(Layer layer) {
    static std::vector<Pass> passes[6];
    return passes[static_cast<int>(layer)];
}
void RunPasses(Layer layer, qx::Scene& scene, qx::Renderer& r) {
    for (Pass p : Passes(layer)) p(scene, r);
}
}  // namespace

PassRegistration::PassRegistration(Layer layer, Pass pass) { Passes(layer).push_back(pass); }

bool Draw(qx::Scene& scene, qx::Renderer& r) {
    PlayController* pc = scene.FindObjectOfType<PlayController>();
    UIManagerPlay* ui = scene.FindObjectOfType<UIManagerPlay>();
    if (!pc || !ui) return false;
    SC_Player* hero = pc->scPlayer_01();
    SC_PlayData* pd = scene.FindObjectOfType<SC_PlayData>();

    DrawBackdrop(scene, r);
    RunPasses(Layer::Background, scene, r);
    DrawWalls(scene, r);
    DrawCells(scene, r);
    RunPasses(Layer::AfterCells, scene, r);
    DrawTraps(scene, r);
    DrawDrops(scene, r);
    DrawGuideLines(scene, r);
    DrawBullets(scene, r);
    RunPasses(Layer::AfterBullets, scene, r);
    if (hero) {
        DrawServeGuide(r, hero);
        DrawHero(r, hero, pd);
        RunPasses(Layer::AfterHero, scene, r);
        DrawShield(scene, r);
        DrawBalls(r, hero);
        RunPasses(Layer::AfterBalls, scene, r);
    }
    // Hit sparks, deaths and the clear's stars.
    PlayFxDraw::DrawEffects(scene, r, ScreenFromWorld());
    // Damage numbers float over the field but under the HUD (the coins, the boss bar, the
    // strip) and the elevator.
    DrawDamageNumbers(scene, r);
    RunPasses(Layer::AfterEffects, scene, r);
    // The dash gauge as the play screen holds it: the hero fills it, and it reads full from
    // the moment the dash is back.
    DrawControls(r, pc, ui->DashGauge(), ui->ShownMoveButtonLayout());
    DrawHud(r, pd, hero, ui);
    return true;
}

}  // namespace fielddraw
