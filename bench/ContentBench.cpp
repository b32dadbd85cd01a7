#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <fmt/format.h>
#include <time.h>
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
#include "core/common/GameMode.h"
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
// The goals, printed beside each figure.
constexpr double kBoxRatioGoal = 1.3;                 // at most, at 300 and 3000 boxes
constexpr double kLevelSpeedGoal = 300.0;             // x real time, at least
constexpr double kColdStartGoalMilliseconds = 100.0;  // at most

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// CPU time of this thread: on a shared machine the wall clock also counts the time other
// processes held the core, which lands on either half of a ratio at random.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// What stepping took, on the thread's CPU clock and on the wall clock.
struct Spent {
    double cpu = 0.0;
    double wall = 0.0;
    Spent& operator+=(const Spent& other) {
        cpu += other.cpu;
        wall += other.wall;
        return *this;
    }
};

template <typename StepAll>
Spent Measure(StepAll stepAll) {
    const double cpuStart = ThreadSeconds();
    const Clock::time_point wallStart = Clock::now();
    stepAll();
    return {ThreadSeconds() - cpuStart, SecondsSince(wallStart)};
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

Spent RunBare(int count) {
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
    return Measure([&] {
        for (int frame = 0; frame < kFramesPerRun; ++frame) {
            world.Step(eng::Time::kFixedDeltaSeconds, eng::PhysicsWorld::kVelocityIterations,
                       eng::PhysicsWorld::kPositionIterations);
        }
    });
}

Spent RunPrefabs(int count) {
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
    return Measure([&] {
        for (int frame = 0; frame < kFramesPerRun; ++frame) {
            world.Step(eng::Time::kFixedDeltaSeconds);
        }
    });
}

// Goal: `ratio` at most 1.3 at 300 and 3000 boxes. It compares CPU time; `wall_ratio`, the
// same on the wall clock, shows how much the machine's load moved it.
void BM_BoxPrefabsAgainstBareBox2D(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    tovarra::ProjectSettings::Load();  // the prefab's layer is one the project declares
    Spent bare;
    Spent prefabs;
    for (auto _ : state) {
        bare += RunBare(count);
        prefabs += RunPrefabs(count);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["bare_ms_per_frame"] = 1e3 * bare.cpu / runs / kFramesPerRun;
    state.counters["prefab_ms_per_frame"] = 1e3 * prefabs.cpu / runs / kFramesPerRun;
    state.counters["ratio"] = bare.cpu > 0 ? prefabs.cpu / bare.cpu : 0.0;
    state.counters["wall_ratio"] = bare.wall > 0 ? prefabs.wall / bare.wall : 0.0;
    state.counters["goal"] = kBoxRatioGoal;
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

// The modes whose levels ship with replays, by the mode number a benchmark's first argument gives.
constexpr tovarra::GameMode kModesWithReplays[] = {tovarra::GameMode::Block,
                                                   tovarra::GameMode::Dungeon};

std::vector<std::string> ReplayLines(tovarra::GameMode mode, int level) {
    const fs::path file = eng::Resources::Root() / "levels" / std::string(tovarra::ModeName(mode)) /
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
    const std::vector<std::string> lines = ReplayLines(
        static_cast<tovarra::GameMode>(state.range(0)), static_cast<int>(state.range(1)));
    if (lines.empty()) {
        state.SkipWithError("no replay");
        return;
    }
    double simulated = 0.0;
    Spent spent;
    for (auto _ : state) {
        HeadlessGame game;
        game.Execute(lines.front());  // the level's load is measured on its own
        const Spent run = Measure([&] {
            for (std::size_t i = 1; i < lines.size(); ++i) {
                game.Execute(lines[i]);
                simulated += FramesOf(lines[i]) * kFrameSeconds;
            }
        });
        spent += run;
        state.SetIterationTime(run.wall);
    }
    // On the thread's CPU clock, as the box ratio; the wall clock's figure shows the load.
    state.counters["x_real_time"] = spent.cpu > 0 ? simulated / spent.cpu : 0.0;
    state.counters["wall_x_real_time"] = spent.wall > 0 ? simulated / spent.wall : 0.0;
    state.counters["goal"] = kLevelSpeedGoal;
}
// One run per shipped replay of every mode (arguments: mode number, level), so a new level is
// measured as soon as it ships. Looks past a gap in the numbering, so a level shipped ahead of
// its neighbours is measured too.
constexpr int kHighestReplayLookedFor = 200;
void EveryShippedReplay(benchmark::internal::Benchmark* bench) {
    bench->ArgNames({"mode", "level"});
    for (tovarra::GameMode mode : kModesWithReplays) {
        for (int level = 1; level <= kHighestReplayLookedFor; ++level) {
            if (ReplayLines(mode, level).empty()) {
                continue;
            }
            bench->Args({tovarra::ModeNumber(mode), level});
        }
    }
}
BENCHMARK(BM_ShippedLevelSimulation)
    ->Apply(EveryShippedReplay)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The heaviest level's load, from the play command to its first frame.
void BM_LevelLoad(benchmark::State& state) {
    const std::vector<std::string> lines =
        ReplayLines(tovarra::GameMode::Block, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        HeadlessGame game;
        const Clock::time_point start = Clock::now();
        benchmark::DoNotOptimize(game.Execute(lines.front()));
        state.SetIterationTime(SecondsSince(start));
    }
}
BENCHMARK(BM_LevelLoad)->Arg(7)->UseManualTime()->Unit(benchmark::kMillisecond);

// From nothing to the first frame of level 1, headless, making a new profile file as a first
// launch does. Goal: at most 100 ms (a whole process adds its own start and exit; see
// bench/process_figures.py).
void BM_ColdStart(benchmark::State& state) {
    const fs::path folder = fs::temp_directory_path() / fmt::format("tovarra-bench-{}", getpid());
    fs::create_directories(folder);
    int run = 0;
    for (auto _ : state) {
        const fs::path profile = folder / fmt::format("profile-{}.db", run++);
        const Clock::time_point start = Clock::now();
        HeadlessGame game(profile);
        benchmark::DoNotOptimize(game.loaded());
        game.Execute(R"({"cmd":"play","mode":"Block","level":1})");
        game.Execute(R"({"cmd":"advance","frames":1})");
        state.SetIterationTime(SecondsSince(start));
    }
    state.counters["goal_ms"] = kColdStartGoalMilliseconds;
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}
BENCHMARK(BM_ColdStart)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
