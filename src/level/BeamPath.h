#pragma once

#include <string_view>
#include <vector>

#include "engine/Layers.h"
#include "engine/Math.h"

namespace eng {
class Collider2D;
class PhysicsWorld;
}  // namespace eng

namespace tovarra {

// The way a crystal's beam takes through the level: straight rays that bounce off mirrors
// (colliders tagged "Reflex") until one ends on a target, on anything else, or in the open.
class BeamPath {
public:
    // How far one ray looks (units).
    static constexpr float kRayLength = 100.0f;
    // Each ray starts this far along its way, so it does not hit the mirror it left (units).
    static constexpr float kRayLift = 0.1f;

    struct Result {
        // The beam's corners, the origin first. A beam that leaves into the open ends with the
        // far end of its last ray.
        std::vector<eng::Vec2> points;
        // The collider the beam ends on when it carries the target tag, else nullptr.
        eng::Collider2D* target = nullptr;
        // Rays that hit something.
        int bounce = 0;

        eng::Vec2 end() const { return points.empty() ? eng::Vec2{} : points.back(); }
    };

    // Every ray may count up to `bounceLimit` hits; the last one ends the beam even on a mirror.
    // `result` is reused between steps so a beam traced every step does not allocate.
    static void Trace(eng::PhysicsWorld& physics, eng::Vec2 origin, eng::Vec2 direction,
                      eng::LayerMask mask, int bounceLimit, std::string_view targetTag,
                      Result& result);

    // `direction` mirrored about a surface with unit normal `normal`.
    static eng::Vec2 Reflect(eng::Vec2 direction, eng::Vec2 normal);
};

}  // namespace tovarra
