#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovarra::solver {

// One move a player makes with the selected hero, as the driver's key presses and frames. Its
// code is a short word ("R20", "JL", "S") so a search path travels between processes as text.
struct MacroAction {
    enum class Kind { Hold, Jump, Switch, Wait, Look };

    Kind kind = Kind::Wait;
    int direction = 0;  // -1 left, 0 none, +1 right
    int frames = 0;     // how long the action lasts, at 60 frames a second

    std::string Code() const;
    static std::optional<MacroAction> FromCode(std::string_view code);
    // The driver's command lines for the action, ending with every key let go.
    std::vector<std::string> CommandLines() const;

    // The moves the search tries, each a common thing a player does between two decisions.
    static const std::vector<MacroAction>& Repertoire();
};

using ActionPath = std::vector<MacroAction>;

std::string EncodePath(const ActionPath& path);
std::optional<ActionPath> DecodePath(std::string_view text);
int PathFrames(const ActionPath& path);

}  // namespace tovarra::solver
