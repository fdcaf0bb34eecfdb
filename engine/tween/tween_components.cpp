/*
 * Plays authored values by moving a factor between 0 and 1 each frame and showing the eased
 * result. Update turns frame time into factor steps, Sample clamps the factor and runs it through
 * the curve or ease, and OnSample in the subclass writes the value out. The stored factor is the
 * uneased one, so the direction can change midway. AlphaChange steps nothing itself and hands its
 * fade to Tween::To.
 */
#include "engine/tween/tween_components.h"

#include <cmath>

namespace qx {

// Keeps the current factor, so a reversal continues from where the play stands. After a finished
// play the factor already sits at that end; call ResetToBeginning first to play the same way
// again.
void TweenComponent::Play(bool forward) {
    direction_ = forward ? 1.0f : -1.0f;
    setEnabled(true);
}

void TweenComponent::ResetToBeginning() {
    factor_ = direction_ > 0.0f ? 0.0f : 1.0f;
    delayArmed_ = true;
    Sample(factor_);
}

void TweenComponent::Sample(float t, bool finished) {
    if (t < 0.0f) t = 0.0f;
    if (t > 1.0f) t = 1.0f;
    OnSample(curve ? curve(t) : Evaluate(ease, t), finished);
}

void TweenComponent::Start() { Sample(factor_); }

void TweenComponent::Update() {
    const Clock& c = scene().clock();
    float dt = ignoreTimeScale ? c.unscaledDeltaTime() : c.deltaTime();
    // The delay is read on the first Update after arming, so a value set in between still counts.
    if (delayArmed_) {
        delayArmed_ = false;
        delayLeft_ = delay;
    }
    if (delayLeft_ > 0.0f) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0.0f) return;
        // Time beyond the delay goes into the play: 0.1 left and a dt of 0.25 give 0.15.
        dt = -delayLeft_;
        delayLeft_ = 0.0f;
    }
    float step = duration > 0.0f ? dt / duration : 1.0f;
    factor_ += step * direction_;
    switch (style) {
        case Style::Loop:
            // Wraps from either side: 1.25 becomes 0.25, and -0.25 becomes 0.75.
            if (factor_ > 1.0f) factor_ -= std::floor(factor_);
            if (factor_ < 0.0f) factor_ -= std::floor(factor_);
            break;
        case Style::PingPong:
            // Reflect off either end, as often as the step needs.
            while (factor_ > 1.0f || factor_ < 0.0f) {
                factor_ = factor_ > 1.0f ? 2.0f - factor_ : -factor_;
                direction_ = -direction_;
            }
            break;
        case Style::Once: break;
    }
    // Float steps may land a hair short of the end they were meant to reach.
    constexpr float kSlack = 1e-5f;
    bool finished = style == Style::Once &&
                    (direction_ > 0.0f ? factor_ >= 1.0f - kSlack : factor_ <= kSlack);
    if (!finished) {
        Sample(factor_);
        return;
    }
    factor_ = direction_ > 0.0f ? 1.0f : 0.0f;
    Sample(factor_, true);
    // Switched off and re-armed before the callbacks run, so a callback that calls Play leaves the
    // component enabled.
    setEnabled(false);
    delayArmed_ = true;
    auto callbacks = onFinished;  // a callback may add more for the next play
    for (auto& f : callbacks)
        if (f) f();
}

void TweenPosition::OnSample(float e, bool) {
    Vec2 p = from + (to - from) * e;
    if (worldSpace)
        object()->setPosition(p);
    else
        object()->setLocalPosition(p);
}

void TweenScale::OnSample(float e, bool) { object()->setLocalScale(from + (to - from) * e); }

void TweenRotation::OnSample(float e, bool) { object()->setLocalRotation(from + (to - from) * e); }

void TweenAlpha::OnSample(float e, bool) {
    value_ = from + (to - from) * e;
    if (setter) {
        setter(value_);
        return;
    }
    if (!alphaTarget) alphaTarget = object()->GetComponent<IAlphaTarget>();
    if (alphaTarget) alphaTarget->setAlpha(value_);
}

void TweenColor::OnSample(float e, bool) {
    value_ = {from.r + (to.r - from.r) * e, from.g + (to.g - from.g) * e, from.b + (to.b - from.b) * e,
              from.a + (to.a - from.a) * e};
    if (setter) {
        setter(value_);
        return;
    }
    if (!colorTarget) colorTarget = object()->GetComponent<IColorTarget>();
    if (colorTarget) colorTarget->setColor(value_);
}

void AlphaChange::FadeTo(float alpha, std::function<void()> onDone) {
    if (!alphaTarget && !getter) alphaTarget = object()->GetComponent<IAlphaTarget>();
    std::function<float()> get = getter;
    std::function<void(float)> set = setter;
    // With neither a getter and setter pair nor a target, nothing fades and onDone is not called.
    if (!get || !set) {
        IAlphaTarget* t = alphaTarget;
        if (!t) return;
        get = [t] { return t->alpha(); };
        set = [t](float a) { t->setAlpha(a); };
    }
    tween_.Kill();
    tween_ = Tween::To(get, set, alpha, duration_).SetEase(Ease::Linear).SetUpdate(ignoreTimeScale).SetTarget(object());
    if (onDone) tween_.OnComplete(std::move(onDone));
}

}  // namespace qx
