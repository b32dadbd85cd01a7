#include "app/InputCommands.h"

#include <nlohmann/json.hpp>

#include "app/Application.h"
#include "app/AutomationDriver.h"
#include "engine/input/AppEvent.h"
#include "engine/input/InputState.h"

namespace tovarra {
namespace {

using eng::AppEvent;
using eng::Json;

AppEvent EventFor(const CommandArgs& args) {
    if (args.OneOf({"pause", "focus"}) == 0) {
        return args.Bool("pause") ? AppEvent::Paused : AppEvent::Resumed;
    }
    return args.Bool("focus") ? AppEvent::FocusGained : AppEvent::FocusLost;
}

Json App(Application& app, const CommandArgs& args) {
    AppEvent event = EventFor(args);
    auto* input = app.world().GetSystem<eng::InputState>();
    if (input == nullptr) {
        throw CommandError("this run has no input state to queue app events on");
    }
    // The input state drops a pause while already paused and a resume while running, as it
    // does with the system's own repeated notices; the answer names what was sent.
    input->QueueAppEvent(event);
    return Json{{"event", eng::EnumNames<AppEvent>::kNames[static_cast<std::size_t>(event)]}};
}

}  // namespace

void RegisterInputCommands(AutomationDriver& driver, Application& app) {
    driver.Register("app", [&app](const CommandArgs& args) { return App(app, args); });
}

}  // namespace tovarra
