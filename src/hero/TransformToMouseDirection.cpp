#include "hero/TransformToMouseDirection.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/input/WorldPointer.h"
#include "engine/render/ParticleSystem.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(TransformToMouseDirection);

float TransformToMouseDirection::SprayDegrees(eng::Vec2 dir) {
    // The up axis turned by a degrees points at (-sin a, cos a); it must point along -dir.
    return std::atan2(dir.x, -dir.y) * 180.0f / std::numbers::pi_v<float>;
}

float TransformToMouseDirection::SpraySpeed(eng::Vec2 dir) {
    return std::clamp(dir.Length() * kSpeedPerUnit, kMinSpeed, kMaxSpeed);
}

void TransformToMouseDirection::Start() {
    pointer_ = world().GetSystem<eng::WorldPointer>();
    w2 = GetComponent<eng::ParticleSystem>();
    if (eng::ParticleSystem* emitter = w2.Get()) {
        emitter->Stop();
    }
}

void TransformToMouseDirection::Update() {
    const eng::WorldPointer* pointer = pointer_;
    eng::ParticleSystem* emitter = w2.Get();
    // Until a finger has touched the world the nozzle stands as placed.
    if (pointer == nullptr || emitter == nullptr || !pointer->hasPosition()) {
        return;
    }
    dir = gameObject().position() - pointer->worldPosition();
    if (dir.Length() > 0.0f) {
        gameObject().SetRotation(SprayDegrees(dir));
    }
    emitter->startSpeed = eng::RandomRange::Of(SpraySpeed(dir));
    if (pointer->isHeld() && !emitter->isEmitting()) {
        emitter->Play();
    } else if (!pointer->isHeld() && emitter->isEmitting()) {
        emitter->Stop();
    }
}

}  // namespace tovarra
