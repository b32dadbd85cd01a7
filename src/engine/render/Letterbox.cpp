/*
 * Finds the largest centred area of the reference shape that fits an output, in whole pixels.
 */
#include "engine/render/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace eng {

Letterbox Letterbox::Fit(int outputWidth, int outputHeight, Vec2 reference) {
    Letterbox box;
    box.reference = reference;
    box.outputWidth = std::max(outputWidth, 1);
    box.outputHeight = std::max(outputHeight, 1);
    float width = static_cast<float>(box.outputWidth);
    float height = static_cast<float>(box.outputHeight);
    // The tighter side sets the scale: 1920x1080 with the default reference gives min(1.78,
    // 0.5625), so the content is 608 by 1080 at x 656, with bars left and right.
    box.scale = std::min(width / reference.x, height / reference.y);
    // Whole pixels, so bars stay crisp and the content never spills onto them.
    float contentWidth = std::round(reference.x * box.scale);
    float contentHeight = std::round(reference.y * box.scale);
    box.content = {std::floor((width - contentWidth) * 0.5f),
                   std::floor((height - contentHeight) * 0.5f), contentWidth, contentHeight};
    return box;
}

}  // namespace eng
