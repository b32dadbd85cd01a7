/*
 * Lets automation press game actions and see how the heroes and the on-screen controls respond.
 * Press checks the command and passes the key to the world's InputState under a writer number of
 * its own. The state contributor gathers the heroes, the selection and the controls afresh for
 * each "state" answer. Heroes and controls are looked up through their singletons each time, so no
 * pointer to them is kept between commands.
 */
#include "app/ControlAutomation.h"

#include <fmt/format.h>
#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/AutomationDriver.h"
#include "app/AutomationJson.h"
#include "engine/World.h"
#include "engine/input/GameAction.h"
#include "engine/input/InputState.h"
#include "engine/physics/Rigidbody2D.h"
#include "hero/OnScreenKeyHandler.h"
#include "hero/PlayerController.h"
#include "hero/PlayerManager.h"

namespace tovarra {
namespace {

using eng::Json;

// The driver's presses are their own source, so they never release a key held on the keyboard.
constexpr int kAutomationWriter = 7;

// All refusals come before the input is touched, so a bad key, a missing "down" or an absent
// InputState leaves the held keys as they were.
Json Press(Application& app, const CommandArgs& args) {
    std::string key = args.Text("key");
    std::optional<eng::GameAction> action = eng::ParseGameAction(key);
    if (!action) {
        throw CommandError(
            fmt::format("unknown key \"{}\"; one of left, right, jump, switch, zoom, back", key));
    }
    bool down = args.Bool("down");
    auto* input = app.world().GetSystem<eng::InputState>();
    if (input == nullptr) {
        throw CommandError("this run has no input to press keys on");
    }
    input->SetVirtualAction(*action, down, kAutomationWriter);
    return Json{{"key", key}, {"down", down}};
}

// The manager's heroes, or every hero of the scene when no manager holds them.
std::vector<PlayerController*> Heroes(const eng::World& world) {
    std::vector<PlayerController*> heroes;
    if (PlayerManager* manager = PlayerManager::Instance()) {
        for (const eng::Handle<PlayerController>& hero : manager->players) {
            // A handle may be empty; such slots are skipped, so positions in the result need not
            // match those in the manager's list.
            if (hero) {
                heroes.push_back(hero.Get());
            }
        }
    }
    // This also applies when a manager exists but its handles are all empty.
    if (heroes.empty()) {
        heroes = world.FindComponents<PlayerController>();
        // Sorting by id gives the answer a steady order; heroes with equal ids keep the order in
        // which they were found.
        std::stable_sort(
            heroes.begin(), heroes.end(),
            [](const PlayerController* a, const PlayerController* b) { return a->id < b->id; });
    }
    return heroes;
}

Json HeroEntry(PlayerController& hero) {
    // A hero without a body reports a velocity of zero rather than leaving the field out.
    eng::Rigidbody2D* body = hero.GetRB();
    return Json{{"id", hero.id},
                {"position", ToAnswerJson(hero.GetPos())},
                {"velocity", ToAnswerJson(body != nullptr ? body->velocity() : eng::Vec2{})},
                {"dead", hero.isDead},
                {"shield", hero.isShield},
                {"done", hero.isDone},
                {"selected", hero.isSelected},
                {"active", hero.isActive},
                {"animation", std::string(hero.CurrentAnimation())},
                {"key", hero.collectedKey}};
}

Json ControlsEntry(const OnScreenKeyHandler& keys) {
    return Json{{"active", keys.isActive},       {"shown", keys.gameObject().activeInHierarchy()},
                {"leftDown", keys.isLeftDown()}, {"rightDown", keys.isRightDown()},
                {"zooming", keys.isZooming},     {"moveTut", keys.isMoveTut},
                {"switchTut", keys.isSwitchTut}, {"jumpTut", keys.isJumpTut},
                {"zoomTut", keys.isZoomTut}};
}

// The three fields are present in every answer: an empty array for no heroes, null for a missing
// manager or missing controls, so a reader can tell "absent" from a real value.
void AddControlState(Application& app, Json& state) {
    Json heroes = Json::array();
    for (PlayerController* hero : Heroes(app.world())) {
        heroes.push_back(HeroEntry(*hero));
    }
    state["heroes"] = std::move(heroes);
    PlayerManager* manager = PlayerManager::Instance();
    // This is the manager's index, which is a different value from the "id" in the hero entries.
    state["selectedHero"] = manager != nullptr ? Json(manager->SelectedIndex()) : Json(nullptr);
    OnScreenKeyHandler* keys = OnScreenKeyHandler::Instance();
    state["controls"] = keys != nullptr ? ControlsEntry(*keys) : Json(nullptr);
}

}  // namespace

void RegisterControlAutomation(AutomationDriver& driver, Application& app) {
    // Both lambdas hold app by reference, so the application must outlive the driver's use of
    // them.
    driver.Register("press", [&app](const CommandArgs& args) { return Press(app, args); });
    driver.AddStateContributor([&app](Json& state) { AddControlState(app, state); });
}

}  // namespace tovarra
