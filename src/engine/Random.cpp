#include "engine/Random.h"

#include <cmath>

namespace eng {

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    std::uniform_int_distribution<int> distribution(minInclusive, maxExclusive - 1);
    return distribution(engine_);
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) {
        return minInclusive;
    }
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

float Random::Value() {
    constexpr double kScale = 1.0 / static_cast<double>(std::mt19937_64::max());
    return static_cast<float>(static_cast<double>(engine_()) * kScale);
}

Vec2 Random::InsideUnitCircle() {
    // Uniform over the disc: the square root keeps points from bunching at the centre.
    float radius = std::sqrt(Value());
    float angle = Range(0.0f, 2.0f * kPi);
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

Vec2 Random::OnUnitCircle() {
    float angle = Range(0.0f, 2.0f * kPi);
    return {std::cos(angle), std::sin(angle)};
}

}  // namespace eng
