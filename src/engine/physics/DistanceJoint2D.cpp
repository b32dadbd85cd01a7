/*
 * Builds a Box2D distance joint that works as a rod or a rope. Setters store their field and ask
 * for a new joint; Create then settles the length and fills the definition from it.
 */
#include "engine/physics/DistanceJoint2D.h"

#include <box2d/box2d.h>

#include "engine/Archive.h"
#include "engine/ComponentRegistry.h"
#include "engine/physics/JointLength.h"

namespace eng {

TOVARRA_REGISTER_COMPONENT(DistanceJoint2D);

void DistanceJoint2D::ReflectJoint(Archive& archive) {
    archive.Field("distance", distance_);
    archive.Field("autoConfigureDistance", autoConfigureDistance_);
    archive.Field("maxDistanceOnly", maxDistanceOnly_);
}

void DistanceJoint2D::SetDistance(float metres) {
    distance_ = metres;
    Recreate();
}

void DistanceJoint2D::SetAutoConfigureDistance(bool automatic) {
    autoConfigureDistance_ = automatic;
    Recreate();
}

void DistanceJoint2D::SetMaxDistanceOnly(bool maxOnly) {
    maxDistanceOnly_ = maxOnly;
    Recreate();
}

b2Joint* DistanceJoint2D::Create(b2World& world, const JointBodies& bodies) {
    b2DistanceJointDef definition;
    // The length in use is written back, so distance() reports it, and turning the automatic mode
    // off later keeps the last measured value as the request.
    distance_ = JointLength(bodies, distance_, autoConfigureDistance_, Describe());
    FillDistanceJoint(definition, bodies, distance_, enableCollision());
    // A length of 2 allows anything from 0 to 2 as a rope, but exactly 2 as a rod.
    definition.minLength = maxDistanceOnly_ ? 0.0f : distance_;
    definition.maxLength = distance_;
    return world.CreateJoint(&definition);
}

}  // namespace eng
