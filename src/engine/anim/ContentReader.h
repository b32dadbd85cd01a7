#pragma once

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Archive.h"
#include "engine/Math.h"
#include "engine/anim/Keyframes.h"

namespace eng {

// Reads the fields of one animation content file. Every problem is logged with the file and the
// place inside it, and the field falls back to its default, so a broken file never stops the game.
class ContentReader {
public:
    explicit ContentReader(std::string file) : file_(std::move(file)) {}

    const std::string& file() const { return file_; }
    int errorCount() const { return errors_; }
    void Error(std::string_view where, std::string_view problem);

    float Number(const Json& object, std::string_view key, float fallback, std::string_view where);
    int Integer(const Json& object, std::string_view key, int fallback, std::string_view where);
    bool Flag(const Json& object, std::string_view key, bool fallback, std::string_view where);
    std::string Text(const Json& object, std::string_view key, std::string fallback,
                     std::string_view where);
    Vec2 Vector(const Json& object, std::string_view key, Vec2 fallback, std::string_view where);
    Color Colour(const Json& object, std::string_view key, Color fallback, std::string_view where);

    // Converts single values; report the problem and return false on a type mismatch.
    bool ToNumber(const Json& value, float& out, std::string_view where);
    bool ToVector(const Json& value, Vec2& out, std::string_view where);
    bool ToColour(const Json& value, Color& out, std::string_view where);
    Interpolation ToInterpolation(const Json& object, std::string_view where);

    // The array or object under `key`, or an empty one (with an error when present but mistyped).
    const Json& Array(const Json& object, std::string_view key, std::string_view where);
    const Json& Object(const Json& object, std::string_view key, std::string_view where);

    // Keys written as {"time": t, "value": v, "curve": "linear|step|ease"}, sorted by time.
    // `convert(json, out, where)` reads one value and returns false when it cannot.
    template <typename T, typename Convert>
    std::vector<Keyframe<T>> Keys(const Json& keys, std::string_view where, Convert convert) {
        std::vector<Keyframe<T>> result;
        if (!keys.is_array()) {
            Error(where, "expected an array of keys");
            return result;
        }
        for (std::size_t i = 0; i < keys.size(); ++i) {
            std::string keyWhere = std::string(where) + "[" + std::to_string(i) + "]";
            const Json& key = keys[i];
            if (!key.is_object() || !key.contains("value")) {
                Error(keyWhere, "expected {\"time\": t, \"value\": v}");
                continue;
            }
            Keyframe<T> frame;
            frame.time = Number(key, "time", 0.0f, keyWhere);
            frame.interpolation = ToInterpolation(key, keyWhere);
            if (convert(key["value"], frame.value, keyWhere + ".value")) {
                result.push_back(std::move(frame));
            }
        }
        std::stable_sort(result.begin(), result.end(),
                         [](const auto& a, const auto& b) { return a.time < b.time; });
        return result;
    }

private:
    const Json* Member(const Json& object, std::string_view key) const;

    std::string file_;
    int errors_ = 0;
};

}  // namespace eng
