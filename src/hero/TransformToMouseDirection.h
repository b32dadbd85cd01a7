#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace eng {
class ParticleSystem;
class WorldPointer;
}  // namespace eng

namespace tovarra {

// A nozzle that turns to face the finger and sprays while the screen is held; the farther the
// finger, the faster the spray.
class TransformToMouseDirection : public eng::Component {
    TOVARRA_COMPONENT(TransformToMouseDirection)
public:
    // Spray speed per world unit between nozzle and finger, and its bounds (units per second).
    static constexpr float kSpeedPerUnit = 3.0f;
    static constexpr float kMinSpeed = 7.0f;
    static constexpr float kMaxSpeed = 25.0f;

    void Start() override;
    void Update() override;

    static float SprayDegrees(eng::Vec2 dir);
    static float SpraySpeed(eng::Vec2 dir);

    eng::Handle<eng::ParticleSystem> w2;
    eng::Vec2 dir{};

private:
    // A frame system of the world, which outlives every component in it.
    const eng::WorldPointer* pointer_ = nullptr;
};

}  // namespace tovarra
