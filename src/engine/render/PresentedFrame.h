#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/CameraView.h"
#include "engine/render/DrawList.h"

namespace eng {

// What the device was last asked to show. A frame with the same lists, views, output size and
// device content would come out pixel for pixel the same, so it need not be drawn again: an
// idle screen then costs no drawing at all.
class PresentedFrame {
public:
    struct Output {
        int width = 0;
        int height = 0;
        uint64_t contentRevision = 0;
        bool operator==(const Output&) const = default;
    };

    bool Matches(const DrawList& world, const DrawList& screen,
                 const std::vector<CameraView>& views, const Output& output) const;
    // Where a frame with these lists would differ from the presented one, in output pixels;
    // nullopt when it must be drawn whole (nothing presented yet, another output or views).
    std::optional<std::vector<Rect>> ChangedRegions(const DrawList& world, const DrawList& screen,
                                                    const std::vector<CameraView>& views,
                                                    const Output& output) const;
    void Remember(const DrawList& world, const DrawList& screen,
                  const std::vector<CameraView>& views, const Output& output);

private:
    bool known_ = false;
    DrawList world_;
    DrawList screen_;
    std::vector<CameraView> views_;
    Output output_;
};

}  // namespace eng
