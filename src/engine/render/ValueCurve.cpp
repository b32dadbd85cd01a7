/*
 * Evaluates keyed number and colour curves and converts them to and from JSON. Reading sorts the
 * keys by time, and evaluation relies on that order without checking it, so keys filled in by code
 * must already be sorted. A curve without keys is written as its bare constant, otherwise as a
 * list of time and value pairs.
 */
#include "engine/render/ValueCurve.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace eng {
namespace {

// Index of the first key after t, for keys sorted by time.
template <typename Keys>
std::size_t UpperKey(const Keys& keys, float t) {
    // The `<=` puts a key lying exactly at t below it. With keys at 0, 0.5 and 1, t = 0.5 gives 2,
    // and t = 1 gives 3, the size, meaning no key follows.
    std::size_t i = 0;
    while (i < keys.size() && keys[i].time <= t) {
        ++i;
    }
    return i;
}

template <typename Keys>
void SortByTime(Keys& keys) {
    // Stability matters for keys that share a time, which form a step: the first ends the segment
    // before it and the last starts the one after. Swapping them would change the curve.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
}

}  // namespace

float FloatCurve::Evaluate(float t) const {
    if (keys.empty()) {
        return constant;
    }
    std::size_t upper = UpperKey(keys, t);
    if (upper == 0) {
        return keys.front().value;
    }
    if (upper == keys.size()) {
        return keys.back().value;
    }
    const Key& a = keys[upper - 1];
    const Key& b = keys[upper];
    float span = b.time - a.time;
    // Between keys (0, 2) and (1, 6), t = 0.25 gives 3. The key search leaves a.time <= t <
    // b.time, so the span is positive for ordinary numbers; a NaN time in b fails the test and
    // yields b's value.
    return span > 0 ? Lerp(a.value, b.value, (t - a.time) / span) : b.value;
}

Color ColorGradient::Evaluate(float t) const {
    if (keys.empty()) {
        return constant;
    }
    std::size_t upper = UpperKey(keys, t);
    if (upper == 0) {
        return keys.front().color;
    }
    if (upper == keys.size()) {
        return keys.back().color;
    }
    const Key& a = keys[upper - 1];
    const Key& b = keys[upper];
    float span = b.time - a.time;
    // Same rule as for numbers, with the colours blended by Color::Lerp.
    return span > 0 ? Color::Lerp(a.color, b.color, (t - a.time) / span) : b.color;
}

}  // namespace eng

using eng::Archive;
using eng::Color;
using eng::ColorGradient;
using eng::FloatCurve;
using eng::Json;

void eng::FieldCodec<FloatCurve>::Write(const FloatCurve& v, Json& out, Archive&) {
    // Once there are keys, `constant` is not written; Read rebuilds it from the first key.
    if (v.keys.empty()) {
        out = v.constant;
        return;
    }
    out = Json::array();
    for (const FloatCurve::Key& key : v.keys) {
        out.push_back(Json::array({key.time, key.value}));
    }
}

bool eng::FieldCodec<FloatCurve>::Read(const Json& j, FloatCurve& v, Archive&) {
    if (j.is_number()) {
        v = FloatCurve::Constant(j.get<float>());
        return true;
    }
    if (!j.is_array()) {
        return false;
    }
    // Filled separately and moved into `v` at the end, so a malformed key leaves the caller's
    // curve unchanged.
    FloatCurve curve;
    for (const Json& key : j) {
        if (!key.is_array() || key.size() != 2 || !key[0].is_number() || !key[1].is_number()) {
            return false;
        }
        curve.keys.push_back({key[0].get<float>(), key[1].get<float>()});
    }
    SortByTime(curve.keys);
    if (!curve.keys.empty()) {
        // Matches what Linear stores, so a linear curve still compares equal after being written
        // and read back. An empty array has no first key and keeps the default constant of 1.
        curve.constant = curve.keys.front().value;
    }
    v = std::move(curve);
    return true;
}

void eng::FieldCodec<ColorGradient>::Write(const ColorGradient& v, Json& out, Archive& a) {
    if (v.keys.empty()) {
        FieldCodec<Color>::Write(v.constant, out, a);
        return;
    }
    out = Json::array();
    for (const ColorGradient::Key& key : v.keys) {
        Json color;
        FieldCodec<Color>::Write(key.color, color, a);
        out.push_back(Json::array({key.time, std::move(color)}));
    }
}

bool eng::FieldCodec<ColorGradient>::Read(const Json& j, ColorGradient& v, Archive& a) {
    Color single;
    // A key list is an array of [number, colour]; anything else must be one colour.
    bool isKeyList = j.is_array() && !j.empty() && j[0].is_array();
    // An empty array also takes this path, so whether it is accepted is up to the colour codec.
    if (!isKeyList) {
        if (!FieldCodec<Color>::Read(j, single, a)) {
            return false;
        }
        v = ColorGradient::Constant(single);
        return true;
    }
    ColorGradient gradient;
    for (const Json& key : j) {
        Color color;
        if (!key.is_array() || key.size() != 2 || !key[0].is_number() ||
            !FieldCodec<Color>::Read(key[1], color, a)) {
            return false;
        }
        gradient.keys.push_back({key[0].get<float>(), color});
    }
    SortByTime(gradient.keys);
    // The list test above ruled out an empty array, so a first key exists here.
    gradient.constant = gradient.keys.front().color;
    v = std::move(gradient);
    return true;
}
