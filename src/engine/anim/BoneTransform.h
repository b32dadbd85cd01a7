#pragma once

#include <cmath>

#include "engine/Math.h"

namespace eng {

// The affine transform of a bone: p' = (a·x + b·y + x0, c·x + d·y + y0).
struct BoneTransform {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;
    Vec2 origin{};

    // Scale, then rotate (degrees, counter-clockwise), then translate.
    static BoneTransform FromPose(Vec2 position, float degrees, Vec2 scale) {
        float cosine = std::cos(degrees * kDegToRad);
        float sine = std::sin(degrees * kDegToRad);
        return {cosine * scale.x, -sine * scale.y, sine * scale.x, cosine * scale.y, position};
    }
    static BoneTransform Scaling(Vec2 scale) { return {scale.x, 0.0f, 0.0f, scale.y, {}}; }

    Vec2 Apply(Vec2 p) const {
        return {a * p.x + b * p.y + origin.x, c * p.x + d * p.y + origin.y};
    }
    Vec2 ApplyDirection(Vec2 v) const { return {a * v.x + b * v.y, c * v.x + d * v.y}; }
    // This transform after `inner`: (this * inner)(p) = this(inner(p)).
    BoneTransform operator*(const BoneTransform& inner) const {
        return {a * inner.a + b * inner.c, a * inner.b + b * inner.d, c * inner.a + d * inner.c,
                c * inner.b + d * inner.d, Apply(inner.origin)};
    }
    // Direction of the local x axis, in degrees.
    float Rotation() const { return std::atan2(c, a) * kRadToDeg; }
    Vec2 AxisLengths() const { return {std::sqrt(a * a + c * c), std::sqrt(b * b + d * d)}; }
    float Determinant() const { return a * d - b * c; }
};

}  // namespace eng
