/*
 * Keeps a value in 0..1 and shows it through a foreground sprite, by fill amount or by width.
 * Changes go through setValue, which clamps, snaps to steps, calls the virtual apply() and then
 * notifies the listeners. The slider feeds touches into that same path and extends apply() to move
 * its thumb. Both classes share fullWidth_, the foreground's width before it was first shrunk,
 * which is captured once.
 */
#include "engine/ui/progress.h"

#include <algorithm>
#include <cmath>

namespace qx {

void UIProgressBar::setValue(float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    // Snaps to evenly spaced stops that include both ends: with 5 steps, 0.6 becomes round(2.4) /
    // 4 = 0.5. The comparison below sees the snapped value, so a drag within one step notifies
    // nobody.
    if (numberOfSteps > 1) v = std::round(v * (numberOfSteps - 1)) / (numberOfSteps - 1);
    if (v == value_) return;
    value_ = v;
    apply();
    // Runs over a copy, so a callback may add or remove listeners without upsetting the loop.
    auto list = onChange;
    for (auto& f : list)
        if (f) f();
}

void UIProgressBar::apply() {
    UISprite* fg = foreground.get();
    if (!fg) return;
    if (fg->type == SpriteType::Filled) {
        fg->setFillAmount(value_);
    } else {
        // A plain sprite shows the value by its width.
        if (fullWidth_ < 0) fullWidth_ = fg->width();
        // Scales from the full width, not the current one: 200 units at 0.25 gives 50, and 0.5
        // afterwards gives 100.
        fg->setWidth(static_cast<int>(std::lround(fullWidth_ * value_)));
    }
}

void UISlider::Awake() {
    if (!object()->GetComponent<UIHitArea>()) {
        UIWidget* w = barWidget();
        Vec2 size = w ? Vec2{static_cast<float>(w->width()), static_cast<float>(w->height())} : Vec2{200, 40};
        object()->AddComponent<UIHitArea>(size);
    }
}

void UISlider::Start() {
    UIWidget* w = barWidget();
    if (!thumb.get() && w && !thumbSprite.empty()) {
        // Over everything the slider draws of its own (the back, the fill).
        int depth = w->depth;
        for (UIWidget* mine : object()->GetComponentsInChildren<UIWidget>(true)) depth = std::max(depth, mine->depth);
        if (UISprite* fg = foreground.get()) depth = std::max(depth, fg->depth);
        const auto* sprite = dynamic_cast<const UISprite*>(w);
        Object* t = scene().CreateObject("Thumb", object());
        auto* knob = t->AddComponent<UISprite>(sprite ? sprite->atlasName() : std::string("Atlas_UI"), thumbSprite);
        const int size = std::max(kMinThumb, w->height() * 2);
        knob->setSize(size, size);
        knob->depth = depth + 1;
        // On the bar's middle line; apply() moves it along the bar.
        t->setPosition(w->object()->TransformPoint(w->localCenter()));
        thumb = t;
    }
    apply();
}

UIWidget* UISlider::barWidget() const {
    if (UIWidget* w = bar.get()) return w;
    if (UISprite* s = foreground.get()) return s;
    return object()->GetComponent<UIWidget>();
}

void UISlider::OnUIPress(bool down) {
    if (down) fromTouch();
}

void UISlider::fromTouch() {
    UIWidget* w = barWidget();
    if (!w) return;
    Vec2 local = UIRoot::ToUi(w->object()).inverse().apply(UIToolkit::Of(scene()).currentTouchUi);
    // When the foreground itself is the bar, its width follows the value, so the full width is
    // used: with 200 full and 50 shown, a touch 100 units in means 0.5. The minimum of 1 avoids
    // dividing by zero.
    float span = static_cast<float>(std::max(1, fullWidth_ > 0 && w == foreground.get() ? fullWidth_ : w->width()));
    setValue((local.x - w->localMin().x) / span);
}

void UISlider::apply() {
    UISprite* fg = foreground.get();
    // Keep the width the touch mapping uses before a plain foreground shrinks.
    if (fg && fg->type != SpriteType::Filled && fullWidth_ < 0) fullWidth_ = fg->width();
    UIProgressBar::apply();
    Object* t = thumb.get();
    UIWidget* w = barWidget();
    if (t && w) {
        float span = static_cast<float>(fullWidth_ > 0 && w == fg ? fullWidth_ : w->width());
        Vec2 localOnBar{w->localMin().x + span * value_, w->localCenter().y};
        Vec2 world = w->object()->TransformPoint(localOnBar);
        // Only x follows the value; the thumb keeps the height it was placed at.
        Vec2 p = t->position();
        t->setPosition({world.x, p.y});
    }
}

}  // namespace qx
