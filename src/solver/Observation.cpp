/*
 * Writes an observation as one line of space-separated fields and reads it back, so both methods
 * must keep the same field order.
 */
#include "solver/Observation.h"

#include <fmt/format.h>

#include <sstream>

namespace tovarra::solver {

std::string Observation::ToLine() const {
    return fmt::format("{:016x} {} {} {} {:.2f} {} {} {}", key, won ? 1 : 0, lost ? 1 : 0, progress,
                       distance, frames, towards, selectedDone ? 1 : 0);
}

std::optional<Observation> Observation::FromLine(std::string_view line) {
    std::istringstream in{std::string(line)};
    Observation seen;
    int won = 0;
    int lost = 0;
    int done = 0;
    // Only the key is in hex; without std::dec the numbers after it would be read as hex too.
    if (!(in >> std::hex >> seen.key >> std::dec >> won >> lost >> seen.progress >> seen.distance >>
          seen.frames >> seen.towards >> done)) {
        return std::nullopt;
    }
    seen.won = won != 0;
    seen.lost = lost != 0;
    seen.selectedDone = done != 0;
    return seen;
}

}  // namespace tovarra::solver
