#pragma once

#include "engine/physics/Joint2D.h"

namespace eng {

// A spring between the anchors that pulls them back towards `distance` apart, oscillating at
// `frequency` with the given damping ratio (1 is critically damped). A frequency of 0 makes it a
// rigid rod.
class SpringJoint2D : public Joint2D {
    TOVARRA_COMPONENT(SpringJoint2D)
public:
    float distance() const { return distance_; }
    void SetDistance(float metres);
    bool autoConfigureDistance() const { return autoConfigureDistance_; }
    void SetAutoConfigureDistance(bool automatic);
    float frequency() const { return frequency_; }
    void SetFrequency(float hertz);
    float dampingRatio() const { return dampingRatio_; }
    void SetDampingRatio(float ratio);

protected:
    void ReflectJoint(Archive& archive) override;
    b2Joint* Create(b2World& world, const JointBodies& bodies) override;

private:
    float distance_ = 1.0f;
    bool autoConfigureDistance_ = true;
    float frequency_ = 1.0f;  // Hz
    float dampingRatio_ = 0.0f;
};

}  // namespace eng
