/*
 * Keeps a figure's skeleton and animation state together and hands the pose to the renderer and to
 * followers. Initialize builds both from the same shared data and binds them. Update then poses
 * the skeleton, which DrawCommands and BoneWorld read through the object's transform.
 */
#include "engine/anim/skeleton_animation.h"

#include "engine/log.h"

namespace qx {

bool SkeletonAnimation::Initialize(std::shared_ptr<const SkeletonData> data) {
    if (!data) return false;
    data_ = std::move(data);
    skeleton_ = Skeleton(data_);
    state_ = AnimationState(data_);
    // A newly assigned AnimationState has no skeleton bound, so Bind has to come after it.
    state_.Bind(&skeleton_);
    return true;
}

bool SkeletonAnimation::Load(std::string_view path) { return Initialize(SkeletonData::Shared(path)); }

void SkeletonAnimation::SetAnimationName(std::string_view name) {
    if (!valid()) return;
    if (name.empty()) {
        state_.ClearTrack(0);
        return;
    }
    // Naming the playing animation again does not restart it, nor does it apply a changed `loop`.
    if (AnimationName() == name) return;
    state_.SetAnimation(0, name, loop);
}

void SkeletonAnimation::Update() {
    if (valid()) state_.Update(scene().clock().deltaTime() * timeScale);
}

std::vector<DrawCommand> SkeletonAnimation::DrawCommands() const {
    if (!valid()) return {};
    return skeleton_.DrawCommands(object()->localToWorld(), sortingOrder);
}

bool SkeletonAnimation::BoneWorld(std::string_view name, Vec2& position, float& rotation) const {
    for (const Bone& b : skeleton_.bones())
        if (b.name() == name) {
            Affine2 m = object()->localToWorld() * b.world;
            position = {m.tx, m.ty};
            rotation = m.rotationDeg();
            return true;
        }
    return false;
}

bool BoneFollower::Follow() {
    SkeletonAnimation* s = source.get();
    if (!s) return false;
    Vec2 p;
    float r = 0.0f;
    // An unknown bone leaves the object where it was.
    if (!s->BoneWorld(boneName, p, r)) return false;
    object()->setPosition(p);
    if (followRotation) object()->setRotation(r);
    return true;
}

}  // namespace qx
