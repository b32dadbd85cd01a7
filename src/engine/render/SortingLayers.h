#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Named draw layers, back to front. Content files name them; draw items carry the index.
class SortingLayers {
public:
    static constexpr std::string_view kDefault = "Default";

    // Index of the name; unknown names log an error once and give the index of "Default".
    static int IndexOf(std::string_view name);
    static bool Contains(std::string_view name);
    static const std::vector<std::string>& Names();
    // Replaces the table (from project settings); "Default" is added at the front if missing.
    static void SetNames(std::vector<std::string> names);
    static void ResetToDefaults();
};

}  // namespace eng
