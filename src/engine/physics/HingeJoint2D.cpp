/*
 * Pins two bodies together at a point with a Box2D revolute joint, optionally driven by a motor
 * and held between two angles. Create sets only the bodies, anchors and reference angle. Motor and
 * limits go through ApplyMotorAndLimits, which runs once the joint exists and again after each
 * setter, so changing them keeps the live joint. Fields are in degrees and are converted to and
 * from Box2D's radians here.
 */
#include "engine/physics/HingeJoint2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/Archive.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/physics/Box2DBridge.h"

namespace eng {

TOVARRA_REGISTER_COMPONENT(HingeJoint2D);

void HingeJoint2D::ReflectJoint(Archive& archive) {
    archive.Field("useMotor", useMotor_);
    archive.Field("motorSpeed", motorSpeed_);
    archive.Field("maxMotorTorque", maxMotorTorque_);
    archive.Field("useLimits", useLimits_);
    archive.Field("lowerAngle", lowerAngle_);
    archive.Field("upperAngle", upperAngle_);
}

b2Joint* HingeJoint2D::Create(b2World& world, const JointBodies& bodies) {
    b2RevoluteJointDef definition;
    definition.bodyA = bodies.connected;
    definition.bodyB = bodies.own;
    definition.localAnchorA = ToB2(bodies.connectedAnchor);
    definition.localAnchorB = ToB2(bodies.ownAnchor);
    // Makes the present pose the zero angle: bodies at 30 and 75 degrees give a reference of 45,
    // so jointAngle() starts at 0.
    definition.referenceAngle = bodies.own->GetAngle() - bodies.connected->GetAngle();
    definition.collideConnected = enableCollision();
    return world.CreateJoint(&definition);
}

void HingeJoint2D::ApplyMotorAndLimits() {
    // Create makes nothing but revolute joints, so the downcast holds. Null means no joint exists
    // yet; the fields then keep their values, unchecked, until OnJointCreated calls this again.
    auto* revolute = static_cast<b2RevoluteJoint*>(joint());
    if (revolute == nullptr) {
        return;
    }
    bool usable = IsUsable(motorSpeed_) && IsUsable(maxMotorTorque_) && maxMotorTorque_ >= 0.0f &&
                  IsUsable(lowerAngle_) && IsUsable(upperAngle_);
    if (!usable) {
        Log::Error("{} has an unusable motor or limit; they are switched off", Describe());
        // The fields are reset too, so the next setter call does not trip over the same bad value,
        // and the getters show what is in force.
        useMotor_ = false;
        useLimits_ = false;
        motorSpeed_ = 0.0f;
        maxMotorTorque_ = kDefaultMaxMotorTorque;
        lowerAngle_ = upperAngle_ = 0.0f;
    }
    revolute->EnableMotor(useMotor_);
    revolute->SetMotorSpeed(motorSpeed_ * kDegToRad);
    revolute->SetMaxMotorTorque(maxMotorTorque_);
    // Box2D requires lower <= upper, so the pair is ordered here: limits given as 45 and -30 act
    // as -30 to 45, while the fields keep the order they were given in.
    revolute->SetLimits(std::fmin(lowerAngle_, upperAngle_) * kDegToRad,
                        std::fmax(lowerAngle_, upperAngle_) * kDegToRad);
    revolute->EnableLimit(useLimits_);
}

void HingeJoint2D::SetUseMotor(bool use) {
    useMotor_ = use;
    ApplyMotorAndLimits();
}

void HingeJoint2D::SetMotorSpeed(float degreesPerSecond) {
    motorSpeed_ = degreesPerSecond;
    ApplyMotorAndLimits();
}

void HingeJoint2D::SetMaxMotorTorque(float torque) {
    maxMotorTorque_ = torque;
    ApplyMotorAndLimits();
}

void HingeJoint2D::SetUseLimits(bool use) {
    useLimits_ = use;
    ApplyMotorAndLimits();
}

void HingeJoint2D::SetLimits(float lowerDegrees, float upperDegrees) {
    lowerAngle_ = lowerDegrees;
    upperAngle_ = upperDegrees;
    ApplyMotorAndLimits();
}

// Also 0 while there is no joint; isConnected() tells that apart from a joint at its starting
// pose.
float HingeJoint2D::jointAngle() const {
    const auto* revolute = static_cast<const b2RevoluteJoint*>(joint());
    return revolute != nullptr ? revolute->GetJointAngle() * kRadToDeg : 0.0f;
}

float HingeJoint2D::jointSpeed() const {
    const auto* revolute = static_cast<const b2RevoluteJoint*>(joint());
    return revolute != nullptr ? revolute->GetJointSpeed() * kRadToDeg : 0.0f;
}

}  // namespace eng
