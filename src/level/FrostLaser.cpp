/*
 * Freezes the water its beam reaches and returns it to normal once the beam finds another target
 * or none. Each powered physics step passes the beam's collider to Hold, which lets go of the old
 * target before taking the new one.
 */
#include "level/FrostLaser.h"

#include "core/common/GameTags.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/LineRenderer.h"
#include "level/CrystalBreakage.h"
#include "level/Water.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(FrostLaser);

void FrostLaser::Reflect(eng::Archive& archive) {
    beam.Reflect(archive);
    archive.Field("scrollSpeed", scrollSpeed);
}

void FrostLaser::Start() {
    beam.Begin(gameObject());
    StartRoutine(beam.DoWarmUp(*this));
}

void FrostLaser::FixedUpdate() {
    if (!beam.isPower()) {
        return;
    }
    Hold(beam.Step(tags::kWater, true));
    if (eng::LineRenderer* line = beam.lr.Get()) {
        line->textureOffset = static_cast<float>(time().time) * scrollSpeed;
    }
}

void FrostLaser::OnDisable() {
    Release();
}

void FrostLaser::Hold(eng::Collider2D* target) {
    // An unchanged target is left alone, so OnFreeze isn't repeated every step. A null target
    // still goes on while held_ is set: the collider's handle may have gone null before its water
    // was released.
    if (target == otherCrystalCollider.Get() && (target != nullptr || !held_)) {
        return;
    }
    Release();
    if (target == nullptr) {
        return;
    }
    Water* water = target->gameObject().GetComponentInParent<Water>();
    otherCrystalCollider = target;
    held_ = water;
    if (water != nullptr) {
        water->OnFreeze();
    }
}

void FrostLaser::Release() {
    // Both handles are cleared before OnNormal, so a nested call finds nothing left to release.
    Water* water = held_.Get();
    otherCrystalCollider.Reset();
    held_.Reset();
    if (water != nullptr) {
        water->OnNormal();
    }
}

void FrostLaser::Destroy() {
    BreakCrystal(gameObject(), beam.destroySFX);
}

}  // namespace tovarra
