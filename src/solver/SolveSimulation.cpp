/*
 * Runs one level of the game inside this process and reports its state after each move. Start
 * builds the application and sends the opening commands; it must succeed before Play or Observe,
 * which rely on app_. Play sends a move's command lines to the driver, keeps the frame count and
 * returns what Observe sees. Observe hashes the parts of the world that identify a state and
 * gathers progress, distance and direction along the way.
 */
#include "solver/SolveSimulation.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "app/Application.h"
#include "app/GameAssembly.h"
#include "app/LaunchOptions.h"
#include "app/ProjectSettings.h"
#include "core/GameController.h"
#include "core/common/PrefInfo.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Screen.h"
#include "hero/OnScreenKeyHandler.h"
#include "hero/PlayerController.h"
#include "hero/PlayerManager.h"
#include "level/Door.h"
#include "level/Key.h"
#include "level/Lever.h"
#include "level/LeverButton.h"
#include "level/Prison.h"

namespace tovarra::solver {
namespace {

// The level's opening (camera and heroes settling) before the first move counts.
constexpr int kOpeningFrames = 30;
// Places closer than this (units) are one place to the search; a hero is about a unit wide.
constexpr float kPlaceCell = 0.5f;
// Points add up: with two heroes holding keys and one of them through, progress is 1 + 1 + 3 = 5.
constexpr int kProgressPerKey = 1;
constexpr int kProgressPerDoneHero = 3;
// A goal nearer than this across (units) is overhead: neither way is the way to it.
constexpr float kOverheadReach = 0.3f;

// A 64-bit FNV-1a hash. The order of the values matters, so Observe must add them in the same
// sequence for equal states to get equal keys.
class KeyHash {
public:
    void Add(int64_t value) {
        for (int byte = 0; byte < 8; ++byte) {
            hash_ ^= static_cast<uint64_t>(value >> (byte * 8)) & 0xffu;
            hash_ *= 0x100000001b3ull;
        }
    }
    // Rounds to the nearest half unit: an x of 1.3 or 1.7 gives 3, while 1.2 gives 2.
    void AddPlace(eng::Vec2 place) {
        Add(std::lround(place.x / kPlaceCell));
        Add(std::lround(place.y / kPlaceCell));
    }
    uint64_t value() const { return hash_; }

private:
    uint64_t hash_ = 0xcbf29ce484222325ull;
};

float Distance(eng::Vec2 a, eng::Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Where a hero still has to go: its key first, then its door or, without one, a prison.
std::optional<eng::Vec2> NextGoal(const eng::World& world, PlayerController& hero) {
    std::optional<eng::Vec2> best;
    float nearest = std::numeric_limits<float>::infinity();
    const eng::Vec2 from = hero.GetPos();
    auto consider = [&](eng::Vec2 place) {
        float distance = Distance(place, from);
        // On a tie the place offered first stays.
        if (distance < nearest) {
            nearest = distance;
            best = place;
        }
    };
    if (hero.collectedKey < 0) {
        for (const Key* key : world.FindComponents<Key>()) {
            if (key->id == hero.id) {
                consider(key->gameObject().position());
            }
        }
    } else {
        for (const Door* door : world.FindComponents<Door>()) {
            if (door->id == hero.id) {
                consider(door->gameObject().position());
            }
        }
    }
    // Reached also when a hero without a key finds no key with its id. Prisons are not matched by
    // id, so the nearest one is taken.
    if (!best) {
        for (const Prison* prison : world.FindComponents<Prison>()) {
            consider(prison->gameObject().position());
        }
    }
    return best;
}

}  // namespace

SolveSimulation::SolveSimulation(std::string mode, int level)
    : mode_(std::move(mode)), level_(level) {}

SolveSimulation::~SolveSimulation() {
    // The application must go before the store is unset; left to the member's own destruction, it
    // would go after.
    app_.reset();
    PrefInfo::SetStore(nullptr);
}

// Both Start and the replay writer use these lines, so a change here moves the point from which
// recorded paths are played.
std::vector<std::string> SolveSimulation::OpeningLines(const std::string& mode, int level) {
    return {fmt::format(R"({{"cmd":"play","mode":"{}","level":{}}})", mode, level),
            fmt::format(R"({{"cmd":"advance","frames":{}}})", kOpeningFrames)};
}

bool SolveSimulation::Start(std::string& problem) {
    eng::Screen::ResetToReference();
    ProjectSettings::Load();
    LaunchOptions options;
    options.mode = RunMode::Replay;
    app_ = GameAssembly::MakeApplication(options);
    GameAssembly::Install(*app_, driver_, {.headless = true});
    if (!app_->LoadScene(options.scene)) {
        problem = fmt::format("the scene '{}' could not be loaded", options.scene);
        return false;
    }
    for (const std::string& line : OpeningLines(mode_, level_)) {
        // An answer that is not a JSON object, or has no true "ok", ends the start with a reason
        // in `problem`.
        eng::Json answer = eng::Json::parse(driver_.Execute(line), nullptr, false);
        if (!answer.is_object() || !answer.value("ok", false)) {
            problem = answer.is_object() ? answer.value("error", "no reason given")
                                         : "the driver's answer was not JSON";
            return false;
        }
    }
    // Counting starts at 30, not 0, so totals compare directly with ReplayFrames, which also
    // counts the opening advance.
    frames_ = kOpeningFrames;
    return true;
}

// A missing controller counts as ended, and Observe reports it as lost.
bool SolveSimulation::Ended() const {
    const GameController* run = GameController::Instance();
    return run == nullptr || run->isLevelDone || run->isLevelWon();
}

Observation SolveSimulation::Play(const MacroAction& action) {
    // Once the level has ended, a move sends nothing and adds no frames. A move that was begun
    // counts in full, even if the level ends partway through it.
    if (!Ended()) {
        for (const std::string& line : action.CommandLines()) {
            driver_.Execute(line);
        }
        frames_ += action.frames;
    }
    return Observe();
}

Observation SolveSimulation::Observe() const {
    Observation seen;
    seen.frames = frames_;
    const GameController* run = GameController::Instance();
    seen.won = run != nullptr && run->isLevelWon();
    seen.lost = run == nullptr || (run->isLevelDone && !seen.won);
    eng::World& world = app_->world();
    KeyHash hash;
    if (PlayerManager* manager = PlayerManager::Instance()) {
        // The selected hero is part of the state, because the same move acts on another hero after
        // a switch.
        hash.Add(manager->SelectedIndex());
        for (const eng::Handle<PlayerController>& handle : manager->players) {
            PlayerController* hero = handle.Get();
            if (hero == nullptr) {
                continue;
            }
            seen.lost = seen.lost || hero->isDead;
            hash.Add(hero->collectedKey);
            hash.Add(hero->isDone ? 1 : 0);
            seen.progress += (hero->collectedKey >= 0 ? kProgressPerKey : 0) +
                             (hero->isDone ? kProgressPerDoneHero : 0);
            // A hero that is through is already in the hash and the progress, but adds no distance
            // and gives no direction.
            if (hero->isDone) {
                seen.selectedDone = seen.selectedDone || hero->isSelected;
                continue;
            }
            std::optional<eng::Vec2> goal = NextGoal(world, *hero);
            if (!goal) {
                continue;
            }
            eng::Vec2 place = hero->GetPos();
            seen.distance += Distance(place, *goal);
            // A goal 0.2 units to the right of the selected hero leaves the hint at 0; one 0.5
            // units to the right gives 1.
            if (hero->isSelected && std::abs(goal->x - place.x) > kOverheadReach) {
                seen.towards = goal->x > place.x ? 1 : -1;
            }
        }
    }
    // Only what the heroes can move tells states apart: saws and platforms on their own loops
    // would make every moment a new state.
    for (const eng::Rigidbody2D* body : world.FindComponents<eng::Rigidbody2D>()) {
        if (body->bodyType() == eng::RigidbodyType2D::Dynamic) {
            hash.AddPlace(body->gameObject().position());
        }
    }
    for (const Lever* lever : world.FindComponents<Lever>()) {
        hash.Add(lever->lastDir);
    }
    for (const LeverButton* button : world.FindComponents<LeverButton>()) {
        hash.Add(button->isTriggered ? 1 : 0);
    }
    // A tutorial that waits for a key holds the level until it is pressed: a state of its own.
    if (const OnScreenKeyHandler* keys = OnScreenKeyHandler::Instance()) {
        // Each flag has its own bit, so combinations stay apart: move and jump together give 1 + 4
        // = 5.
        hash.Add((keys->isMoveTut ? 1 : 0) | (keys->isSwitchTut ? 2 : 0) |
                 (keys->isJumpTut ? 4 : 0) | (keys->isZoomTut ? 8 : 0));
    }
    seen.key = hash.value();
    return seen;
}

}  // namespace tovarra::solver
