#pragma once

#include <box2d/box2d.h>

#include <string>

#include "engine/physics/Joint2D.h"

namespace eng {

// Rest length of a distance or spring joint: measured between the anchors when automatic,
// otherwise the requested one, which must be a usable non-negative number (logged and measured
// instead when it is not).
float JointLength(const JointBodies& bodies, float requested, bool automatic,
                  const std::string& owner);

// Bodies, anchors and rest length of a distance joint definition; limits and stiffness are left
// to the caller.
void FillDistanceJoint(b2DistanceJointDef& definition, const JointBodies& bodies, float length,
                       bool collideConnected);

}  // namespace eng
