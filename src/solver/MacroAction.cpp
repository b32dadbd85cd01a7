/*
 * Turns moves into short words and back, and into the driver's JSON command lines. Code writes a
 * move and FromCode rebuilds it; EncodePath and DecodePath do the same for whole paths, with
 * single spaces between the words. CommandLines spends exactly the move's frames in its advance
 * commands, which lets PathFrames total a path without playing it. Jump, switch and look words
 * carry no length, so their frames come from the constants below, and the side that decodes a path
 * must be built with the same values.
 */
#include "solver/MacroAction.h"

#include <fmt/format.h>

#include <charconv>
#include <numeric>

namespace tovarra::solver {
namespace {

// A key tap is held this long: one frame could fall between two reads of the input.
constexpr int kTapFrames = 2;
// A jump goes on for this long with its direction held: about the time to the top and down.
constexpr int kJumpFrames = 40;
// The camera turns to the other hero before the controls answer again.
constexpr int kSwitchFrames = 40;
// Looking over the level: long enough for the view to zoom out (a tutorial may wait for it).
constexpr int kLookFrames = 60;

// Zero also gives "right", so CommandLines tests for a jump without direction before it asks.
std::string_view DirectionKey(int direction) {
    return direction < 0 ? "left" : "right";
}

// Doubled braces are fmt's escape for literal ones. The key goes in without JSON escaping, so it
// must be a plain word.
std::string PressLine(std::string_view key, bool down) {
    return fmt::format(R"({{"cmd":"press","key":"{}","down":{}}})", key, down ? "true" : "false");
}

std::string AdvanceLine(int frames) {
    return fmt::format(R"({{"cmd":"advance","frames":{}}})", frames);
}

// The whole text must be a number from 1 to 6000, which is 100 seconds at 60 frames a second. "45"
// gives 45, while "", "0", "-5", "4x" and a value too big for int give nothing.
std::optional<int> ParseFrames(std::string_view digits) {
    int value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size() || value <= 0 ||
        value > 6000) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

// Jump, switch and look drop their frame count here, so one with a length other than its constant
// would come back from FromCode changed.
std::string MacroAction::Code() const {
    switch (kind) {
        case Kind::Hold:
            return fmt::format("{}{}", direction < 0 ? 'L' : 'R', frames);
        case Kind::Jump:
            return direction == 0 ? "J" : (direction < 0 ? "JL" : "JR");
        case Kind::Switch:
            return "S";
        case Kind::Wait:
            return fmt::format("W{}", frames);
        case Kind::Look:
            return "Z";
    }
    return "W1";
}

// Fixed words are matched before the length test because some are a single letter. What is left
// must be a letter and a frame count: "L15" becomes a hold with direction -1 for 15 frames, while
// "J5" has a valid number but is turned away by the last switch.
std::optional<MacroAction> MacroAction::FromCode(std::string_view code) {
    if (code == "S") {
        return MacroAction{Kind::Switch, 0, kSwitchFrames};
    }
    if (code == "Z") {
        return MacroAction{Kind::Look, 0, kLookFrames};
    }
    if (code == "J" || code == "JL" || code == "JR") {
        int direction = code.size() == 1 ? 0 : (code[1] == 'L' ? -1 : 1);
        return MacroAction{Kind::Jump, direction, kJumpFrames};
    }
    if (code.size() < 2) {
        return std::nullopt;
    }
    std::optional<int> frames = ParseFrames(code.substr(1));
    if (!frames) {
        return std::nullopt;
    }
    switch (code[0]) {
        case 'L':
            return MacroAction{Kind::Hold, -1, *frames};
        case 'R':
            return MacroAction{Kind::Hold, 1, *frames};
        case 'W':
            return MacroAction{Kind::Wait, 0, *frames};
        default:
            return std::nullopt;
    }
}

std::vector<std::string> MacroAction::CommandLines() const {
    std::vector<std::string> lines;
    switch (kind) {
        case Kind::Hold:
            lines.push_back(PressLine(DirectionKey(direction), true));
            lines.push_back(AdvanceLine(frames));
            lines.push_back(PressLine(DirectionKey(direction), false));
            break;
        case Kind::Jump:
            if (direction != 0) {
                lines.push_back(PressLine(DirectionKey(direction), true));
            }
            // For JL the lines are left down, jump down, 2 frames, jump up, 38 frames, left up: 40
            // frames in all, with the direction held throughout.
            lines.push_back(PressLine("jump", true));
            lines.push_back(AdvanceLine(kTapFrames));
            lines.push_back(PressLine("jump", false));
            lines.push_back(AdvanceLine(frames - kTapFrames));
            if (direction != 0) {
                lines.push_back(PressLine(DirectionKey(direction), false));
            }
            break;
        case Kind::Switch:
            lines.push_back(PressLine("switch", true));
            lines.push_back(AdvanceLine(kTapFrames));
            lines.push_back(PressLine("switch", false));
            // The tap counts towards the move's length, so only the remaining 38 of 40 frames are
            // waited here.
            lines.push_back(AdvanceLine(frames - kTapFrames));
            break;
        case Kind::Wait:
            lines.push_back(AdvanceLine(frames));
            break;
        case Kind::Look:
            lines.push_back(PressLine("zoom", true));
            lines.push_back(AdvanceLine(frames));
            lines.push_back(PressLine("zoom", false));
            break;
    }
    return lines;
}

const std::vector<MacroAction>& MacroAction::Repertoire() {
    static const std::vector<MacroAction> moves = [] {
        std::vector<MacroAction> all;
        for (const char* code :
             {"R6", "R15", "R45", "L6", "L15", "L45", "JR", "JL", "J", "S", "W45", "Z"}) {
            // The result is dereferenced unchecked, so each word in this list must be one that
            // FromCode accepts.
            all.push_back(*FromCode(code));
        }
        return all;
    }();
    return moves;
}

std::string EncodePath(const ActionPath& path) {
    std::string text;
    for (const MacroAction& action : path) {
        if (!text.empty()) {
            text += ' ';
        }
        text += action.Code();
    }
    return text;
}

// Empty text gives an empty path, not a failure, and extra spaces are skipped. One unreadable word
// rejects the whole text, so a path is not played with a move missing.
std::optional<ActionPath> DecodePath(std::string_view text) {
    ActionPath path;
    while (!text.empty()) {
        std::size_t space = text.find(' ');
        std::string_view word = text.substr(0, space);
        if (!word.empty()) {
            std::optional<MacroAction> action = MacroAction::FromCode(word);
            if (!action) {
                return std::nullopt;
            }
            path.push_back(*action);
        }
        // Without a further space this was the last word, and the emptied text ends the loop.
        text = space == std::string_view::npos ? std::string_view{} : text.substr(space + 1);
    }
    return path;
}

int PathFrames(const ActionPath& path) {
    return std::accumulate(path.begin(), path.end(), 0,
                           [](int sum, const MacroAction& action) { return sum + action.frames; });
}

}  // namespace tovarra::solver
