/*
 * Holds a figure's current pose and turns it into draw commands. The constructor makes one Bone
 * and one Slot per entry of the data, in the same order, so indices from the data fit both lists.
 * Pose changes touch local values only; UpdateWorldTransform must run after them, because
 * DrawCommands reads the stored world transforms. Attachments are held by name and resolved
 * through the skins at draw time.
 */
#include "engine/anim/skeleton.h"

namespace qx {

namespace {
Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    // Without data both lists stay empty, and DrawCommands returns nothing.
    if (!data_) return;
    for (const BoneData& b : data_->bones) {
        Bone bone;
        bone.data = &b;
        bone.parent = b.parent;
        bones_.push_back(bone);
    }
    for (const SlotData& s : data_->slots) {
        Slot slot;
        slot.data = &s;
        slots_.push_back(slot);
    }
    SetToSetupPose();
    UpdateWorldTransform();
}

Bone* Skeleton::FindBone(std::string_view name) {
    for (Bone& b : bones_)
        if (b.data->name == name) return &b;
    return nullptr;
}

Slot* Skeleton::FindSlot(std::string_view name) {
    for (Slot& s : slots_)
        if (s.data->name == name) return &s;
    return nullptr;
}

bool Skeleton::SetSkin(std::string_view name) {
    const Skin* s = data_ ? data_->FindSkin(name) : nullptr;
    if (!s) return false;
    skin_ = s;
    return true;
}

const Attachment* Skeleton::GetAttachment(int slot, const std::string& name) const {
    if (name.empty()) return nullptr;
    if (skin_)
        if (const Attachment* a = skin_->GetAttachment(slot, name)) return a;
    if (const Skin* d = data_ ? data_->defaultSkin() : nullptr) return d->GetAttachment(slot, name);
    return nullptr;
}

void Skeleton::SetBonesToSetupPose() {
    for (Bone& b : bones_) {
        b.position = b.data->position;
        b.rotation = b.data->rotation;
        b.scale = b.data->scale;
    }
}

void Skeleton::SetSlotsToSetupPose() {
    for (Slot& s : slots_) {
        s.attachment = s.data->attachment;
        s.color = s.data->color;
    }
}

void Skeleton::UpdateWorldTransform() {
    // With scaleX 2 and flipX set, the x scale is -2, which mirrors the whole figure about its
    // position.
    Vec2 rootScale{scaleX * (flipX ? -1.0f : 1.0f), scaleY * (flipY ? -1.0f : 1.0f)};
    Affine2 root = Affine2::TRS(position, 0.0f, rootScale);
    for (Bone& b : bones_) {
        Affine2 local = Affine2::TRS(b.position, b.rotation, b.scale);
        // Bones are stored parents first, so a parent's world is always ready.
        b.world = (b.parent >= 0 ? bones_[static_cast<size_t>(b.parent)].world : root) * local;
    }
}

std::vector<DrawCommand> Skeleton::DrawCommands(const Affine2& toWorld, int sortingOrder) const {
    std::vector<DrawCommand> out;
    for (size_t i = 0; i < slots_.size(); ++i) {
        const Slot& s = slots_[i];
        const Attachment* a = GetAttachment(static_cast<int>(i), s.attachment);
        // A name found in neither skin draws nothing, just as an empty one does.
        if (!a) continue;
        const Bone& bone = bones_[static_cast<size_t>(s.data->bone)];
        // Read right to left: the attachment is placed on its bone, the bone in the skeleton, the
        // skeleton in the caller's space. The attachment's size travels separately, so the scale
        // here comes from the bones, the root and toWorld.
        Affine2 m = toWorld * bone.world * Affine2::TRS(a->offset, a->rotation, {1.0f, 1.0f});
        DrawCommand c;
        c.slot = static_cast<int>(i);
        c.slotName = s.data->name;
        c.attachment = s.attachment;
        c.shape = a->shape;
        c.position = {m.tx, m.ty};
        c.rotation = m.rotationDeg();
        c.scale = m.scale();
        c.size = a->size;
        // Tints multiply per channel: alphas of 0.5, 0.5 and 1 give 0.25.
        c.color = Mul(Mul(color, s.color), a->color);
        c.fillColor = fillColor;
        c.fillAlpha = fillAlpha;
        c.sortingOrder = sortingOrder;
        out.push_back(std::move(c));
    }
    return out;
}

}  // namespace qx
