/*
 * Holds the length rule and the definition setup for joints built on Box2D's distance joint. Both
 * functions take the anchors in body space.
 */
#include "engine/physics/JointLength.h"

#include "engine/Log.h"
#include "engine/physics/Box2DBridge.h"

namespace eng {

float JointLength(const JointBodies& bodies, float requested, bool automatic,
                  const std::string& owner) {
    b2Vec2 ownAnchor = bodies.own->GetWorldPoint(ToB2(bodies.ownAnchor));
    b2Vec2 connectedAnchor = bodies.connected->GetWorldPoint(ToB2(bodies.connectedAnchor));
    // Taken from the bodies' present poses, and needed in either mode as the fallback: anchors at
    // (0, 0) and (3, 4) give 5.
    float measured = b2Distance(ownAnchor, connectedAnchor);
    if (automatic) {
        return measured;
    }
    // Zero passes and asks for the anchors to coincide.
    if (!IsUsable(requested) || requested < 0.0f) {
        Log::Error("{} has a negative or unusable distance; the current distance is used", owner);
        return measured;
    }
    return requested;
}

void FillDistanceJoint(b2DistanceJointDef& definition, const JointBodies& bodies, float length,
                       bool collideConnected) {
    // The connected body is A and the joint's own body is B, so each anchor must go with its body.
    definition.bodyA = bodies.connected;
    definition.bodyB = bodies.own;
    definition.localAnchorA = ToB2(bodies.connectedAnchor);
    definition.localAnchorB = ToB2(bodies.ownAnchor);
    definition.length = length;
    definition.collideConnected = collideConnected;
}

}  // namespace eng
