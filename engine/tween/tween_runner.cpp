#include "engine/tween/tween_runner.h"

#include <algorithm>

#include "engine/tween/tween_core.h"

namespace qx {

TweenRunner& TweenRunner::Of(Scene& scene) { return *scene.FindOrCreate<TweenRunner>("[TweenRunner]"); }

void TweenRunner::Add(std::shared_ptr<TweenCore> tween) {
    if (tween) tweens_.push_back(std::move(tween));
}

void TweenRunner::Update() {
    const Clock& clock = scene().clock();
    const int64_t frame = clock.frameCount();
    const double scaled = clock.deltaTime();
    const double unscaled = clock.unscaledDeltaTime();
    // Tweens made while this runs join the end of the list and start next frame: the walk
    // stops where the list ended. Only the tween being advanced is held, for a callback may
    // add to the list (moving it) or clear it (killing everything left, so the walk stops).
    const size_t n = tweens_.size();
    const uint64_t clears = clears_;
    for (size_t i = 0; i < n && clears == clears_; ++i) {
        if (const TweenCore* t = tweens_[i].get(); t->killed || t->inSequence || t->createdFrame == frame) continue;
        const std::shared_ptr<TweenCore> t = tweens_[i];
        t->Advance(t->unscaled ? unscaled : scaled);
    }
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                                 [](const std::shared_ptr<TweenCore>& t) { return t->killed || t->inSequence; }),
                  tweens_.end());
}

int TweenRunner::KillAll(const Object* target, bool complete) {
    if (!target) return 0;
    int count = 0;
    auto list = tweens_;
    for (auto& t : list) {
        if (t->killed || t->inSequence) continue;
        if (t->Targets(target)) {
            ++count;
            t->Kill(complete);
        } else {
            count += t->ForEachNested(target, complete ? kNestedKillComplete : kNestedKill);
        }
    }
    return count;
}

int TweenRunner::PauseAll(const Object* target) {
    int count = 0;
    for (auto& t : tweens_)
        if (!t->killed && !t->inSequence && t->Targets(target) && t->playing) {
            t->playing = false;
            ++count;
        }
    return count;
}

int TweenRunner::PlayAll(const Object* target) {
    int count = 0;
    for (auto& t : tweens_)
        if (!t->killed && !t->inSequence && t->Targets(target) && !t->playing && !t->complete) {
            t->playing = true;
            ++count;
        }
    return count;
}

bool TweenRunner::IsTweening(const Object* target) const {
    for (auto& t : tweens_) {
        if (t->killed || t->inSequence) continue;
        if ((t->Targets(target) && t->playing) || t->ForEachNested(target, kNestedCount) > 0) return true;
    }
    return false;
}

void TweenRunner::Clear() {
    for (auto& t : tweens_) t->DieQuietly();
    tweens_.clear();
    ++clears_;
}

size_t TweenRunner::ActiveCount() const {
    size_t n = 0;
    for (auto& t : tweens_)
        if (!t->killed && !t->inSequence) ++n;
    return n;
}

float TweenRunner::Random01() {
    // xorshift32; the top 24 bits make an evenly spaced float in [0, 1).
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return static_cast<float>(rng_ >> 8) * (1.0f / 16777216.0f);
}

}  // namespace qx
