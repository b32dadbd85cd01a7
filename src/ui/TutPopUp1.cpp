/*
 * Routes two animation events to the skeletons held in anims. Awake registers one handler for each
 * event, and both handlers ask Pick for the skeleton and skip the event when it returns null. Both
 * work on track 0, one replacing what plays there and the other queuing behind it.
 */
#include "ui/TutPopUp1.h"

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/anim/AnimationEvent.h"
#include "engine/anim/AnimationEventRegistry.h"
#include "engine/anim/SkeletonAnimation.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(TutPopUp1);

void TutPopUp1::Reflect(eng::Archive& archive) {
    archive.Field("anims", anims);
}

void TutPopUp1::Awake() {
    eng::AnimationEventRegistry::Register(
        *this, kPlayEvent, [this](const eng::AnimationEvent& event) { PlayAnim(event); });
    eng::AnimationEventRegistry::Register(
        *this, kAddEvent, [this](const eng::AnimationEvent& event) { AddAnim(event); });
}

eng::SkeletonAnimation* TutPopUp1::Pick(const eng::AnimationEvent& event) const {
    // Valid numbers run from 0 to size - 1: with two skeletons, 2 is refused, and an empty list
    // refuses every number.
    if (event.intValue < 0 || static_cast<std::size_t>(event.intValue) >= anims.size()) {
        // Content names a skeleton the pop-up does not have: the animation goes on without it.
        eng::Log::Warn("TutPopUp1: {} names skeleton {} of {}", event.name, event.intValue,
                       anims.size());
        return nullptr;
    }
    // A number in range can still give null when the handle is empty, so callers test the pointer.
    return anims[static_cast<std::size_t>(event.intValue)].Get();
}

void TutPopUp1::PlayAnim(const eng::AnimationEvent& event) {
    if (eng::SkeletonAnimation* skeleton = Pick(event)) {
        skeleton->state().SetAnimation(0, event.stringValue, event.floatValue > 0.0f);
    }
}

void TutPopUp1::AddAnim(const eng::AnimationEvent& event) {
    if (eng::SkeletonAnimation* skeleton = Pick(event)) {
        skeleton->state().AddAnimation(0, event.stringValue, event.floatValue > 0.0f, 0.0f);
    }
}

}  // namespace tovarra
