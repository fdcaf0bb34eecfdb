// Value bars: a progress bar drives a filled sprite from a value in 0..1; a slider adds a
// thumb (its knob) and takes touches. onChange fires on every change of the value, by touch or
// by code.
#pragma once

#include <functional>
#include <string>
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
    // The knob that rides the bar at the value. A slider given none by the time it starts makes
    // its own: a `thumbSprite` of the bar's atlas, round, twice the bar's height (at least
    // `kMinThumb`), drawn over the bar, so no slider is shown without one.
    ObjRef thumb;
    std::string thumbSprite = "slider_thumb";
    static constexpr int kMinThumb = 36;
    // The widget whose rect maps touches to values; the foreground's when unset.
    Ref<UIWidget> bar;

    void Awake() override;
    void Start() override;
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
