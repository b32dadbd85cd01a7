/*
 * Adds the "pointer" automation command, which turns a world point into a touch position and feeds
 * it to the input state as one dedicated finger. A small state object shared with the handler
 * remembers between commands whether that finger is down and where it last was. Press and release
 * are two separate steps, and a command without 'down' runs both.
 */
#include "app/PointerCommands.h"

#include <memory>
#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <optional>

#include "app/Application.h"
#include "app/AutomationDriver.h"
#include "engine/input/InputState.h"
#include "engine/input/WorldPointer.h"

namespace tovarra {
namespace {

// Its own finger, so it neither lifts nor is lifted by the mouse or a real touch.
constexpr int64_t kDriverFinger = 7700;
// World points a level can reach; anything past them is a typing slip.
constexpr double kWorldReach = 10000.0;

struct PointerState {
    bool held = false;
    eng::Vec2 touch{};
};

// Gives no point only when both coordinates are absent; with just one present, both are still read
// as numbers.
std::optional<eng::Vec2> TouchAt(const CommandArgs& args) {
    if (!args.Has("x") && !args.Has("y")) {
        return std::nullopt;
    }
    eng::Vec2 world{static_cast<float>(args.Number("x", -kWorldReach, kWorldReach)),
                    static_cast<float>(args.Number("y", -kWorldReach, kWorldReach))};
    eng::Vec2 touch;
    if (!eng::WorldPointer::WorldToTouch(world, touch)) {
        throw CommandError("no camera shows the world yet");
    }
    if (!eng::WorldPointer::IsOnScreen(touch)) {
        throw CommandError(fmt::format(
            "that world point is off the screen ({:.0f}, {:.0f} pixels); a finger cannot reach it",
            touch.x, touch.y));
    }
    return touch;
}

eng::Json Pointer(Application& app, PointerState& state, const CommandArgs& args) {
    auto* input = app.world().GetSystem<eng::InputState>();
    if (input == nullptr) {
        throw CommandError("this run has no input state to touch");
    }
    // Resolved before any touch is sent, so a point that is refused leaves the finger as it was.
    std::optional<eng::Vec2> at = TouchAt(args);
    const bool hasDown = args.Has("down");
    if (!hasDown || args.Bool("down")) {
        if (!at) {
            throw CommandError("field 'x' and 'y': a touch needs a world point");
        }
        // A finger already down is moved rather than begun a second time: "down":true at one point
        // and again at another gives one BeginTouch, then one MoveTouch.
        if (state.held) {
            input->MoveTouch(kDriverFinger, *at);
        } else {
            input->BeginTouch(kDriverFinger, *at);
        }
        state.held = true;
        state.touch = *at;
    }
    if (!hasDown || !args.Bool("down")) {
        if (!state.held) {
            throw CommandError("field 'down': no finger of the driver is down");
        }
        // Without a point the finger lifts at the stored touch position, which is on the screen,
        // so it does not follow a camera that has moved since.
        input->EndTouch(kDriverFinger, at.value_or(state.touch));
        state.held = false;
    }
    return eng::Json{{"held", state.held}};
}

}  // namespace

void RegisterPointerCommands(AutomationDriver& driver, Application& app) {
    // Held by shared_ptr because the handler outlives this function and any copy of it must see
    // the same finger. The application is captured by reference and has to outlive the handler.
    auto state = std::make_shared<PointerState>();
    driver.Register("pointer",
                    [&app, state](const CommandArgs& args) { return Pointer(app, *state, args); });
}

}  // namespace tovarra
