// The hero's side of the fire that the plain bullet drawing does not show: the beams (a
// beam's bullet is only its muzzle glow; its body runs from there along its heading, as wide
// as the beam hits), the launcher's missiles' exhaust, and the missile launcher itself with
// its charge bar while it is out.
#include <algorithm>
#include <cmath>

#include "engine/input/screen_space.h"
#include "engine/render/renderer.h"
#include "engine/ui/sprite.h"
#include "core/SA_SpriteAnimation.h"
#include "field/SC_Bullet.h"
#include "run/FieldDraw.h"
#include "stage/PrefabLoader.h"
#include "stage/SC_MissileSkill.h"

namespace {

using qx::Color;
using qx::Vec2;
using BT = SC_Bullet::BULLET_TYPE;

// Screen y runs down: a field direction flips its y on the way to the screen.
Vec2 ScreenDir(Vec2 d) { return {d.x, -d.y}; }

void DrawBeam(qx::Renderer& r, SC_Bullet* b) {
    qx::Object* image = b->SpriteBullet().get();
    if (!image || !image->activeInHierarchy()) return;
    const SC_Sprite* sprite = image->GetComponent<SC_Sprite>();
    Color col = sprite ? sprite->color : Color::Bytes(255, 80, 70);
    if (col.a <= 0.0f) return;
    const Vec2 from = fielddraw::WorldToScreen(b->object()->position());
    const Vec2 d = ScreenDir(b->Direction().normalized());
    // Far past the field's edge; the screen clips it.
    const Vec2 to = from + d * 2000.0f;
    const float width = std::max(2.0f, 2.0f * b->fBulletRange() * qx::kUiUnitsPerWorldUnit);
    Color glow = col;
    glow.a *= 0.35f;
    r.DrawLine(from, to, width * 2.6f, glow);
    r.DrawLine(from, to, width, col);
    r.DrawLine(from, to, std::max(1.0f, width * 0.35f), Color{1.0f, 1.0f, 1.0f, col.a * 0.9f});
}

void DrawExhaust(qx::Renderer& r, SC_Bullet* b) {
    const SC_Sprite* sprite = b->object()->GetComponent<SC_Sprite>();
    Color col = sprite ? sprite->color : Color::Bytes(255, 200, 120);
    const Vec2 c = fielddraw::WorldToScreen(b->object()->position());
    const Vec2 back = ScreenDir(b->Direction().normalized()) * -1.0f;
    const float len = sprite ? sprite->size.x * b->object()->lossyScale().x * qx::kUiUnitsPerWorldUnit : 22.0f;
    for (int i = 1; i <= 4; ++i) {
        Color puff = col;
        puff.a *= 0.55f - 0.12f * static_cast<float>(i);
        r.FillCircle(c + back * (len * 0.5f + 6.0f * static_cast<float>(i)), 5.0f - static_cast<float>(i), puff);
    }
}

void DrawShots(qx::Scene& scene, qx::Renderer& r) {
    for (SC_Bullet* b : scene.FindObjectsOfType<SC_Bullet>()) {
        if (!b->isPlayerBullet()) continue;
        if (b->bulletType() == BT::BULLET_LASER || b->bulletType() == BT::BULLET_ONE_FLASH) DrawBeam(r, b);
        else if (b->bulletType() == BT::BULLET_GUIDED_MISSILE) DrawExhaust(r, b);
    }
}

// The launcher: a small pod over the hero's head with its barrel up, at its own scale (it
// pops up, shakes, kicks at each launch and shrinks away), and the charge bar under it.
void DrawLauncher(qx::Scene& scene, qx::Renderer& r) {
    for (SC_MissileSkill* l : scene.FindObjectsOfType<SC_MissileSkill>()) {
        qx::Object* o = l->object();
        const Vec2 s = o->localScale();
        if (std::fabs(s.x) < 1e-3f && std::fabs(s.y) < 1e-3f) continue;
        const Vec2 body = fielddraw::WorldToScreen(o->TransformPoint({0.0f, 84.0f}));
        const Vec2 px = o->lossyScale() * qx::kUiUnitsPerWorldUnit;
        const float w = std::fabs(40.0f * px.x), h = std::fabs(26.0f * px.y);
        r.FillRoundedRect({body.x - w * 0.5f, body.y - h * 0.5f, w, h}, h * 0.3f, Color::Bytes(70, 80, 110));
        r.DrawRoundedRect({body.x - w * 0.5f, body.y - h * 0.5f, w, h}, h * 0.3f, 2.0f, Color::Bytes(170, 190, 230));
        const float bw = w * 0.28f, bh = h * 0.55f;
        r.FillRect({body.x - bw * 0.5f, body.y - h * 0.5f - bh, bw, bh}, Color::Bytes(120, 130, 160));
        r.FillCircle(body, std::max(1.5f, h * 0.16f), Color::Bytes(255, 120, 90));
        if (SC_SpriteTiledAnimation* fx = l->targetSpirtTiledAnimation())
            if (qx::UISprite* bar = fx->targetSprite().get(); bar && bar->width() > 0) {
                qx::Object* bo = bar->object();
                const Vec2 c = fielddraw::WorldToScreen(bo->position());
                const Vec2 k = bo->lossyScale() * qx::kUiUnitsPerWorldUnit;
                const float bwid = std::fabs(static_cast<float>(bar->width()) * k.x);
                const float bhei = std::max(2.0f, std::fabs(static_cast<float>(bar->height()) * k.y));
                r.FillRoundedRect({c.x - bwid * 0.5f, c.y - bhei * 0.5f, bwid, bhei}, bhei * 0.5f,
                                  Color::Bytes(255, 190, 90, 210));
            }
    }
}

const fielddraw::PassRegistration kShots(fielddraw::Layer::AfterBullets, DrawShots);
const fielddraw::PassRegistration kLauncher(fielddraw::Layer::AfterHero, DrawLauncher);

}  // namespace
