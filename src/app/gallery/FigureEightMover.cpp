/*
 * Moves its object each frame to a fixed centre plus an offset computed from the total elapsed
 * time, so frame steps add no drift to the path.
 */
#include "app/gallery/FigureEightMover.h"

#include <cmath>
#include <numbers>

#include "engine/Archive.h"
#include "engine/ComponentRegistry.h"
#include "engine/Time.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(FigureEightMover);

void FigureEightMover::Reflect(eng::Archive& archive) {
    archive.Field("extent", extent);
    archive.Field("periodSeconds", periodSeconds);
}

void FigureEightMover::Awake() {
    centre_ = gameObject().localPosition();
}

void FigureEightMover::Update() {
    elapsedSeconds_ += time().deltaTime();
    gameObject().SetLocalPosition(centre_ + OffsetAt(elapsedSeconds_));
}

eng::Vec2 FigureEightMover::OffsetAt(double seconds) const {
    // Avoids dividing by zero; the object then rests at its centre.
    if (periodSeconds <= 0.0f) {
        return {};
    }
    // The vertical sine runs twice as fast, which crosses the loops at the centre. With extent
    // 1,0.5 and a period of 3, 0.75 s gives 1,0 and 0.375 s about 0.71,0.5.
    double phase = 2.0 * std::numbers::pi * seconds / periodSeconds;
    return {extent.x * static_cast<float>(std::sin(phase)),
            extent.y * static_cast<float>(std::sin(2.0 * phase))};
}

}  // namespace tovarra
