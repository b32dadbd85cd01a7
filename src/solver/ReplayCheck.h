#pragma once

#include <filesystem>
#include <optional>

namespace tovarra::solver {

// Plays a replay in a fresh process of the game, on a fresh profile, the way a designer or the
// replay tests would: true when it wins.
bool ReplayWins(const std::filesystem::path& program, const std::filesystem::path& replay,
                const std::optional<std::filesystem::path>& assets);

}  // namespace tovarra::solver
