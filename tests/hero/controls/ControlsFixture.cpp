/*
 * Builds a running game for the control tests and takes it down again. SetUp() loads the main
 * scene, swaps in the controls prefab and subscribes to the hero manager's HUD signals; Play()
 * then starts a level whose JSON tree comes from LevelTemplate() by way of the template source.
 * Accessors for heroes, doors and the manager search the live level on each call, so they need
 * Play() first, while Keys() and Control() work once SetUp() is done. The signals, the template
 * source and the preference store are static and outlive the fixture, so TearDown() has to reset
 * them.
 */
#include "ControlsFixture.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "app/CoreAutomation.h"
#include "app/ProjectSettings.h"
#include "core/GameController.h"
#include "core/LevelManager.h"
#include "core/TapLevelMap.h"
#include "core/TemplateLoad.h"
#include "core/common/PrefInfo.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneIO.h"
#include "engine/input/InputState.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "hero/OnScreenKeyHandler.h"
#include "hero/PlayerController.h"
#include "hero/PlayerManager.h"
#include "services/AnalyticsManager.h"
#include "services/SoundManager.h"
#include "ui/Home.h"

namespace tovarra::test {

namespace {

// Far enough that the home screen shows at start instead of level 1, and that no level played
// here is a first completion.
constexpr int kUnlockedLevel = 20;

// Turns a failed lookup into an exception that names what was sought, which GoogleTest by default
// reports as a failure of the running test instead of a crash on a null pointer.
eng::GameObject& Require(eng::GameObject* object, const std::string& what) {
    if (object == nullptr) {
        throw std::runtime_error("the test game has no " + what);
    }
    return *object;
}

// Depth-first search that tests a child before its descendants and returns the first match. The
// root's own name is not compared, and null means no match.
eng::GameObject* FindNamed(const eng::GameObject& root, const std::string& name) {
    for (const auto& child : root.children()) {
        if (child->name == name) {
            return child.get();
        }
        if (eng::GameObject* found = FindNamed(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

eng::Json HeroNode(int id, float x) {
    // Hero 0 gets node id 10 and hero 1 gets 11. The players list in LevelTemplate() refers to the
    // heroes by these numbers, so both places must change together.
    return {{"id", 10 + id},
            {"name", "Hero " + std::to_string(id)},
            {"prefab", "Hero"},
            // Named outright: a prefab placed inside a tree otherwise comes out inactive.
            {"active", true},
            {"position", {x, 0.0f}},
            // The walk-in ends where the hero stands, so level 1 hands over at once.
            {"overrides",
             {{"PlayerController.id", id},
              {"PlayerController.collectedKey", id},
              {"PlayerController.to", {x, 0.0f}}}}};
}

eng::Json DoorNode(int id, float x) {
    return {{"name", "Door " + std::to_string(id)},
            {"prefab", "Door"},
            {"active", true},
            {"position", {x, 0.0f}},
            {"overrides", {{"Door.id", id}}}};
}

}  // namespace

// The names given here are what the accessors search for: "Players", "Hero 0" and "Door 0" have to
// match Manager(), Hero() and Door(). Heroes sit under Players, while the doors are direct
// children of Content.
eng::Json ControlsFixture::LevelTemplate(int level) {
    eng::Json players = {{"name", "Players"},
                         {"components",
                          {{{"type", "PlayerManager"},
                            {"switchSFX", "switch"},
                            {"players",
                             {{{"id", 10}, {"component", "PlayerController"}},
                              {{"id", 11}, {"component", "PlayerController"}}}}}}},
                         {"children", {HeroNode(0, kHeroX[0]), HeroNode(1, kHeroX[1])}}};
    // With the box centred on its position, the top is at y = 0, the height at which heroes and
    // doors are placed, and the ground runs from x = -12 to 12, past the doors at -9 and 10.
    eng::Json ground = {{"name", "Ground"},
                        {"tag", "Ground"},
                        {"layer", "Ground"},
                        {"position", {0.0f, -0.5f}},
                        {"components", {{{"type", "BoxCollider2D"}, {"size", {24.0f, 1.0f}}}}}};
    eng::Json content = {
        {"name", "Content"},
        {"children",
         {{{"name", "Dynamic"}}, ground, DoorNode(0, kDoorX[0]), DoorNode(1, kDoorX[1]), players}}};
    return {{"name", "Level " + std::to_string(level)},
            {"components", {{{"type", "TapLevelMap"}}}},
            {"children", {content}}};
}

// A failed ASSERT leaves this method early; GoogleTest then skips the test body but still runs
// TearDown(), which therefore has to cope with a half-built fixture.
void ControlsFixture::SetUp() {
    eng::Screen::ResetToReference();
    ASSERT_TRUE(ProjectSettings::Load());
    AnalyticsManager::ClearSentEvents();
    eng::Log::ClearCaptured();
    LevelManager::SetTemplateSource([](std::string_view path) -> std::optional<eng::Json> {
        std::string text(path);
        // The level number is what follows the last space, so a path ending in "Level 4" gives 4.
        // A path without a space is parsed from its start, and std::stoi throws if no number is
        // there.
        return LevelTemplate(std::stoi(text.substr(text.rfind(' ') + 1)));
    });
    app = std::make_unique<Application>(ApplicationSettings{});
    InstallCoreServices(*app);
    // Has to be stored before the scene loads, because start-up chooses between the home screen
    // and level 1 by it.
    PrefInfo::SetTotalUnlockedLevel(kUnlockedLevel, GameMode::Block);
    auto input = std::make_unique<eng::InputState>(eng::InputState::EventSource::None);
    // The raw pointer is taken before the move, since the world owns the system from then on. It
    // is valid only as long as app lives.
    input_ = input.get();
    world().AddSystem(std::move(input));
    world().AddSystem(std::make_unique<eng::UISystem>());
    ASSERT_TRUE(app->LoadScene("MainGame"));

    // The controls prefab takes the place of the scene's bare controls object.
    eng::GameObject& canvas = Require(world().Find("Canvas"), "canvas");
    eng::GameObject& bare = Require(canvas.FindChild("OnScreenKeys"), "controls object");
    // Read before the bare object is destroyed, so that the prefab can take over the same place
    // among the canvas children as well as the same name.
    int place = bare.SiblingIndex();
    world().DestroyImmediate(bare);
    controls_ = eng::SceneIO::InstantiatePrefab(world(), "ui/OnScreenControls", &canvas);
    ASSERT_NE(controls_, nullptr) << "the controls prefab did not load";
    controls_->name = "OnScreenKeys";
    controls_->SetSiblingIndex(place);
    // The singleton must now be the prefab's handler and not the one that went away with the bare
    // object.
    ASSERT_EQ(OnScreenKeyHandler::Instance(), controls_->GetComponent<OnScreenKeyHandler>());

    run = GameController::Instance();
    sound = SoundManager::Instance();
    sounds = std::make_unique<test_support::SoundLog>(world());
    ASSERT_NE(run, nullptr);
    ASSERT_NE(sound, nullptr);
    // TearDown() removes these by position, so the order here (switched, icon, seconds) must stay
    // the same there.
    connections_ = {
        PlayerManager::onHeroSwitched().Add([this](int i) { hudHeroIndices.push_back(i); }),
        PlayerManager::onMagnetIconShown().Add([this](bool on) { hudMagnetIcon.push_back(on); }),
        PlayerManager::onMagnetSecondsShown().Add(
            [this](int seconds) { hudMagnetSeconds.push_back(seconds); }),
    };
    Steps(3);  // start-up puts up the home screen
}

void ControlsFixture::TearDown() {
    // The list is empty if SetUp() stopped before subscribing. Otherwise the handlers must go,
    // because they capture this and the signals would still call them after the fixture is
    // destroyed.
    if (connections_.size() == 3) {
        PlayerManager::onHeroSwitched().Remove(connections_[0]);
        PlayerManager::onMagnetIconShown().Remove(connections_[1]);
        PlayerManager::onMagnetSecondsShown().Remove(connections_[2]);
    }
    // The sound log was built on the world inside app, so it goes first.
    sounds.reset();
    app.reset();
    LevelManager::SetTemplateSource({});
    PrefInfo::SetStore(nullptr);
}

void ControlsFixture::Play(int level) {
    if (Home* home = Home::Instance()) {
        home->isStarted = true;
        home->Hide();
    }
    // Cleared before the level is set up, so the records begin with what the level start itself
    // sends; after Play(4), for example, the hero list is {0}.
    hudHeroIndices.clear();
    hudMagnetIcon.clear();
    hudMagnetSeconds.clear();
    sounds->Clear();
    run->SetUp(level, GameMode::Block, false, false);
    Steps(1);
}

void ControlsFixture::Steps(int count) {
    world().StepFrames(count, kStep);
}

void ControlsFixture::Seconds(float seconds) {
    // Rounded rather than cut off, because a float quotient just under a whole number would lose a
    // step. Seconds(2.5f) runs 125 steps.
    Steps(static_cast<int>(std::lround(seconds / kStep)));
}

// Looked up afresh on each call, so a second Play() does not leave the accessors on an old level.
// A missing manager, map or content ends in the exception from Require().
eng::GameObject& ControlsFixture::Content() const {
    LevelManager* levels = LevelManager::Instance();
    LevelMap* map = levels != nullptr ? levels->selectedLevelMap.Get() : nullptr;
    return Require(map != nullptr ? map->content.Get() : nullptr, "live level");
}

OnScreenKeyHandler& ControlsFixture::Keys() const {
    return *Require(controls_, "controls").GetComponent<OnScreenKeyHandler>();
}

PlayerManager& ControlsFixture::Manager() const {
    return *Require(Content().FindChild("Players"), "hero manager").GetComponent<PlayerManager>();
}

PlayerController& ControlsFixture::Hero(int id) const {
    return *Require(Content().Find("Players/Hero " + std::to_string(id)), "hero")
                .GetComponent<PlayerController>();
}

eng::GameObject& ControlsFixture::Marker(int id) const {
    return Require(Hero(id).indicatorObj.Get(), "hero marker");
}

eng::GameObject& ControlsFixture::Door(int id) const {
    return Require(Content().FindChild("Door " + std::to_string(id)), "door");
}

eng::GameObject& ControlsFixture::Control(const std::string& name) const {
    return Require(FindNamed(Require(controls_, "controls"), name), name);
}

TapLevelMap& ControlsFixture::Map() const {
    // The cast gives null both when no map is held and when the map is of another type, so either
    // case throws.
    auto* map = dynamic_cast<TapLevelMap*>(LevelManager::Instance()->selectedLevelMap.Get());
    if (map == nullptr) {
        throw std::runtime_error("no level map is held");
    }
    return *map;
}

void ControlsFixture::EnterDoor(int id) {
    // Calls the trigger handler by hand with the door's collider. The hero does not move, so tests
    // can put both heroes in their doors without walking there or running a step.
    Hero(id).OnTriggerEnter2D(*Door(id).GetComponent<eng::Collider2D>());
}

void ControlsFixture::LeaveDoor(int id) {
    Hero(id).OnTriggerExit2D(*Door(id).GetComponent<eng::Collider2D>());
}

eng::Vec2 ControlsFixture::CentreOf(const std::string& controlName) const {
    return Control(controlName).GetComponent<eng::RectTransform>()->CanvasBounds().Center();
}

}  // namespace tovarra::test
