/*
 * Turns component fields into JSON and back, behind the Field template that each Reflect calls. On
 * reading, Field looks the name up, passes the value to the codec for its type and, when the codec
 * refuses it, reports an error while the field keeps the value it had. On writing, the codec fills
 * the member that OutputField creates. One Archive works in one direction, fixed by whether it was
 * given input or output, and collects the error count and the names asked for as it goes.
 * References to objects are left to the ReferenceMapper, and the number readers are shared by the
 * codecs and the member helpers.
 */
#include "engine/Archive.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/JsonLimits.h"
#include "engine/Log.h"

namespace eng {
namespace {

// Accepts from `required` to `count` numbers; entries past the array's end keep what the caller
// put in them. A failure partway leaves `out` half written, so callers pass a local array and copy
// it over on success.
bool ReadFloats(const Json& j, float* out, std::size_t count, std::size_t required) {
    if (!j.is_array() || j.size() < required || j.size() > count) {
        return false;
    }
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!ReadFiniteNumber(j[i], out[i])) {
            return false;
        }
    }
    return true;
}

// Returns -1 for a character that is no hex digit, which the colour codec tests for.
int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

template <typename T>
bool ReadWholeNumber(const Json& j, T& v) {
    static_assert(std::is_integral_v<T>);
    // Must come before the signed case: is_number_integer is also true for unsigned values, and
    // reading one above the int64_t maximum as int64_t would change it.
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
        // in_range compares by mathematical value, so -1 is refused for an unsigned T instead of
        // turning into a huge number.
        if (!std::in_range<T>(value)) {
            return false;
        }
        v = static_cast<T>(value);
        return true;
    }
    if (j.is_number_float()) {
        const double value = j.get<double>();
        // trunc lets 2.0 through as 2 and refuses 2.5.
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

// The template body is in this source file, so other files can link only against the types
// instantiated here. They are the built-in types rather than the fixed-width aliases because long
// and long long are distinct types even where their sizes match.
template bool ReadWholeNumber(const Json&, signed char&);
template bool ReadWholeNumber(const Json&, unsigned char&);
template bool ReadWholeNumber(const Json&, short&);
template bool ReadWholeNumber(const Json&, unsigned short&);
template bool ReadWholeNumber(const Json&, int&);
template bool ReadWholeNumber(const Json&, unsigned&);
template bool ReadWholeNumber(const Json&, long&);
template bool ReadWholeNumber(const Json&, unsigned long&);
template bool ReadWholeNumber(const Json&, long long&);
template bool ReadWholeNumber(const Json&, unsigned long long&);

template <typename T>
bool ReadFiniteNumber(const Json& j, T& v) {
    static_assert(std::is_floating_point_v<T>);
    if (!j.is_number()) {
        return false;
    }
    const double value = j.get<double>();
    // The range is checked on the double before narrowing: 1e39 is finite as a double but too
    // large for a float, so it is refused for float and accepted for double.
    if (!std::isfinite(value) ||
        std::abs(value) > static_cast<double>(std::numeric_limits<T>::max())) {
        return false;
    }
    v = static_cast<T>(value);
    return true;
}

template bool ReadFiniteNumber(const Json&, float&);
template bool ReadFiniteNumber(const Json&, double&);

std::string TextMember(const Json& object, std::string_view key, std::string fallback) {
    if (!object.is_object()) {
        return fallback;
    }
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : fallback;
}

bool BoolMember(const Json& object, std::string_view key, bool fallback) {
    if (!object.is_object()) {
        return fallback;
    }
    auto it = object.find(key);
    return it != object.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

// A number that ReadWholeNumber refuses, such as 2.5 or one too large for int, gives the fallback
// just as a missing key does.
int IntMember(const Json& object, std::string_view key, int fallback) {
    if (!object.is_object()) {
        return fallback;
    }
    auto it = object.find(key);
    int value = fallback;
    return it != object.end() && ReadWholeNumber(*it, value) ? value : fallback;
}

bool Archive::WasAskedFor(std::string_view name) const {
    return std::find(askedFor_.begin(), askedFor_.end(), name) != askedFor_.end();
}

// The archive keeps a pointer to `fields` and a reference to `references`, so both must outlive
// it. `context` is the text that starts each error line.
Archive Archive::Reader(const Json& fields, ReferenceMapper& references, std::string context) {
    return Archive(&fields, nullptr, references, std::move(context));
}

Archive Archive::Writer(Json& fields, ReferenceMapper& references) {
    return Archive(nullptr, &fields, references, {});
}

// A writer in every other way: Field still writes each value and then appends its shape, so
// `shapes` must outlive the archive too.
Archive Archive::Describer(Json& fields, std::vector<FieldShape>& shapes,
                           ReferenceMapper& references) {
    Archive archive(nullptr, &fields, references, {});
    archive.shapes_ = &shapes;
    return archive;
}

Json Archive::WriteObject(const GameObject* object) {
    return references_.WriteObject(object);
}

void Archive::WriteObject(const GameObject* object, Json& out) {
    out = references_.WriteObject(object);
}

GameObject* Archive::ReadObject(const Json& reference) {
    return references_.ReadObject(reference);
}

const Json* Archive::FindField(std::string_view name) {
    // Noted before the lookup, so WasAskedFor is also true for a field that content leaves out.
    askedFor_.emplace_back(name);
    auto it = input_->find(name);
    return it != input_->end() ? &*it : nullptr;
}

Json& Archive::OutputField(std::string_view name) {
    // operator[] adds the member when it is absent and turns a null output into an object.
    return (*output_)[std::string(name)];
}

void Archive::ReportWrongValue(std::string_view name, const Json& value) {
    ReportError(name, "has the wrong type or is out of range: " + QuoteShort(value));
}

void Archive::ReportError(std::string_view field, std::string_view problem) {
    ++errors_;
    Log::Error("{} field '{}' {}", context_, field, problem);
}

// Finds the object first, then its first component that passes both the type name and `matches`. A
// reference without a "component" name takes the first one that `matches` accepts. Finding nothing
// returns nullptr without counting an error here.
Component* Archive::ReadComponent(const Json& reference, bool (*matches)(Component*)) {
    if (reference.is_null()) {
        return nullptr;
    }
    GameObject* object = ReadObject(reference);
    if (object == nullptr) {
        return nullptr;
    }
    std::string typeName = TextMember(reference, "component");
    for (const auto& component : object->components()) {
        if ((typeName.empty() || component->TypeName() == typeName) && matches(component.get())) {
            return component.get();
        }
    }
    return nullptr;
}

void WriteComponentReference(const Component* component, Archive& archive, Json& out) {
    if (component == nullptr) {
        out = nullptr;
        return;
    }
    out = archive.WriteObject(&component->gameObject());
    // The mapper may answer with something other than an object, such as null; indexing a null by
    // key would turn it into an object that holds just a component name.
    if (out.is_object()) {
        out["component"] = std::string(component->TypeName());
    }
}

void FieldCodec<bool>::Write(const bool& v, Json& out, Archive&) {
    out = v;
}

bool FieldCodec<bool>::Read(const Json& j, bool& v, Archive&) {
    if (j.is_boolean()) {
        v = j.get<bool>();
        return true;
    }
    // Only the integers 0 and 1 pass; 2 and the float 1.0 are refused.
    if (j.is_number_integer() && (j.get<int64_t>() == 0 || j.get<int64_t>() == 1)) {
        v = j.get<int64_t>() == 1;
        return true;
    }
    return false;
}

void FieldCodec<std::string>::Write(const std::string& v, Json& out, Archive&) {
    out = v;
}

bool FieldCodec<std::string>::Read(const Json& j, std::string& v, Archive&) {
    if (!j.is_string()) {
        return false;
    }
    v = j.get<std::string>();
    return true;
}

void FieldCodec<AssetPath>::Write(const AssetPath& v, Json& out, Archive&) {
    out = v.path;
}

bool FieldCodec<AssetPath>::Read(const Json& j, AssetPath& v, Archive&) {
    // An explicit null clears the path, whereas a field missing from content never gets here and
    // keeps its default.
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

bool FieldCodec<Handle<GameObject>>::Read(const Json& j, Handle<GameObject>& v, Archive& a) {
    if (!j.is_null() && !j.is_object()) {
        return false;
    }
    // A reference that the mapper resolves to nullptr leaves an empty handle and still counts as
    // read; false is kept for JSON of the wrong kind.
    v = a.ReadObject(j);
    return true;
}

void FieldCodec<Vec2>::Write(const Vec2& v, Json& out, Archive&) {
    out = Json::array({v.x, v.y});
}

bool FieldCodec<Vec2>::Read(const Json& j, Vec2& v, Archive&) {
    // Takes {"x": 1, "y": 2} as well as the [1, 2] that Write produces. Both parts go through a
    // local, so a bad y does not leave v with a new x.
    if (j.is_object()) {
        Vec2 read;
        if (!j.contains("x") || !j.contains("y") || !ReadFiniteNumber(j["x"], read.x) ||
            !ReadFiniteNumber(j["y"], read.y)) {
            return false;
        }
        v = read;
        return true;
    }
    float values[2];
    if (!ReadFloats(j, values, 2, 2)) {
        return false;
    }
    v = {values[0], values[1]};
    return true;
}

void FieldCodec<Color>::Write(const Color& v, Json& out, Archive&) {
    // Clamps to 0..1, then adds 0.5 so that the cast rounds to nearest: 0.5 becomes 127.5 + 0.5 =
    // 128, written as 80. Channels above 1 are therefore not preserved.
    auto byte = [](float f) { return static_cast<int>(Clamp01(f) * 255.0f + 0.5f); };
    char text[16];
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", byte(v.r), byte(v.g), byte(v.b),
                  byte(v.a));
    out = std::string(text);
}

bool FieldCodec<Color>::Read(const Json& j, Color& v, Archive&) {
    if (j.is_string()) {
        const std::string& text = j.get_ref<const std::string&>();
        // Either #RRGGBB or #RRGGBBAA, so 7 or 9 characters with the '#'.
        if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) {
            return false;
        }
        float channels[4] = {1, 1, 1, 1};
        // For 7 characters the test is i * 2 + 2 < 8, which stops after three channels and leaves
        // alpha at 1; for 9 it allows a fourth.
        for (std::size_t i = 0; i * 2 + 2 < text.size() + 1 && i < 4; ++i) {
            int high = HexDigit(text[1 + i * 2]);
            int low = HexDigit(text[2 + i * 2]);
            if (high < 0 || low < 0) {
                return false;
            }
            channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
        }
        v = {channels[0], channels[1], channels[2], channels[3]};
        return true;
    }
    float values[4] = {1, 1, 1, 1};
    // Three numbers are enough, and alpha then stays 1. They are taken as they are, without the
    // clamp that Write applies.
    if (!ReadFloats(j, values, 4, 3)) {
        return false;
    }
    v = {values[0], values[1], values[2], values[3]};
    return true;
}

bool FieldCodec<Rect>::Read(const Json& j, Rect& v, Archive&) {
    float values[4];
    if (!ReadFloats(j, values, 4, 4)) {
        return false;
    }
    v = {values[0], values[1], values[2], values[3]};
    return true;
}

void FieldCodec<Rect>::Write(const Rect& v, Json& out, Archive&) {
    out = Json::array({v.x, v.y, v.width, v.height});
}

void FieldCodec<LayerMask>::Write(const LayerMask& v, Json& out, Archive&) {
    Json names = Json::array();
    for (int layer = 0; layer < kLayerCount; ++layer) {
        if (!v.Contains(layer)) {
            continue;
        }
        std::string name = Layers::LayerToName(layer);
        // One unnamed layer switches the whole mask to a number, dropping the names gathered so
        // far, because a list of names could not hold that layer. Read accepts both forms.
        if (name.empty()) {
            out = static_cast<int64_t>(v.bits);  // an unnamed layer: keep the raw bits
            return;
        }
        names.push_back(name);
    }
    out = std::move(names);
}

bool FieldCodec<LayerMask>::Read(const Json& j, LayerMask& v, Archive& a) {
    if (j.is_number_integer()) {
        return ReadWholeNumber(j, v.bits);
    }
    if (!j.is_array()) {
        return false;
    }
    LayerMask mask;
    for (const Json& item : j) {
        // An item that is not a string gets -1 and is reported like an unknown name.
        int layer = item.is_string() ? Layers::NameToLayer(item.get<std::string>()) : -1;
        if (layer < 0) {
            // Counts as an error but does not fail the field: the known layers are still applied,
            // and a list of nothing but unknown names gives an empty mask.
            a.ReportError("layer mask", "names an unknown layer: " + QuoteShort(item));
            continue;
        }
        mask.bits |= 1u << layer;
    }
    v = mask;
    return true;
}

}  // namespace eng
