#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Archive.h"

namespace eng {

// Loads content from the assets folder by path. Parsed JSON is cached, so templates that are
// instantiated many times are read once.
class Resources {
public:
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();
    // Changes with every SetRoot, so caches keyed by relative paths know to start again.
    static uint32_t rootGeneration();
    static std::filesystem::path Resolve(std::string_view relativePath);
    static bool Exists(std::string_view relativePath);

    // Parses a JSON file; logs and returns nothing when missing or malformed.
    static const Json* LoadJson(std::string_view relativePath);
    static std::optional<std::string> LoadText(std::string_view relativePath);
    static void ClearCache();
};

}  // namespace eng
