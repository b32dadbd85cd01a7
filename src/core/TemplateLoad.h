#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>

#include "core/LevelManager.h"

namespace tovarra {

// What a template source made of a resource path.
struct LevelManager::TemplateLoad {
    TemplateLoad() = default;
    // A source that only knows trees: none means the level has no template.
    TemplateLoad(std::optional<eng::Json> loaded) : tree(std::move(loaded)) {}
    TemplateLoad(std::optional<eng::Json> loaded, std::string broken)
        : tree(std::move(loaded)), problem(std::move(broken)) {}

    std::optional<eng::Json> tree;
    // Why a template that exists cannot be used, naming its file; empty when the level
    // simply has no template (yet).
    std::string problem;
};

}  // namespace tovarra
