/*
 * Traces a beam on the physics step and keeps the receiver it falls on informed. FixedUpdate hands
 * the collider found by beam.Step to Hold, which calls OnTrigger on a new receiver; Release sends
 * the matching OnTriggerExit, also when the object is disabled. Channel switches take a separate
 * path, where OnActivated and OnReleased restart DoLook.
 */
#include "level/Crystal.h"

#include <algorithm>
#include <cmath>

#include "core/common/GameTags.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "level/CrystalBreakage.h"
#include "level/CrystalReceiver.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(Crystal);

void Crystal::Reflect(eng::Archive& archive) {
    TriggerableObject::Reflect(archive);
    beam.Reflect(archive);
    archive.Field("isActive", isActive);
}

void Crystal::Start() {
    beam.Begin(gameObject());
    StartStartupRoutine(beam.DoWarmUp(*this));
}

void Crystal::FixedUpdate() {
    const bool wasPowered = beam.isPower();
    eng::Collider2D* target = beam.Step(tags::kCrystal, !IsReacting());
    if (!wasPowered) {
        return;
    }
    Hold(target);
}

void Crystal::OnDisable() {
    // A hidden crystal shines on nothing.
    Release();
}

CrystalReceiver* Crystal::HeldReceiver() const {
    return held_.Get();
}

void Crystal::Hold(eng::Collider2D* target) {
    // Null against null is not enough to stop here: the collider's handle may have gone empty
    // while held_ still resolves, and that receiver must yet be released.
    if (target == otherCrystalCollider.Get() && (target != nullptr || !held_)) {
        return;
    }
    Release();
    if (target == nullptr) {
        return;
    }
    CrystalReceiver* receiver = target->gameObject().GetComponentInParent<CrystalReceiver>();
    otherCrystalCollider = target;
    held_ = receiver;
    if (receiver != nullptr) {
        receiver->OnTrigger(gameObject());
    }
}

void Crystal::Release() {
    CrystalReceiver* receiver = held_.Get();
    // Both handles are cleared before the notice, because a listener's reaction may disable this
    // crystal and re-enter Release, which then finds nothing to let go twice.
    otherCrystalCollider.Reset();
    held_.Reset();
    if (receiver != nullptr) {
        receiver->OnTriggerExit(gameObject());
    }
}

void Crystal::OnActivated(eng::GameObject& obj) {
    eng::Log::Info("ACTIVE GUN");
    if (AddTrigger(obj)) {
        RestartReaction(DoLook(!isActive));
    }
}

void Crystal::OnReleased(eng::GameObject& obj) {
    eng::Log::Info("RELEASE GUN");
    if (RemoveTrigger(obj) && triggerObjs.empty()) {
        RestartReaction(DoLook(isActive));
    }
}

eng::Routine Crystal::DoLook(bool fadeIn) {
    // About 24 frames, with the sine mapped onto alpha 0 to 1. The blink ends near alpha 0.15, and
    // the fade below starts from there.
    for (float angle = 0.0f; angle < kBlinkEndRadians; angle += kBlinkStepRadians) {
        beam.ApplyColor(beam.color.WithAlpha(std::sin(angle) * 0.5f + 0.5f));
        co_await eng::NextFrame{};
    }
    float alpha = beam.LineAlpha();
    while (fadeIn ? alpha < 1.0f : alpha > 0.0f) {
        alpha = std::clamp(alpha + (fadeIn ? 1.0f : -1.0f) * time().deltaTime(), 0.0f, 1.0f);
        beam.ApplyColor(beam.color.WithAlpha(alpha));
        co_await eng::NextFrame{};
    }
}

void Crystal::Destroy() {
    BreakCrystal(gameObject(), beam.destroySFX);
}

}  // namespace tovarra
