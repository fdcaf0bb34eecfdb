// The figure on an object: a skeleton and its animation state, advanced on scaled game time in
// the Update phase, turned into draw commands in the object's world space for the renderer.
// BoneFollower keeps a marker object (a muzzle, an "hp_pos") on a bone.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_state.h"
#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_data.h"
#include "engine/scene.h"

namespace qx {

class SkeletonAnimation : public Behaviour {
public:
    // Builds the skeleton and state; false when there is no data.
    bool Initialize(std::shared_ptr<const SkeletonData> data);
    // Loads "Skeletons/<name>" style resource paths; false (and a log line) on failure.
    bool Load(std::string_view path);
    bool valid() const { return data_ != nullptr; }

    Skeleton& skeleton() { return skeleton_; }
    const Skeleton& skeleton() const { return skeleton_; }
    AnimationState& state() { return state_; }
    const SkeletonData* data() const { return data_.get(); }

    // Track 0's animation; setting it plays it with `loop` (a no-op when it already plays).
    std::string AnimationName() const { return state_.CurrentName(0); }
    void SetAnimationName(std::string_view name);
    bool loop = false;
    float timeScale = 1.0f;
    int sortingOrder = 0;

    // Advances by zero so a change shows in this frame.
    void Refresh() { state_.Update(0.0f); }
    void Update() override;

    std::vector<DrawCommand> DrawCommands() const;
    // A bone's position and rotation in the scene's world space; false for an unknown bone.
    bool BoneWorld(std::string_view bone, Vec2& position, float& rotation) const;

private:
    std::shared_ptr<const SkeletonData> data_;
    Skeleton skeleton_;
    AnimationState state_;
};

class BoneFollower : public Behaviour {
public:
    Ref<SkeletonAnimation> source;
    std::string boneName;
    bool followRotation = true;

    void LateUpdate() override { Follow(); }
    // Moves the object onto the bone now; false when the bone or the source is missing.
    bool Follow();
};

}  // namespace qx
