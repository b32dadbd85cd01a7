/*
 * Keeps copies of the lists, views and output last given to Remember and compares new ones with
 * them, to tell whether a frame is identical or which regions differ. Until Remember first runs,
 * Matches is false and ChangedRegions gives nullopt.
 */
#include "engine/render/PresentedFrame.h"

#include "engine/render/FrameDamage.h"

namespace eng {

bool PresentedFrame::Matches(const DrawList& world, const DrawList& screen,
                             const std::vector<CameraView>& views, const Output& output) const {
    // The short parts first, the world list, usually the longest, last.
    return known_ && output == output_ && views == views_ && screen == screen_ && world == world_;
}

std::optional<std::vector<Rect>> PresentedFrame::ChangedRegions(
    const DrawList& world, const DrawList& screen, const std::vector<CameraView>& views,
    const Output& output) const {
    // A new content revision counts as another output, so it forces a whole redraw even at the
    // same size.
    if (!known_ || !(output == output_) || views != views_) {
        return std::nullopt;
    }
    return FrameDamage::Between(world_, world, screen_, screen, views,
                                Letterbox::Fit(output.width, output.height));
}

void PresentedFrame::Remember(const DrawList& world, const DrawList& screen,
                              const std::vector<CameraView>& views, const Output& output) {
    world_ = world;
    screen_ = screen;
    views_ = views;
    output_ = output;
    known_ = true;
}

}  // namespace eng
