/*
 * Readers test a value's type or walk an array with ArraySize and Item; writers replace the whole
 * value, or start with SetEmptyArray and fill each element that Append returns.
 */
#include "engine/JsonAccess.h"

#include <nlohmann/json.hpp>

#include "engine/Archive.h"

namespace eng {

bool JsonAccess::IsNull(const Json& j) {
    return j.is_null();
}

bool JsonAccess::IsObject(const Json& j) {
    return j.is_object();
}

bool JsonAccess::IsString(const Json& j) {
    return j.is_string();
}

const std::string* JsonAccess::Text(const Json& j) {
    // Points into j, so it is valid only while j keeps this string.
    return j.is_string() ? &j.get_ref<const std::string&>() : nullptr;
}

std::size_t JsonAccess::ArraySize(const Json& j) {
    return j.is_array() ? j.size() : kNotArray;
}

const Json& JsonAccess::Item(const Json& array, std::size_t index) {
    // The const subscript does no bounds check: index must be below ArraySize, with kNotArray
    // ruled out first.
    return array[index];
}

void JsonAccess::SetNull(Json& out) {
    out = nullptr;
}

void JsonAccess::SetBool(Json& out, bool value) {
    out = value;
}

void JsonAccess::SetInteger(Json& out, std::int64_t value) {
    out = value;
}

void JsonAccess::SetUnsigned(Json& out, std::uint64_t value) {
    out = value;
}

void JsonAccess::SetNumber(Json& out, double value) {
    out = value;
}

void JsonAccess::SetText(Json& out, std::string_view value) {
    out = std::string(value);
}

void JsonAccess::SetEmptyArray(Json& out) {
    out = Json::array();
}

Json& JsonAccess::Append(Json& array) {
    array.push_back(nullptr);
    // The next Append may move the elements, so fill this one before adding another.
    return array.back();
}

bool JsonAccess::ReadEnumIndex(const Json& j, std::span<const std::string_view> names, int& index) {
    if (j.is_number_integer()) {
        // A number is not checked against names here, so index may lie outside them.
        return ReadWholeNumber(j, index);
    }
    if (!j.is_string()) {
        return false;
    }
    const auto& text = j.get_ref<const std::string&>();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == text) {
            index = static_cast<int>(i);
            return true;
        }
    }
    // index keeps its old value when no name matches.
    return false;
}

}  // namespace eng
