/*
 * Turns the place of a pushed handle into a share from 0 to 1 and passes it to a mirror. Start
 * measures the slot once, so ends that move later are not followed. FixedUpdate then keeps the
 * handle inside the slot and calls the mirror when the share has changed.
 */
#include "level/MirrorControlBar.h"

#include <algorithm>

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "level/RotateMirror.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(MirrorControlBar);

void MirrorControlBar::Reflect(eng::Archive& archive) {
    archive.Field("barRB", barRB);
    archive.Field("rotateMirror", rotateMirror);
    archive.Field("left", left);
    archive.Field("right", right);
}

void MirrorControlBar::Start() {
    const eng::GameObject* leftEnd = left.Get();
    const eng::GameObject* rightEnd = right.Get();
    // Returning here leaves length at 0, which the other methods take as a slot that turns
    // nothing.
    if (leftEnd == nullptr || rightEnd == nullptr) {
        eng::Log::Error("Mirror bar '{}' has no slot ends and turns nothing", gameObject().Path());
        return;
    }
    min = leftEnd->position().x;
    max = rightEnd->position().x;
    length = max - min;
    // Ends placed the wrong way round give a negative length and are caught here as well.
    if (length < kMinLength) {
        eng::Log::Error("Mirror bar '{}' has a slot {} long and turns nothing", gameObject().Path(),
                        length);
    }
}

float MirrorControlBar::HandleShare() const {
    const eng::Rigidbody2D* handle = barRB.Get();
    if (handle == nullptr || length < kMinLength) {
        return 0.0f;
    }
    // In a slot from 2 to 6 a handle at 3 gives 0.25. The clamp covers a handle pushed past an end
    // before the next fixed step brings it back.
    return std::clamp((handle->position().x - min) / length, 0.0f, 1.0f);
}

void MirrorControlBar::FixedUpdate() {
    eng::Rigidbody2D* handle = barRB.Get();
    // The length test guards the division below and also ensures that min is less than max, as
    // std::clamp requires.
    if (!isActive || handle == nullptr || length < kMinLength) {
        return;
    }
    const eng::Vec2 at = handle->position();
    const float clamped = std::clamp(at.x, min, max);
    if (clamped != at.x) {
        // Held at the end of the slot: whatever pushed it on stops there too.
        handle->SetPosition({clamped, at.y});
        // Only the sideways speed is cleared; movement along y is kept.
        handle->SetVelocity({0.0f, handle->velocity().y});
    }
    // Uses the clamped x, because `at` still holds the place from before the correction.
    const float share = (clamped - min) / length;
    // A resting handle leaves the mirror's body where it is.
    if (RotateMirror* mirror = rotateMirror.Get(); mirror != nullptr && share != lastShare_) {
        lastShare_ = share;
        mirror->Rotate(share);
    }
}

}  // namespace tovarra
