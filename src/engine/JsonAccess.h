#pragma once

#include <cstddef>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <span>
#include <string>
#include <string_view>

namespace eng {

using Json = nlohmann::json;

// The few JSON operations that field templates need, compiled once here, so that headers
// declaring components see only the forward declaration of the JSON library.
class JsonAccess {
public:
    static bool IsNull(const Json& j);
    static bool IsObject(const Json& j);
    static bool IsString(const Json& j);
    // nullptr unless `j` is a string.
    static const std::string* Text(const Json& j);
    // The element count of an array, or kNotArray.
    static constexpr std::size_t kNotArray = static_cast<std::size_t>(-1);
    static std::size_t ArraySize(const Json& j);
    static const Json& Item(const Json& array, std::size_t index);

    static void SetNull(Json& out);
    static void SetBool(Json& out, bool value);
    static void SetInteger(Json& out, std::int64_t value);
    static void SetUnsigned(Json& out, std::uint64_t value);
    static void SetNumber(Json& out, double value);
    static void SetText(Json& out, std::string_view value);
    static void SetEmptyArray(Json& out);
    // Appends a null element to an array and returns it for filling in.
    static Json& Append(Json& array);

    // An enum given by index (any whole number) or by one of `names`.
    static bool ReadEnumIndex(const Json& j, std::span<const std::string_view> names, int& index);
};

}  // namespace eng
