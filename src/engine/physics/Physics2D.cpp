/*
 * Forwards static physics calls to the PhysicsWorld of the current World and supplies a fallback
 * when there is none. Each method fetches the world afresh through Current(), so no pointer is
 * kept here that could outlive a change of world. Input checks and scratch buffers sit behind
 * PhysicsWorld.
 */
#include "engine/physics/Physics2D.h"

#include "engine/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

PhysicsWorld* Physics2D::Current() {
    World* world = World::Current();
    return world != nullptr ? &world->physics() : nullptr;
}

// Without a world the answer is (0, kDefaultGravity), the value a new PhysicsWorld starts with.
Vec2 Physics2D::gravity() {
    PhysicsWorld* physics = Current();
    return physics != nullptr ? physics->gravity() : Vec2{0.0f, PhysicsWorld::kDefaultGravity};
}

// With no world the value is dropped rather than remembered, so a world created later still starts
// with its own default.
void Physics2D::SetGravity(Vec2 gravity) {
    if (PhysicsWorld* physics = Current()) {
        physics->SetGravity(gravity);
    }
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
    PhysicsWorld* physics = Current();
    return physics != nullptr ? physics->Raycast(origin, direction, distance, mask)
                              : RaycastHit2D{};
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance,
                                                LayerMask mask) {
    PhysicsWorld* physics = Current();
    return physics != nullptr ? physics->RaycastAll(origin, direction, distance, mask)
                              : std::vector<RaycastHit2D>{};
}

// Writes at most results.size() hits and returns how many. Without a world it returns 0 and leaves
// the span untouched, so entries past the returned count are not hits of this call.
int Physics2D::RaycastNonAlloc(Vec2 origin, Vec2 direction, std::span<RaycastHit2D> results,
                               float distance, LayerMask mask) {
    PhysicsWorld* physics = Current();
    return physics != nullptr ? physics->RaycastNonAlloc(origin, direction, results, distance, mask)
                              : 0;
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, LayerMask mask) {
    PhysicsWorld* physics = Current();
    return physics != nullptr ? physics->OverlapPoint(point, mask) : nullptr;
}

Collider2D* Physics2D::OverlapCircle(Vec2 center, float radius, LayerMask mask) {
    PhysicsWorld* physics = Current();
    return physics != nullptr ? physics->OverlapCircle(center, radius, mask) : nullptr;
}

int Physics2D::OverlapCircleNonAlloc(Vec2 center, float radius, std::span<Collider2D*> results,
                                     LayerMask mask) {
    PhysicsWorld* physics = Current();
    return physics != nullptr ? physics->OverlapCircleNonAlloc(center, radius, results, mask) : 0;
}

Collider2D* Physics2D::OverlapBox(Vec2 center, Vec2 size, float degrees, LayerMask mask) {
    PhysicsWorld* physics = Current();
    return physics != nullptr ? physics->OverlapBox(center, size, degrees, mask) : nullptr;
}

}  // namespace eng
