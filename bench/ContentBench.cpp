#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <fmt/format.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/AutomationDriver.h"
#include "app/EngineCommands.h"
#include "app/EngineSystems.h"
#include "app/GameModules.h"
#include "app/LaunchOptions.h"
#include "app/PrefCommands.h"
#include "app/ProjectSettings.h"
#include "app/StateCommand.h"
#include "core/common/PrefInfo.h"
#include "engine/Archive.h"
#include "engine/GameObject.h"
#include "engine/KeyValueStore.h"
#include "engine/Resources.h"
#include "engine/SceneIO.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"

// What real content costs: shipped prefabs against bare Box2D with the same bodies, and the
// shipped levels against real time, each ratio measured within the same run.
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kFramesPerRun = 200;         // one fixed step each
constexpr float kBoxPrefabGravity = 1.6f;  // the prefab's gravity scale
constexpr float kGravity = -9.81f;         // m/s^2
constexpr float kBoxSide = 1.0f;           // m, the prefab's collider
constexpr float kBoxMass = 1.0f;           // kg
constexpr float kSpacing = 1.1f;           // m between box centres
constexpr int kRowsPerStack = 20;
constexpr double kFrameSeconds = eng::Time::kHeadlessFrameSeconds;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

eng::Vec2 PlaceBox(int index, int count) {
    const int stacks = (count + kRowsPerStack - 1) / kRowsPerStack;
    const int stack = index / kRowsPerStack;
    const int row = index % kRowsPerStack;
    const float stagger = (row % 2 == 0) ? 0.0f : 0.05f;
    return {(static_cast<float>(stack) - 0.5f * static_cast<float>(stacks)) * kSpacing + stagger,
            1.0f + static_cast<float>(row) * kSpacing};
}

float GroundWidth(int count) {
    const int stacks = (count + kRowsPerStack - 1) / kRowsPerStack;
    return static_cast<float>(stacks) * kSpacing + 10.0f;
}

double RunBare(int count) {
    b2World world(b2Vec2(0.0f, kGravity));
    b2BodyDef groundDefinition;
    groundDefinition.position.Set(0.0f, -0.5f);
    b2PolygonShape groundShape;
    groundShape.SetAsBox(0.5f * GroundWidth(count), 0.5f);
    world.CreateBody(&groundDefinition)->CreateFixture(&groundShape, 0.0f);
    b2PolygonShape boxShape;
    boxShape.SetAsBox(0.5f * kBoxSide, 0.5f * kBoxSide);
    b2FixtureDef fixture;
    fixture.shape = &boxShape;
    fixture.density = kBoxMass / (kBoxSide * kBoxSide);
    fixture.friction = 0.4f;
    for (int i = 0; i < count; ++i) {
        const eng::Vec2 at = PlaceBox(i, count);
        b2BodyDef definition;
        definition.type = b2_dynamicBody;
        definition.position.Set(at.x, at.y);
        definition.fixedRotation = true;
        definition.gravityScale = kBoxPrefabGravity;
        world.CreateBody(&definition)->CreateFixture(&fixture);
    }
    const Clock::time_point start = Clock::now();
    for (int frame = 0; frame < kFramesPerRun; ++frame) {
        world.Step(eng::Time::kFixedDeltaSeconds, eng::PhysicsWorld::kVelocityIterations,
                   eng::PhysicsWorld::kPositionIterations);
    }
    return SecondsSince(start);
}

double RunPrefabs(int count) {
    eng::World world;
    auto render = std::make_unique<eng::RenderSystem>(std::make_unique<eng::NullRenderDevice>());
    render->SetDrawing(false);  // as headless runs
    world.AddSystem(std::move(render));
    eng::GameObject& camera = world.CreateObject("Camera");
    camera.AddComponent<eng::Camera>()->orthographicSize = 20.0f;
    eng::GameObject& ground = world.CreateObject("Ground");
    ground.SetPosition({0.0f, -0.5f});
    ground.AddComponent<eng::BoxCollider2D>()->SetSize({GroundWidth(count), 1.0f});
    for (int i = 0; i < count; ++i) {
        if (eng::GameObject* box = eng::SceneIO::InstantiatePrefab(world, "Box", nullptr)) {
            box->SetPosition(PlaceBox(i, count));
        }
    }
    const Clock::time_point start = Clock::now();
    for (int frame = 0; frame < kFramesPerRun; ++frame) {
        world.Step(eng::Time::kFixedDeltaSeconds);
    }
    return SecondsSince(start);
}

// Goal: at most 1.3 at 300 and 3000 boxes.
void BM_BoxPrefabsAgainstBareBox2D(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    double bare = 0.0;
    double prefabs = 0.0;
    for (auto _ : state) {
        bare += RunBare(count);
        prefabs += RunPrefabs(count);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["bare_ms_per_frame"] = 1e3 * bare / runs / kFramesPerRun;
    state.counters["prefab_ms_per_frame"] = 1e3 * prefabs / runs / kFramesPerRun;
    state.counters["ratio"] = bare > 0 ? prefabs / bare : 0.0;
}
BENCHMARK(BM_BoxPrefabsAgainstBareBox2D)
    ->Arg(30)
    ->Arg(300)
    ->Arg(3000)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

// One game set up as `tovarra --headless` sets it up, on an in-memory profile unless a file
// is given.
class HeadlessGame {
public:
    explicit HeadlessGame(const fs::path& profile = {}) {
        eng::Screen::ResetToReference();
        tovarra::ProjectSettings::Load();
        tovarra::ApplicationSettings settings;
        if (!profile.empty()) {
            settings.store = eng::KeyValueStore::Open(profile);
        }
        app_ = std::make_unique<tovarra::Application>(std::move(settings));
        tovarra::InstallEngineSystems(app_->world(), {true});
        tovarra::RegisterEngineCommands(driver_, *app_);
        tovarra::RegisterPrefCommands(driver_, app_->store());
        tovarra::RegisterStateCommand(driver_, *app_);
        tovarra::InstallGameModules(*app_, driver_);
        loaded_ = app_->LoadScene(tovarra::kFirstSceneName);
    }
    ~HeadlessGame() {
        app_.reset();
        tovarra::PrefInfo::SetStore(nullptr);
    }
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    bool loaded() const { return loaded_; }
    std::string Execute(const std::string& line) { return driver_.Execute(line); }

private:
    std::unique_ptr<tovarra::Application> app_;
    tovarra::AutomationDriver driver_;
    bool loaded_ = false;
};

std::vector<std::string> ReplayLines(int level) {
    const fs::path file = eng::Resources::Root() / "levels" / "Block" /
                          ("Level " + std::to_string(level) + ".replay");
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) {
            lines.push_back(line);
        }
    }
    return lines;
}

int FramesOf(const std::string& line) {
    const eng::Json command = eng::Json::parse(line, nullptr, false);
    if (!command.is_object() || command.value("cmd", "") != "advance") {
        return 0;
    }
    if (command.contains("frames")) {
        return command.value("frames", 0);
    }
    return static_cast<int>(command.value("seconds", 0.0) / kFrameSeconds + 0.5);
}

// Every shipped level's replay, in process; goal: 300x real time or more.
void BM_ShippedLevelSimulation(benchmark::State& state) {
    const std::vector<std::string> lines = ReplayLines(static_cast<int>(state.range(0)));
    if (lines.empty()) {
        state.SkipWithError("no replay");
        return;
    }
    double simulated = 0.0;
    double spent = 0.0;
    for (auto _ : state) {
        HeadlessGame game;
        game.Execute(lines.front());  // the level's load is measured on its own
        const Clock::time_point start = Clock::now();
        for (std::size_t i = 1; i < lines.size(); ++i) {
            game.Execute(lines[i]);
            simulated += FramesOf(lines[i]) * kFrameSeconds;
        }
        const double seconds = SecondsSince(start);
        spent += seconds;
        state.SetIterationTime(seconds);
    }
    state.counters["x_real_time"] = spent > 0 ? simulated / spent : 0.0;
}
BENCHMARK(BM_ShippedLevelSimulation)
    ->DenseRange(1, 14)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The heaviest level's load, from the play command to its first frame.
void BM_LevelLoad(benchmark::State& state) {
    const std::vector<std::string> lines = ReplayLines(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        HeadlessGame game;
        const Clock::time_point start = Clock::now();
        benchmark::DoNotOptimize(game.Execute(lines.front()));
        state.SetIterationTime(SecondsSince(start));
    }
}
BENCHMARK(BM_LevelLoad)->Arg(7)->UseManualTime()->Unit(benchmark::kMillisecond);

// From nothing to the first scene loaded, headless, making a new profile file as a first
// launch does.
void BM_ColdStart(benchmark::State& state) {
    const fs::path folder = fs::temp_directory_path() / fmt::format("tovarra-bench-{}", getpid());
    fs::create_directories(folder);
    int run = 0;
    for (auto _ : state) {
        const fs::path profile = folder / fmt::format("profile-{}.db", run++);
        const Clock::time_point start = Clock::now();
        HeadlessGame game(profile);
        benchmark::DoNotOptimize(game.loaded());
        state.SetIterationTime(SecondsSince(start));
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}
BENCHMARK(BM_ColdStart)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
