#pragma once

#include "engine/FrameSystem.h"

namespace eng {

// Advances every active and enabled animator and skeleton in tree order, after LateUpdate and
// before rendering.
class AnimationSystem final : public FrameSystem {
public:
    static constexpr int kAnimationOrder = 50;

    void Animate(World& world) override;
    int Order() const override { return kAnimationOrder; }
};

}  // namespace eng
