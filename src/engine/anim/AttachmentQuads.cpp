/*
 * Turns a posed skeleton into quads, walking the slots in data order so that the result keeps the
 * draw order. Hidden slots are skipped before any corner is computed.
 */
#include "engine/anim/AttachmentQuads.h"

#include "engine/anim/Skeleton.h"

namespace eng {

std::vector<AttachmentQuad> BuildAttachmentQuads(const Skeleton& skeleton) {
    std::vector<AttachmentQuad> quads;
    const SkeletonData& data = skeleton.data();
    for (int slot = 0; slot < static_cast<int>(data.slots.size()); ++slot) {
        const AttachmentData* attachment = skeleton.SlotAttachment(slot);
        Color color = skeleton.SlotColor(slot);
        if (attachment == nullptr || color.a <= 0.0f) {
            continue;
        }
        const BoneTransform& bone = skeleton.BoneWorld(data.slots[slot].bone);
        // The attachment's own offset and rotation apply first, then the bone. A picture of size
        // (4, 2) starts with corners at (±2, ±1).
        BoneTransform placement =
            bone * BoneTransform::FromPose(attachment->offset, attachment->rotation, {1.0f, 1.0f});
        Vec2 half = attachment->size * 0.5f;
        AttachmentQuad quad;
        quad.slot = slot;
        // Points into the skeleton's data, so the quad must not outlive it.
        quad.attachment = attachment;
        quad.color = color;
        quad.corners[0] = placement.Apply({-half.x, -half.y});
        quad.corners[1] = placement.Apply({half.x, -half.y});
        quad.corners[2] = placement.Apply({half.x, half.y});
        quad.corners[3] = placement.Apply({-half.x, half.y});
        quads.push_back(quad);
    }
    return quads;
}

}  // namespace eng
