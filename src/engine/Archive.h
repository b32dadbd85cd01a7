#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/JsonAccess.h"
#include "engine/Layers.h"
#include "engine/Math.h"

namespace eng {

class GameObject;
class Component;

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

    Json WriteObject(const GameObject* object);
    void WriteObject(const GameObject* object, Json& out);
    GameObject* ReadObject(const Json& reference);
    Component* ReadComponent(const Json& reference, bool (*matches)(Component*));

    void ReportError(std::string_view field, std::string_view problem);
    int errorCount() const { return errors_; }
    // Reading: whether a Field call asked for `name`, so a caller can tell a field that exists
    // from a misspelt one that nothing reads.
    bool WasAskedFor(std::string_view name) const;
    const std::string& context() const { return context_; }

private:
    // Reading: the field's value, or nullptr when the content leaves it out.
    const Json* FindField(std::string_view name);
    Json& OutputField(std::string_view name);
    void ReportWrongValue(std::string_view name, const Json& value);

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

// Codecs: Read returns false (and leaves the value) on a type mismatch; Write replaces `out`.
template <typename T, typename Enable = void>
struct FieldCodec;

// A whole number that fits T: an integer, or a float with no fraction (2.0), within T's range.
// Anything else (2.5, 1e30, 4294967297 for a 32-bit field) is refused, never wrapped or cut.
// Defined for every standard integer type.
template <typename T>
bool ReadWholeNumber(const Json& j, T& v);

// A finite number that fits T (float or double).
template <typename T>
bool ReadFiniteNumber(const Json& j, T& v);

template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static void Write(const T& v, Json& out, Archive&) {
        if constexpr (std::is_floating_point_v<T>) {
            JsonAccess::SetNumber(out, static_cast<double>(v));
        } else if constexpr (std::is_signed_v<T>) {
            JsonAccess::SetInteger(out, static_cast<std::int64_t>(v));
        } else {
            JsonAccess::SetUnsigned(out, static_cast<std::uint64_t>(v));
        }
    }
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
    static void Write(const bool& v, Json& out, Archive&);
    // 0 and 1 stand for false and true in older content; no other number does.
    static bool Read(const Json& j, bool& v, Archive&);
};

template <>
struct FieldCodec<std::string> {
    static void Write(const std::string& v, Json& out, Archive&);
    static bool Read(const Json& j, std::string& v, Archive&);
};

template <>
struct FieldCodec<AssetPath> {
    static void Write(const AssetPath& v, Json& out, Archive&);
    // null stands for no asset.
    static bool Read(const Json& j, AssetPath& v, Archive&);
};

template <>
struct FieldCodec<Vec2> {
    static void Write(const Vec2& v, Json& out, Archive&);
    static bool Read(const Json& j, Vec2& v, Archive&);
};

template <>
struct FieldCodec<Color> {
    static void Write(const Color& v, Json& out, Archive&);
    static bool Read(const Json& j, Color& v, Archive&);
};

template <>
struct FieldCodec<Rect> {
    static void Write(const Rect& v, Json& out, Archive&);
    static bool Read(const Json& j, Rect& v, Archive&);
};

template <>
struct FieldCodec<LayerMask> {
    static void Write(const LayerMask& v, Json& out, Archive&);
    static bool Read(const Json& j, LayerMask& v, Archive&);
};

template <typename E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Write(const E& v, Json& out, Archive&) {
        const auto& names = EnumNames<E>::kNames;
        auto index = static_cast<std::size_t>(v);
        if (index < names.size()) {
            JsonAccess::SetText(out, names[index]);
        } else {
            JsonAccess::SetInteger(out, static_cast<int>(v));
        }
    }
    static bool Read(const Json& j, E& v, Archive&) {
        int index = 0;
        if (!JsonAccess::ReadEnumIndex(j, EnumNames<E>::kNames, index)) {
            return false;
        }
        v = static_cast<E>(index);
        return true;
    }
};

template <typename T>
struct FieldCodec<std::vector<T>> {
    static void Write(const std::vector<T>& v, Json& out, Archive& a) {
        JsonAccess::SetEmptyArray(out);
        for (const T& item : v) {
            FieldCodec<T>::Write(item, JsonAccess::Append(out), a);
        }
    }
    static bool Read(const Json& j, std::vector<T>& v, Archive& a) {
        const std::size_t size = JsonAccess::ArraySize(j);
        if (size == JsonAccess::kNotArray) {
            return false;
        }
        std::vector<T> items(size);
        for (std::size_t i = 0; i < size; ++i) {
            if (!FieldCodec<T>::Read(JsonAccess::Item(j, i), items[i], a)) {
                return false;
            }
        }
        v = std::move(items);
        return true;
    }
};

template <>
struct FieldCodec<Handle<GameObject>> {
    static void Write(const Handle<GameObject>& v, Json& out, Archive& a) {
        a.WriteObject(v.Get(), out);
    }
    static bool Read(const Json& j, Handle<GameObject>& v, Archive& a);
};

void WriteComponentReference(const Component* component, Archive& archive, Json& out);

// References to components (or interfaces they implement) on other objects.
template <typename T>
struct FieldCodec<Handle<T>, std::enable_if_t<!std::is_same_v<T, GameObject>>> {
    static void Write(const Handle<T>& v, Json& out, Archive& a) {
        WriteComponentReference(dynamic_cast<const Component*>(v.Get()), a, out);
    }
    static bool Read(const Json& j, Handle<T>& v, Archive& a) {
        if (!JsonAccess::IsNull(j) && !JsonAccess::IsObject(j)) {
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
        const Json* found = FindField(name);
        if (found != nullptr && !FieldCodec<T>::Read(*found, value, *this)) {
            ReportWrongValue(name, *found);
        }
    } else {
        FieldCodec<T>::Write(value, OutputField(name), *this);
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
