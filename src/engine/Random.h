#pragma once

#include <cstdint>
#include <random>
#include <span>
#include <vector>

#include "engine/Math.h"

namespace eng {

// Seeded source of gameplay randomness; a headless run with the same seed replays exactly.
class Random {
public:
    explicit Random(uint64_t seed = 1) : engine_(seed) {}

    void Seed(uint64_t seed) { engine_.seed(seed); }

    // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    // Float in [0, 1].
    float Value();
    bool Chance(float probability) { return Value() < probability; }
    Vec2 InsideUnitCircle();
    Vec2 OnUnitCircle();

    template <typename T>
    const T& Pick(std::span<const T> items) {
        return items[static_cast<std::size_t>(Range(0, static_cast<int>(items.size())))];
    }
    template <typename T>
    const T& Pick(const std::vector<T>& items) {
        return Pick(std::span<const T>(items));
    }
    template <typename T>
    void Shuffle(std::vector<T>& items) {
        for (std::size_t i = items.size(); i > 1; --i) {
            std::size_t j = static_cast<std::size_t>(Range(0, static_cast<int>(i)));
            std::swap(items[i - 1], items[j]);
        }
    }

private:
    std::mt19937_64 engine_;
};

}  // namespace eng
