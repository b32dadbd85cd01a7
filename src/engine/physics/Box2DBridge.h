#pragma once

#include <box2d/box2d.h>

#include <cmath>

#include "engine/Math.h"

namespace eng {

class Collider2D;
class Joint2D;
class Rigidbody2D;

// Content can hold any number; Box2D asserts on non-finite or absurd coordinates, so every value
// crossing into it is checked first.
inline constexpr float kMaxWorldCoordinate = 1.0e6f;

inline b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
inline Vec2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}

inline bool IsUsable(float value) {
    return std::isfinite(value) && std::fabs(value) <= kMaxWorldCoordinate;
}
inline bool IsUsable(Vec2 v) {
    return IsUsable(v.x) && IsUsable(v.y);
}

inline Collider2D* ColliderOf(const b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}
// Null for the body a collider without a Rigidbody2D makes for itself.
inline Rigidbody2D* RigidbodyOf(const b2Body* body) {
    return reinterpret_cast<Rigidbody2D*>(const_cast<b2Body*>(body)->GetUserData().pointer);
}
inline Joint2D* JointOf(const b2Joint* joint) {
    return reinterpret_cast<Joint2D*>(const_cast<b2Joint*>(joint)->GetUserData().pointer);
}

}  // namespace eng
