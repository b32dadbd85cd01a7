/*
 * Carries out the commands that move, inspect or end a run through the Application, its world's
 * systems and the log. Where a command changes something, its arguments are checked first and the
 * answer is read back afterwards, so the reply tells what happened and not what was asked. A bad
 * request throws CommandError. The advance and quit commands also hold the driver, because ending
 * the game has to stop the command loop too.
 */
#include "app/EngineCommands.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "app/Application.h"
#include "app/AutomationDriver.h"
#include "app/AutomationJson.h"
#include "engine/Log.h"
#include "engine/render/RenderSystem.h"

namespace tovarra {
namespace {

using eng::Json;

// One advance may cover an hour of game time; longer waits are several commands.
constexpr int kMaxAdvanceFrames = 60 * 60 * 60;
// The frame length is widened to double here and in FramesToAdvance, so the longest allowed wait
// divides back to exactly kMaxAdvanceFrames.
constexpr double kMaxAdvanceSeconds = kMaxAdvanceFrames * double{eng::Time::kHeadlessFrameSeconds};
// Wall-clock jumps are bounded to about a century either way.
constexpr double kMaxClockJumpSeconds = 100.0 * 366 * 86400;

int FramesToAdvance(const CommandArgs& args) {
    if (args.OneOf({"frames", "seconds"}) == 0) {
        return static_cast<int>(args.Int("frames", 0, kMaxAdvanceFrames));
    }
    double seconds = args.Number("seconds", 0.0, kMaxAdvanceSeconds);
    return static_cast<int>(std::llround(seconds / double{eng::Time::kHeadlessFrameSeconds}));
}

Json Advance(Application& app, AutomationDriver& driver, const CommandArgs& args) {
    int frames = FramesToAdvance(args);
    // The answer carries the count AdvanceFrames returns, not the one requested, and a quit
    // requested by then also stops the driver.
    int run = app.AdvanceFrames(frames);
    if (app.quitRequested()) {
        driver.Stop();
    }
    const eng::Time& time = app.world().time();
    return Json{{"frames", run},
                {"frame", time.frameCount},
                {"time", RoundForAnswer(time.time)},
                {"quit", app.quitRequested()}};
}

Json Clock(Application& app, const CommandArgs& args) {
    eng::ManualWallClock* clock = app.manualClock();
    // Without arguments the command only reports, which works on the system clock too; a change
    // needs the manual clock, whose pointer is null in a run without one.
    bool changes = args.Has("set") || args.Has("add_seconds");
    if (changes && clock == nullptr) {
        throw CommandError("the system clock runs this game; start it with --clock to set it");
    }
    if (changes && args.OneOf({"set", "add_seconds"}) == 0) {
        std::string text = args.Text("set");
        std::optional<eng::LocalDateTime> value = eng::LocalDateTime::ParseIso(text);
        // The text is parsed before Set, so a malformed time leaves the clock as it was.
        if (!value) {
            throw CommandError("'set' must be a local time YYYY-MM-DDTHH:MM:SS, got \"" + text +
                               "\"");
        }
        clock->Set(*value);
    } else if (changes) {
        clock->AddSeconds(args.Number("add_seconds", -kMaxClockJumpSeconds, kMaxClockJumpSeconds));
    }
    return Json{{"clock", app.world().clock().Now().ToIso()}};
}

std::string_view LevelName(eng::LogLevel level) {
    switch (level) {
        case eng::LogLevel::Info:
            return "info";
        case eng::LogLevel::Warning:
            return "warning";
        case eng::LogLevel::Error:
            return "error";
    }
    return "info";
}

Json LogLines() {
    Json lines = Json::array();
    for (const eng::LogLine& line : eng::Log::TakeCaptured()) {
        lines.push_back(Json{{"level", LevelName(line.level)}, {"text", line.text}});
    }
    return Json{{"lines", std::move(lines)}};
}

Json Screenshot(Application& app, const CommandArgs& args) {
    std::string path = args.Text("path");
    if (path.empty()) {
        throw CommandError("'path' must not be empty");
    }
    eng::World& world = app.world();
    auto* render = world.GetSystem<eng::RenderSystem>();
    if (render == nullptr) {
        throw CommandError("this run has no renderer to take a screenshot with");
    }
    // A headless run that fell back to NullRenderDevice still has a render system, so it passes
    // the check above and its failure surfaces here.
    if (!render->Screenshot(world, path)) {
        throw CommandError("the screenshot could not be written to \"" + path + "\" (see the log)");
    }
    return Json{{"path", path},
                {"width", render->device().outputWidth()},
                {"height", render->device().outputHeight()}};
}

}  // namespace

// The handlers keep references to app and driver, so both must outlive the last command.
void RegisterEngineCommands(AutomationDriver& driver, Application& app) {
    driver.Register(
        "advance", [&app, &driver](const CommandArgs& args) { return Advance(app, driver, args); });
    driver.Register("clock", [&app](const CommandArgs& args) { return Clock(app, args); });
    driver.Register("log", [](const CommandArgs&) { return LogLines(); });
    driver.Register("screenshot",
                    [&app](const CommandArgs& args) { return Screenshot(app, args); });
    driver.Register("quit", [&app, &driver](const CommandArgs&) {
        app.RequestQuit();
        driver.Stop();
        return Json(nullptr);
    });
}

}  // namespace tovarra
