// Authored tween components that screens and props put on their objects: a from/to value
// played forward or back over a duration, once, looping or ping-ponging. The component is
// playing exactly while it is enabled; it switches itself off when a Once play ends.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/math.h"
#include "engine/scene.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace qx {

// What an alpha tween drives; the UI widgets implement it.
class IAlphaTarget {
public:
    virtual ~IAlphaTarget() = default;
    virtual float alpha() const = 0;
    virtual void setAlpha(float a) = 0;
};

// What a colour tween drives.
class IColorTarget {
public:
    virtual ~IColorTarget() = default;
    virtual Color color() const = 0;
    virtual void setColor(Color c) = 0;
};

class TweenComponent : public Behaviour {
public:
    enum class Style { Once, Loop, PingPong };

    float duration = 1.0f;
    float delay = 0.0f;
    Style style = Style::Once;
    Ease ease = Ease::Linear;
    EaseCurve curve;  // used instead of the ease when set
    bool ignoreTimeScale = false;
    // Called each time a Once play reaches its end (either end when playing in reverse).
    std::vector<std::function<void()>> onFinished;

    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    void Play(bool forward);
    void Toggle() { Play(direction_ < 0.0f); }
    // Back to the start of the current direction, the delay again; the value is shown at once.
    void ResetToBeginning();
    // Shows the value at factor t (0 = from, 1 = to); `finished` is passed on for subclasses.
    void Sample(float t, bool finished = false);

    float tweenFactor() const { return factor_; }
    bool playingForward() const { return direction_ > 0.0f; }

    void Start() override;
    void Update() override;

protected:
    virtual void OnSample(float eased, bool finished) = 0;

private:
    float factor_ = 0.0f;
    float direction_ = 1.0f;
    float delayLeft_ = 0.0f;
    bool delayArmed_ = true;
};

class TweenPosition : public TweenComponent {
public:
    Vec2 from{}, to{};
    bool worldSpace = false;

protected:
    void OnSample(float e, bool) override;
};

class TweenScale : public TweenComponent {
public:
    Vec2 from{1, 1}, to{1, 1};

protected:
    void OnSample(float e, bool) override;
};

class TweenRotation : public TweenComponent {
public:
    float from = 0.0f, to = 0.0f;  // local z degrees

protected:
    void OnSample(float e, bool) override;
};

// Drives `setter` when given, else an IAlphaTarget on the same object (or the one assigned).
class TweenAlpha : public TweenComponent {
public:
    float from = 1.0f, to = 1.0f;
    std::function<void(float)> setter;
    IAlphaTarget* alphaTarget = nullptr;

    float value() const { return value_; }

protected:
    void OnSample(float e, bool) override;

private:
    float value_ = 1.0f;
};

class TweenColor : public TweenComponent {
public:
    Color from = Color::White(), to = Color::White();
    std::function<void(Color)> setter;
    IColorTarget* colorTarget = nullptr;

    Color value() const { return value_; }

protected:
    void OnSample(float e, bool) override;

private:
    Color value_ = Color::White();
};

// Fades an alpha target from its current alpha to a new one over a settable duration.
class AlphaChange : public Behaviour {
public:
    std::function<float()> getter;
    std::function<void(float)> setter;
    IAlphaTarget* alphaTarget = nullptr;
    bool ignoreTimeScale = true;

    void SetDuration(float seconds) { duration_ = seconds > 0.0f ? seconds : 0.0f; }
    float duration() const { return duration_; }
    void FadeTo(float alpha, std::function<void()> onDone = {});
    bool fading() const { return static_cast<bool>(tween_) && tween_.IsPlaying(); }

    void OnDestroy() override { tween_.Kill(); }

private:
    float duration_ = 0.3f;
    Tween tween_;
};

}  // namespace qx
