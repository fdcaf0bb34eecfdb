// A scroll view: drags move its panel and counter-move the clip offset, so the content slides
// under a fixed window. Momentum after release runs on unscaled time, so it scrolls the same
// while the game is paused; the content is held inside the window when no finger is on it.
// A notch of the mouse wheel moves the content by `wheelStep` along its axis (a vertical wheel
// also scrolls a horizontal list), stopping at either end.
#pragma once

#include "engine/ui/events.h"

namespace qx {

class UIScrollView : public Behaviour, public UIEventHandler {
public:
    enum class Movement { Horizontal, Vertical, Unrestricted };
    Movement movement = Movement::Vertical;
    float momentumDamping = 9.0f;  // per second
    bool restrictWithinPanel = true;
    float wheelStep = 100.0f;  // UI units per notch of the mouse wheel

    UIPanel* panel() const { return object()->GetComponent<UIPanel>(); }
    // Moves the content (and the clip offset against it) by a UI-unit delta along the allowed axes.
    void MoveRelative(Vec2 delta);
    // The content's top left at the window's top left.
    void ResetPosition();
    // 0 at the start (top or left), 1 at the end; 0 when everything fits.
    float scrollValue() const;
    void SetScrollValue(float v);
    // Moves so the child sits in the middle of the window (as far as the content allows).
    void CenterOn(Object* child);
    bool isDragging() const { return dragging_; }
    Vec2 momentum() const { return momentum_; }
    // The content's bounds in panel-local units.
    bool contentBounds(Vec2& mn, Vec2& mx) const;

    void Update() override;
    bool WantsDrag() const override { return true; }
    void OnUIPress(bool down) override;
    void OnUIDragStart() override;
    void OnUIDrag(Vec2 delta) override;
    void OnUIDragEnd() override;
    bool WantsWheel() const override { return true; }
    void OnUIWheel(int steps) override;

private:
    Vec2 constrain(Vec2 d) const;
    Vec2 restrictOffset() const;
    bool dragging_ = false;
    bool pressed_ = false;
    Vec2 momentum_;
};

}  // namespace qx
