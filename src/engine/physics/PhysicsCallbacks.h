#pragma once

#include <box2d/box2d.h>

namespace eng {

class ContactTracker;

// Everything Box2D calls back into during a step or while bodies are destroyed: contact notices
// for the tracker, one-way platforms, the layer collision matrix and joints that die with a body.
// Nothing here runs game code; callbacks reach components only after the step.
class PhysicsCallbacks final : public b2ContactListener,
                               public b2ContactFilter,
                               public b2DestructionListener {
public:
    explicit PhysicsCallbacks(ContactTracker& tracker) : tracker_(tracker) {}

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;

    // Box2D's 16-bit filter is too small for 32 layers; the project's matrix decides instead.
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;

    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;

private:
    ContactTracker& tracker_;
};

}  // namespace eng
