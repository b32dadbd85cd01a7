#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Archive.h"
#include "engine/Resources.h"

namespace eng {

// Reads the JSON asset at `path` once and shares what `parse` made of it while anything still
// holds it; a load after the last holder let go reads the file again, so edited content shows.
// Null when the file cannot be read.
template <typename T, typename Parse>
std::shared_ptr<const T> LoadSharedJsonAsset(std::string_view path, Parse&& parse) {
    static std::map<std::string, std::weak_ptr<const T>, std::less<>> cache;
    if (auto it = cache.find(path); it != cache.end()) {
        if (auto shared = it->second.lock()) {
            return shared;
        }
    }
    const Json* json = Resources::LoadJson(path);
    if (json == nullptr) {
        return nullptr;
    }
    std::shared_ptr<const T> parsed = parse(*json, std::string(path));
    cache[std::string(path)] = parsed;
    return parsed;
}

}  // namespace eng
