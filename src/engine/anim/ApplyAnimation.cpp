/*
 * Samples the timelines of a skeletal animation at one moment and blends the results into the
 * skeleton's bone and slot poses. Bone keys are relative to the setup pose: rotation and position
 * add to it, scale multiplies it. Only local poses are written, so Skeleton::UpdateWorldTransform
 * must run afterwards before bone world transforms follow.
 */
#include "engine/anim/ApplyAnimation.h"

#include "engine/anim/Skeleton.h"

namespace eng {
namespace {

// Attachments cannot blend, so a cross-fade swaps them half way.
constexpr float kAttachmentSwapAlpha = 0.5f;

void ApplyBone(const BoneTimeline& timeline, Skeleton& skeleton, float time, float alpha) {
    const BoneData& setup = skeleton.data().bones[timeline.bone];
    BonePose& pose = skeleton.bonePoses()[timeline.bone];
    if (auto angle = SampleKeys(timeline.rotate, time)) {
        // With a setup rotation of 30, a key of 15 and a current 35, the target is 45 and an alpha
        // of 0.5 gives 40.
        pose.rotation = Lerp(pose.rotation, setup.rotation + *angle, alpha);
    }
    if (auto offset = SampleKeys(timeline.translate, time)) {
        pose.position = Vec2::Lerp(pose.position, setup.position + *offset, alpha);
    }
    if (auto factor = SampleKeys(timeline.scale, time)) {
        Vec2 target{setup.scale.x * factor->x, setup.scale.y * factor->y};
        pose.scale = Vec2::Lerp(pose.scale, target, alpha);
    }
}

void ApplySlot(const SlotTimeline& timeline, Skeleton& skeleton, float time, float alpha) {
    SlotPose& pose = skeleton.slotPoses()[timeline.slot];
    if (auto colour = SampleKeys(timeline.color, time)) {
        pose.color = Color::Lerp(pose.color, *colour, alpha);
    }
    if (alpha >= kAttachmentSwapAlpha) {
        if (auto attachment = SampleKeys(timeline.attachment, time)) {
            // A key holding no name stores an empty one, which Skeleton::SlotAttachment resolves
            // to nothing, hiding the slot.
            pose.attachment = attachment->value_or(std::string());
        }
    }
}

}  // namespace

void ApplyAnimation(const SkeletalAnimation& animation, Skeleton& skeleton, float time,
                    float alpha) {
    for (const BoneTimeline& timeline : animation.bones) {
        ApplyBone(timeline, skeleton, time, alpha);
    }
    for (const SlotTimeline& timeline : animation.slots) {
        ApplySlot(timeline, skeleton, time, alpha);
    }
}

}  // namespace eng
