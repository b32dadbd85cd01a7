/*
 * Owns the Box2D world and drives it one fixed sequence at a time: components push their state in,
 * Box2D steps, results are written back, overlaps Box2D does not pair are added, and the tracker
 * sends the step's events last. Components register themselves in plain pointer lists and must
 * leave them before they die. Queries go to PhysicsQueries, and the wrappers here check shapes and
 * copy or pick from its scratch lists.
 */
#include "engine/physics/PhysicsWorld.h"

#include <new>

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/physics/AreaEffector2D.h"
#include "engine/physics/Box2DBridge.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/PhysicsCallbacks.h"
#include "engine/physics/PhysicsQueries.h"
#include "engine/physics/Rigidbody2D.h"

namespace eng {
namespace {

// Extra results are cut without notice: five found and room for three copies the first three and
// returns 3. A return equal to the span's size may therefore mean there were more.
template <typename T>
int CopyInto(const std::vector<T>& from, std::span<T> to) {
    std::size_t count = std::min(from.size(), to.size());
    std::copy_n(from.begin(), count, to.begin());
    return static_cast<int>(count);
}

Collider2D* FirstOf(const std::vector<Collider2D*>& found) {
    return found.empty() ? nullptr : found.front();
}

// A radius of 0 is allowed and acts as a point; a negative one is refused. On false the outputs
// must not be used.
bool MakeCircle(Vec2 center, float radius, b2CircleShape& circle, b2Transform& where) {
    if (!IsUsable(center) || !IsUsable(radius) || radius < 0.0f) {
        return false;
    }
    circle.m_radius = radius;
    where.Set(ToB2(center), 0.0f);
    return true;
}

// Finds the shapes on other non-dynamic bodies that one child of a kinematic body's fixture
// overlaps, where either side is a sensor.
class SensorOverlapQuery final : public b2QueryCallback {
public:
    SensorOverlapQuery(ContactTracker& tracker, b2Fixture& fixture, int32 child)
        : tracker_(tracker), fixture_(fixture), child_(child) {}

    bool ReportFixture(b2Fixture* other) override {
        const b2Body* otherBody = other->GetBody();
        // Pairs with a dynamic body are left out because Box2D already makes contacts for them.
        // Without a sensor on either side there is no trigger to notify.
        if (otherBody == fixture_.GetBody() || otherBody->GetType() == b2_dynamicBody ||
            (!fixture_.IsSensor() && !other->IsSensor())) {
            return true;
        }
        Collider2D& mine = *ColliderOf(&fixture_);
        Collider2D& theirs = *ColliderOf(other);
        if (!Layers::Collides(mine.gameObject().layer, theirs.gameObject().layer)) {
            return true;
        }
        const b2Shape* shape = other->GetShape();
        for (int32 index = 0; index < shape->GetChildCount(); ++index) {
            if (b2TestOverlap(fixture_.GetShape(), child_, shape, index,
                              fixture_.GetBody()->GetTransform(), otherBody->GetTransform())) {
                // The same pair can be marked several times in a step, through several fixtures or
                // children, or once from each side when both bodies are kinematic.
                tracker_.MarkOverlap(mine, theirs);
                break;
            }
        }
        return true;
    }

private:
    ContactTracker& tracker_;
    b2Fixture& fixture_;
    int32 child_;
};

bool MakeBox(Vec2 center, Vec2 size, float degrees, b2PolygonShape& box, b2Transform& where) {
    if (!IsUsable(center) || !IsUsable(size) || !IsUsable(degrees) || !(size.x > 0.0f) ||
        !(size.y > 0.0f)) {
        return false;
    }
    // SetAsBox takes half extents, so a size of (2, 1) becomes 1 and 0.5.
    box.SetAsBox(0.5f * size.x, 0.5f * size.y);
    where.Set(ToB2(center), degrees * kDegToRad);
    return true;
}

}  // namespace

// The callbacks and queries keep references to tracker_ and *box2d_, so both members must be
// declared before them, since members are built in declaration order.
PhysicsWorld::PhysicsWorld(World& world)
    : owner_(world),
      box2d_(std::make_unique<b2World>(b2Vec2(0.0f, kDefaultGravity))),
      callbacks_(std::make_unique<PhysicsCallbacks>(tracker_)),
      queries_(std::make_unique<PhysicsQueries>(*box2d_)) {
    AttachListeners();
}

void PhysicsWorld::AttachListeners() {
    box2d_->SetContactListener(callbacks_.get());
    box2d_->SetContactFilter(callbacks_.get());
    box2d_->SetDestructionListener(callbacks_.get());
    // A default body definition gives a static body at the origin. It stays in the world and
    // counts towards GetBodyCount().
    b2BodyDef ground;
    groundBody_ = box2d_->CreateBody(&ground);
}

// Replaces the Box2D world with a fresh one, but only when nothing is registered, queued or
// touching; otherwise returns false and changes nothing. A count of one body means just the ground
// body is left.
bool PhysicsWorld::ResetIfEmpty() {
    const bool onlyGround = box2d_->GetBodyCount() == 1 && box2d_->GetJointCount() == 0;
    if (!onlyGround || !bodies_.empty() || !ownBodyColliders_.empty() ||
        !offsetColliders_.empty() || !areaEffectors_.empty() || !pendingJoints_.empty() ||
        tracker_.pairCount() != 0) {
        return false;
    }
    const b2Vec2 gravity = box2d_->GetGravity();
    box2d_->SetDestructionListener(nullptr);
    box2d_->SetContactListener(nullptr);
    // Rebuilt in place: the queries keep a reference to it.
    box2d_->~b2World();
    // Gravity is carried over by hand because the new world starts from its constructor arguments
    // alone. It also has no listeners and no ground body, so AttachListeners must run again; that
    // replaces groundBody_, which pointed into the old world.
    new (box2d_.get()) b2World(gravity);
    AttachListeners();
    tracker_.ResetIfIdle();
    jointsToTry_.clear();
    return true;
}

// Includes the ground body, so a world without any other body reports 1.
int PhysicsWorld::bodyCount() const {
    return box2d_->GetBodyCount();
}

int PhysicsWorld::jointCount() const {
    return box2d_->GetJointCount();
}

PhysicsWorld::~PhysicsWorld() {
    // The World has destroyed every object by now; nothing may call back into components.
    box2d_->SetDestructionListener(nullptr);
    box2d_->SetContactListener(nullptr);
}

Vec2 PhysicsWorld::gravity() const {
    return FromB2(box2d_->GetGravity());
}

// A value that fails IsUsable is ignored and the old gravity stays.
void PhysicsWorld::SetGravity(Vec2 gravity) {
    if (IsUsable(gravity)) {
        box2d_->SetGravity(ToB2(gravity));
    }
}

// The order matters: transforms are written back before overlaps are looked for, and overlaps are
// marked before events are dispatched, so triggers found by DetectKinematicOverlaps belong to this
// step.
void PhysicsWorld::Step(float deltaSeconds) {
    ++step_;
    tracker_.BeginStep(step_);
    PrepareStep(deltaSeconds);
    box2d_->Step(deltaSeconds, kVelocityIterations, kPositionIterations);
    FinishStep();
    DetectKinematicOverlaps();
    tracker_.DispatchStepEvents();
}

// Indices rather than iterators: a rebuild may deliver exits whose callbacks change the lists.
void PhysicsWorld::PrepareStep(float deltaSeconds) {
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        bodies_[i]->SyncFromTransform(deltaSeconds);
    }
    for (std::size_t i = 0; i < ownBodyColliders_.size(); ++i) {
        ownBodyColliders_[i]->SyncOwnBody();
    }
    for (std::size_t i = 0; i < offsetColliders_.size(); ++i) {
        offsetColliders_[i]->SyncOffsetPose();
    }
    // Runs after the sync loops and before the Box2D step, so a joint created here already takes
    // part in this step, as do the forces applied below.
    CreatePendingJoints();
    for (std::size_t i = 0; i < areaEffectors_.size(); ++i) {
        areaEffectors_[i]->ApplyForces();
    }
}

void PhysicsWorld::CreatePendingJoints() {
    if (pendingJoints_.empty()) {
        return;
    }
    // Swapping gives the loop a list of its own: a joint queued during TryCreate lands in
    // pendingJoints_ and waits for the next step. Both vectors keep their capacity for reuse.
    jointsToTry_.swap(pendingJoints_);
    pendingJoints_.clear();
    for (const Handle<Joint2D>& handle : jointsToTry_) {
        Joint2D* joint = handle.Get();
        // Only Waiting joints are queued again. From three handles, one null, one finished and one
        // waiting, a single handle remains for the next step.
        if (joint != nullptr && joint->TryCreate() == Joint2D::Creation::Waiting) {
            pendingJoints_.push_back(handle);
        }
    }
    jointsToTry_.clear();
}

void PhysicsWorld::FinishStep() {
    bool wroteParents = false;
    // Iterators are used here, unlike in PrepareStep, so nothing called from these loops may add
    // or remove bodies.
    for (Rigidbody2D* body : bodies_) {
        body->FinishMoves();
        // The `|=` evaluates its right side each time, so every body is written even after one has
        // returned true; `||` would skip the rest.
        wroteParents |= body->WriteToTransform();
    }
    if (!wroteParents) {
        return;
    }
    // A body written before its parent's body was dragged along by that later write.
    for (Rigidbody2D* body : bodies_) {
        if (body->bodyType() == RigidbodyType2D::Dynamic && body->ObjectMovedSinceWrite()) {
            // Set by hand to request the write again, this time with the parents in their final
            // place.
            body->needsWriteBack_ = true;
            body->WriteToTransform();
        }
    }
}

// Box2D never pairs two bodies that are both kinematic or static, but a trigger on a moving
// platform still has to notice the static switch it slides over.
void PhysicsWorld::DetectKinematicOverlaps() {
    for (Rigidbody2D* body : bodies_) {
        b2Body* moving = body->body_;
        // A disabled body has no broad phase proxies, and asking its fixtures for an AABB would be
        // invalid.
        if (moving->GetType() != b2_kinematicBody || !moving->IsEnabled()) {
            continue;
        }
        for (b2Fixture* fixture = moving->GetFixtureList(); fixture != nullptr;
             fixture = fixture->GetNext()) {
            for (int32 child = 0; child < fixture->GetShape()->GetChildCount(); ++child) {
                SensorOverlapQuery query(tracker_, *fixture, child);
                // The box only preselects fixtures; SensorOverlapQuery tests the exact shapes.
                box2d_->QueryAABB(&query, fixture->GetAABB(child));
            }
        }
    }
}

// Does not look for duplicates, so a body must be added once; RemoveBody takes out a single entry.
void PhysicsWorld::AddBody(Rigidbody2D& body) {
    bodies_.push_back(&body);
}

// Keeps the order of the remaining bodies and does nothing for one that is not listed.
void PhysicsWorld::RemoveBody(Rigidbody2D& body) {
    auto it = std::find(bodies_.begin(), bodies_.end(), &body);
    if (it != bodies_.end()) {
        bodies_.erase(it);
    }
}

// Creation is put off until the next PrepareStep. A handle is stored, so a joint that is gone by
// then is passed over.
void PhysicsWorld::QueueJoint(Joint2D& joint) {
    pendingJoints_.emplace_back(&joint);
}

// Box2D also destroys the body's joints and fixtures, reporting them through SayGoodbye, so its
// pointers to them end here. It must not be called while Box2D is stepping.
void PhysicsWorld::DestroyBody(b2Body* body) {
    box2d_->DestroyBody(body);
}

RaycastHit2D PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
    return queries_->Raycast(origin, direction, distance, mask);
}

// Returns a copy, which stays valid after the next query overwrites the scratch list.
std::vector<RaycastHit2D> PhysicsWorld::RaycastAll(Vec2 origin, Vec2 direction, float distance,
                                                   LayerMask mask) {
    return queries_->RaycastAll(origin, direction, distance, mask);
}

// The list is sorted by distance before the cut, so a span that is too small keeps the nearest
// hits.
int PhysicsWorld::RaycastNonAlloc(Vec2 origin, Vec2 direction, std::span<RaycastHit2D> results,
                                  float distance, LayerMask mask) {
    return CopyInto(queries_->RaycastAll(origin, direction, distance, mask), results);
}

// Stops at the first match. With several colliders at the point, which one comes back depends on
// broad phase order.
Collider2D* PhysicsWorld::OverlapPoint(Vec2 point, LayerMask mask) {
    return FirstOf(queries_->OverlapPoint(point, mask, true));
}

int PhysicsWorld::OverlapPointNonAlloc(Vec2 point, std::span<Collider2D*> results, LayerMask mask) {
    return CopyInto(queries_->OverlapPoint(point, mask, false), results);
}

Collider2D* PhysicsWorld::OverlapCircle(Vec2 center, float radius, LayerMask mask) {
    b2CircleShape circle;
    b2Transform where;
    if (!MakeCircle(center, radius, circle, where)) {
        return nullptr;
    }
    return FirstOf(queries_->OverlapShape(circle, where, mask, true));
}

int PhysicsWorld::OverlapCircleNonAlloc(Vec2 center, float radius, std::span<Collider2D*> results,
                                        LayerMask mask) {
    b2CircleShape circle;
    b2Transform where;
    if (!MakeCircle(center, radius, circle, where)) {
        return 0;
    }
    return CopyInto(queries_->OverlapShape(circle, where, mask, false), results);
}

std::vector<Collider2D*> PhysicsWorld::OverlapCircleAll(Vec2 center, float radius, LayerMask mask) {
    b2CircleShape circle;
    b2Transform where;
    if (!MakeCircle(center, radius, circle, where)) {
        return {};
    }
    return queries_->OverlapShape(circle, where, mask, false);
}

Collider2D* PhysicsWorld::OverlapBox(Vec2 center, Vec2 size, float degrees, LayerMask mask) {
    b2PolygonShape box;
    b2Transform where;
    if (!MakeBox(center, size, degrees, box, where)) {
        return nullptr;
    }
    return FirstOf(queries_->OverlapShape(box, where, mask, true));
}

int PhysicsWorld::OverlapBoxNonAlloc(Vec2 center, Vec2 size, float degrees,
                                     std::span<Collider2D*> results, LayerMask mask) {
    b2PolygonShape box;
    b2Transform where;
    if (!MakeBox(center, size, degrees, box, where)) {
        return 0;
    }
    return CopyInto(queries_->OverlapShape(box, where, mask, false), results);
}

}  // namespace eng
