/*
 * Builds, saves and measures replays that hold one JSON command per line. ReplayText puts the
 * simulation's own opening lines before the moves, so a replay begins just as the search did.
 * ReplayFrames adds up the advance commands, that opening included.
 */
#include "solver/ReplayText.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "solver/SolveSimulation.h"

namespace tovarra::solver {

std::string ReplayText(const std::string& mode, int level, const ActionPath& path) {
    std::string text;
    for (const std::string& line : SolveSimulation::OpeningLines(mode, level)) {
        text += line + '\n';
    }
    for (const MacroAction& action : path) {
        for (const std::string& line : action.CommandLines()) {
            text += line + '\n';
        }
    }
    return text;
}

bool WriteReplay(const std::filesystem::path& file, const std::string& text, std::string& problem) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the buffer, so a late write error still shows in the test below.
    out.close();
    if (!out) {
        problem = fmt::format("{}: cannot be written", file.string());
        return false;
    }
    return true;
}

int ReplayFrames(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    int frames = 0;
    while (std::getline(in, line)) {
        // Exceptions are off: a line that is not JSON comes back as a discarded value, fails
        // is_object and is skipped.
        eng::Json command = eng::Json::parse(line, nullptr, false);
        if (command.is_object() && command.value("cmd", "") == "advance") {
            if (command.contains("frames")) {
                frames += command.value("frames", 0);
            } else {
                // Rounded to the nearest frame: 0.25 seconds counts as 15.
                frames += static_cast<int>(std::lround(command.value("seconds", 0.0) * 60));
            }
        }
    }
    return frames;
}

}  // namespace tovarra::solver
