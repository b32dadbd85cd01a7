/*
 * Small value types and helpers for 2D vectors, colours, rectangles and angles. Operations return
 * new values, apart from the compound assignments on Vec2, and no state is shared. Public angles
 * are in degrees and are converted to radians just before the trigonometric calls. Interpolation
 * does not clamp its factor, so callers that need to stay between the endpoints pass it through
 * Clamp01 first.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace eng {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float xValue, float yValue) : x(xValue), y(yValue) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr bool operator==(const Vec2&) const = default;

    float Length() const { return std::sqrt(x * x + y * y); }
    constexpr float LengthSquared() const { return x * x + y * y; }
    Vec2 Normalized() const {
        float length = Length();
        // Vectors too short to have a reliable direction become zero instead of being divided by a
        // length near zero.
        return length > 1e-6f ? Vec2{x / length, y / length} : Vec2{};
    }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    // Positive when b lies counter-clockwise from a: (1,0) and (0,1) give 1, swapped they give -1.
    static constexpr float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
    static Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDelta) {
        Vec2 delta = target - current;
        float distance = delta.Length();
        // Returning the target itself avoids overshoot and rounding drift, so callers can test for
        // arrival by equality. The second test also keeps the division below away from a zero
        // distance when maxDelta is negative.
        if (distance <= maxDelta || distance < 1e-6f) {
            return target;
        }
        // From (0,0) towards (3,4) with maxDelta 2, the distance is 5 and the result is about
        // (1.2, 1.6).
        return current + delta / distance * maxDelta;
    }
    // Rotates counter-clockwise by the given angle in degrees.
    Vec2 Rotated(float degrees) const {
        return RotatedBy(std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad));
    }
    // Rotation by a known cosine and sine, for callers that keep them between frames.
    Vec2 RotatedBy(float c, float s) const { return {x * c - y * s, x * s + y * c}; }
};

constexpr Vec2 operator*(float s, Vec2 v) {
    return v * s;
}

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
                x.a + (y.a - x.a) * t};
    }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

struct Rect {
    float x = 0.0f;  // left
    float y = 0.0f;  // bottom
    float width = 0.0f;
    float height = 0.0f;

    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr bool Contains(Vec2 p) const {
        // All four edges count as inside, so a point on the border shared by two adjacent
        // rectangles is in both.
        return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax();
    }
    constexpr bool Overlaps(const Rect& o) const {
        // Rectangles that merely touch at an edge or corner overlap too, matching the inclusive
        // edges of Contains.
        return x <= o.xMax() && o.x <= xMax() && y <= o.yMax() && o.y <= yMax();
    }
    constexpr bool operator==(const Rect&) const = default;
};

inline float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float MoveTowards(float current, float target, float maxDelta) {
    // The last step lands exactly on the target: from 5 to 0 with maxDelta 2 the values are 3, 1,
    // 0.
    if (std::fabs(target - current) <= maxDelta) {
        return target;
    }
    return current + (target > current ? maxDelta : -maxDelta);
}
// Wraps an angle in degrees to (-180, 180].
inline float WrapAngle(float degrees) {
    float wrapped = std::fmod(degrees + 180.0f, 360.0f);
    // fmod keeps the sign of its first argument, so negative remainders need one more turn: -270
    // gives -90, then 270, and finally 90.
    if (wrapped < 0) {
        wrapped += 360.0f;
    }
    return wrapped - 180.0f;
}

}  // namespace eng
