#pragma once

#include <fmt/format.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Replaces "{0}", "{1}", ... with the matching argument; "{{" and "}}" give single braces.
// A placeholder without an argument is left as written, so a short argument list shows up in
// the text instead of crashing.
std::string FormatPlaceholders(std::string_view pattern, std::span<const std::string> arguments);

template <typename... Args>
std::string FormatPlaceholdersWith(std::string_view pattern, const Args&... arguments) {
    std::vector<std::string> texts{fmt::format("{}", arguments)...};
    return FormatPlaceholders(pattern, texts);
}

}  // namespace eng
