/*
 * Reads typed fields out of parsed JSON, logging and counting the values it cannot use. The
 * readers that take a key look it up through Member and treat an absent one as normal, returning
 * the fallback or an empty container. The converters work on a value already in hand and return
 * false on a mismatch, which lets a caller such as Keys drop that entry. Callers pass in the place
 * of the value, and the readers extend it with the key for the log.
 */
#include "engine/anim/ContentReader.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace eng {
namespace {

// Colour and vector fields share the codecs of component fields, which never look at references.
class NoReferences final : public ReferenceMapper {
public:
    Json WriteObject(const GameObject*) override { return nullptr; }
    GameObject* ReadObject(const Json&) override { return nullptr; }
};

// Static storage lets Array hand out a reference that stays valid after the call even when the
// document has no array to point at.
const Json& EmptyArray() {
    static const Json empty = Json::array();
    return empty;
}

const Json& EmptyObject() {
    static const Json empty = Json::object();
    return empty;
}

// The codec's signature asks for an archive, but the data comes from `value`; the empty object and
// the null mapper merely satisfy it.
template <typename T>
bool ReadWithCodec(const Json& value, T& out) {
    NoReferences references;
    Archive archive = Archive::Reader(EmptyObject(), references, "");
    return FieldCodec<T>::Read(value, out, archive);
}

}  // namespace

// Counts as well as logs, so errorCount() tells a loader afterwards whether anything was wrong.
void ContentReader::Error(std::string_view where, std::string_view problem) {
    ++errors_;
    Log::Error("{}: {}: {}", file_, where, problem);
}

// A parent that is not an object counts as having no members, so its fields take their fallbacks
// without further errors. The pointer refers into the caller's document and lives only as long as
// that does. A key holding null is still found, so Number or Text reports it as mistyped instead
// of treating it as absent.
const Json* ContentReader::Member(const Json& object, std::string_view key) const {
    if (!object.is_object()) {
        return nullptr;
    }
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// Accepts whole numbers as well as fractions. `out` is written only on success, which Number
// relies on to keep its fallback.
bool ContentReader::ToNumber(const Json& value, float& out, std::string_view where) {
    if (!value.is_number()) {
        Error(where, "expected a number, found " + value.dump());
        return false;
    }
    out = value.get<float>();
    return true;
}

bool ContentReader::ToVector(const Json& value, Vec2& out, std::string_view where) {
    if (!ReadWithCodec(value, out)) {
        Error(where, "expected [x, y], found " + value.dump());
        return false;
    }
    return true;
}

bool ContentReader::ToColour(const Json& value, Color& out, std::string_view where) {
    if (!ReadWithCodec(value, out)) {
        Error(where, "expected a colour (\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]), found " +
                         value.dump());
        return false;
    }
    return true;
}

float ContentReader::Number(const Json& object, std::string_view key, float fallback,
                            std::string_view where) {
    // Starts as the fallback and is replaced only if the member exists and converts.
    float value = fallback;
    if (const Json* member = Member(object, key)) {
        ToNumber(*member, value, std::string(where) + "." + std::string(key));
    }
    return value;
}

int ContentReader::Integer(const Json& object, std::string_view key, int fallback,
                           std::string_view where) {
    const Json* member = Member(object, key);
    if (member == nullptr) {
        return fallback;
    }
    // Tests how the number is written, not its value: 3 passes, while 3.0 is a floating-point
    // number in JSON terms and is reported.
    if (!member->is_number_integer()) {
        Error(std::string(where) + "." + std::string(key),
              "expected a whole number, found " + member->dump());
        return fallback;
    }
    return member->get<int>();
}

bool ContentReader::Flag(const Json& object, std::string_view key, bool fallback,
                         std::string_view where) {
    const Json* member = Member(object, key);
    if (member == nullptr) {
        return fallback;
    }
    // Numbers are not taken as flags, so 0 or 1 is reported and the fallback used.
    if (!member->is_boolean()) {
        Error(std::string(where) + "." + std::string(key),
              "expected true or false, found " + member->dump());
        return fallback;
    }
    return member->get<bool>();
}

std::string ContentReader::Text(const Json& object, std::string_view key, std::string fallback,
                                std::string_view where) {
    const Json* member = Member(object, key);
    if (member == nullptr) {
        return fallback;
    }
    if (!member->is_string()) {
        Error(std::string(where) + "." + std::string(key),
              "expected text, found " + member->dump());
        return fallback;
    }
    return member->get<std::string>();
}

Vec2 ContentReader::Vector(const Json& object, std::string_view key, Vec2 fallback,
                           std::string_view where) {
    Vec2 value = fallback;
    if (const Json* member = Member(object, key)) {
        ToVector(*member, value, std::string(where) + "." + std::string(key));
    }
    return value;
}

Color ContentReader::Colour(const Json& object, std::string_view key, Color fallback,
                            std::string_view where) {
    Color value = fallback;
    if (const Json* member = Member(object, key)) {
        ToColour(*member, value, std::string(where) + "." + std::string(key));
    }
    return value;
}

// A missing "curve" means linear. One that is not text is reported by Text, which then returns
// "linear", so the mistake is logged once. An unknown name is logged here and the key still loads,
// as linear.
Interpolation ContentReader::ToInterpolation(const Json& object, std::string_view where) {
    std::string name = Text(object, "curve", "linear", where);
    if (name == "linear") {
        return Interpolation::Linear;
    }
    if (name == "step" || name == "stepped") {
        return Interpolation::Step;
    }
    if (name == "ease") {
        return Interpolation::Ease;
    }
    Error(std::string(where) + ".curve", "unknown curve \"" + name + "\" (linear, step or ease)");
    return Interpolation::Linear;
}

// Callers can loop over the result without checking it, since absent and mistyped members both
// give an empty array. Otherwise the reference points into `object`, which must outlive its use.
const Json& ContentReader::Array(const Json& object, std::string_view key, std::string_view where) {
    const Json* member = Member(object, key);
    if (member == nullptr) {
        return EmptyArray();
    }
    if (!member->is_array()) {
        Error(std::string(where) + "." + std::string(key), "expected an array");
        return EmptyArray();
    }
    return *member;
}

// Follows the same rules as Array, with an empty object standing in, so lookups on the result
// simply find nothing.
const Json& ContentReader::Object(const Json& object, std::string_view key,
                                  std::string_view where) {
    const Json* member = Member(object, key);
    if (member == nullptr) {
        return EmptyObject();
    }
    if (!member->is_object()) {
        Error(std::string(where) + "." + std::string(key), "expected an object");
        return EmptyObject();
    }
    return *member;
}

}  // namespace eng
