#pragma once

#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace eng {
class PolygonCollider2D;
class SpriteRenderer;
}  // namespace eng

namespace tovarra {

// The glowing bubble around a shielded hero. It fades in over a second, then pulses for the rest
// of the level; nothing takes it down before the level ends, and a revive raises it again.
class ShieldPlayer : public eng::Component {
    TOVARRA_COMPONENT(ShieldPlayer)
public:
    // The pulse: alpha = sin(a) / kPulseDivisor + kPulseMiddle, one cycle every 60 frames.
    static constexpr float kPulseDivisor = 5.0f;
    static constexpr float kPulseMiddle = 0.8f;
    static constexpr float kPulseStep = 0.10471976f;  // radians per frame
    // The fade-in gains this much alpha per second of game time.
    static constexpr float kFadeInPerSecond = 1.0f;

    void Reflect(eng::Archive& archive) override;
    void Update() override;

    // Shows and raises the bubble; again on a revive, which fades it in anew.
    void SetUp();

    // Fields, in the order content files list them.
    eng::Handle<eng::SpriteRenderer> sr;
    eng::Handle<eng::PolygonCollider2D> pc;
    bool isDown = true;
    eng::Color color{};
    bool isReady = false;
    float a = 0.0f;

private:
    eng::Routine DoFadeIn();
    void Paint(float alpha);

    eng::RoutineHandle fadeC_;
};

}  // namespace tovarra
