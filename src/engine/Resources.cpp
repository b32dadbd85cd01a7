/*
 * Reads asset files below one process-wide root folder and keeps parsed JSON in memory. A JSON
 * request looks in the cache first; on a miss the text is read and parsed, and the outcome is
 * stored under the relative path. Changing the root empties that cache and raises a generation
 * number, since the same relative path may now name another file.
 */
#include "engine/Resources.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/JsonLimits.h"
#include "engine/Log.h"

namespace eng {
namespace {

struct ResourceState {
    std::filesystem::path root = TOVARRA_DEFAULT_ASSETS_DIR;
    std::map<std::string, std::optional<Json>, std::less<>> jsonCache;
    uint32_t rootGeneration = 0;
};

ResourceState& State() {
    static ResourceState state;
    return state;
}

}  // namespace

void Resources::SetRoot(std::filesystem::path root) {
    State().root = std::move(root);
    ++State().rootGeneration;
    ClearCache();
}

uint32_t Resources::rootGeneration() {
    return State().rootGeneration;
}

const std::filesystem::path& Resources::Root() {
    return State().root;
}

std::filesystem::path Resources::Resolve(std::string_view relativePath) {
    return State().root / relativePath;
}

bool Resources::Exists(std::string_view relativePath) {
    std::error_code error;
    return std::filesystem::is_regular_file(Resolve(relativePath), error);
}

std::optional<std::string> Resources::LoadText(std::string_view relativePath) {
    std::ifstream file(Resolve(relativePath), std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

// A failure is cached as an empty optional, so a missing or malformed file is logged once and then
// returns null without another read until the cache is cleared. The pointer aims into a map node,
// which later insertions do not move; ClearCache and SetRoot end its life.
const Json* Resources::LoadJson(std::string_view relativePath) {
    auto& cache = State().jsonCache;
    if (auto it = cache.find(relativePath); it != cache.end()) {
        return it->second ? &*it->second : nullptr;
    }
    std::optional<Json> parsed;
    if (std::optional<std::string> text = LoadText(relativePath)) {
        std::string problem;
        Json value = ParseJson(*text, problem);
        if (value.is_discarded()) {
            Log::Error("{}: {}", relativePath, problem);
        } else {
            parsed = std::move(value);
        }
    } else {
        Log::Error("{}: file not found under {}", relativePath, State().root.string());
    }
    auto [it, inserted] = cache.emplace(std::string(relativePath), std::move(parsed));
    return it->second ? &*it->second : nullptr;
}

void Resources::ClearCache() {
    State().jsonCache.clear();
}

}  // namespace eng
