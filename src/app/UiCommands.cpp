/*
 * Exposes the engine's UIExplorer as two commands on the application's world. "ui" lists what is
 * there and "tap" acts on one path, so a path from the first answer can be used in the second.
 * Refusals leave as CommandError, never as "clicked": false.
 */
#include "app/UiCommands.h"

#include <nlohmann/json.hpp>

#include "app/Application.h"
#include "app/AutomationDriver.h"
#include "engine/ui/UIExplorer.h"

namespace tovarra {
namespace {

using eng::Json;

Json Ui(Application& app) {
    return eng::UIExplorer::ToJson(eng::UIExplorer::List(app.world()));
}

Json Tap(Application& app, const CommandArgs& args) {
    std::string path = args.Text("path");
    if (path.empty()) {
        throw CommandError("'path' must not be empty");
    }
    eng::TapResult result = eng::UIExplorer::Tap(app.world(), path);
    // The explorer reports a refused tap in its result; the path is put before its message so the
    // error names its target.
    if (!result.clicked()) {
        throw CommandError("\"" + path + "\": " + result.message);
    }
    return Json{{"path", path}, {"clicked", true}};
}

}  // namespace

void RegisterUiCommands(AutomationDriver& driver, Application& app) {
    driver.Register("ui", [&app](const CommandArgs&) { return Ui(app); });
    driver.Register("tap", [&app](const CommandArgs& args) { return Tap(app, args); });
}

}  // namespace tovarra
