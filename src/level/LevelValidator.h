#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace tovarra {

// Checks level maps the way the game will load them, so a designer sees every problem (file,
// object, field) before shipping instead of a level that silently goes home.
class LevelValidator {
public:
    struct Report {
        std::string file;
        std::vector<std::string> errors;
    };

    // Every *.tmj under <assets>/levels, in path order.
    static std::vector<Report> ValidateAll();
    static Report ValidateFile(const std::filesystem::path& mapFile);
    // Prints one line per map and per error; returns the number of broken maps.
    static int Run(std::ostream& out);
};

}  // namespace tovarra
