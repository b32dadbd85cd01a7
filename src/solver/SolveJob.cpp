/*
 * Puts jobs and results into single lines of text and reads them back. A job is its two paths with
 * a separator between them; a result is either a marked problem or a list of observations. Move
 * codes and observation fields contain no separator, so splitting needs no escapes.
 */
#include "solver/SolveJob.h"

namespace tovarra::solver {
namespace {

constexpr char kPartSeparator = '|';
constexpr char kProblemMark = '!';

// Returns one part more than there are separators: "a|" gives "a" and "", and an empty line gives
// one empty part. The views point into the text behind `line`, which must outlive them.
std::vector<std::string_view> SplitParts(std::string_view line) {
    std::vector<std::string_view> parts;
    while (true) {
        std::size_t at = line.find(kPartSeparator);
        parts.push_back(line.substr(0, at));
        if (at == std::string_view::npos) {
            return parts;
        }
        line = line.substr(at + 1);
    }
}

}  // namespace

std::string SolveJob::ToLine() const {
    return EncodePath(prefix) + kPartSeparator + EncodePath(extension);
}

std::optional<SolveJob> SolveJob::FromLine(std::string_view line) {
    std::vector<std::string_view> parts = SplitParts(line);
    if (parts.size() != 2) {
        return std::nullopt;
    }
    std::optional<ActionPath> prefix = DecodePath(parts[0]);
    std::optional<ActionPath> extension = DecodePath(parts[1]);
    if (!prefix || !extension) {
        return std::nullopt;
    }
    return SolveJob{std::move(*prefix), std::move(*extension)};
}

std::string SolveResult::ToLine() const {
    if (!problem.empty()) {
        return kProblemMark + problem;
    }
    std::string line;
    for (const Observation& step : steps) {
        // The separator comes before each step, so a result without steps is an empty line and
        // reads back as no steps.
        line += kPartSeparator;
        line += step.ToLine();
    }
    return line;
}

SolveResult SolveResult::FromLine(std::string_view line) {
    SolveResult result;
    if (!line.empty() && line.front() == kProblemMark) {
        result.problem = std::string(line.substr(1));
        return result;
    }
    std::vector<std::string_view> parts = SplitParts(line);
    // Part 0 is the empty text before the first separator.
    for (std::size_t index = 1; index < parts.size(); ++index) {
        std::optional<Observation> step = Observation::FromLine(parts[index]);
        if (!step) {
            result.problem = "a worker's answer could not be read";
            // Steps read so far are dropped, so the problem does not come with half a list.
            result.steps.clear();
            return result;
        }
        result.steps.push_back(*step);
    }
    return result;
}

}  // namespace tovarra::solver
