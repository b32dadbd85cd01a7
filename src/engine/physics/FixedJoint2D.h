#pragma once

#include "engine/physics/Joint2D.h"

namespace eng {

// Holds the body at the pose it had relative to the connected body when the joint was made.
// A frequency above zero makes the hold springy.
class FixedJoint2D : public Joint2D {
    TOVARRA_COMPONENT(FixedJoint2D)
public:
    float frequency() const { return frequency_; }
    void SetFrequency(float hertz);
    float dampingRatio() const { return dampingRatio_; }
    void SetDampingRatio(float ratio);

protected:
    void ReflectJoint(Archive& archive) override;
    b2Joint* Create(b2World& world, const JointBodies& bodies) override;

private:
    float frequency_ = 0.0f;  // Hz; 0 is rigid
    float dampingRatio_ = 0.0f;
};

}  // namespace eng
