/*
 * Makes sure the object has an area to touch, then turns press and click events into tints and
 * callbacks, with the enabled and pressed flags deciding the colour.
 */
#include "engine/ui/button.h"

namespace qx {

void UIButton::Awake() {
    if (!object()->GetComponent<UIHitArea>()) {
        // A button without an authored hit area is touchable over its widget.
        Vec2 size{100, 100}, centre{};
        if (UIWidget* w = object()->GetComponent<UIWidget>()) {
            size = {static_cast<float>(w->width()), static_cast<float>(w->height())};
            centre = w->localCenter();
        }
        object()->AddComponent<UIHitArea>(size, centre);
    }
    if (!tweenTarget) {
        UIWidget* w = object()->GetComponent<UIWidget>();
        if (!w) w = object()->GetComponentInChildren<UIWidget>(true);
        if (w) {
            tweenTarget = w;
            normalColor = w->color;
        }
    }
    applyTint();
}

void UIButton::setEnabled(bool on) {
    enabled_ = on;
    // OnUIPress ignores a release while disabled, so without this the button would still look
    // pressed when enabled again.
    if (!on) pressed_ = false;
    applyTint();
}

void UIButton::OnUIPress(bool down) {
    if (!enabled_) return;
    pressed_ = down;
    applyTint();
    if (onPress) onPress(down);
}

void UIButton::OnUIClick() {
    if (!enabled_) return;
    auto list = onClick;  // a callback may rewire the button
    for (auto& f : list)
        if (f) f();
}

void UIButton::applyTint() {
    UIWidget* w = tweenTarget.get();
    if (!w) return;
    Color c = !enabled_ ? disabledColor : pressed_ ? pressedColor : normalColor;
    // The widget keeps its current alpha, so changing the tint does not undo a fade.
    c.a = w->color.a;
    w->color = c;
}

}  // namespace qx
