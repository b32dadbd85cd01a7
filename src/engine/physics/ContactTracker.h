#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/Handle.h"
#include "engine/Layers.h"
#include "engine/physics/PhysicsTypes.h"

class b2Contact;

namespace eng {

class Collider2D;
class Component;
class Rigidbody2D;

// Turns Box2D's begin and end notices, and our own overlap tests for sensors on kinematic bodies,
// into enter, stay and exit callbacks per pair of colliders. A pair may hold several Box2D
// contacts (compound shapes); it touches while any of them touches and is enabled (a one-way
// platform disables the contacts it lets through).
//
// Events are decided by comparing each pair's state after the step with what was last reported,
// so a shape rebuilt in place keeps its pairs instead of flickering exit and enter.
class ContactTracker {
public:
    void BeginStep(uint32_t step) { step_ = step; }

    // Box2D listener callbacks.
    void OnBeginContact(b2Contact& contact);
    void OnEndContact(b2Contact& contact);
    // A sensor overlap between two bodies Box2D does not pair (kinematic or static on both sides).
    void MarkOverlap(Collider2D& a, Collider2D& b);

    // After the step: every enter, then every stay, then every exit.
    void DispatchStepEvents();

    // A collider leaves the simulation (its fixtures are already gone). With `sendExits` its
    // reported pairs queue an exit for FlushExits; otherwise they are forgotten silently.
    void DropCollider(Collider2D& collider, bool sendExits);
    void FlushExits();
    // Forgets the slots of pairs long gone, so pairs made from now on are numbered (and their
    // events delivered) in the order they are made. Only while no pair is live.
    void ResetIfIdle();

    bool IsTouching(const Collider2D& a, const Collider2D& b) const;
    bool IsTouchingLayers(const Collider2D& collider, LayerMask mask) const;
    std::size_t pairCount() const { return index_.size(); }

private:
    enum class Phase { Enter, Stay, Exit };

    struct Pair {
        Collider2D* a = nullptr;  // the collider with the lower slot
        Collider2D* b = nullptr;
        std::vector<b2Contact*> contacts;  // Box2D contacts that began and have not ended
        Vec2 enterVelocity{};              // a's velocity minus b's when the pair began
        uint32_t generation = 0;
        uint32_t begunStep = 0;
        uint32_t overlapStep = 0;
        bool live = false;
        bool trigger = false;
        bool reported = false;  // enter delivered and no exit since
        bool touching = false;  // as of the last dispatch
    };
    struct PairRef {
        uint32_t index;
        uint32_t generation;
    };
    struct Side {
        Collider2D* collider;
        Rigidbody2D* body;
    };
    struct PendingExit {
        Handle<Collider2D> a;
        Handle<Collider2D> b;
        Handle<Rigidbody2D> bodyA;
        Handle<Rigidbody2D> bodyB;
        bool trigger;
    };

    static uint64_t KeyOf(const Collider2D& a, const Collider2D& b);
    uint32_t FindOrCreate(Collider2D& a, Collider2D& b, bool trigger);
    const Pair* Find(const Collider2D& a, const Collider2D& b) const;
    Pair* Find(const Collider2D& a, const Collider2D& b);
    Pair* Resolve(PairRef ref);
    void Free(uint32_t index);
    bool IsTouchingNow(const Pair& pair) const;
    bool HasReceivers(const Pair& pair) const;

    void Deliver(PairRef ref, Phase phase);
    void DeliverSide(const Pair* pair, Side self, Side other, bool trigger, Phase phase);
    Collision2D Describe(const Pair* pair, Side self, Side other, Phase phase);
    static Vec2 MeasureRelativeVelocity(const Collider2D& self, const Collider2D& other,
                                        std::optional<Vec2> point);
    std::optional<Vec2> FirstPointOf(const Pair& pair) const;

    std::vector<Pair> pairs_;
    std::vector<uint32_t> freePairs_;
    std::unordered_map<uint64_t, uint32_t> index_;
    std::vector<PairRef> enters_;
    std::vector<PairRef> stays_;
    std::vector<PairRef> exits_;
    std::vector<ContactPoint2D> points_;
    std::vector<PendingExit> pendingExits_;
    uint32_t step_ = 0;
    bool flushingExits_ = false;
    bool holdExits_ = false;
};

}  // namespace eng
