// The per-scene tween runner: owns every free-standing tween of its scene and advances them
// in the Update phase, in creation order, each on scaled or unscaled frame time.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene.h"

namespace qx {

class TweenCore;

class TweenRunner : public Behaviour {
public:
    // The scene's runner, made on first use.
    static TweenRunner& Of(Scene& scene);

    void Add(std::shared_ptr<TweenCore> tween);
    void Update() override;

    int KillAll(const Object* target, bool complete);
    int PauseAll(const Object* target);
    int PlayAll(const Object* target);
    bool IsTweening(const Object* target) const;
    // Kills every tween quietly (scene tear-down, tests).
    void Clear();
    size_t ActiveCount() const;

    // The cosmetic generator used by shakes that were given no random source: a small
    // xorshift of this runner's own, so a scene replays the same shakes.
    float Random01();
    void SetRandomSeed(uint32_t seed) { rng_ = seed ? seed : 0x9E3779B9u; }

private:
    std::vector<std::shared_ptr<TweenCore>> tweens_;
    uint64_t clears_ = 0;  // counts Clear calls, so a walk learns of one made under it
    uint32_t rng_ = 0x9E3779B9u;
};

}  // namespace qx
