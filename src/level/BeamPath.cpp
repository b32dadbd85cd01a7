/*
 * Follows a beam by repeated raycasts and gathers its corners, its hit count and the collider it
 * ends on. Trace clears the caller's result, then loops: cast a ray, record the hit, and either
 * stop or turn the heading with Reflect and cast again from the hit point.
 */
#include "level/BeamPath.h"

#include "core/common/GameTags.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace tovarra {

eng::Vec2 BeamPath::Reflect(eng::Vec2 direction, eng::Vec2 normal) {
    // Takes away twice the part along the normal: (1, -1) on a floor with normal (0, 1) has dot -1
    // and becomes (1, 1).
    return direction - normal * (2.0f * eng::Vec2::Dot(direction, normal));
}

void BeamPath::Trace(eng::PhysicsWorld& physics, eng::Vec2 origin, eng::Vec2 direction,
                     eng::LayerMask mask, int bounceLimit, std::string_view targetTag,
                     Result& result) {
    result.points.clear();
    result.target = nullptr;
    result.bounce = 0;
    result.points.push_back(origin);
    eng::Vec2 from = origin;
    eng::Vec2 heading = direction.Normalized();
    // A zero direction leaves the origin as the only point.
    if (heading.LengthSquared() == 0.0f) {
        return;
    }
    while (true) {
        const eng::RaycastHit2D hit =
            physics.Raycast(from + heading * kRayLift, heading, kRayLength, mask);
        if (!hit) {
            // Into the open: the beam is drawn to the end of its reach, and its sparkle sits
            // there rather than anywhere the last hit happened to leave it.
            result.points.push_back(from + heading * (kRayLift + kRayLength));
            return;
        }
        result.points.push_back(hit.point);
        ++result.bounce;
        const eng::GameObject& object = hit.collider->gameObject();
        // Tested before the bounce limit, so a target reached on the last permitted hit still
        // counts.
        if (object.CompareTag(targetTag)) {
            result.target = hit.collider;
            return;
        }
        if (!object.CompareTag(tags::kReflex) || result.bounce >= bounceLimit) {
            return;
        }
        heading = Reflect(heading, hit.normal).Normalized();
        from = hit.point;
    }
}

}  // namespace tovarra
