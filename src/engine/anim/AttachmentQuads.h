#pragma once

#include <vector>

#include "engine/Math.h"
#include "engine/anim/SkeletonData.h"

namespace eng {

class Skeleton;

// One slot's attachment placed by the current pose, in the skeleton owner's local space.
struct AttachmentQuad {
    int slot = 0;
    const AttachmentData* attachment = nullptr;
    Vec2 corners[4];  // bottom-left, bottom-right, top-right, top-left of the picture
    Color color;
};

// The visible attachments of a posed skeleton (world transforms up to date), in draw order.
// Slots without an attachment or with zero alpha are left out.
std::vector<AttachmentQuad> BuildAttachmentQuads(const Skeleton& skeleton);

}  // namespace eng
