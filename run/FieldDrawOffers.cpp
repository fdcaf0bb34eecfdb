// The field's picture of the roulette robot: a round-bodied robot with a screen face, an antenna
// and a little wheel on its chest, drawn through the robot's own transform, so its fly-in (a
// growing, mirrored scale) and its exit (shrinking as it rises) show as they move. The question
// mark above it is a field label, drawn with the others.
#include <cmath>
#include <vector>

#include "engine/render/renderer.h"
#include "run/FieldDraw.h"
#include "run/SC_RouletteRobot.h"

namespace {

using qx::Color;
using qx::Vec2;
constexpr float kPi = 3.14159265358979f;

// The figure is drawn at 0.7 of its authored units, so it stands about the hero's height.
Vec2 Screen(const qx::Object* o, Vec2 local) { return fielddraw::WorldToScreen(o->TransformPoint(local * 0.7f)); }

void Poly(qx::Renderer& r, const qx::Object* o, std::initializer_list<Vec2> pts, Color c) {
    std::vector<Vec2> s;
    for (Vec2 p : pts) s.push_back(Screen(o, p));
    r.FillPolygon(s, c);
}

void Ellipse(qx::Renderer& r, const qx::Object* o, Vec2 centre, Vec2 radii, Color c, int n = 24) {
    std::vector<Vec2> s;
    for (int i = 0; i < n; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(n);
        s.push_back(Screen(o, {centre.x + radii.x * std::cos(a), centre.y + radii.y * std::sin(a)}));
    }
    r.FillPolygon(s, c);
}

void DrawRobot(qx::Scene& scene, qx::Renderer& r) {
    SC_RouletteRobot* robot = scene.service<SC_RouletteRobot>();
    if (!robot || !robot->object()->activeInHierarchy()) return;
    const qx::Object* o = robot->object();
    if (std::fabs(o->lossyScale().x) < 1e-4f || std::fabs(o->lossyScale().y) < 1e-4f) return;
    // Legs and feet.
    for (float sx : {-1.0f, 1.0f}) {
        Poly(r, o, {{sx * 40 - 10, -40}, {sx * 40 + 10, -40}, {sx * 40 + 10, -110}, {sx * 40 - 10, -110}}, Color::Bytes(90, 100, 130));
        Ellipse(r, o, {sx * 44, -118}, {26, 12}, Color::Bytes(60, 68, 96));
    }
    // Body, chest wheel and its six coloured sectors.
    Ellipse(r, o, {0, 0}, {92, 70}, Color::Bytes(120, 190, 230));
    Ellipse(r, o, {0, -4}, {80, 58}, Color::Bytes(170, 220, 246));
    static const Color kSectors[6] = {Color::Bytes(255, 200, 60), Color::Bytes(120, 220, 255), Color::Bytes(255, 200, 60),
                                      Color::Bytes(255, 120, 200), Color::Bytes(255, 200, 60), Color::Bytes(140, 255, 140)};
    for (int i = 0; i < 6; ++i) {
        const float a0 = static_cast<float>(i) * kPi / 3.0f, a1 = a0 + kPi / 3.0f;
        Poly(r, o, {{0, -6}, {34 * std::cos(a0), -6 + 34 * std::sin(a0)}, {34 * std::cos((a0 + a1) * 0.5f), -6 + 34 * std::sin((a0 + a1) * 0.5f)},
                    {34 * std::cos(a1), -6 + 34 * std::sin(a1)}}, kSectors[i]);
    }
    Ellipse(r, o, {0, -6}, {8, 8}, Color::Bytes(60, 60, 80));
    // Head with its screen face and antenna.
    Poly(r, o, {{-62, 60}, {62, 60}, {62, 150}, {-62, 150}}, Color::Bytes(100, 170, 214));
    Poly(r, o, {{-48, 72}, {48, 72}, {48, 138}, {-48, 138}}, Color::Bytes(30, 40, 70));
    for (float sx : {-1.0f, 1.0f}) Ellipse(r, o, {sx * 20, 108}, {9, 11}, Color::Bytes(120, 255, 200));
    Poly(r, o, {{-14, 86}, {14, 86}, {10, 80}, {-10, 80}}, Color::Bytes(120, 255, 200));
    Poly(r, o, {{-3, 150}, {3, 150}, {3, 176}, {-3, 176}}, Color::Bytes(90, 100, 130));
    Ellipse(r, o, {0, 180}, {9, 9}, Color::Bytes(255, 90, 90));
}

const fielddraw::PassRegistration kRobot(fielddraw::Layer::AfterHero, DrawRobot);

}  // namespace
