#include "engine/Random.h"

#include <cmath>
#include <cstdint>

namespace eng {
namespace {

// How std::uniform_int_distribution maps the engine's numbers differs between standard libraries,
// so a seed played other levels in a browser page than on a desktop. This is the mapping the
// desktop's library uses (a 128-bit product, rejecting the few low halves that would bias it), so
// every recorded replay keeps its numbers.
std::uint64_t Below(std::mt19937_64& engine, std::uint64_t span) {
    __extension__ typedef unsigned __int128 Wide;
    Wide product = static_cast<Wide>(engine()) * span;
    auto low = static_cast<std::uint64_t>(product);
    if (low < span) {
        const std::uint64_t threshold = (0 - span) % span;
        while (low < threshold) {
            product = static_cast<Wide>(engine()) * span;
            low = static_cast<std::uint64_t>(product);
        }
    }
    return static_cast<std::uint64_t>(product >> 64);
}

}  // namespace

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) -
                                                 static_cast<std::int64_t>(minInclusive));
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) +
                            static_cast<std::int64_t>(Below(engine_, span)));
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
