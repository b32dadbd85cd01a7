/*
 * Welds two bodies together at their current relative angle, either rigidly or with a spring.
 * Changing the spring goes through Recreate, since stiffness and damping are worked out only in
 * Create.
 */
#include "engine/physics/FixedJoint2D.h"

#include <box2d/box2d.h>

#include "engine/Archive.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/physics/Box2DBridge.h"

namespace eng {

TOVARRA_REGISTER_COMPONENT(FixedJoint2D);

void FixedJoint2D::ReflectJoint(Archive& archive) {
    archive.Field("frequency", frequency_);
    archive.Field("dampingRatio", dampingRatio_);
}

void FixedJoint2D::SetFrequency(float hertz) {
    frequency_ = hertz;
    Recreate();
}

void FixedJoint2D::SetDampingRatio(float ratio) {
    dampingRatio_ = ratio;
    Recreate();
}

b2Joint* FixedJoint2D::Create(b2World& world, const JointBodies& bodies) {
    // Works on the fields themselves, so a refused pair stays at zero afterwards.
    EnsureUsableSpring(frequency_, dampingRatio_);
    b2WeldJointDef definition;
    definition.bodyA = bodies.connected;
    definition.bodyB = bodies.own;
    definition.localAnchorA = ToB2(bodies.connectedAnchor);
    definition.localAnchorB = ToB2(bodies.ownAnchor);
    // Body B's angle minus body A's: with the connected body at 30 degrees and this one at 75, the
    // weld holds 45.
    definition.referenceAngle = bodies.own->GetAngle() - bodies.connected->GetAngle();
    definition.collideConnected = enableCollision();
    // At zero the definition keeps its default stiffness of 0, which Box2D takes as a rigid weld.
    if (frequency_ > 0.0f) {
        b2AngularStiffness(definition.stiffness, definition.damping, frequency_, dampingRatio_,
                           bodies.connected, bodies.own);
    }
    return world.CreateJoint(&definition);
}

}  // namespace eng
