#pragma once

#include "engine/physics/Joint2D.h"

namespace eng {

// Keeps the anchors `distance` apart, like a rod; with maxDistanceOnly like a rope that only
// stops them from moving further apart. With autoConfigureDistance the distance is taken from the
// bodies' placement when the joint is made.
class DistanceJoint2D : public Joint2D {
    TOVARRA_COMPONENT(DistanceJoint2D)
public:
    float distance() const { return distance_; }
    void SetDistance(float metres);
    bool autoConfigureDistance() const { return autoConfigureDistance_; }
    void SetAutoConfigureDistance(bool automatic);
    bool maxDistanceOnly() const { return maxDistanceOnly_; }
    void SetMaxDistanceOnly(bool maxOnly);

protected:
    void ReflectJoint(Archive& archive) override;
    b2Joint* Create(b2World& world, const JointBodies& bodies) override;

private:
    float distance_ = 1.0f;
    bool autoConfigureDistance_ = true;
    bool maxDistanceOnly_ = false;
};

}  // namespace eng
