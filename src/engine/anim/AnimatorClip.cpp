/*
 * Turns the JSON of one clip into typed curve lists and time-sorted events, and maps playback time
 * onto the clip. Problems go to the ContentReader and parsing carries on, so a clip with one bad
 * curve or event still yields the rest. Curves and events are read before the duration, because
 * the latest of their times is its default.
 */
#include "engine/anim/AnimatorClip.h"

#include "engine/anim/ContentReader.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace eng {
namespace {

// Starts from zero, so an empty list gives 0 and does not affect the maximum in LatestKey.
template <typename T>
float CurvesEnd(const std::vector<PropertyCurve<T>>& curves) {
    float end = 0.0f;
    for (const auto& curve : curves) {
        end = std::max(end, LastKeyTime(curve.keys));
    }
    return end;
}

// Events count as well: with the last curve key at 0.8 and an event at 1.0 the result is 1.0, so a
// default duration does not cut the event off.
float LatestKey(const AnimatorClip& clip) {
    float end =
        std::max({CurvesEnd(clip.positions), CurvesEnd(clip.rotations), CurvesEnd(clip.scales),
                  CurvesEnd(clip.alphas), CurvesEnd(clip.sprites), CurvesEnd(clip.actives)});
    for (const ClipEvent& event : clip.events) {
        end = std::max(end, event.event.time);
    }
    return end;
}

// The property name decides both the value type of the keys and the list that receives the curve.
// An unknown property is reported and adds nothing. A missing path is no error, since an empty
// path addresses the animator's own object.
void ParseCurve(const Json& json, const std::string& where, AnimatorClip& clip,
                ContentReader& reader) {
    std::string property = reader.Text(json, "property", "", where);
    std::string path = reader.Text(json, "path", "", where);
    const Json& keys = reader.Array(json, "keys", where);
    std::string keysWhere = where + ".keys";
    // Converters handed to reader.Keys share one shape: fill `out` and return true, or report the
    // problem at `w` and return false.
    auto number = [&](const Json& v, float& out, std::string_view w) {
        return reader.ToNumber(v, out, w);
    };
    auto vector = [&](const Json& v, Vec2& out, std::string_view w) {
        return reader.ToVector(v, out, w);
    };
    if (property == "position") {
        clip.positions.push_back({path, reader.Keys<Vec2>(keys, keysWhere, vector)});
    } else if (property == "rotation") {
        clip.rotations.push_back({path, reader.Keys<float>(keys, keysWhere, number)});
    } else if (property == "scale") {
        clip.scales.push_back({path, reader.Keys<Vec2>(keys, keysWhere, vector)});
    } else if (property == "alpha") {
        clip.alphas.push_back({path, reader.Keys<float>(keys, keysWhere, number)});
    } else if (property == "sprite") {
        auto sprite = [&](const Json& v, AssetPath& out, std::string_view w) {
            // Null is a legal key value and is stored as an empty path; a number or object is an
            // error.
            if (v.is_null() || v.is_string()) {
                out.path = v.is_string() ? v.get<std::string>() : std::string();
                return true;
            }
            reader.Error(w, "expected a sprite path or null");
            return false;
        };
        auto& curve = clip.sprites.emplace_back(
            PropertyCurve<AssetPath>{path, reader.Keys<AssetPath>(keys, keysWhere, sprite)});
        // There is nothing between two sprite paths to blend, so stepping is forced whatever
        // interpolation the file gives.
        for (auto& key : curve.keys) {
            key.interpolation = Interpolation::Step;
        }
    } else if (property == "active") {
        auto flag = [&](const Json& v, bool& out, std::string_view w) {
            if (v.is_boolean()) {
                out = v.get<bool>();
                return true;
            }
            reader.Error(w, "expected true or false");
            return false;
        };
        auto& curve = clip.actives.emplace_back(
            PropertyCurve<bool>{path, reader.Keys<bool>(keys, keysWhere, flag)});
        // Flags cannot be blended either, so each holds until the next key.
        for (auto& key : curve.keys) {
            key.interpolation = Interpolation::Step;
        }
    } else {
        reader.Error(where + ".property",
                     "unknown property \"" + property +
                         "\" (position, rotation, scale, alpha, sprite or active)");
    }
}

// Returns an event even when the name is missing; the caller has to drop it. Apart from the name,
// fields are optional and fall back to zero or empty.
ClipEvent ParseEvent(const Json& json, const std::string& where, ContentReader& reader) {
    ClipEvent clipEvent;
    clipEvent.event.name = reader.Text(json, "function", "", where);
    if (clipEvent.event.name.empty()) {
        reader.Error(where, "an event needs a \"function\" name");
    }
    clipEvent.event.time = reader.Number(json, "time", 0.0f, where);
    clipEvent.event.intValue = reader.Integer(json, "int", 0, where);
    clipEvent.event.floatValue = reader.Number(json, "float", 0.0f, where);
    clipEvent.event.stringValue = reader.Text(json, "string", "", where);
    clipEvent.componentType = reader.Text(json, "component", "", where);
    return clipEvent;
}

}  // namespace

// A looping 2 second clip maps 5 to 1 and exactly 2 to 0, while without looping both map to 2. A
// clip without length stays at 0, which also keeps zero out of fmod.
float AnimatorClip::LocalTime(float stateSeconds) const {
    if (duration <= 0.0f) {
        return 0.0f;
    }
    if (loop) {
        float wrapped = std::fmod(stateSeconds, duration);
        // fmod keeps the sign of its input, and state time runs backwards when a speed is
        // negative: -0.5 in a 2 second clip becomes 1.5.
        return wrapped < 0.0f ? wrapped + duration : wrapped;
    }
    return std::clamp(stateSeconds, 0.0f, duration);
}

// If the JSON is not an object, the result is an empty clip that still has its name, so states
// that refer to it can resolve it.
AnimatorClip AnimatorClip::Parse(const Json& json, std::string name, ContentReader& reader) {
    AnimatorClip clip;
    clip.name = std::move(name);
    std::string where = "clip \"" + clip.name + "\"";
    if (!json.is_object()) {
        reader.Error(where, "expected an object");
        return clip;
    }
    clip.loop = reader.Flag(json, "loop", false, where);
    const Json& curves = reader.Array(json, "curves", where);
    for (std::size_t i = 0; i < curves.size(); ++i) {
        ParseCurve(curves[i], where + ".curves[" + std::to_string(i) + "]", clip, reader);
    }
    const Json& events = reader.Array(json, "events", where);
    for (std::size_t i = 0; i < events.size(); ++i) {
        ClipEvent event =
            ParseEvent(events[i], where + ".events[" + std::to_string(i) + "]", reader);
        if (!event.event.name.empty()) {
            clip.events.push_back(std::move(event));
        }
    }
    // The sort is stable so that events at the same time keep the order they have in the file.
    std::stable_sort(
        clip.events.begin(), clip.events.end(),
        [](const ClipEvent& a, const ClipEvent& b) { return a.event.time < b.event.time; });
    // An explicit duration wins even when it is shorter than the last key; LocalTime then does not
    // reach the later keys.
    clip.duration = reader.Number(json, "duration", LatestKey(clip), where);
    if (clip.duration < 0.0f) {
        reader.Error(where + ".duration", "must not be negative");
        // Zero length holds the pose at time 0 and makes the animator treat any exit time as met.
        clip.duration = 0.0f;
    }
    return clip;
}

}  // namespace eng
