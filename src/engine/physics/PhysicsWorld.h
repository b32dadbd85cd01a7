#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/Handle.h"
#include "engine/Layers.h"
#include "engine/Math.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsTypes.h"

class b2Body;
class b2World;

namespace eng {

class AreaEffector2D;
class Collider2D;
class Joint2D;
class PhysicsCallbacks;
class PhysicsQueries;
class Rigidbody2D;
class World;

// The Box2D world of one World, in metres. The World runs Step once per fixed step after every
// FixedUpdate; it syncs transforms that game code changed into bodies, steps Box2D, writes the
// moved bodies back into their objects and then delivers contact callbacks. Bodies, colliders,
// joints and effectors are components that register here while they are enabled.
class PhysicsWorld {
public:
    static constexpr float kDefaultGravity = -9.81f;  // m/s^2
    static constexpr std::int32_t kVelocityIterations = 8;
    static constexpr std::int32_t kPositionIterations = 3;

    explicit PhysicsWorld(World& world);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void Step(float deltaSeconds);

    Vec2 gravity() const;
    void SetGravity(Vec2 gravity);

    // Starts Box2D afresh when no body, collider or joint is left in it, so what is built next
    // steps exactly as in a new world: Box2D's broad phase and allocators remember the order of
    // earlier bodies, and that order changes how contacts are solved. False (nothing changes)
    // while anything is still registered.
    bool ResetIfEmpty();

    // Queries see triggers. A ray that starts inside a collider hits it at distance 0.
    RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kUnlimitedDistance,
                         LayerMask mask = kDefaultRaycastLayers);
    // Nearest first; one hit per collider.
    std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction,
                                         float distance = kUnlimitedDistance,
                                         LayerMask mask = kDefaultRaycastLayers);
    // The nearest hits that fit; returns how many were written.
    int RaycastNonAlloc(Vec2 origin, Vec2 direction, std::span<RaycastHit2D> results,
                        float distance = kUnlimitedDistance,
                        LayerMask mask = kDefaultRaycastLayers);
    Collider2D* OverlapPoint(Vec2 point, LayerMask mask = kDefaultRaycastLayers);
    int OverlapPointNonAlloc(Vec2 point, std::span<Collider2D*> results,
                             LayerMask mask = kDefaultRaycastLayers);
    Collider2D* OverlapCircle(Vec2 center, float radius, LayerMask mask = kDefaultRaycastLayers);
    int OverlapCircleNonAlloc(Vec2 center, float radius, std::span<Collider2D*> results,
                              LayerMask mask = kDefaultRaycastLayers);
    std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius,
                                              LayerMask mask = kDefaultRaycastLayers);
    Collider2D* OverlapBox(Vec2 center, Vec2 size, float degrees,
                           LayerMask mask = kDefaultRaycastLayers);
    int OverlapBoxNonAlloc(Vec2 center, Vec2 size, float degrees, std::span<Collider2D*> results,
                           LayerMask mask = kDefaultRaycastLayers);

    // Diagnostics.
    World& world() const { return owner_; }
    uint32_t stepCount() const { return step_; }
    int bodyCount() const;
    int jointCount() const;
    std::size_t contactPairCount() const { return tracker_.pairCount(); }
    b2World& box2d() { return *box2d_; }

private:
    friend class AreaEffector2D;
    friend class Collider2D;
    friend class Joint2D;
    friend class PlatformEffector2D;
    friend class Rigidbody2D;

    void AttachListeners();
    void PrepareStep(float deltaSeconds);
    void CreatePendingJoints();
    void FinishStep();
    void DetectKinematicOverlaps();

    void AddBody(Rigidbody2D& body);
    void RemoveBody(Rigidbody2D& body);
    void QueueJoint(Joint2D& joint);
    // Destroys a body after telling the joints on it that they are gone.
    void DestroyBody(b2Body* body);

    World& owner_;
    // Behind pointers, so that game code including this header never parses Box2D.
    std::unique_ptr<b2World> box2d_;
    ContactTracker tracker_;
    std::unique_ptr<PhysicsCallbacks> callbacks_;
    std::unique_ptr<PhysicsQueries> queries_;
    // Joints without a connected body hold on to this fixed point of the world.
    b2Body* groundBody_ = nullptr;

    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> ownBodyColliders_;
    std::vector<Collider2D*> offsetColliders_;
    std::vector<AreaEffector2D*> areaEffectors_;
    std::vector<Handle<Joint2D>> pendingJoints_;
    std::vector<Handle<Joint2D>> jointsToTry_;
    uint32_t step_ = 0;
};

}  // namespace eng
