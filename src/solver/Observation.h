#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tovarra::solver {

// What the search learns after one move: the state's fingerprint and how far along the level is.
struct Observation {
    // Equal for states whose heroes, bodies and switches sit at the same rounded places.
    uint64_t key = 0;
    bool won = false;
    // A hero died or the level ended without a win: nothing after this state counts.
    bool lost = false;
    // Keys held and heroes through their doors, weighted so one hero done outweighs a key.
    int progress = 0;
    // Units from every hero to its next goal (its key, then its door or prison).
    float distance = 0;
    int frames = 0;  // game frames since the level began
    // Which way the selected hero's next goal lies (-1 left, +1 right, 0 about overhead), and
    // whether that hero is through already: hints for the moves to try from here.
    int towards = 0;
    bool selectedDone = false;

    std::string ToLine() const;
    static std::optional<Observation> FromLine(std::string_view line);
};

}  // namespace tovarra::solver
