/*
 * Keeps one record per pair of touching colliders and turns its changes into enter, stay and exit
 * callbacks. Begin, end and overlap notices only update the pairs; DispatchStepEvents later
 * compares them with what was last reported, lists the events and delivers them. BeginStep has to
 * come before the notices of a step, and dispatch after them, since the step number tells fresh
 * overlaps from old ones. Callbacks may drop colliders midway, so queued events name a pair by
 * slot and generation, and exits caused by a drop wait in a queue of handles until FlushExits may
 * run.
 */
#include "engine/physics/ContactTracker.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/physics/Box2DBridge.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace eng {
namespace {

// Fills the gap with the last element, so the order of the list is not kept. An index that is
// absent is ignored, which DropCollider relies on when Free searches a list it has already
// emptied.
void EraseIndex(std::vector<uint32_t>& list, uint32_t index) {
    auto it = std::find(list.begin(), list.end(), index);
    if (it != list.end()) {
        *it = list.back();
        list.pop_back();
    }
}

template <typename Call>
void DeliverToObject(const Handle<GameObject>& target, Call& call) {
    // Walks by index and asks the handle and the component count again on each round, because a
    // callback may destroy the object or change its component list. An iterator or a cached count
    // could go stale here.
    for (std::size_t i = 0;; ++i) {
        GameObject* object = target.Get();
        if (object == nullptr || i >= object->components().size()) {
            return;
        }
        Component& component = *object->components()[i];
        if (component.ReceivesContacts() && component.isActiveAndEnabled() &&
            !component.isDestroying()) {
            call(component);
        }
    }
}

// Components of the collider's object, then of its body's object when that is another one.
template <typename Call>
void DeliverToReceivers(Collider2D& collider, Rigidbody2D* body, Call call) {
    // Both handles are taken before the first callback, as that callback may destroy the body's
    // object.
    Handle<GameObject> own(&collider.gameObject());
    Handle<GameObject> bodyObject(body != nullptr ? &body->gameObject() : nullptr);
    DeliverToObject(own, call);
    // A collider on the same object as its body would otherwise hear the event twice.
    if (bodyObject && !(bodyObject == own)) {
        DeliverToObject(bodyObject, call);
    }
}

}  // namespace

// The order of the arguments does not matter: slots 7 and 3 give (7 << 32) | 3 either way. The low
// half has room for 32 bits, so slots must fit in that.
uint64_t ContactTracker::KeyOf(const Collider2D& a, const Collider2D& b) {
    uint64_t low = std::min(a.slot(), b.slot());
    uint64_t high = std::max(a.slot(), b.slot());
    return (high << 32) | low;
}

// Returns an index and not a reference, since adding a pair may move the whole vector. `trigger`
// counts only when the pair is created; an existing pair keeps the kind it began with.
uint32_t ContactTracker::FindOrCreate(Collider2D& a, Collider2D& b, bool trigger) {
    uint64_t key = KeyOf(a, b);
    if (auto it = index_.find(key); it != index_.end()) {
        return it->second;
    }
    uint32_t index;
    if (!freePairs_.empty()) {
        index = freePairs_.back();
        freePairs_.pop_back();
    } else {
        index = static_cast<uint32_t>(pairs_.size());
        pairs_.emplace_back();
    }
    // The generation is left as it stands, so references to the slot's former pair stay invalid.
    Pair& pair = pairs_[index];
    // Fixed order by slot, whichever way round the caller names the colliders. The sign of
    // enterVelocity depends on it.
    bool aFirst = a.slot() < b.slot();
    pair.a = aFirst ? &a : &b;
    pair.b = aFirst ? &b : &a;
    pair.live = true;
    pair.trigger = trigger;
    pair.reported = false;
    pair.touching = false;
    pair.begunStep = step_;
    pair.overlapStep = 0;
    pair.contacts.clear();
    // No contact point is known yet, so this takes the bodies' own velocities. OnBeginContact
    // measures again at the point; a pair made by MarkOverlap keeps this value.
    pair.enterVelocity = MeasureRelativeVelocity(*pair.a, *pair.b, std::nullopt);
    index_.emplace(key, index);
    a.contactPairs_.push_back(index);
    b.contactPairs_.push_back(index);
    return index;
}

const ContactTracker::Pair* ContactTracker::Find(const Collider2D& a, const Collider2D& b) const {
    auto it = index_.find(KeyOf(a, b));
    return it != index_.end() ? &pairs_[it->second] : nullptr;
}

ContactTracker::Pair* ContactTracker::Find(const Collider2D& a, const Collider2D& b) {
    auto it = index_.find(KeyOf(a, b));
    return it != index_.end() ? &pairs_[it->second] : nullptr;
}

// Gives null when the pair was freed after the reference was taken, even if the slot now holds a
// new pair: a reference with generation 4 no longer matches once Free has made it 5.
ContactTracker::Pair* ContactTracker::Resolve(PairRef ref) {
    Pair& pair = pairs_[ref.index];
    return pair.live && pair.generation == ref.generation ? &pair : nullptr;
}

void ContactTracker::ResetIfIdle() {
    if (pairCount() != 0 || !pendingExits_.empty()) {
        return;
    }
    // Dropping the slots restarts generations at 0, so an old PairRef could match a new pair. The
    // event lists are therefore emptied too, and this must not run while dispatch is walking them.
    pairs_.clear();
    freePairs_.clear();
    index_.clear();
    enters_.clear();
    stays_.clear();
    exits_.clear();
}

// Reads both colliders to rebuild the key and to unlink the pair from their lists, so both must
// still exist at this point.
void ContactTracker::Free(uint32_t index) {
    Pair& pair = pairs_[index];
    index_.erase(KeyOf(*pair.a, *pair.b));
    EraseIndex(pair.a->contactPairs_, index);
    EraseIndex(pair.b->contactPairs_, index);
    pair.live = false;
    pair.reported = false;
    pair.touching = false;
    pair.contacts.clear();
    ++pair.generation;
    freePairs_.push_back(index);
}

void ContactTracker::OnBeginContact(b2Contact& contact) {
    Collider2D* a = ColliderOf(contact.GetFixtureA());
    Collider2D* b = ColliderOf(contact.GetFixtureB());
    bool trigger = contact.GetFixtureA()->IsSensor() || contact.GetFixtureB()->IsSensor();
    Pair& pair = pairs_[FindOrCreate(*a, *b, trigger)];
    // First contact of a pair whose enter is still to be delivered: the start step and velocity
    // are taken afresh. A reported pair that lost its contacts, as when a shape is rebuilt, skips
    // this and carries on without a second enter.
    if (pair.contacts.empty() && !pair.reported) {
        pair.begunStep = step_;
        // Has to be added before measuring, because FirstPointOf looks through the pair's
        // contacts.
        pair.contacts.push_back(&contact);
        pair.enterVelocity = MeasureRelativeVelocity(*pair.a, *pair.b, FirstPointOf(pair));
    } else {
        pair.contacts.push_back(&contact);
    }
}

// Removes the contact but leaves the pair in place even when it was the last one. Dispatch decides
// whether that means an exit, so a new contact begun before then hides the gap.
void ContactTracker::OnEndContact(b2Contact& contact) {
    Pair* found = Find(*ColliderOf(contact.GetFixtureA()), *ColliderOf(contact.GetFixtureB()));
    if (found == nullptr) {
        return;
    }
    auto& contacts = found->contacts;
    auto it = std::find(contacts.begin(), contacts.end(), &contact);
    if (it != contacts.end()) {
        *it = contacts.back();
        contacts.pop_back();
    }
}

// An overlap holds for the current step alone, so it must be marked again in each step it lasts.
// Zero means no overlap so far, which is why steps need numbers other than 0.
void ContactTracker::MarkOverlap(Collider2D& a, Collider2D& b) {
    Pair& pair = pairs_[FindOrCreate(a, b, true)];
    pair.overlapStep = step_;
}

bool ContactTracker::IsTouchingNow(const Pair& pair) const {
    if (pair.overlapStep == step_) {
        return true;
    }
    return std::any_of(pair.contacts.begin(), pair.contacts.end(),
                       [](const b2Contact* c) { return c->IsTouching() && c->IsEnabled(); });
}

bool ContactTracker::HasReceivers(const Pair& pair) const {
    return pair.a->HasContactReceivers(pair.a->attachedRigidbody(), step_) ||
           pair.b->HasContactReceivers(pair.b->attachedRigidbody(), step_);
}

void ContactTracker::DispatchStepEvents() {
    enters_.clear();
    stays_.clear();
    exits_.clear();
    // Sorts the pairs into lists before any callback runs, so that what callbacks change cannot
    // alter which events this step has. It also updates `touching` for all live pairs first, so
    // IsTouching is already current inside the callbacks.
    for (uint32_t i = 0; i < pairs_.size(); ++i) {
        Pair& pair = pairs_[i];
        if (!pair.live) {
            continue;
        }
        bool touching = IsTouchingNow(pair);
        pair.touching = touching;
        PairRef ref{i, pair.generation};
        if (touching) {
            // Enters are listed without asking for receivers, because delivery also marks the pair
            // as reported. A stay changes no state and can be left out when nobody listens.
            if (!pair.reported) {
                enters_.push_back(ref);
            } else if (HasReceivers(pair)) {
                stays_.push_back(ref);
            }
        } else if (pair.reported) {
            exits_.push_back(ref);
        } else if (pair.begunStep == step_ && pair.contacts.empty() && pair.overlapStep == 0) {
            // Touched and parted within one step (a fast body): still worth an enter and exit.
            enters_.push_back(ref);
            // For example, a contact that begins and ends in step 12 leaves begunStep 12 and no
            // contacts. The enter loop sets `reported`, which then lets the exit loop accept the
            // same pair.
            exits_.push_back(ref);
        } else if (pair.contacts.empty()) {
            // Nothing was reported and nothing is left. A pair with contacts that are merely
            // disabled or apart stays, since these may touch later without a new begin notice.
            Free(i);
        }
    }
    for (PairRef ref : enters_) {
        if (Pair* pair = Resolve(ref); pair != nullptr && !pair->reported) {
            // Set before the callbacks: if one of them drops a collider, DropCollider sees a
            // reported pair and queues the matching exit.
            pair->reported = true;
            Deliver(ref, Phase::Enter);
        }
    }
    for (PairRef ref : stays_) {
        if (Pair* pair = Resolve(ref); pair != nullptr && pair->reported && pair->touching) {
            Deliver(ref, Phase::Stay);
        }
    }
    for (PairRef ref : exits_) {
        if (Pair* pair = Resolve(ref); pair != nullptr && pair->reported) {
            // Cleared before the callbacks, so a collider dropped in one of them does not queue a
            // second exit for this pair.
            pair->reported = false;
            Deliver(ref, Phase::Exit);
            // The callbacks may have freed the pair, so it is looked up again before being freed
            // here.
            pair = Resolve(ref);
            if (pair != nullptr && !pair->reported && !pair->touching && pair->contacts.empty()) {
                Free(ref.index);
            }
        }
    }
    // Sends exits queued before the dispatch even when no pair had an event of its own.
    FlushExits();
}

void ContactTracker::Deliver(PairRef ref, Phase phase) {
    const Pair& pair = pairs_[ref.index];
    // Handles show after the first side's callbacks whether both colliders still exist; if not,
    // the second side is not called.
    Handle<Collider2D> a(pair.a);
    Handle<Collider2D> b(pair.b);
    if (!a || !b) {
        return;
    }
    Side sideA{a.Get(), a->attachedRigidbody()};
    Side sideB{b.Get(), b->attachedRigidbody()};
    // Copied now, as the pair may be freed before the second side is told.
    bool trigger = pair.trigger;
    // Exits raised by the first side's callbacks wait until the second side has heard this
    // event too, so both always see enter before exit.
    bool outerHold = holdExits_;
    holdExits_ = true;
    DeliverSide(&pair, sideA, sideB, trigger, phase);
    if (a && b) {
        // If the first side's callbacks freed the pair, the second side gets no pair, and so no
        // contact points and a velocity measured now.
        DeliverSide(Resolve(ref) != nullptr ? &pair : nullptr, sideB, sideA, trigger, phase);
    }
    holdExits_ = outerHold;
    FlushExits();
}

void ContactTracker::DeliverSide(const Pair* pair, Side self, Side other, bool trigger,
                                 Phase phase) {
    // Exits outside a step (a collider switched off) always look again.
    uint32_t step = phase == Phase::Exit && pair == nullptr ? 0 : step_;
    if (!self.collider->HasContactReceivers(self.body, step)) {
        return;
    }
    Collider2D& otherCollider = *other.collider;
    if (trigger) {
        DeliverToReceivers(*self.collider, self.body, [&](Component& receiver) {
            switch (phase) {
                case Phase::Enter:
                    receiver.OnTriggerEnter2D(otherCollider);
                    break;
                case Phase::Stay:
                    receiver.OnTriggerStay2D(otherCollider);
                    break;
                case Phase::Exit:
                    receiver.OnTriggerExit2D(otherCollider);
                    break;
            }
        });
        return;
    }
    Collision2D collision = Describe(pair, self, other, phase);
    DeliverToReceivers(*self.collider, self.body, [&](Component& receiver) {
        switch (phase) {
            case Phase::Enter:
                receiver.OnCollisionEnter2D(collision);
                break;
            case Phase::Stay:
                receiver.OnCollisionStay2D(collision);
                break;
            case Phase::Exit:
                receiver.OnCollisionExit2D(collision);
                break;
        }
    });
}

Collision2D ContactTracker::Describe(const Pair* pair, Side self, Side other, Phase phase) {
    Collision2D collision;
    collision.collider = other.collider;
    collision.otherCollider = self.collider;
    collision.rigidbody = other.body;
    collision.otherRigidbody = self.body;
    collision.gameObject = &other.collider->gameObject();
    // One buffer serves all calls and is refilled by the next one. An exit leaves it empty.
    points_.clear();
    if (pair != nullptr && phase != Phase::Exit) {
        for (b2Contact* contact : pair->contacts) {
            if (!contact->IsTouching() || !contact->IsEnabled()) {
                continue;
            }
            b2WorldManifold world;
            contact->GetWorldManifold(&world);
            const b2Manifold& manifold = *contact->GetManifold();
            // Box2D's normal points from fixture A to fixture B; ours points at the receiver.
            bool selfIsA = ColliderOf(contact->GetFixtureA()) == self.collider;
            Vec2 normal = FromB2(selfIsA ? -world.normal : world.normal);
            for (int32 i = 0; i < manifold.pointCount; ++i) {
                points_.push_back({FromB2(world.points[i]), normal, world.separations[i],
                                   manifold.points[i].normalImpulse,
                                   manifold.points[i].tangentImpulse});
            }
        }
    }
    collision.contacts = points_;
    // The stored velocity is a's minus b's, so b's side gets it negated: with a at 3 and b at -1
    // along x, a's receivers see 4 and b's see -4. It dates from the start of the contact, before
    // the solver changed the speeds.
    if (phase == Phase::Enter && pair != nullptr) {
        collision.relativeVelocity =
            self.collider == pair->a ? pair->enterVelocity : -pair->enterVelocity;
    } else {
        std::optional<Vec2> point;
        if (!points_.empty()) {
            point = points_.front().point;
        }
        collision.relativeVelocity =
            MeasureRelativeVelocity(*self.collider, *other.collider, point);
    }
    return collision;
}

// Sensor contacts have no manifold points, so a trigger pair ends up with no value.
std::optional<Vec2> ContactTracker::FirstPointOf(const Pair& pair) const {
    for (const b2Contact* contact : pair.contacts) {
        if (contact->GetManifold()->pointCount > 0) {
            b2WorldManifold world;
            contact->GetWorldManifold(&world);
            return FromB2(world.points[0]);
        }
    }
    return std::nullopt;
}

// With no contact point (sensors) the bodies' centres stand in.
Vec2 ContactTracker::MeasureRelativeVelocity(const Collider2D& self, const Collider2D& other,
                                             std::optional<Vec2> point) {
    auto velocityOf = [&](const Collider2D& collider) {
        const b2Body* body = collider.body_;
        // A collider without a body counts as standing still.
        if (body == nullptr) {
            return Vec2{};
        }
        return FromB2(point ? body->GetLinearVelocityFromWorldPoint(ToB2(*point))
                            : body->GetLinearVelocity());
    };
    return velocityOf(self) - velocityOf(other);
}

void ContactTracker::DropCollider(Collider2D& collider, bool sendExits) {
    // The list is moved out because Free edits the colliders' own lists, which would disturb this
    // loop.
    std::vector<uint32_t> owned = std::move(collider.contactPairs_);
    collider.contactPairs_.clear();
    for (uint32_t index : owned) {
        Pair& pair = pairs_[index];
        if (sendExits && pair.reported) {
            // The bodies are noted now, since the link may be gone when the exit is sent. The
            // collider must still be attached when this is called, or its body's object would not
            // be told.
            pendingExits_.push_back({pair.a, pair.b, pair.a->attachedRigidbody(),
                                     pair.b->attachedRigidbody(), pair.trigger});
        }
        Free(index);
    }
    owned.clear();
    // Hands the emptied vector back so its storage can be used again.
    collider.contactPairs_ = std::move(owned);
}

void ContactTracker::FlushExits() {
    if (flushingExits_ || holdExits_) {
        return;  // the outer flush or delivery picks up exits queued by callbacks
    }
    flushingExits_ = true;
    // Callbacks may append further exits, so the loop goes by index and works on a copy; growth of
    // the vector would leave a reference dangling.
    for (std::size_t i = 0; i < pendingExits_.size(); ++i) {
        PendingExit exit = pendingExits_[i];
        if (!exit.a || !exit.b) {
            continue;
        }
        DeliverSide(nullptr, {exit.a.Get(), exit.bodyA.Get()}, {exit.b.Get(), exit.bodyB.Get()},
                    exit.trigger, Phase::Exit);
        if (!exit.a || !exit.b) {
            continue;
        }
        DeliverSide(nullptr, {exit.b.Get(), exit.bodyB.Get()}, {exit.a.Get(), exit.bodyA.Get()},
                    exit.trigger, Phase::Exit);
    }
    pendingExits_.clear();
    flushingExits_ = false;
}

// Answers as of the last dispatch, not from live contacts. A pair freed since then counts as apart
// at once.
bool ContactTracker::IsTouching(const Collider2D& a, const Collider2D& b) const {
    const Pair* pair = Find(a, b);
    return pair != nullptr && pair->touching;
}

// Tests the layer of the other collider, and counts trigger pairs as well as solid ones.
bool ContactTracker::IsTouchingLayers(const Collider2D& collider, LayerMask mask) const {
    for (uint32_t index : collider.contactPairs_) {
        const Pair& pair = pairs_[index];
        const Collider2D& other = pair.a == &collider ? *pair.b : *pair.a;
        if (pair.touching && mask.Contains(other.gameObject().layer)) {
            return true;
        }
    }
    return false;
}

}  // namespace eng
