#pragma once

#include <cmath>

#include "engine/Math.h"

namespace eng {

// A 2D affine map (rotation, scale, translation) from a UI element's layout space to canvas
// units; its inverse turns a pointer position back into layout space for hit testing.
struct Affine2 {
    float a = 1.0f;  // x axis
    float b = 0.0f;
    float c = 0.0f;  // y axis
    float d = 1.0f;
    float tx = 0.0f;
    float ty = 0.0f;

    static Affine2 Translation(Vec2 offset) { return {1, 0, 0, 1, offset.x, offset.y}; }
    static Affine2 RotationScale(float degrees, Vec2 scale) {
        float cosine = std::cos(degrees * kDegToRad);
        float sine = std::sin(degrees * kDegToRad);
        return {cosine * scale.x, sine * scale.x, -sine * scale.y, cosine * scale.y, 0, 0};
    }
    // Rotates and scales about `pivot`.
    static Affine2 About(Vec2 pivot, float degrees, Vec2 scale) {
        return Translation(pivot) * RotationScale(degrees, scale) * Translation(-pivot);
    }

    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    float Determinant() const { return a * d - b * c; }
    bool IsInvertible() const { return std::fabs(Determinant()) > 1e-12f; }
    // A collapsed map (zero scale) has no inverse; callers check IsInvertible first.
    Affine2 Inverse() const {
        float det = Determinant();
        if (std::fabs(det) <= 1e-12f) {
            return {0, 0, 0, 0, 0, 0};
        }
        float inv = 1.0f / det;
        Affine2 r{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
        r.tx = -(r.a * tx + r.c * ty);
        r.ty = -(r.b * tx + r.d * ty);
        return r;
    }
    bool IsAxisAlignedScale() const { return b == 0.0f && c == 0.0f; }
};

}  // namespace eng
