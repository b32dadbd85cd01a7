#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/JsonLimits.h"
#include "engine/Layers.h"
#include "engine/Math.h"

namespace eng {

class GameObject;
class Component;

using Json = nlohmann::json;

// Names for an enum's values in content files: specialise with TOVARRA_ENUM_NAMES.
template <typename E>
struct EnumNames;

// A path to an asset under the assets folder (sprite, prefab, sound, skeleton...).
struct AssetPath {
    std::string path;
    bool empty() const { return path.empty(); }
    bool operator==(const AssetPath&) const = default;
};

// How references inside a component's fields turn into JSON and back.
class ReferenceMapper {
public:
    virtual ~ReferenceMapper() = default;
    virtual Json WriteObject(const GameObject* object) = 0;
    virtual GameObject* ReadObject(const Json& reference) = 0;
};

// What a field holds, for tools that describe components rather than load them (the map
// editor's class declarations).
enum class FieldKind { Whole, Number, Flag, Text, Asset, Vec2, Color, Enum, Other };

struct FieldShape {
    std::string name;
    FieldKind kind = FieldKind::Other;
    std::string_view enumType;  // Enum only: the enum's own name, without its namespace
    std::vector<std::string_view> enumNames;
};

template <typename T>
FieldShape ShapeOf(std::string_view name);

// Reads or writes one component's fields. Component::Reflect calls Field for each field, the
// same code serving loading, saving and copying.
class Archive {
public:
    static Archive Reader(const Json& fields, ReferenceMapper& references, std::string context);
    static Archive Writer(Json& fields, ReferenceMapper& references);
    // A writer that also notes each field's kind, in the order Reflect visits them.
    static Archive Describer(Json& fields, std::vector<FieldShape>& shapes,
                             ReferenceMapper& references);

    bool isReading() const { return reading_; }

    template <typename T>
    void Field(std::string_view name, T& value);

    Json WriteObject(const GameObject* object) { return references_.WriteObject(object); }
    GameObject* ReadObject(const Json& reference) { return references_.ReadObject(reference); }
    Component* ReadComponent(const Json& reference, bool (*matches)(Component*));

    void ReportError(std::string_view field, std::string_view problem);
    int errorCount() const { return errors_; }
    // Reading: whether a Field call asked for `name`, so a caller can tell a field that exists
    // from a misspelt one that nothing reads.
    bool WasAskedFor(std::string_view name) const;
    const std::string& context() const { return context_; }

private:
    Archive(const Json* input, Json* output, ReferenceMapper& references, std::string context)
        : input_(input),
          output_(output),
          references_(references),
          context_(std::move(context)),
          reading_(input != nullptr) {}

    const Json* input_;
    Json* output_;
    ReferenceMapper& references_;
    std::string context_;
    bool reading_;
    int errors_ = 0;
    std::vector<std::string> askedFor_;
    std::vector<FieldShape>* shapes_ = nullptr;
};

// Members of content JSON read without throwing: the fallback when missing or of another type.
std::string TextMember(const Json& object, std::string_view key, std::string fallback = {});
bool BoolMember(const Json& object, std::string_view key, bool fallback);
int IntMember(const Json& object, std::string_view key, int fallback);

// Codecs: Read returns false (and leaves the value) on a type mismatch.
template <typename T, typename Enable = void>
struct FieldCodec;

// A whole number that fits T: an integer, or a float with no fraction (2.0), within T's range.
// Anything else (2.5, 1e30, 4294967297 for a 32-bit field) is refused, never wrapped or cut.
template <typename T>
bool ReadWholeNumber(const Json& j, T& v) {
    static_assert(std::is_integral_v<T>);
    if (j.is_number_unsigned()) {
        const auto value = j.get<uint64_t>();
        if (!std::in_range<T>(value)) {
            return false;
        }
        v = static_cast<T>(value);
        return true;
    }
    if (j.is_number_integer()) {
        const auto value = j.get<int64_t>();
        if (!std::in_range<T>(value)) {
            return false;
        }
        v = static_cast<T>(value);
        return true;
    }
    if (j.is_number_float()) {
        const double value = j.get<double>();
        if (!std::isfinite(value) || std::trunc(value) != value ||
            value < static_cast<double>(std::numeric_limits<T>::lowest()) ||
            value > static_cast<double>(std::numeric_limits<T>::max())) {
            return false;
        }
        v = static_cast<T>(value);
        return true;
    }
    return false;
}

// A finite number that fits T.
template <typename T>
bool ReadFiniteNumber(const Json& j, T& v) {
    static_assert(std::is_floating_point_v<T>);
    if (!j.is_number()) {
        return false;
    }
    const double value = j.get<double>();
    if (!std::isfinite(value) ||
        std::abs(value) > static_cast<double>(std::numeric_limits<T>::max())) {
        return false;
    }
    v = static_cast<T>(value);
    return true;
}

template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static Json Write(const T& v, Archive&) { return v; }
    static bool Read(const Json& j, T& v, Archive&) {
        if constexpr (std::is_integral_v<T>) {
            return ReadWholeNumber(j, v);
        } else {
            return ReadFiniteNumber(j, v);
        }
    }
};

template <>
struct FieldCodec<bool> {
    static Json Write(const bool& v, Archive&) { return v; }
    static bool Read(const Json& j, bool& v, Archive&) {
        if (j.is_boolean()) {
            v = j.get<bool>();
            return true;
        }
        // 0 and 1 stand for false and true in older content; no other number does.
        if (j.is_number_integer() && (j.get<int64_t>() == 0 || j.get<int64_t>() == 1)) {
            v = j.get<int64_t>() == 1;
            return true;
        }
        return false;
    }
};

template <>
struct FieldCodec<std::string> {
    static Json Write(const std::string& v, Archive&) { return v; }
    static bool Read(const Json& j, std::string& v, Archive&) {
        if (!j.is_string()) {
            return false;
        }
        v = j.get<std::string>();
        return true;
    }
};

template <>
struct FieldCodec<AssetPath> {
    static Json Write(const AssetPath& v, Archive&) { return v.path; }
    static bool Read(const Json& j, AssetPath& v, Archive&) {
        if (j.is_null()) {
            v.path.clear();
            return true;
        }
        if (!j.is_string()) {
            return false;
        }
        v.path = j.get<std::string>();
        return true;
    }
};

template <>
struct FieldCodec<Vec2> {
    static Json Write(const Vec2& v, Archive&) { return Json::array({v.x, v.y}); }
    static bool Read(const Json& j, Vec2& v, Archive&);
};

template <>
struct FieldCodec<Color> {
    static Json Write(const Color& v, Archive&);
    static bool Read(const Json& j, Color& v, Archive&);
};

template <>
struct FieldCodec<Rect> {
    static Json Write(const Rect& v, Archive&) {
        return Json::array({v.x, v.y, v.width, v.height});
    }
    static bool Read(const Json& j, Rect& v, Archive&);
};

template <>
struct FieldCodec<LayerMask> {
    static Json Write(const LayerMask& v, Archive&);
    static bool Read(const Json& j, LayerMask& v, Archive&);
};

template <typename E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static Json Write(const E& v, Archive&) {
        const auto& names = EnumNames<E>::kNames;
        auto index = static_cast<std::size_t>(v);
        if (index < names.size()) {
            return std::string(names[index]);
        }
        return static_cast<int>(v);
    }
    static bool Read(const Json& j, E& v, Archive&) {
        const auto& names = EnumNames<E>::kNames;
        if (j.is_number_integer()) {
            int index = 0;
            if (!ReadWholeNumber(j, index)) {
                return false;
            }
            v = static_cast<E>(index);
            return true;
        }
        if (!j.is_string()) {
            return false;
        }
        const auto& text = j.get_ref<const std::string&>();
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (names[i] == text) {
                v = static_cast<E>(i);
                return true;
            }
        }
        return false;
    }
};

template <typename T>
struct FieldCodec<std::vector<T>> {
    static Json Write(const std::vector<T>& v, Archive& a) {
        Json out = Json::array();
        for (const T& item : v) {
            out.push_back(FieldCodec<T>::Write(item, a));
        }
        return out;
    }
    static bool Read(const Json& j, std::vector<T>& v, Archive& a) {
        if (!j.is_array()) {
            return false;
        }
        std::vector<T> items(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (!FieldCodec<T>::Read(j[i], items[i], a)) {
                return false;
            }
        }
        v = std::move(items);
        return true;
    }
};

template <>
struct FieldCodec<Handle<GameObject>> {
    static Json Write(const Handle<GameObject>& v, Archive& a) { return a.WriteObject(v.Get()); }
    static bool Read(const Json& j, Handle<GameObject>& v, Archive& a) {
        if (!j.is_null() && !j.is_object()) {
            return false;
        }
        v = a.ReadObject(j);
        return true;
    }
};

Json WriteComponentReference(const Component* component, Archive& archive);

// References to components (or interfaces they implement) on other objects.
template <typename T>
struct FieldCodec<Handle<T>, std::enable_if_t<!std::is_same_v<T, GameObject>>> {
    static Json Write(const Handle<T>& v, Archive& a) {
        return WriteComponentReference(dynamic_cast<const Component*>(v.Get()), a);
    }
    static bool Read(const Json& j, Handle<T>& v, Archive& a) {
        if (!j.is_null() && !j.is_object()) {
            return false;
        }
        Component* found =
            a.ReadComponent(j, [](Component* c) { return dynamic_cast<T*>(c) != nullptr; });
        v = found != nullptr ? dynamic_cast<T*>(found) : nullptr;
        return true;
    }
};

template <typename T>
void Archive::Field(std::string_view name, T& value) {
    if (reading_) {
        askedFor_.emplace_back(name);
        auto it = input_->find(name);
        if (it == input_->end()) {
            return;
        }
        if (!FieldCodec<T>::Read(*it, value, *this)) {
            ReportError(name, "has the wrong type or is out of range: " + QuoteShort(*it));
        }
    } else {
        (*output_)[std::string(name)] = FieldCodec<T>::Write(value, *this);
        if (shapes_ != nullptr) {
            shapes_->push_back(ShapeOf<T>(name));
        }
    }
}

template <typename T>
FieldShape ShapeOf(std::string_view name) {
    FieldShape shape;
    shape.name = std::string(name);
    if constexpr (std::is_same_v<T, bool>) {
        shape.kind = FieldKind::Flag;
    } else if constexpr (std::is_integral_v<T>) {
        shape.kind = FieldKind::Whole;
    } else if constexpr (std::is_floating_point_v<T>) {
        shape.kind = FieldKind::Number;
    } else if constexpr (std::is_same_v<T, std::string>) {
        shape.kind = FieldKind::Text;
    } else if constexpr (std::is_same_v<T, AssetPath>) {
        shape.kind = FieldKind::Asset;
    } else if constexpr (std::is_same_v<T, Vec2>) {
        shape.kind = FieldKind::Vec2;
    } else if constexpr (std::is_same_v<T, Color>) {
        shape.kind = FieldKind::Color;
    } else if constexpr (std::is_enum_v<T>) {
        shape.kind = FieldKind::Enum;
        std::string_view full = EnumNames<T>::kTypeName;
        std::size_t colon = full.rfind(':');
        shape.enumType = colon == std::string_view::npos ? full : full.substr(colon + 1);
        shape.enumNames.assign(EnumNames<T>::kNames.begin(), EnumNames<T>::kNames.end());
    }
    return shape;
}

}  // namespace eng

#define TOVARRA_ENUM_NAMES(Type, ...)                                                  \
    template <>                                                                        \
    struct eng::EnumNames<Type> {                                                      \
        static constexpr std::string_view kTypeName = #Type;                           \
        static constexpr auto kNames = std::to_array<std::string_view>({__VA_ARGS__}); \
    }
