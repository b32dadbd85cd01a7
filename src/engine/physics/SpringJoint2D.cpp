/*
 * Builds a Box2D distance joint that acts as a spring or, without a positive frequency, as a rigid
 * rod. The setters store their value and call Recreate, because the settings reach Box2D through
 * the definition filled in Create.
 */
#include "engine/physics/SpringJoint2D.h"

#include <box2d/box2d.h>

#include <cfloat>

#include "engine/Archive.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/physics/Box2DBridge.h"
#include "engine/physics/JointLength.h"

namespace eng {

TOVARRA_REGISTER_COMPONENT(SpringJoint2D);

void SpringJoint2D::ReflectJoint(Archive& archive) {
    archive.Field("distance", distance_);
    archive.Field("autoConfigureDistance", autoConfigureDistance_);
    archive.Field("frequency", frequency_);
    archive.Field("dampingRatio", dampingRatio_);
}

void SpringJoint2D::SetDistance(float metres) {
    distance_ = metres;
    Recreate();
}

void SpringJoint2D::SetAutoConfigureDistance(bool automatic) {
    autoConfigureDistance_ = automatic;
    Recreate();
}

void SpringJoint2D::SetFrequency(float hertz) {
    frequency_ = hertz;
    Recreate();
}

void SpringJoint2D::SetDampingRatio(float ratio) {
    dampingRatio_ = ratio;
    Recreate();
}

b2Joint* SpringJoint2D::Create(b2World& world, const JointBodies& bodies) {
    EnsureUsableSpring(frequency_, dampingRatio_);
    b2DistanceJointDef definition;
    // Stored back, so distance() reports the length the joint was built with.
    distance_ = JointLength(bodies, distance_, autoConfigureDistance_, Describe());
    FillDistanceJoint(definition, bodies, distance_, enableCollision());
    // A spring gets limits from 0 to FLT_MAX so that they do not stop its swing; equal limits make
    // the rod.
    if (frequency_ > 0.0f) {
        definition.minLength = 0.0f;
        definition.maxLength = FLT_MAX;
        // Stiffness depends on the bodies' masses at this moment: two 2 kg bodies at 1 Hz act as 1
        // kg, giving about 39.5 N/m.
        b2LinearStiffness(definition.stiffness, definition.damping, frequency_, dampingRatio_,
                          bodies.connected, bodies.own);
    } else {
        definition.minLength = distance_;
        definition.maxLength = distance_;
    }
    return world.CreateJoint(&definition);
}

}  // namespace eng
