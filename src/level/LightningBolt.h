#pragma once

#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Random.h"

namespace eng {
class LineRenderer;
}

namespace tovarra {

// A jagged electric line between two world points: a thin bright core and a wide faint glow,
// both line renderers. Each Trigger draws a fresh random bolt; the ends stay put and the
// middle wanders most.
class LightningBolt : public eng::Component {
    TOVARRA_COMPONENT(LightningBolt)
public:
    // Fewest and most kinks in one bolt, whatever its length.
    static constexpr int kMinSegments = 2;
    static constexpr int kMaxSegments = 64;

    void Reflect(eng::Archive& archive) override;
    void Awake() override;
    bool ReceivesContacts() const override { return false; }

    // Draws a new bolt from startPosition to endPosition.
    void Trigger();

    eng::Handle<eng::LineRenderer> line;
    eng::Handle<eng::LineRenderer> glow;
    eng::Vec2 startPosition{};
    eng::Vec2 endPosition{};
    // Length of one straight piece of the bolt (units).
    float segmentLength = 0.3f;
    // Farthest a kink strays from the straight line (units).
    float jitter = 0.18f;

private:
    eng::Random random_;
};

}  // namespace tovarra
