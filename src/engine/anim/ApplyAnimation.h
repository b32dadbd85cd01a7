#pragma once

#include "engine/anim/SkeletonData.h"

namespace eng {

class Skeleton;

// Poses `skeleton` with `animation` at `time` seconds (already wrapped or clamped into the
// animation). Only what the animation keys is touched; `alpha` below 1 blends from the current
// pose, and attachment keys take effect from an alpha of one half.
void ApplyAnimation(const SkeletalAnimation& animation, Skeleton& skeleton, float time,
                    float alpha);

}  // namespace eng
