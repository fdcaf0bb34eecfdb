// A button: a hit area with normal, pressed and disabled tints and click callbacks.
#pragma once

#include <functional>
#include <vector>

#include "engine/ui/events.h"

namespace qx {

class UIButton : public Behaviour, public UIEventHandler {
public:
    // The widget the tints go to; by default the object's own widget or its first child widget.
    Ref<UIWidget> tweenTarget;
    Color normalColor = Color::White();
    Color pressedColor = Color::Bytes(200, 200, 200);
    Color disabledColor = Color::Bytes(128, 128, 128);

    std::vector<std::function<void()>> onClick;
    std::function<void(bool)> onPress;

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isPressed() const { return pressed_; }

    void Awake() override;
    void OnUIPress(bool down) override;
    void OnUIClick() override;

private:
    void applyTint();
    bool enabled_ = true;
    bool pressed_ = false;
};

}  // namespace qx
