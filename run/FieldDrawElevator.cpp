// The elevator ride on the field's picture: while the car moves, the shaft's frame rushes past
// and the two gearboxes spin at the floor's sides, each gear drawn with its teeth at its own
// turn, so the ride reads as a ride in the window and in screenshots.
#include <cmath>
#include <vector>

#include "engine/render/renderer.h"
#include "run/FieldDraw.h"
#include "run/UIManagerPlay.h"

namespace {

using qx::Color;
using qx::Vec2;

float Unit() { return (fielddraw::PanelToScreen({1.0f, 0.0f}) - fielddraw::PanelToScreen({0.0f, 0.0f})).length(); }

void Gear(qx::Renderer& r, const qx::Object* g, float radius, int teeth, Color body, float unit) {
    if (!g) return;
    const Vec2 c = fielddraw::WorldToScreen(g->position());
    const float turn = g->rotation() * 3.14159265f / 180.0f;
    std::vector<Vec2> outline;
    for (int i = 0; i < teeth * 2; ++i) {
        const float a = turn + static_cast<float>(i) * 3.14159265f / static_cast<float>(teeth);
        const float rr = (i % 2 == 0 ? radius : radius * 0.78f) * unit;
        outline.push_back({c.x + std::cos(a) * rr, c.y - std::sin(a) * rr});
    }
    r.FillPolygon(outline, body);
    r.FillCircle(c, radius * 0.3f * unit, Color::Bytes(40, 40, 48));
}

void DrawElevator(qx::Scene& scene, qx::Renderer& r) {
    const UIManagerPlay* ui = scene.service<UIManagerPlay>();
    if (!ui || !ui->IsElevatorMove()) return;
    const float unit = Unit();
    // The shaft's frame: girders every 640 units along it, scrolling with it.
    if (const qx::Object* frame = ui->ElevatorFrame()) {
        const Vec2 at = frame->position();
        const Vec2 base = fielddraw::WorldToScreen(at);
        const float step = 640.0f * unit;
        const Color steel = Color::Bytes(96, 104, 128, 220);
        for (int k = -30; k <= 30; ++k) {
            const float y = base.y + static_cast<float>(k) * step;
            if (y < -step || y > 2000.0f * unit) continue;
            r.FillRect({0.0f, y - 10.0f * unit, 720.0f * unit, 20.0f * unit}, steel);
        }
        r.FillRect({0.0f, 0.0f, 18.0f * unit, 1280.0f * unit}, steel);
        r.FillRect({702.0f * unit, 0.0f, 18.0f * unit, 1280.0f * unit}, steel);
    }
    const Color brass = Color::Bytes(214, 170, 72), iron = Color::Bytes(150, 156, 170);
    for (const qx::Object* b : ui->ElevatorGearBoxes()) {
        if (!b) continue;
        const Vec2 c = fielddraw::WorldToScreen(b->position());
        r.FillRoundedRect({c.x - 95.0f * unit, c.y - 95.0f * unit, 190.0f * unit, 190.0f * unit}, 18.0f * unit,
                          Color::Bytes(54, 58, 72, 235));
    }
    for (const qx::Object* g : ui->ElevatorBigGears()) Gear(r, g, 56.0f, 12, brass, unit);
    for (const qx::Object* g : ui->ElevatorSmallGears()) Gear(r, g, 24.0f, 8, iron, unit);
}

const fielddraw::PassRegistration kElevator(fielddraw::Layer::AfterEffects, &DrawElevator);

}  // namespace
