#include "engine/render/PresentedFrame.h"

namespace eng {

bool PresentedFrame::Matches(const DrawList& world, const DrawList& screen,
                             const std::vector<CameraView>& views, const Output& output) const {
    // The short parts first, the world list, usually the longest, last.
    return known_ && output == output_ && views == views_ && screen == screen_ && world == world_;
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
