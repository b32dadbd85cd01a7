#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace eng {

// The tags content may give objects. Once a project declares its tags, an object with any
// other tag is a content error: behaviour keyed on a misspelt tag would silently never happen.
// Until then (engine tests, tools) every tag is accepted.
class Tags {
public:
    static constexpr std::string_view kUntagged = "Untagged";
    static constexpr std::string_view kMainCamera = "MainCamera";

    // Replaces the declared tags; the two built-in ones are always declared.
    static void Declare(const std::vector<std::string>& tags);
    // Back to accepting every tag.
    static void ResetToDefaults();
    static bool IsDeclared(std::string_view tag);
};

}  // namespace eng
