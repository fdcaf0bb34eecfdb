// The field's picture of the explanation panels: each panel's backing card (its "panel"
// sprites) under its labels, which the label pass draws.
#include <algorithm>
#include <cmath>

#include "engine/render/renderer.h"
#include "run/FieldDraw.h"
#include "run/TutorialStagePanels.h"
#include "stage/PrefabLoader.h"

namespace {

void DrawCards(qx::Renderer& r, qx::Object* panel) {
    for (SC_Sprite* s : panel->GetComponentsInChildren<SC_Sprite>()) {
        if (s->shape != "panel") continue;
        const qx::Object* o = s->object();
        // The absolute value keeps the width positive when the panel is mirrored. Only scale and
        // position are read, so a rotated sprite still gets an upright card.
        const float kx = std::fabs(o->lossyScale().x) * qx::kUiUnitsPerWorldUnit;
        const float ky = std::fabs(o->lossyScale().y) * qx::kUiUnitsPerWorldUnit;
        const qx::Vec2 c = fielddraw::WorldToScreen(o->position());
        const float w = s->size.x * kx, h = s->size.y * ky;
        // Taking the shorter side keeps the corners from meeting: a 200 by 100 card gets a radius
        // of 22, under half its height.
        const float radius = std::min(w, h) * 0.22f;
        const qx::RectF box{c.x - w * 0.5f, c.y - h * 0.5f, w, h};
        // The shadow goes first, 5 pixels lower as screen y runs down, and its alpha follows the
        // sprite's so both fade together.
        r.FillRoundedRect({box.x, box.y + 5.0f, box.w, box.h}, radius, qx::Color{0.0f, 0.0f, 0.0f, 0.3f * s->color.a});
        r.FillRoundedRect(box, radius, s->color);
        r.DrawRoundedRect(box, radius, 3.0f, qx::Color::Bytes(255, 205, 90, static_cast<int>(230 * s->color.a)));
    }
}

void DrawTutorialPanels(qx::Scene& scene, qx::Renderer& r) {
    for (TutorialStageDash* p : scene.FindObjectsOfType<TutorialStageDash>()) DrawCards(r, p->object());
    for (TutorialStageReflectionBomb* p : scene.FindObjectsOfType<TutorialStageReflectionBomb>()) DrawCards(r, p->object());
}

// Labels draw in the AfterBalls pass; cards painted after it would cover their text.
const fielddraw::PassRegistration kPanels(fielddraw::Layer::AfterHero, DrawTutorialPanels);

}  // namespace
