// The bosses on the field, each a large composed figure of its own kind (cat, bird, robot,
// duck, cobra, bear, fox, captain, medic, beaver, wrestler, crab, owl, bulldog, moth, walrus, turtle, shark, hawk), posed by its animation (an attack opens its mouth and
// raises its arms; a hit flashes it), angrier from its second phase; a rage shows as a red
// copy of the figure swelling and fading over it with the rage mark over its head. The
// boss hit-point bar sits under the HUD while a boss lives.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "bosses/SC_BossRevival.h"
#include "bosses/SC_Boss_005.h"
#include "bosses/SC_Boss_007.h"
#include "bosses/SC_Boss_009.h"
#include "bosses/SC_Boss_New_009.h"
#include "bosses/SC_Boss_New_010.h"
#include "engine/input/screen_space.h"
#include "engine/render/fonts.h"
#include "engine/render/renderer.h"
#include "run/BossFigureDraw.h"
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

using bossdraw::Paint;
using bossdraw::Pose;
Paint PaintOf(const SC_Boss& b, float alpha) { return Paint::Of(b.bodyColor(), b.accentColor(), alpha); }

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

// Walks a figure's shapes, drawing them in order; a mirrored or repeated group walks its shapes
// once per side or index. Each length adds its terms in the order written.
struct Walk {
    qx::Renderer& r;
    Vec2 c;
    float s;
    const Pose& p;
    const Paint& k;
    float side = 1.0f, index = 0.0f, angle = 0.0f;

    float part(const bossfig::Term& t) const {
        using bossfig::By;
        const float f = p.attacking ? t.attack : t.idle;
        switch (t.by) {
            case By::One: return s * f;
            case By::Side: return side * s * f;
            case By::Index: return index * s * f;
            case By::Look: return p.look * s * f;
            case By::Cos: return std::cos(angle) * s * f;
            case By::Sin: return std::sin(angle) * s * f;
            case By::Stepped: return s * (t.idle + index * t.step);
            case By::Sway: return p.attacking ? s * t.attack : s * t.idle * std::sin(index + p.bob);
        }
        return 0.0f;
    }
    float len(const bossfig::Len& l, float base = 0.0f) const {
        float v = base;
        for (int i = 0; i < l.n; ++i) v = v + part(l.t[static_cast<size_t>(i)]);
        return l.floor > 0.0f ? std::max(l.floor, v) : v;
    }
    Vec2 at(const bossfig::Pt& q) const { return {len(q.x, c.x), len(q.y, c.y)}; }
    Color ink(const bossfig::Ink& i) const {
        using bossfig::Tone;
        Color col = i.tone == Tone::Body     ? k.body
                    : i.tone == Tone::Accent ? k.accent
                    : i.tone == Tone::Dark   ? k.dark
                    : i.tone == Tone::Light  ? k.light
                                             : Color{i.r, i.g, i.b, k.body.a};
        return i.mul > 0.0f ? Mul(col, i.mul) : col;
    }
    // The index of the End that closes the group opened at `open`.
    static size_t closing(bossfig::Figure f, size_t open) {
        int depth = 0;
        for (size_t i = open; i < f.size(); ++i) {
            if (f[i].kind == bossfig::Kind::Mirror || f[i].kind == bossfig::Kind::Repeat) ++depth;
            if (f[i].kind == bossfig::Kind::End && --depth == 0) return i;
        }
        return f.size();
    }
    void shape(const bossfig::Shape& sh) {
        using bossfig::Kind;
        const Color col = ink(sh.ink);
        switch (sh.kind) {
            case Kind::Ellipse: Ellipse(r, at(sh.p[0]), len(sh.a), len(sh.b), col); break;
            case Kind::Circle: r.FillCircle(at(sh.p[0]), len(sh.a), col); break;
            case Kind::Poly:
            case Kind::Arc: {
                std::vector<Vec2> pts;
                int i = 0;
                if (sh.kind == Kind::Arc) pts = Ring(at(sh.p[0]), len(sh.a), len(sh.b), sh.n, sh.from, sh.to), i = 1;
                for (; i < sh.np; ++i) pts.push_back(at(sh.p[static_cast<size_t>(i)]));
                r.FillPolygon(pts, col);
                break;
            }
            case Kind::Rect: {
                const Vec2 tl = at(sh.p[0]);
                r.FillRect({tl.x, tl.y, len(sh.a), len(sh.b)}, col);
                break;
            }
            case Kind::RoundRect: {
                const Vec2 tl = at(sh.p[0]);
                r.FillRoundedRect({tl.x, tl.y, len(sh.a), len(sh.b)}, len(sh.c), col);
                break;
            }
            case Kind::Line: r.DrawLine(at(sh.p[0]), at(sh.p[1]), len(sh.a), col); break;
            case Kind::Eyes: Eyes(r, at(sh.p[0]), len(sh.a), p, k, sh.spread); break;
            case Kind::Mouth: Mouth(r, at(sh.p[0]), len(sh.a), p, k); break;
            case Kind::Arms: Arms(r, c, s, p, col); break;
            default: break;
        }
    }
    void run(bossfig::Figure f) {
        using bossfig::Kind;
        for (size_t i = 0; i < f.size(); ++i) {
            const bossfig::Shape& sh = f[i];
            const bool shown = sh.show == bossfig::Show::Always || p.attacking;
            if (sh.kind != Kind::Mirror && sh.kind != Kind::Repeat) {
                if (shown) shape(sh);
                continue;
            }
            const size_t end = closing(f, i);
            if (shown) {
                const bossfig::Figure inner = f.subspan(i + 1, end - i - 1);
                const float keepSide = side, keepIndex = index, keepAngle = angle;
                if (sh.kind == Kind::Mirror) {
                    for (int sd : {-1, 1}) side = static_cast<float>(sd), run(inner);
                } else {
                    for (int n = static_cast<int>(sh.from); n <= static_cast<int>(sh.to); ++n) {
                        index = static_cast<float>(n);
                        angle = sh.angle0 + static_cast<float>(n) * sh.angleStep;
                        run(inner);
                    }
                }
                side = keepSide, index = keepIndex, angle = keepAngle;
            }
            i = end;
        }
    }
};

void DrawFigure(qx::Renderer& r, bossfig::Figure figure, Vec2 c, float s, const Pose& p, const Paint& k) {
    c.y += p.bob;
    Walk{r, c, s, p, k}.run(figure);
}

float ScreenSpan(qx::Object* o, float local) {
    return std::fabs(local * o->lossyScale().x) * qx::kUiUnitsPerWorldUnit;
}

void DrawBosses(qx::Scene& scene, qx::Renderer& r) {
    Vec2 hero{0.0f, 0.0f};
    bool haveHero = false;
    if (SC_Player* h = RunRef::Of(scene).hero()) {
        hero = fielddraw::WorldToScreen(h->object()->position());
        haveHero = true;
    }
    for (SC_Boss* b : scene.FindObjectsOfType<SC_Boss>()) {
        qx::Object* o = b->object();
        if (b->isDead() || !o->activeInHierarchy()) continue;
        const Vec2 c = fielddraw::WorldToScreen(o->position());
        const float s = ScreenSpan(o, b->figureSize());
        Pose pose;
        pose.attacking = b->currentAnimation() == b->AName_Attack1() && !b->AName_Attack1().empty();
        pose.angry = static_cast<int>(b->bossPhase()) >= 1;
        pose.look = haveHero ? std::clamp((hero.x - c.x) / 200.0f, -1.0f, 1.0f) : 0.0f;
        pose.bob = std::sin(b->runningTime() * 6.0f) * s * 0.02f;
        // New_016's animator in its active state: a pulsing aura.
        if (b->form().animatorTrigger && pose.angry)
            r.DrawRing(c, s * (0.62f + 0.04f * std::sin(b->runningTime() * 9.0f)), s * 0.05f, WithAlpha(b->accentColor(), 0.6f));
        Ellipse(r, {c.x, c.y + s * 0.62f}, s * 0.34f, s * 0.07f, Color::Bytes(0, 0, 0, 60));
        Paint paint = PaintOf(*b, 1.0f);
        if (b->flashFrames() > 0) paint.body = paint.accent = Color::White();
        // New_010's heal window: a green glow rising round it while its hit points climb.
        if (auto* h = dynamic_cast<SC_Boss_New_010*>(b);
            h && h->bossSpecialSkillStatus() == SC_Boss_New_010::BossSpecialSkillStatus::Idle && h->bossPhase() == BOSS_PHASE::PHASE_1) {
            const float k = std::fmod(h->SpecialSkillRetentionTimeDelay() * 2.0f, 1.0f);
            r.FillCircle(c, s * 0.7f, Color::Bytes(90, 240, 140, 45));
            r.DrawRing(c, s * (0.45f + 0.35f * k), s * 0.04f, Color{0.4f, 1.0f, 0.55f, 0.8f * (1.0f - k)});
            for (int i = 0; i < 3; ++i) {
                const float x = c.x + (i - 1) * s * 0.5f, y = c.y - s * (0.2f + 0.6f * std::fmod(k + i * 0.33f, 1.0f));
                r.FillRect({x - s * 0.02f, y - s * 0.07f, s * 0.04f, s * 0.14f}, Color::Bytes(120, 255, 150, 200));
                r.FillRect({x - s * 0.07f, y - s * 0.02f, s * 0.14f, s * 0.04f}, Color::Bytes(120, 255, 150, 200));
            }
        }
        // A revival window open: a violet halo while the kept blocks come back.
        if (auto* v = dynamic_cast<SC_BossRevival*>(b); v && v->isCellCreate()) {
            const float k = std::fmod(v->specialSkillDelay() * 1.5f, 1.0f);
            r.DrawRing(c, s * (0.55f + 0.15f * k), s * 0.05f, Color{0.75f, 0.5f, 1.0f, 0.8f - 0.5f * k});
        }
        DrawFigure(r, b->form().figure, c, s, pose, paint);
        // 007's shield while it is up: a bright bubble over the figure.
        if (auto* d = dynamic_cast<SC_Boss_007*>(b); d && d->ShieldUp()) {
            r.FillCircle(c, s * 0.7f, Color::Bytes(130, 210, 255, 60));
            r.DrawRing(c, s * 0.7f, s * 0.04f, Color::Bytes(180, 235, 255, 200));
        }
        // New_009's fragment: the same figure, smaller and paler, on its mirrored path.
        if (auto* g = dynamic_cast<SC_Boss_New_009*>(b); g && g->FragmentShown()) {
            qx::Object* f = g->fragmentationTransfom().get();
            Paint ghost = PaintOf(*b, 0.75f);
            ghost.body = Mul(ghost.body, 1.25f);
            DrawFigure(r, b->form().figure, fielddraw::WorldToScreen(f->position()), s * 0.7f, pose, ghost);
        }
        // The rage copies over the boss (one drawing order above it): red, swollen by their own
        // scale, fading by their tint.
        for (qx::Object* child : o->children()) {
            auto* rage = child->GetComponent<SC_BossRageCopy>();
            if (!rage || child->pendingDestroy()) continue;
            Color red = rage->tint;
            red.a *= 0.55f;
            DrawFigure(r, b->form().figure, c, s * child->localScale().x, pose, Paint::Flat(red));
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

// The pieces every boss's mechanic names (SC_Boss::SkillPieces), under or over the bosses.
void DrawPieces(qx::Scene& scene, qx::Renderer& r, bool over) {
    std::vector<qx::Object*> under, above;
    for (SC_Boss* b : scene.FindObjectsOfType<SC_Boss>()) {
        under.clear();
        above.clear();
        b->SkillPieces(under, above);
        for (qx::Object* o : over ? above : under) DrawSkillSprites(r, o);
    }
}

// Over the bosses: New_003's raised walls, at the height their y scale gives.
void DrawBossWalls(qx::Scene& scene, qx::Renderer& r) { DrawPieces(scene, r, true); }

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

// Under the bosses: 009's special bullet, 005's markers, and the mechanics' pieces (New_012's
// warning zone at the width it has widened to, 006's dash zones, New_013's lane markers and rakes).
void DrawTackleZones(qx::Scene& scene, qx::Renderer& r) {
    // 009's special bullet: an anchor ball with a chain back to the boss while it is out.
    for (SC_Boss_009* b : scene.FindObjectsOfType<SC_Boss_009>()) {
        qx::Object* o = b->objSpecialSkill().get();
        if (!o || !o->activeInHierarchy() || b->isDead()) continue;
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
    // 005's target markers: a red sight ring with a cross while each lies on its spot.
    for (SC_Boss_005* b : scene.FindObjectsOfType<SC_Boss_005>())
        for (const qx::ObjRef& m : b->Obj_TargetTing()) {
            qx::Object* o = m.get();
            if (!o || !o->activeInHierarchy()) continue;
            const Vec2 c = fielddraw::WorldToScreen(o->position());
            const float rad = 32.0f * std::fabs(o->lossyScale().x) * qx::kUiUnitsPerWorldUnit;
            r.DrawRing(c, rad, std::max(2.0f, rad * 0.1f), Color::Bytes(255, 60, 50, 220));
            r.DrawLine({c.x - rad * 1.2f, c.y}, {c.x + rad * 1.2f, c.y}, std::max(1.5f, rad * 0.06f), Color::Bytes(255, 60, 50, 220));
            r.DrawLine({c.x, c.y - rad * 1.2f}, {c.x, c.y + rad * 1.2f}, std::max(1.5f, rad * 0.06f), Color::Bytes(255, 60, 50, 220));
        }
    DrawPieces(scene, r, false);
}

// The boss hit-point bar: under the HUD, the boss's share of its hit points and "hp/max".
void DrawBossBar(qx::Scene& scene, qx::Renderer& r) {
    PlayRunState* ui = RunRef::Of(scene).state();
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

namespace bossdraw {

Paint Paint::Of(qx::Color body, qx::Color accent, float alpha) {
    return {WithAlpha(body, alpha), WithAlpha(accent, alpha), Color{0.08f, 0.06f, 0.14f, alpha}, Color{1.0f, 1.0f, 1.0f, alpha}};
}

void DrawFigure(qx::Renderer& r, BossClass cls, qx::Vec2 c, float s, const Pose& p, const Paint& k) {
    ::DrawFigure(r, bossforms::Of(cls).figure, c, s, p, k);
}

}  // namespace bossdraw
