/*
 * Gives static access to gravity and to ray and overlap queries, each call going to whichever
 * world is current at that moment. The class holds no data of its own, and the colliders and
 * bodies named in results are raw pointers the caller does not own.
 */
#pragma once

#include <span>
#include <vector>

#include "engine/physics/PhysicsTypes.h"

namespace eng {

class PhysicsWorld;

// Shortcuts to the physics of the running world (World::Current()), for code without a
// component at hand. With no world every query finds nothing.
class Physics2D {
public:
    // Null while no world is current. The world owns the result, so fetch it again rather than
    // storing it.
    static PhysicsWorld* Current();

    static Vec2 gravity();
    static void SetGravity(Vec2 gravity);

    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kUnlimitedDistance,
                                LayerMask mask = kDefaultRaycastLayers);
    static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction,
                                                float distance = kUnlimitedDistance,
                                                LayerMask mask = kDefaultRaycastLayers);
    static int RaycastNonAlloc(Vec2 origin, Vec2 direction, std::span<RaycastHit2D> results,
                               float distance = kUnlimitedDistance,
                               LayerMask mask = kDefaultRaycastLayers);
    static Collider2D* OverlapPoint(Vec2 point, LayerMask mask = kDefaultRaycastLayers);
    static Collider2D* OverlapCircle(Vec2 center, float radius,
                                     LayerMask mask = kDefaultRaycastLayers);
    static int OverlapCircleNonAlloc(Vec2 center, float radius, std::span<Collider2D*> results,
                                     LayerMask mask = kDefaultRaycastLayers);
    // `size` is the full width and height, not half extents; a width or height that is not above
    // zero finds nothing.
    static Collider2D* OverlapBox(Vec2 center, Vec2 size, float degrees,
                                  LayerMask mask = kDefaultRaycastLayers);
};

}  // namespace eng
