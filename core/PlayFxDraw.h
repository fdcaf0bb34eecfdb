// Draws the play field's procedural visuals through the renderer: skeleton figures (each
// attachment a coloured shape), the sparks of the effect panel and the particle bursts, in
// sorting order. The field is in play units: origin at the screen centre, y up, one unit per
// logical pixel of the 720x1280 screen.
#pragma once

#include <vector>

#include "engine/anim/skeleton.h"
#include "engine/math.h"
#include "engine/scene.h"

namespace qx {
class Renderer;
}

struct PlayFxDraw {
    // Sparks have no sorting order of their own; they draw between the hits and the deaths.
    static constexpr int kSparkSortingOrder = 30;

    static qx::Affine2 FieldToScreen();
    // One figure's commands (from SkeletonAnimation::DrawCommands or Skeleton::DrawCommands).
    static void DrawFigure(qx::Renderer& r, const std::vector<qx::DrawCommand>& commands,
                           const qx::Affine2& toScreen = FieldToScreen());
    // Every active figure, spark and burst of the scene.
    static void Draw(qx::Scene& scene, qx::Renderer& r, const qx::Affine2& toScreen = FieldToScreen());
    // The sparks and bursts alone, for a field that draws its figures itself.
    static void DrawEffects(qx::Scene& scene, qx::Renderer& r, const qx::Affine2& toScreen = FieldToScreen());

private:
    static void draw(qx::Scene& scene, qx::Renderer& r, const qx::Affine2& toScreen, bool figures);
};
