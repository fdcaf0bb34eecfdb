// A posed figure made from SkeletonData: bone transforms, slots with their attachment and
// colour, the skin, flip, tint and the hit-flash fill, and the draw commands the renderer
// consumes.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/skeleton_data.h"
#include "engine/math.h"

namespace qx {

struct Bone {
    const BoneData* data = nullptr;
    int parent = -1;
    Vec2 position{};
    float rotation = 0.0f;
    Vec2 scale{1.0f, 1.0f};
    Affine2 world;  // in skeleton space, after UpdateWorldTransform

    Vec2 worldPosition() const { return {world.tx, world.ty}; }
    float worldRotation() const { return world.rotationDeg(); }
    Vec2 worldScale() const { return world.scale(); }
    const std::string& name() const { return data->name; }
};

struct Slot {
    const SlotData* data = nullptr;
    std::string attachment;
    Color color = Color::White();
    const std::string& name() const { return data->name; }
};

// One shape to draw, in the space the commands were asked for.
struct DrawCommand {
    int slot = 0;
    std::string slotName;
    std::string attachment;
    std::string shape;
    Vec2 position{};
    float rotation = 0.0f;
    Vec2 scale{1.0f, 1.0f};
    Vec2 size{};
    Color color = Color::White();
    Color fillColor = Color::White();
    float fillAlpha = 0.0f;  // 0 = no flash
    int sortingOrder = 0;
};

class Skeleton {
public:
    Skeleton() = default;
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData* data() const { return data_.get(); }
    std::vector<Bone>& bones() { return bones_; }
    const std::vector<Bone>& bones() const { return bones_; }
    std::vector<Slot>& slots() { return slots_; }
    const std::vector<Slot>& slots() const { return slots_; }

    Bone* FindBone(std::string_view name);
    Slot* FindSlot(std::string_view name);

    // Attachments are looked up by name in this skin first, then in the data's default skin.
    void SetSkin(const Skin* skin) { skin_ = skin; }
    // False (and the skin unchanged) when the data has no skin of that name.
    bool SetSkin(std::string_view name);
    const Skin* skin() const { return skin_; }
    const Attachment* GetAttachment(int slot, const std::string& name) const;

    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();
    void SetToSetupPose() {
        SetBonesToSetupPose();
        SetSlotsToSetupPose();
    }
    void UpdateWorldTransform();

    // The whole figure: offset, flip (negative scale) and tint.
    Vec2 position{};
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    bool flipX = false;
    bool flipY = false;
    Color color = Color::White();
    Color fillColor = Color::White();
    float fillAlpha = 0.0f;

    // Visible slots in draw order, placed by `toWorld` (skeleton space to the caller's).
    std::vector<DrawCommand> DrawCommands(const Affine2& toWorld = {}, int sortingOrder = 0) const;

private:
    std::shared_ptr<const SkeletonData> data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    const Skin* skin_ = nullptr;
};

}  // namespace qx
