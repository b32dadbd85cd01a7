/*
 * Builds the "state" answer as a snapshot taken at the moment of the call. The engine's own values
 * go in first, with the object tree built from the world's roots, and the driver's contributors
 * then extend the finished JSON. They get two chances: once for each listed object and once for
 * the whole state.
 */
#include "app/StateCommand.h"

#include <nlohmann/json.hpp>

#include "app/Application.h"
#include "app/AutomationDriver.h"
#include "app/AutomationJson.h"
#include "engine/GameObject.h"
#include "engine/physics/Rigidbody2D.h"

namespace tovarra {
namespace {

using eng::Json;

// Used for roots and children alike. "velocity" exists only for an object with a Rigidbody2D, so a
// reader must treat a missing key as "no body", not as standing still.
Json ObjectEntry(const AutomationDriver& driver, const eng::GameObject& object) {
    Json entry{{"name", object.name},
               {"active", object.activeSelf()},
               {"position", ToAnswerJson(object.position())}};
    if (const auto* body = object.GetComponent<eng::Rigidbody2D>()) {
        entry["velocity"] = ToAnswerJson(body->velocity());
    }
    // Contributors come last, when the engine's fields are already in the entry.
    driver.ContributeObjectState(object, entry);
    return entry;
}

// Roots and their direct children only: deeper levels would bury what a test looks for.
Json ObjectTree(const AutomationDriver& driver, const eng::World& world) {
    Json roots = Json::array();
    for (const auto& root : world.roots()) {
        // An object being destroyed can still be among the roots; skipping it also leaves out its
        // children.
        if (root->isDestroying()) {
            continue;
        }
        Json entry = ObjectEntry(driver, *root);
        // A root without children has no "children" key, while one whose children are all being
        // destroyed gets an empty array.
        if (root->childCount() > 0) {
            Json children = Json::array();
            for (const auto& child : root->children()) {
                if (!child->isDestroying()) {
                    children.push_back(ObjectEntry(driver, *child));
                }
            }
            entry["children"] = std::move(children);
        }
        roots.push_back(std::move(entry));
    }
    return roots;
}

Json State(const AutomationDriver& driver, Application& app) {
    eng::World& world = app.world();
    const eng::Time& time = world.time();
    Json state{{"frame", time.frameCount},
               {"time", RoundForAnswer(time.time)},
               {"unscaledTime", RoundForAnswer(time.unscaledTime)},
               {"timeScale", RoundForAnswer(time.timeScale)},
               {"scene", world.sceneName},
               {"clock", world.clock().Now().ToIso()},
               {"objects", ObjectTree(driver, world)}};
    driver.ContributeState(state);
    return state;
}

}  // namespace

void RegisterStateCommand(AutomationDriver& driver, Application& app) {
    // Both references are kept in the handler, so the driver and the application must still exist
    // whenever "state" runs.
    driver.Register("state", [&driver, &app](const CommandArgs&) { return State(driver, app); });
}

}  // namespace tovarra
