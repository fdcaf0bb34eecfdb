// Draws the play field through the renderer: walls and floor, blocks and monsters with their
// hit points, floor traps, drops, the star ball, the hero (its dressed figure) and its shield,
// damage numbers, the serve guide, the on-screen controls and a small HUD (hit points, level,
// experience, dash gauge, stage). Reads the field and changes nothing, so the window, the
// headless screenshots and the tests all show the same picture of the same frame.
#pragma once

#include <string>

#include "engine/math.h"
#include "engine/scene.h"
#include "stage/Run.h"
#include "tables/DB_Enemy.h"

class FieldLabel;
class PlayRunState;

namespace qx {
class Renderer;
struct RectF;
}

namespace fielddraw {

// The play panel's local units (one per UI unit) to screen pixels.
qx::Vec2 PanelToScreen(qx::Vec2 panelLocal);
// A world point to screen pixels.
qx::Vec2 WorldToScreen(qx::Vec2 world);

// The whole field of the scene's play screen, when there is one; false when there is none
// (nothing is drawn then).
bool Draw(qx::Scene& scene, qx::Renderer& r);

// The field's backdrop (its bands, the chapter's sky and scenery, kept in the renderer's
// backdrop texture) and the scenery's lights over it.
void DrawBackdrop(qx::Scene& scene, qx::Renderer& r);
// Where a point of a part's own frame falls on the screen: through the field's camera for the
// field, through the UI for a popup's picture.
using PartToScreen = qx::Vec2 (*)(const qx::Object* part, qx::Vec2 local);
// An angel, devil or merchant figure from its template's parts (the root's sprite is the body,
// the children's sprites the wings, robe, halo, hat …), its parts at `alpha` and its body at
// `bodyAlpha`; the field draws every figure on it this way, and a popup shows one the same.
void DrawFigure(qx::Renderer& r, const qx::Object* figure, DB_Enemy::EnemyIndex kind, float alpha, PartToScreen toScreen,
                float bodyAlpha = 1.0f);
// The HUD's stage label: the stage on the field, which the save at a clear does not move on
// ("Stage 3"); empty in the start room.
std::string HudStageText(const PlayRunState& run);
// The HUD's level label: "Lv 3", or "Lv.MAX" past the run's top level.
std::string HudLevelText(const Run& run);
// The HUD's coin count: the coins picked up in the run.
std::string HudCoinText(const Run& run);
// The boss bar's label, "hp/max".
std::string HudBossHpText(const Run::BossBar& bar);
// The run's banner in the player's language ("STAGE CLEAR", "GAME OVER", "REVIVE?",
// "ALL CLEAR!"), or empty while none shows.
std::string BannerText(const PlayRunState& run);
// Where the run's banner stands on the screen.
qx::RectF BannerBounds(const std::string& banner);
// The screen box a field label's text takes as the field draws it.
qx::RectF LabelBounds(const FieldLabel& label);

// More of the field, drawn by the files of what it shows (pets, orbs, figures, the lever …):
// each registers a pass once at start-up for one of these places in the drawing order
// (Background: over the backdrop, behind the walls and cells).
enum class Layer { AfterCells, AfterBullets, AfterHero, AfterBalls, AfterEffects, Background };
using Pass = void (*)(qx::Scene& scene, qx::Renderer& r);
struct PassRegistration {
    PassRegistration(Layer layer, Pass pass);
};

}  // namespace fielddraw
