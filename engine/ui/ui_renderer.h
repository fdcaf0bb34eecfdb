// Draws the scene's visible widgets in draw order, each inside its panel's clip region.
#pragma once

#include <vector>

#include "engine/scene.h"

namespace qx {

class Renderer;
class UIWidget;

struct UIRenderer {
    // The visible widgets, bottom first.
    static std::vector<UIWidget*> DrawList(Scene& scene);
    static void Draw(Scene& scene, Renderer& renderer);
};

}  // namespace qx
