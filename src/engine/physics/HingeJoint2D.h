#pragma once

#include "engine/physics/Joint2D.h"

namespace eng {

// Lets the body turn about the anchor. Angles and the motor speed are those of this body
// relative to the connected one, in degrees, counter-clockwise positive, measured from the pose
// the two had when the joint was made.
class HingeJoint2D : public Joint2D {
    TOVARRA_COMPONENT(HingeJoint2D)
public:
    static constexpr float kDefaultMaxMotorTorque = 10000.0f;  // N*m

    bool useMotor() const { return useMotor_; }
    void SetUseMotor(bool use);
    float motorSpeed() const { return motorSpeed_; }
    void SetMotorSpeed(float degreesPerSecond);
    float maxMotorTorque() const { return maxMotorTorque_; }
    void SetMaxMotorTorque(float torque);
    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool use);
    float lowerAngle() const { return lowerAngle_; }
    float upperAngle() const { return upperAngle_; }
    void SetLimits(float lowerDegrees, float upperDegrees);

    float jointAngle() const;
    float jointSpeed() const;

protected:
    void ReflectJoint(Archive& archive) override;
    b2Joint* Create(b2World& world, const JointBodies& bodies) override;
    void OnJointCreated() override { ApplyMotorAndLimits(); }

private:
    void ApplyMotorAndLimits();

    bool useMotor_ = false;
    float motorSpeed_ = 0.0f;
    float maxMotorTorque_ = kDefaultMaxMotorTorque;
    bool useLimits_ = false;
    float lowerAngle_ = 0.0f;
    float upperAngle_ = 0.0f;
};

}  // namespace eng
