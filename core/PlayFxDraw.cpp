#include "core/PlayFxDraw.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "core/EffectParticles.h"
#include "core/SA_SpriteAnimation.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/render/renderer.h"
#include "engine/render/shapes.h"
#include "engine/ui/sprite.h"
#include "engine/ui/widget.h"

namespace {

qx::Color Faded(qx::Color c, qx::Color fill, float k) {
    if (k <= 0.0f) return c;
    return {c.r + (fill.r - c.r) * k, c.g + (fill.g - c.g) * k, c.b + (fill.b - c.b) * k, c.a};
}

// A shape of size (w, h) centred on the origin of `xf` (local units to screen pixels).
void FillShape(qx::Renderer& r, qx::Shape shape, const qx::Affine2& xf, float w, float h, qx::Color c) {
    if (c.a <= 0.0f || w <= 0.0f || h <= 0.0f) return;
    if (shape == qx::Shape::Ring) {
        const qx::Vec2 centre = xf.apply({0, 0});
        const float radius = 0.5f * w * xf.scale().x;
        r.DrawRing(centre, radius, std::max(2.0f, radius * 0.18f), c);
        return;
    }
    std::vector<qx::Vec2> outline = qx::ShapeOutline(shape, w, h, std::min(w, h) * 0.25f);
    if (outline.size() < 3) return;
    // Fanned from the centre, so stars and other star-shaped outlines fill right.
    std::vector<qx::Vec2> pts;
    pts.reserve(outline.size() + 2);
    pts.push_back(xf.apply({0, 0}));
    for (const qx::Vec2& p : outline) pts.push_back(xf.apply(p));
    pts.push_back(pts[1]);
    r.FillPolygon(pts, c);
}

qx::Shape ShapeOf(const std::string& name) {
    if (name == "box") return qx::Shape::Rect;
    return qx::ShapeFromName(name).value_or(qx::Shape::Rect);
}

}  // namespace

qx::Affine2 PlayFxDraw::FieldToScreen() {
    qx::Affine2 m;
    m.d = -1.0f;
    m.tx = qx::Renderer::kLogicalWidth * 0.5f;
    m.ty = qx::Renderer::kLogicalHeight * 0.5f;
    return m;
}

void PlayFxDraw::DrawFigure(qx::Renderer& r, const std::vector<qx::DrawCommand>& commands, const qx::Affine2& toScreen) {
    for (const qx::DrawCommand& c : commands) {
        const qx::Affine2 xf = toScreen * qx::Affine2::TRS(c.position, c.rotation, c.scale);
        FillShape(r, ShapeOf(c.shape), xf, c.size.x, c.size.y, Faded(c.color, c.fillColor, c.fillAlpha));
    }
}

void PlayFxDraw::Draw(qx::Scene& scene, qx::Renderer& r, const qx::Affine2& toScreen) {
    draw(scene, r, toScreen, true);
}

void PlayFxDraw::DrawEffects(qx::Scene& scene, qx::Renderer& r, const qx::Affine2& toScreen) {
    draw(scene, r, toScreen, false);
}

void PlayFxDraw::draw(qx::Scene& scene, qx::Renderer& r, const qx::Affine2& toScreen, bool figures) {
    struct Item {
        int order;
        std::function<void()> draw;
    };
    std::vector<Item> items;
    for (qx::SkeletonAnimation* a : figures ? scene.FindObjectsOfType<qx::SkeletonAnimation>()
                                            : std::vector<qx::SkeletonAnimation*>{}) {
        if (!a->enabled() || !a->valid()) continue;
        items.push_back({a->sortingOrder, [&r, a, &toScreen] { DrawFigure(r, a->DrawCommands(), toScreen); }});
    }
    for (SA_SpriteAnimation* s : scene.FindObjectsOfType<SA_SpriteAnimation>()) {
        qx::UISprite* sprite = s->SpriteTarget().get();
        // Widgets under the UI root are the UI layer's to draw.
        if (!sprite || sprite->object()->GetComponentInParent<qx::UIRoot>()) continue;
        items.push_back({kSparkSortingOrder, [&r, sprite, &toScreen] {
                             sprite->Draw(r, toScreen * sprite->object()->localToWorld(), 1.0f);
                         }});
    }
    for (ParticleBurst* b : scene.FindObjectsOfType<ParticleBurst>()) {
        if (!b->playing()) continue;
        items.push_back({b->sortingOrder, [&r, b, &toScreen] {
                             for (const ParticleBurst::View& v : b->Views())
                                 FillShape(r, v.shape, toScreen * qx::Affine2::TRS(v.position, v.rotation, {1, 1}),
                                           v.size, v.size, v.color);
                         }});
    }
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.order < b.order; });
    for (const Item& i : items) i.draw();
}
