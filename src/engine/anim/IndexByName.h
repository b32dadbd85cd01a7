#pragma once

#include <string_view>
#include <vector>

namespace eng {

// Position of the first item called `name` (anything with a `name` member), or -1.
template <typename T>
int IndexByName(const std::vector<T>& items, std::string_view name) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace eng
