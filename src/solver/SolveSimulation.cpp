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
constexpr int kProgressPerKey = 1;
constexpr int kProgressPerDoneHero = 3;

class KeyHash {
public:
    void Add(int64_t value) {
        for (int byte = 0; byte < 8; ++byte) {
            hash_ ^= static_cast<uint64_t>(value >> (byte * 8)) & 0xffu;
            hash_ *= 0x100000001b3ull;
        }
    }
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

template <typename Goal>
float NearestWithId(const eng::World& world, int id, eng::Vec2 from) {
    float best = std::numeric_limits<float>::infinity();
    for (const Goal* goal : world.FindComponents<Goal>()) {
        if (goal->id == id) {
            best = std::min(best, Distance(from, goal->gameObject().position()));
        }
    }
    return best;
}

float NearestPrison(const eng::World& world, eng::Vec2 from) {
    float best = std::numeric_limits<float>::infinity();
    for (const Prison* prison : world.FindComponents<Prison>()) {
        best = std::min(best, Distance(from, prison->gameObject().position()));
    }
    return best;
}

// How far a hero still has to go: to its key first, then to its door or, without one, a prison.
float GoalDistance(const eng::World& world, PlayerController& hero) {
    if (hero.isDone) {
        return 0;
    }
    eng::Vec2 place = hero.GetPos();
    float distance = hero.collectedKey < 0 ? NearestWithId<Key>(world, hero.id, place)
                                           : NearestWithId<Door>(world, hero.id, place);
    if (!std::isfinite(distance)) {
        distance = NearestPrison(world, place);
    }
    return std::isfinite(distance) ? distance : 0.0f;
}

}  // namespace

SolveSimulation::SolveSimulation(std::string mode, int level)
    : mode_(std::move(mode)), level_(level) {}

SolveSimulation::~SolveSimulation() {
    app_.reset();
    PrefInfo::SetStore(nullptr);
}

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
        eng::Json answer = eng::Json::parse(driver_.Execute(line), nullptr, false);
        if (!answer.is_object() || !answer.value("ok", false)) {
            problem = answer.is_object() ? answer.value("error", "no reason given")
                                         : "the driver's answer was not JSON";
            return false;
        }
    }
    frames_ = kOpeningFrames;
    return true;
}

bool SolveSimulation::Ended() const {
    const GameController* run = GameController::Instance();
    return run == nullptr || run->isLevelDone || run->isLevelWon();
}

Observation SolveSimulation::Play(const MacroAction& action) {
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
            seen.distance += GoalDistance(world, *hero);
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
    seen.key = hash.value();
    return seen;
}

}  // namespace tovarra::solver
