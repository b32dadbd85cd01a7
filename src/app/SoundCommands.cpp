/*
 * Answers "sounds" from the silent audio back-end's record of requests. The handler reaches the
 * back-end through the application's world, takes the recorded requests, filters them by kind and
 * turns the rest into flat JSON objects under one "sounds" key. A run without that back-end gets a
 * CommandError, so an empty list always means that nothing matched.
 */
#include "app/SoundCommands.h"

#include <nlohmann/json.hpp>
#include <string>

#include "app/Application.h"
#include "app/AutomationDriver.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentBackend.h"

namespace tovarra {
namespace {

using eng::Json;

// The enumerator's value is the index into the name table, so the table needs its names in the
// same order as the values.
std::string NameOf(eng::AudioRequestKind kind) {
    return std::string(
        eng::EnumNames<eng::AudioRequestKind>::kNames[static_cast<std::size_t>(kind)]);
}

std::string NameOf(eng::AudioCategory category) {
    return std::string(
        eng::EnumNames<eng::AudioCategory>::kNames[static_cast<std::size_t>(category)]);
}

Json Entry(const eng::AudioRequest& request) {
    return Json{{"clip", request.clip},         {"volume", request.volume},
                {"gain", request.gain},         {"category", NameOf(request.category)},
                {"kind", NameOf(request.kind)}, {"loop", request.loop},
                {"voice", request.voice},       {"time", request.time}};
}

// The answer holds at most what the back-end keeps (SilentBackend::kMostRequests), so a long
// run between two calls loses its oldest sounds, not the process its memory.
Json Sounds(Application& app, const CommandArgs& args) {
    // Has comes first because "all" is optional; {"all":false} acts like leaving it out.
    const bool all = args.Has("all") && args.Bool("all");
    eng::SilentBackend* backend = eng::AudioSystem::Of(app.world()).silentBackend();
    if (backend == nullptr) {
        throw CommandError("this run plays sound on a device; only headless runs record sounds");
    }
    Json sounds = Json::array();
    // Taking happens before the filter, so a plain call also uses up the stops and pauses it
    // leaves out.
    for (const eng::AudioRequest& request : backend->TakeRequests()) {
        if (all || request.kind == eng::AudioRequestKind::Start) {
            sounds.push_back(Entry(request));
        }
    }
    return Json{{"sounds", std::move(sounds)}};
}

}  // namespace

void RegisterSoundCommands(AutomationDriver& driver, Application& app) {
    driver.Register("sounds", [&app](const CommandArgs& args) { return Sounds(app, args); });
}

}  // namespace tovarra
