#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace eng {

// How a value travels from one key to the next.
enum class Interpolation { Linear, Step, Ease };

template <typename T>
struct Keyframe {
    float time = 0.0f;
    T value{};
    // Applies to the segment that starts at this key.
    Interpolation interpolation = Interpolation::Linear;
};

namespace keyframes_detail {

inline float Mix(float a, float b, float t) {
    return Lerp(a, b, t);
}
inline Vec2 Mix(Vec2 a, Vec2 b, float t) {
    return Vec2::Lerp(a, b, t);
}
inline Color Mix(Color a, Color b, float t) {
    return Color::Lerp(a, b, t);
}
// Values without a meaningful in-between hold until the next key.
template <typename T>
T Mix(const T& a, const T&, float) {
    return a;
}

inline float Shape(Interpolation interpolation, float t) {
    switch (interpolation) {
        case Interpolation::Linear:
            return t;
        case Interpolation::Step:
            return 0.0f;
        case Interpolation::Ease:
            return t * t * (3.0f - 2.0f * t);
    }
    return t;
}

}  // namespace keyframes_detail

// The value of sorted keys at `time`; before the first key the first value holds, after the last
// the last value holds. Empty keys give nothing.
template <typename T>
std::optional<T> SampleKeys(const std::vector<Keyframe<T>>& keys, float time) {
    if (keys.empty()) {
        return std::nullopt;
    }
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe<T>& key) { return t < key.time; });
    if (next == keys.begin()) {
        return keys.front().value;
    }
    if (next == keys.end()) {
        return keys.back().value;
    }
    const Keyframe<T>& from = *(next - 1);
    float span = next->time - from.time;
    float t = span > 0.0f ? (time - from.time) / span : 1.0f;
    return keyframes_detail::Mix(from.value, next->value,
                                 keyframes_detail::Shape(from.interpolation, t));
}

template <typename T>
float LastKeyTime(const std::vector<Keyframe<T>>& keys) {
    return keys.empty() ? 0.0f : keys.back().time;
}

}  // namespace eng
