#pragma once

#include <optional>
#include <vector>

#include "engine/Math.h"
#include "engine/render/CameraView.h"
#include "engine/render/DrawList.h"
#include "engine/render/Letterbox.h"

namespace eng {

// Where a frame differs from the one before it, as whole-pixel output rectangles (origin
// bottom-left). Outside them both frames come out pixel for pixel the same, so a device whose
// picture persists need only redraw inside them. Lists of another shape have no such answer.
class FrameDamage {
public:
    // Rectangles past this many are merged into one: each costs a pass over the draw list.
    static constexpr std::size_t kMaxRegions = 6;
    // Around each changed item, for rounding of blit edges and filtered texels.
    static constexpr float kMarginPixels = 2.0f;

    // nullopt: the whole frame must be drawn. Empty: nothing changed.
    static std::optional<std::vector<Rect>> Between(
        const DrawList& previousWorld, const DrawList& world, const DrawList& previousScreen,
        const DrawList& screen, const std::vector<CameraView>& views, const Letterbox& box);

    // Joins overlapping rectangles, then all of them when too many are left.
    static void Merge(std::vector<Rect>& regions);
};

}  // namespace eng
