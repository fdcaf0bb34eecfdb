// The play screen's HUD beyond the field's own strip: the coins picked up in the run under the
// hit points, and the dash gauge's flash when the dash is back. The pause button and the
// resume countdown are UI widgets of the director (run/UIManagerPlayHud.cpp), drawn over this.
#include <algorithm>
#include <string>

#include "engine/render/fonts.h"
#include "engine/render/renderer.h"
#include "run/FieldDraw.h"
#include "run/UIManagerPlay.h"
#include "stage/PlayController.h"

namespace {

using qx::Color;
using qx::Vec2;

void Text(qx::Renderer& r, const std::string& s, Vec2 left, int size, Color c) {
    qx::FontKey f{qx::fontpaths::kLatinBold, size};
    int w = 0, h = 0;
    qx::FontLibrary::Get().Measure(f, s, w, h);
    Vec2 tl{left.x, left.y - h * 0.5f};
    for (Vec2 d : {Vec2{-1.5f, 0}, Vec2{1.5f, 0}, Vec2{0, -1.5f}, Vec2{0, 1.5f}}) r.DrawTextScreen(f, s, tl + d, Color::Black());
    r.DrawTextScreen(f, s, tl, c);
}

void DrawHud(qx::Scene& scene, qx::Renderer& r) {
    UIManagerPlay* ui = scene.FindObjectOfType<UIManagerPlay>();
    if (!ui) return;
    // The coins of the run: a coin and its count under the hit points.
    const Vec2 coin{34.0f, 80.0f};
    r.FillCircle(coin, 14.0f, Color::Bytes(250, 200, 60));
    r.DrawRing(coin, 14.0f, 2.5f, Color::Bytes(160, 110, 20));
    Text(r, fielddraw::HudCoinText(ui->run()), {56.0f, 80.0f}, 22, Color::Bytes(255, 230, 140));
    // The dash is back: the gauge strip over the move controls glows for a moment.
    if (ui->DashGaugeReadyFlash() > 0.0f) {
        const float k = std::clamp(ui->DashGaugeReadyFlash() / 0.4f, 0.0f, 1.0f);
        const float top = static_cast<float>(qx::Renderer::kLogicalHeight) - 144.0f;
        r.FillRect({20.0f, top + 4.0f, 680.0f, 20.0f}, Color::Bytes(140, 240, 255, static_cast<uint8_t>(160 * k)));
    }
}

const fielddraw::PassRegistration kHud(fielddraw::Layer::AfterEffects, DrawHud);

}  // namespace
