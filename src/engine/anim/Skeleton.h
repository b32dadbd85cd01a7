#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/anim/BoneTransform.h"
#include "engine/anim/SkeletonData.h"

namespace eng {

// The animated local pose of one bone.
struct BonePose {
    Vec2 position{};
    float rotation = 0.0f;
    Vec2 scale{1.0f, 1.0f};
};

// The animated state of one slot.
struct SlotPose {
    Color color = Color::White();
    std::string attachment;  // empty: nothing shown
};

// One posed instance of skeleton data: bone poses and their world transforms, slot colours and
// attachments, the skin and the mirror flag. "World" here is the space of the owning object,
// already scaled from the file's pixels to world units.
class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& data() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& sharedData() const { return data_; }

    void SetToSetupPose();
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();
    // Recomputes every bone's world transform from the local poses; call after posing.
    void UpdateWorldTransform();

    std::vector<BonePose>& bonePoses() { return bonePoses_; }
    const std::vector<BonePose>& bonePoses() const { return bonePoses_; }
    std::vector<SlotPose>& slotPoses() { return slotPoses_; }
    const std::vector<SlotPose>& slotPoses() const { return slotPoses_; }
    const BoneTransform& BoneWorld(int bone) const { return boneWorld_[bone]; }
    // Nothing when there is no bone of that name.
    std::optional<Vec2> BoneWorldPosition(std::string_view boneName) const;
    std::optional<float> BoneWorldRotation(std::string_view boneName) const;

    // Looks up the skin by name; an unknown name is a logged error that keeps the current skin.
    bool SetSkin(std::string_view skinName);
    const std::string& skinName() const {
        return skin_ != nullptr ? skin_->name : data_->defaultSkin.name;
    }
    // Shows `attachmentName` (empty: nothing) in a slot; false for an unknown slot.
    bool SetAttachment(std::string_view slotName, std::string attachmentName);

    // The attachment a slot shows, looked up in the skin and then in the default skin.
    const AttachmentData* SlotAttachment(int slot) const;
    // Slot colour times the skin's tint times the skeleton's colour.
    Color SlotColor(int slot) const;

    bool flipX = false;
    Color color = Color::White();

private:
    std::shared_ptr<const SkeletonData> data_;
    const SkinData* skin_ = nullptr;  // null: the default skin alone
    std::vector<BonePose> bonePoses_;
    std::vector<BoneTransform> boneWorld_;
    std::vector<SlotPose> slotPoses_;
};

}  // namespace eng
