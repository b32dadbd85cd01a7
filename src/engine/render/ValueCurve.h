#pragma once

#include <vector>

#include "engine/Archive.h"
#include "engine/Math.h"

namespace eng {

// A value over a normalised time 0..1, linear between keys and flat beyond the ends. With no
// keys it is the constant `constant`. In content files: a number, or [[t, v], ...].
struct FloatCurve {
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
        bool operator==(const Key&) const = default;
    };
    float constant = 1.0f;
    std::vector<Key> keys;

    static FloatCurve Constant(float value) { return {value, {}}; }
    static FloatCurve Linear(float from, float to) { return {from, {{0, from}, {1, to}}}; }
    float Evaluate(float t) const;
    bool operator==(const FloatCurve&) const = default;
};

// A colour over a normalised time 0..1, linear between keys. In content files: a colour, or
// [[t, colour], ...].
struct ColorGradient {
    struct Key {
        float time = 0.0f;
        Color color;
        bool operator==(const Key&) const = default;
    };
    Color constant = Color::White();
    std::vector<Key> keys;

    static ColorGradient Constant(Color color) { return {color, {}}; }
    static ColorGradient Linear(Color from, Color to) { return {from, {{0, from}, {1, to}}}; }
    Color Evaluate(float t) const;
    bool operator==(const ColorGradient&) const = default;
};

}  // namespace eng

template <>
struct eng::FieldCodec<eng::FloatCurve> {
    static void Write(const FloatCurve& v, Json& out, Archive& a);
    static bool Read(const Json& j, FloatCurve& v, Archive& a);
};

template <>
struct eng::FieldCodec<eng::ColorGradient> {
    static void Write(const ColorGradient& v, Json& out, Archive& a);
    static bool Read(const Json& j, ColorGradient& v, Archive& a);
};
