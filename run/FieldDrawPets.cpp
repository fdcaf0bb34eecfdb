// The pets on the field: each figure posed up to this frame, over a soft shadow, after the
// hero; and a pet's beam, from its muzzle along its aim to the field's edge, while it shows.
// Pet bullets in flight are the field's ordinary bullets and draw with them.
#include <algorithm>
#include <cmath>

#include "core/PlayFxDraw.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/input/screen_space.h"
#include "engine/render/renderer.h"
#include "field/SC_Bullet.h"
#include "field/SC_NewPet.h"
#include "field/SC_PetBeam.h"
#include "run/FieldDraw.h"
#include "stage/PrefabLoader.h"

namespace {

using qx::Color;
using qx::Vec2;

qx::Affine2 ScreenFromWorld() {
    const float k = qx::kUiUnitsPerWorldUnit;
    return qx::screen::ScreenFromUi() * qx::Affine2::TRS({0.0f, 0.0f}, 0.0f, {k, k});
}

// World units to screen pixels along one axis.
float ScreenLength(float world) { return (ScreenFromWorld().apply({world, 0.0f}) - ScreenFromWorld().apply({0.0f, 0.0f})).length(); }

void DrawPets(qx::Scene& scene, qx::Renderer& r) {
    const qx::Affine2 toScreen = ScreenFromWorld();
    for (SC_NewPet* pet : scene.FindObjectsOfType<SC_NewPet>()) {
        qx::Object* o = pet->object();
        if (!o->activeInHierarchy()) continue;
        qx::SkeletonAnimation* figure = pet->skeletonAnim_Character().get();
        if (!figure || !figure->valid()) continue;
        // The shadow keeps to the pet's size: a third of a field unit of it per unit of figure.
        const Vec2 c = fielddraw::WorldToScreen(o->position());
        const float unit = ScreenLength(o->lossyScale().x);
        r.FillCircle({c.x, c.y + 22.0f * unit}, 12.0f * unit, Color::Bytes(0, 0, 0, 60));
        pet->PoseFigure();
        PlayFxDraw::DrawFigure(r, figure->DrawCommands(), toScreen);
    }
}

void DrawPetBeams(qx::Scene& scene, qx::Renderer& r) {
    for (SC_PetBeam* beam : scene.FindObjectsOfType<SC_PetBeam>()) {
        qx::Object* o = beam->object();
        SC_Bullet* b = o->GetComponent<SC_Bullet>();
        // A beam shows from its hit until it is switched off.
        if (!b || !o->activeInHierarchy() || b->isDamagable()) continue;
        const float fade = beam->fShowTime() > 0.0f ? std::clamp(1.0f - beam->fShownFor() / beam->fShowTime(), 0.0f, 1.0f) : 1.0f;
        const Vec2 from = fielddraw::WorldToScreen(o->position());
        // Along the aim until well past the field's top: the cast it drew had no end either.
        const Vec2 d = b->Direction().normalized();
        const Vec2 to = fielddraw::WorldToScreen(o->position() + d * 3.0f);
        const float width = std::max(2.0f, ScreenLength(b->fBulletRange() * 2.0f));
        const SC_Sprite* sprite = o->GetComponent<SC_Sprite>();
        Color glow = sprite ? sprite->color : Color::Bytes(120, 255, 255);
        glow.a = 0.35f * fade;
        r.DrawLine(from, to, width * 1.8f, glow);
        r.DrawLine(from, to, width * 0.6f, Color::Bytes(235, 255, 255, static_cast<int>(230 * fade)));
        r.FillCircle(from, width, glow);
    }
}

const fielddraw::PassRegistration kBeams(fielddraw::Layer::AfterBullets, DrawPetBeams);
const fielddraw::PassRegistration kPets(fielddraw::Layer::AfterHero, DrawPets);

}  // namespace
