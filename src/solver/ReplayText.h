#pragma once

#include <filesystem>
#include <string>

#include "solver/MacroAction.h"

namespace tovarra::solver {

// A search path as a replay in the usual form: one driver command a line, from the level start.
std::string ReplayText(const std::string& mode, int level, const ActionPath& path);
bool WriteReplay(const std::filesystem::path& file, const std::string& text, std::string& problem);

// Frames a replay advances in all, the way `--replay` would play it.
int ReplayFrames(const std::filesystem::path& file);

}  // namespace tovarra::solver
