/*
 * Collects the visible widgets, sorts them by draw key and draws them from bottom to top. Each
 * widget gets its own set of clip regions, pushed before its Draw and popped after it, so no clip
 * carries over to the next widget.
 */
#include "engine/ui/ui_renderer.h"

#include <algorithm>

#include "engine/render/renderer.h"
#include "engine/ui/widget.h"

namespace qx {

std::vector<UIWidget*> UIRenderer::DrawList(Scene& scene) {
    // Keys are worked out once per widget, since building one walks the chain of panels and the
    // sort compares each many times.
    std::vector<std::pair<UIDrawKey, UIWidget*>> keyed;
    for (UIWidget* w : scene.FindObjectsOfType<UIWidget>())
        if (w->isVisible()) keyed.emplace_back(w->drawKey(), w);
    std::sort(keyed.begin(), keyed.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<UIWidget*> out;
    out.reserve(keyed.size());
    for (auto& [k, w] : keyed) out.push_back(w);
    return out;
}

RectF UIRenderer::ClipOf(const UIPanel& p) {
    Affine2 m = UIRoot::ToScreen(p.object());
    Vec2 mn = p.regionMin(), mx = p.regionMax();
    // All four corners are needed because the panel may be rotated. The result is the upright box
    // around them, so a square region turned by 45 degrees clips to a box about 1.41 times as
    // wide.
    Vec2 c[4] = {m.apply(mn), m.apply(mx), m.apply({mn.x, mx.y}), m.apply({mx.x, mn.y})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (Vec2 v : c) {
        x0 = std::min(x0, v.x);
        x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y);
        y1 = std::max(y1, v.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void UIRenderer::Draw(Scene& scene, Renderer& r) { Draw(scene, r, Around()); }

void UIRenderer::Draw(Scene& scene, Renderer& r, const Around& around) {
    for (UIWidget* w : DrawList(scene)) {
        if (around) around(w, false);
        int clips = 0;
        // Outer clipping panels count as well as the nearest one; the counter keeps pushes and
        // pops equal when some panels in the chain do not clip.
        for (UIPanel* p = w->panel(); p; p = p->parentPanel()) {
            if (!p->clipping) continue;
            r.PushClip(ClipOf(*p));
            ++clips;
        }
        w->Draw(r, UIRoot::ToScreen(w->object()), w->finalAlpha());
        while (clips-- > 0) r.PopClip();
        if (around) around(w, true);
    }
}

}  // namespace qx
