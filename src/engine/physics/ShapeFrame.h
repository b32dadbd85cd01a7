#pragma once

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/Math.h"
#include "engine/physics/Box2DBridge.h"

namespace eng {

// Where a collider's local geometry lands in its body's frame: scaled by the object's lossy scale,
// then rotated and moved by the collider object's pose relative to the body.
struct ShapeFrame {
    Vec2 scale{1.0f, 1.0f};
    b2Rot rotation{0.0f};
    b2Vec2 translation{0.0f, 0.0f};

    // A point in the collider's local space.
    b2Vec2 Map(Vec2 local) const { return MapScaled({local.x * scale.x, local.y * scale.y}); }
    // A point already scaled (shapes such as capsules that are laid out after scaling).
    b2Vec2 MapScaled(Vec2 scaled) const { return b2Mul(rotation, ToB2(scaled)) + translation; }
    // Round shapes grow with the larger axis so they stay round.
    float radiusScale() const { return std::max(std::fabs(scale.x), std::fabs(scale.y)); }
    Vec2 absoluteScale() const { return {std::fabs(scale.x), std::fabs(scale.y)}; }
};

}  // namespace eng
