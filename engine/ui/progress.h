// Value bars: a progress bar drives a filled sprite from a value in 0..1; a slider adds a
// thumb and takes touches. onChange fires on every change of the value, by touch or by code.
#pragma once

#include <functional>
#include <vector>

#include "engine/ui/events.h"
#include "engine/ui/sprite.h"

namespace qx {

class UIProgressBar : public Behaviour {
public:
    Ref<UISprite> foreground;
    std::vector<std::function<void()>> onChange;
    int numberOfSteps = 0;  // 0 or 1: continuous

    float value() const { return value_; }
    void setValue(float v);
    void Start() override { apply(); }

protected:
    virtual void apply();
    float value_ = 1.0f;
    int fullWidth_ = -1;
};

class UISlider : public UIProgressBar, public UIEventHandler {
public:
    ObjRef thumb;
    // The widget whose rect maps touches to values; the foreground's when unset.
    Ref<UIWidget> bar;

    void Awake() override;
    void OnUIPress(bool down) override;
    bool WantsDrag() const override { return true; }
    void OnUIDrag(Vec2) override { fromTouch(); }

protected:
    void apply() override;

private:
    UIWidget* barWidget() const;
    void fromTouch();
};

}  // namespace qx
