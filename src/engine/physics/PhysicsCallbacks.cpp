/*
 * Routes Box2D's notices to the objects behind its fixtures and joints: contact begin and end to
 * the shared tracker, pre-solve to a platform effector, pair filtering to the layer matrix. During
 * a step the Box2D world is locked, so nothing called from here may create or destroy bodies,
 * fixtures or joints.
 */
#include "engine/physics/PhysicsCallbacks.h"

#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/physics/Box2DBridge.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/PlatformEffector2D.h"

namespace eng {
namespace {

PlatformEffector2D* PlatformOf(const Collider2D& collider) {
    return collider.usedByEffector() ? collider.platformEffector() : nullptr;
}

}  // namespace

void PhysicsCallbacks::BeginContact(b2Contact* contact) {
    tracker_.OnBeginContact(*contact);
}

void PhysicsCallbacks::EndContact(b2Contact* contact) {
    tracker_.OnEndContact(*contact);
    for (const b2Fixture* fixture : {contact->GetFixtureA(), contact->GetFixtureB()}) {
        // Skips the usedByEffector() test that PlatformOf makes, so an effector still drops its
        // record of the contact if that flag was turned off during the touch.
        if (PlatformEffector2D* platform = ColliderOf(fixture)->platformEffector()) {
            platform->ForgetContact(*contact);
        }
    }
}

void PhysicsCallbacks::PreSolve(b2Contact* contact, const b2Manifold*) {
    Collider2D& a = *ColliderOf(contact->GetFixtureA());
    Collider2D& b = *ColliderOf(contact->GetFixtureB());
    if (PlatformEffector2D* platform = PlatformOf(a)) {
        // The flag tells the effector whether its collider is fixture A. When both sides have one,
        // only A's is asked.
        platform->PreSolve(*contact, true);
    } else if (PlatformEffector2D* otherPlatform = PlatformOf(b)) {
        otherPlatform->PreSolve(*contact, false);
    }
}

bool PhysicsCallbacks::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    return Layers::Collides(ColliderOf(fixtureA)->gameObject().layer,
                            ColliderOf(fixtureB)->gameObject().layer);
}

void PhysicsCallbacks::SayGoodbye(b2Joint* joint) {
    if (Joint2D* component = JointOf(joint)) {
        component->OnJointLost();
    }
}

void PhysicsCallbacks::SayGoodbye(b2Fixture* fixture) {
    // Colliders remove their fixtures before any body goes; this only guards against a stale
    // pointer if that order is ever broken.
    ColliderOf(fixture)->OnFixtureLost(*fixture);
}

}  // namespace eng
