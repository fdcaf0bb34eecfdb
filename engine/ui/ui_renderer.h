// Draws the scene's visible widgets in draw order, each inside its panel's clip region.
#pragma once

#include <functional>
#include <vector>

#include "engine/scene.h"

namespace qx {

class Renderer;
class UIPanel;
class UIWidget;
struct RectF;

struct UIRenderer {
    // The visible widgets, bottom first.
    static std::vector<UIWidget*> DrawList(Scene& scene);
    static void Draw(Scene& scene, Renderer& renderer);
    // The same, calling `around(widget, false)` just before each widget is drawn and
    // `around(widget, true)` just after (a check reads the picture under a label).
    using Around = std::function<void(UIWidget*, bool drawn)>;
    static void Draw(Scene& scene, Renderer& renderer, const Around& around);
    // A clipping panel's region in screen pixels.
    static RectF ClipOf(const UIPanel& panel);
};

}  // namespace qx
