/*
 * Holds the changeable pose of one skeleton on top of shared, constant data. Setup values,
 * animations and direct calls fill the local bone and slot poses; UpdateWorldTransform then
 * derives the bone world transforms that position and rotation queries return. Slots keep
 * attachment names, which are resolved against the current skin at each lookup, so a skin change
 * shows without touching the poses.
 */
#include "engine/anim/Skeleton.h"

#include "engine/Log.h"

namespace eng {
namespace {

Color Multiply(Color x, Color y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}

}  // namespace

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    if (!data_) {
        // Missing data becomes an empty skeleton with no bones or slots, so the other methods can
        // use `data_` without a null check.
        data_ = std::make_shared<SkeletonData>();
    }
    bonePoses_.resize(data_->bones.size());
    boneWorld_.resize(data_->bones.size());
    slotPoses_.resize(data_->slots.size());
    SetToSetupPose();
    // Needs the poses filled in just before, and makes world queries valid from construction on.
    UpdateWorldTransform();
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (std::size_t i = 0; i < bonePoses_.size(); ++i) {
        const BoneData& bone = data_->bones[i];
        bonePoses_[i] = {bone.position, bone.rotation, bone.scale};
    }
}

void Skeleton::SetSlotsToSetupPose() {
    for (std::size_t i = 0; i < slotPoses_.size(); ++i) {
        const SlotData& slot = data_->slots[i];
        slotPoses_[i].color = slot.color;
        slotPoses_[i].attachment = slot.attachment;
    }
}

void Skeleton::UpdateWorldTransform() {
    // Root bones take this in place of a parent, so scale and mirroring reach the whole skeleton.
    // At 0.01 units per pixel with flipX set, a root bone at (50, 100) lands at (-0.5, 1).
    BoneTransform skeletonSpace = BoneTransform::Scaling(
        {data_->unitsPerPixel * (flipX ? -1.0f : 1.0f), data_->unitsPerPixel});
    for (std::size_t i = 0; i < bonePoses_.size(); ++i) {
        const BonePose& pose = bonePoses_[i];
        BoneTransform local = BoneTransform::FromPose(pose.position, pose.rotation, pose.scale);
        int parent = data_->bones[i].parent;
        // Parents precede children in the data, so their world transform is already current.
        boneWorld_[i] = (parent < 0 ? skeletonSpace : boneWorld_[parent]) * local;
    }
}

// Gives the position as of the last UpdateWorldTransform; later pose changes are not included.
std::optional<Vec2> Skeleton::BoneWorldPosition(std::string_view boneName) const {
    int bone = data_->FindBone(boneName);
    return bone < 0 ? std::nullopt : std::optional(boneWorld_[bone].origin);
}

std::optional<float> Skeleton::BoneWorldRotation(std::string_view boneName) const {
    int bone = data_->FindBone(boneName);
    return bone < 0 ? std::nullopt : std::optional(boneWorld_[bone].Rotation());
}

bool Skeleton::SetSkin(std::string_view skinName) {
    const SkinData* skin = data_->FindSkin(skinName);
    if (skin == nullptr) {
        Log::Error("{}: SetSkin(\"{}\"): no skin of that name; keeping \"{}\"", data_->file,
                   skinName, this->skinName());
        return false;
    }
    // The default skin is stored as null, so SlotAttachment does not search it twice.
    skin_ = skin == &data_->defaultSkin ? nullptr : skin;
    return true;
}

bool Skeleton::SetAttachment(std::string_view slotName, std::string attachmentName) {
    int slot = data_->FindSlot(slotName);
    if (slot < 0) {
        Log::Error("{}: SetAttachment: no slot named \"{}\"", data_->file, slotName);
        return false;
    }
    // The name is not checked against the skins: an unknown one is accepted and the slot shows
    // nothing. An empty name hides the slot on purpose.
    slotPoses_[slot].attachment = std::move(attachmentName);
    return true;
}

const AttachmentData* Skeleton::SlotAttachment(int slot) const {
    const std::string& name = slotPoses_[slot].attachment;
    if (name.empty()) {
        return nullptr;
    }
    if (skin_ != nullptr) {
        if (const AttachmentData* found = skin_->FindAttachment(slot, name)) {
            return found;
        }
    }
    // A skin needs to hold only what it changes; names it lacks come from the default skin. The
    // result is null if neither has the name.
    return data_->defaultSkin.FindAttachment(slot, name);
}

Color Skeleton::SlotColor(int slot) const {
    Color result = Multiply(slotPoses_[slot].color, color);
    // Unlike attachments, tints do not fall back: with another skin active, the default skin's
    // tints are ignored. Factors multiply, so a slot alpha of 0.5 under a skeleton alpha of 0.5
    // gives 0.25 before any tint.
    const SkinData& skin = skin_ != nullptr ? *skin_ : data_->defaultSkin;
    if (auto it = skin.tints.find(slot); it != skin.tints.end()) {
        result = Multiply(result, it->second);
    }
    return result;
}

}  // namespace eng
