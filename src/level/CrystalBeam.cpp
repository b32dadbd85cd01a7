/*
 * Holds a beam's power state, colour and traced path for the component that embeds it. Begin has
 * to run first, since it fills the origin and direction handles that Step reads. DoWarmUp then
 * turns the power on, and until it does Step returns nullptr. A powered Step traces into path_,
 * then copies the result to the line and moves the sparkle to its end.
 */
#include "level/CrystalBeam.h"

#include <cmath>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/LineRenderer.h"
#include "services/SoundManager.h"

namespace tovarra {

void CrystalBeam::Reflect(eng::Archive& archive) {
    archive.Field("_transform", _transform);
    archive.Field("mainTransform", mainTransform);
    archive.Field("lr", lr);
    archive.Field("startSFX", startSFX);
    archive.Field("destroySFX", destroySFX);
    archive.Field("bounceLimit", bounceLimit);
    archive.Field("sparkleTransform", sparkleTransform);
    archive.Field("beamForward", beamForward);
    archive.Field("mask", mask);
    archive.Field("color", color);
}

void CrystalBeam::Begin(eng::GameObject& owner) {
    if (!_transform) {
        _transform = &owner;
    }
    // This fallback relies on _transform having been filled just above.
    if (!beamForward) {
        beamForward = _transform;
    }
    if (eng::GameObject* picture = mainTransform.Get()) {
        defaultPos_ = picture->localPosition();
    }
    if (eng::LineRenderer* line = lr.Get()) {
        // The trace starts from a world position, so the line must read its points as world
        // coordinates.
        line->useWorldSpace = true;
        line->SetPositionCount(0);
    }
}

eng::Routine CrystalBeam::DoWarmUp(const eng::Component& owner) {
    isPower_ = false;
    ApplyColor(eng::Color::White().WithAlpha(0.0f));
    co_await eng::WaitSeconds{kDarkSeconds};
    if (SoundManager* sound = SoundManager::Instance(); sound != nullptr && !startSFX.empty()) {
        sound->PlaySFX(startSFX);
    }
    // Power comes on before the fade, so the beam already finds targets while it is still nearly
    // transparent.
    isPower_ = true;
    for (float elapsed = 0.0f; elapsed < kFadeInSeconds; elapsed += owner.time().deltaTime()) {
        color = eng::Color::White().WithAlpha(elapsed / kFadeInSeconds);
        ApplyColor(color);
        co_await eng::NextFrame{};
    }
    // The loop ends without applying full alpha, so the final colour is set here.
    color = eng::Color::White();
    ApplyColor(color);
}

eng::Collider2D* CrystalBeam::Step(std::string_view targetTag, bool showPulse) {
    eng::GameObject* origin = _transform.Get();
    eng::GameObject* forward = beamForward.Get();
    if (!isPower_ || origin == nullptr || forward == nullptr) {
        return nullptr;
    }
    if (showPulse) {
        // The current colour is drawn before the next pulse value is computed, so a new alpha
        // shows one step later. It swings between 0.75 and 0.85, and a full cycle takes 100 steps.
        ApplyColor(color);
        color.a = std::sin(a_) * kPulseDepth + kPulseMid;
        a_ += kPulseStep;
    }
    BeamPath::Trace(origin->world().physics(), origin->position(), forward->right(), mask,
                    bounceLimit, targetTag, path_);
    if (eng::LineRenderer* line = lr.Get()) {
        // Copied into the line's own storage, which keeps its size from step to step.
        line->positions.assign(path_.points.begin(), path_.points.end());
    }
    if (eng::GameObject* sparkle = sparkleTransform.Get()) {
        sparkle->SetPosition(path_.end());
    }
    return path_.target;
}

void CrystalBeam::ApplyColor(eng::Color lineColor) {
    if (eng::LineRenderer* line = lr.Get()) {
        line->startColor = lineColor;
        line->endColor = lineColor;
    }
}

float CrystalBeam::LineAlpha() const {
    const eng::LineRenderer* line = lr.Get();
    return line != nullptr ? line->startColor.a : 0.0f;
}

}  // namespace tovarra
