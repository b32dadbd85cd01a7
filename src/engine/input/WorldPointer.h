#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "engine/FrameSystem.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace eng {

class GameObject;
class InputState;

// Carries the frame's touches that did not start on the UI into the world: a touch going down
// presses the pointer targets on every collider under it (as the main camera sees it), and the
// same targets hear the release. It also keeps where the world pointer is and whether it is
// held, for things that follow the finger.
class WorldPointer final : public FrameSystem {
public:
    static constexpr int kOrder = 20;  // after the UI has claimed its touches
    // At most this many colliders under one finger are pressed.
    static constexpr int kMaxHits = 8;

    void BeginFrame(World& world) override;
    int Order() const override { return kOrder; }

    bool isHeld() const { return heldPointer_.has_value(); }
    // The last world point of a held (or last lifted) world touch; false before the first.
    bool hasPosition() const { return hasPosition_; }
    Vec2 worldPosition() const { return worldPosition_; }

    // Where a touch at `touchPixels` (output pixels from the top-left) lands in the world, and
    // back; false without a main camera.
    static bool TouchToWorld(Vec2 touchPixels, Vec2& world);
    static bool WorldToTouch(Vec2 world, Vec2& touchPixels);
    // Whether a finger could touch that point: inside the game area, not on the bars.
    static bool IsOnScreen(Vec2 touchPixels);

private:
    void Press(World& world, int64_t id, Vec2 point);
    void Release(int64_t id);

    std::map<int64_t, std::vector<Handle<GameObject>>> pressed_;
    std::optional<int64_t> heldPointer_;
    Vec2 worldPosition_{};
    bool hasPosition_ = false;
};

}  // namespace eng
