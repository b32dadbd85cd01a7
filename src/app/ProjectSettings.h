#pragma once

#include <string>
#include <string_view>

#include "engine/Archive.h"

namespace tovarra {

// Project-wide settings read at start from assets/project.json: the physics layer names, the
// pairs of layers that do not collide, and the tags content may use.
//
// {"layers": {"8": "Ground", ...}, "nonColliding": [["Coin", "Coin"], ...],
//  "tags": ["Hero", "Ground", ...]}
//
// Layers the file does not name keep the engine's built-in names. A file that is missing or not
// a JSON object leaves the engine defaults in place; a single bad entry is logged and skipped.
class ProjectSettings {
public:
    static constexpr std::string_view kFile = "project.json";

    // Resets the layers to the engine defaults, then applies the file. False when the file could
    // not be used at all.
    static bool Load(std::string_view relativePath = kFile);
    // Why the last Load could not use the file ("" after a good one), naming the file.
    static const std::string& LastProblem();
    // Returns the number of entries that were skipped as broken.
    static int Apply(const eng::Json& settings, std::string_view fileName);
};

}  // namespace tovarra
