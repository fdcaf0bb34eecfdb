/*
 * Scrolls by moving the view's own object and shifting its panel's clip offset the opposite way,
 * with MoveRelative as the one place that does both. The content's bounds are measured afresh from
 * the child widgets on each query, and the other methods compare them with the panel's region to
 * place, report or limit the scroll. Drags build up momentum that Update spends once the press and
 * the drag have both ended.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

namespace qx {

Vec2 UIScrollView::constrain(Vec2 d) const {
    if (movement == Movement::Horizontal) d.y = 0;
    if (movement == Movement::Vertical) d.x = 0;
    return d;
}

void UIScrollView::MoveRelative(Vec2 delta) {
    delta = constrain(delta);
    object()->setLocalPosition(object()->localPosition() + delta);
    if (UIPanel* p = panel()) p->clipOffset -= delta;
}

bool UIScrollView::contentBounds(Vec2& mn, Vec2& mx) const {
    bool any = false;
    // Measured in the view's own space, where the children keep their place while the view moves;
    // scrolling shows up as a change of the clip offset instead.
    Affine2 toPanel = object()->worldToLocal();
    for (UIWidget* w : object()->GetComponentsInChildren<UIWidget>()) {
        // Widgets on the view's own object are not content and would distort the bounds.
        if (w->object() == object()) continue;
        for (Vec2 c : w->worldCorners()) {
            Vec2 p = toPanel.apply(c);
            if (!any) {
                mn = mx = p;
                any = true;
            }
            mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
            mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
        }
    }
    // False means no content widget was found, and then mn and mx have not been written.
    return any;
}

// Gives the move that brings the content back within its limits, or zero if there is no panel or
// content. For a vertical view with the window at y -100..0 and content at -300..-20, the content
// is longer than the window and its top is 20 short, so the result is y = 20.
Vec2 UIScrollView::restrictOffset() const {
    UIPanel* p = panel();
    Vec2 cMin, cMax;
    if (!p || !contentBounds(cMin, cMax)) return {};
    Vec2 rMin = p->regionMin(), rMax = p->regionMax();
    Vec2 d;
    // x: short content sits at the left; long content may not leave a gap at either side.
    if (cMax.x - cMin.x <= rMax.x - rMin.x) d.x = rMin.x - cMin.x;
    else if (cMin.x > rMin.x) d.x = rMin.x - cMin.x;
    else if (cMax.x < rMax.x) d.x = rMax.x - cMax.x;
    // y: short content sits at the top.
    if (cMax.y - cMin.y <= rMax.y - rMin.y) d.y = rMax.y - cMax.y;
    else if (cMax.y < rMax.y) d.y = rMax.y - cMax.y;
    else if (cMin.y > rMin.y) d.y = rMin.y - cMin.y;
    return constrain(d);
}

void UIScrollView::ResetPosition() {
    momentum_ = {};
    UIPanel* p = panel();
    Vec2 cMin, cMax;
    if (!p || !contentBounds(cMin, cMax)) return;
    // Asks for both axes; MoveRelative drops the one the movement mode does not allow.
    MoveRelative({p->regionMin().x - cMin.x, p->regionMax().y - cMax.y});
}

float UIScrollView::scrollValue() const {
    UIPanel* p = panel();
    Vec2 cMin, cMax;
    if (!p || !contentBounds(cMin, cMax)) return 0;
    Vec2 rMin = p->regionMin(), rMax = p->regionMax();
    if (movement == Movement::Horizontal) {
        float range = (cMax.x - cMin.x) - (rMax.x - rMin.x);
        return range > 0 ? std::clamp((rMin.x - cMin.x) / range, 0.0f, 1.0f) : 0.0f;
    }
    // Unrestricted views report the vertical position too. Content 300 tall in a window of 100 has
    // a range of 200, so a content top 50 above the window's top reads as 0.25.
    float range = (cMax.y - cMin.y) - (rMax.y - rMin.y);
    return range > 0 ? std::clamp((cMax.y - rMax.y) / range, 0.0f, 1.0f) : 0.0f;
}

void UIScrollView::SetScrollValue(float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    UIPanel* p = panel();
    Vec2 cMin, cMax;
    if (!p || !contentBounds(cMin, cMax)) return;
    Vec2 rMin = p->regionMin(), rMax = p->regionMax();
    if (movement == Movement::Horizontal) {
        float range = std::max(0.0f, (cMax.x - cMin.x) - (rMax.x - rMin.x));
        MoveRelative({(rMin.x - cMin.x) - range * v, 0});
    } else {
        // The move is relative to the present position: with a range of 200, a value of 0.5 and
        // the top already 50 above the window's, it is 100 - 50 = 50. Short content has a range of
        // 0 and goes back to the start.
        float range = std::max(0.0f, (cMax.y - cMin.y) - (rMax.y - rMin.y));
        MoveRelative({0, range * v - (cMax.y - rMax.y)});
    }
}

void UIScrollView::CenterOn(Object* child) {
    UIPanel* p = panel();
    if (!p || !child) return;
    Vec2 local = object()->InverseTransformPoint(child->position());
    Vec2 centre = (p->regionMin() + p->regionMax()) * 0.5f;
    momentum_ = {};
    MoveRelative(centre - local);
    // Centring may overshoot near either end, so the excess is taken back in a second move.
    if (restrictWithinPanel) MoveRelative(restrictOffset());
}

void UIScrollView::OnUIPress(bool down) {
    pressed_ = down;
    if (down) momentum_ = {};
}

void UIScrollView::OnUIDragStart() {
    dragging_ = true;
    momentum_ = {};
}

// Half of the old momentum is kept at each drag step: two moves of 10 units in frames of 0.02 s
// (500 units per second) give 250 and then 375.
void UIScrollView::OnUIDrag(Vec2 delta) {
    MoveRelative(delta);
    float dt = scene().clock().unscaledDeltaTime();
    // Blend towards the latest drag speed so a flick keeps its pace after release.
    momentum_ = momentum_ * 0.5f + constrain(delta) * (0.5f / dt);
}

void UIScrollView::OnUIDragEnd() { dragging_ = false; }

void UIScrollView::OnUIWheel(int steps) {
    // A held finger or button has the content; the wheel waits for it to let go.
    if (dragging_ || pressed_ || steps == 0) return;
    momentum_ = {};
    // Turning the wheel away from the player shows what lies above (or to the left).
    const float d = static_cast<float>(steps) * wheelStep;
    MoveRelative(movement == Movement::Horizontal ? Vec2{d, 0} : Vec2{0, -d});
    if (restrictWithinPanel) MoveRelative(restrictOffset());
}

void UIScrollView::Update() {
    // No limit is applied while the content is held, so it can be dragged past an end and returns
    // on the first update after release.
    if (dragging_ || pressed_) return;
    float dt = scene().clock().unscaledDeltaTime();
    if (momentum_.lengthSq() > 1.0f) {
        MoveRelative(momentum_ * dt);
        // Exponential decay makes the slowdown depend on elapsed time and not on the frame count:
        // at 9 per second, about 41% of the speed is left after 0.1 s.
        momentum_ *= std::exp(-momentumDamping * dt);
    } else {
        momentum_ = {};
    }
    if (restrictWithinPanel) {
        Vec2 d = restrictOffset();
        if (d.lengthSq() > 0) {
            MoveRelative(d);
            // Reaching an end also stops the glide, which would otherwise push against the limit
            // on the next frame.
            momentum_ = {};
        }
    }
}

}  // namespace qx
