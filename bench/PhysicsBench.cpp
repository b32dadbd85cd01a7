#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

// The same scene twice: boxes in stacks of twenty falling onto a static ground, once in a bare
// Box2D world and once as engine objects stepped by World::Step. The difference is what the
// engine adds per step (transform sync and write-back, contact bookkeeping, the frame itself).
namespace {

constexpr float kBoxSize = 0.5f;         // m
constexpr float kSpacing = 0.6f;         // m between box centres
constexpr float kFirstRowHeight = 1.0f;  // m
constexpr int kRowsPerStack = 20;
constexpr int kStepsPerRun = 200;   // 4 s: falling, landing and settling
constexpr float kDensity = 1.0f;    // kg/m^2, so both worlds have the same masses
constexpr float kGravity = -9.81f;  // m/s^2

struct Placement {
    float x;
    float y;
};

Placement PlaceBox(int index, int count) {
    int stacks = (count + kRowsPerStack - 1) / kRowsPerStack;
    int stack = index / kRowsPerStack;
    int row = index % kRowsPerStack;
    // A slight stagger per row keeps the stacks from being perfectly balanced columns.
    float stagger = (row % 2 == 0) ? 0.0f : 0.05f;
    return {(static_cast<float>(stack) - 0.5f * static_cast<float>(stacks)) * kSpacing + stagger,
            kFirstRowHeight + static_cast<float>(row) * kSpacing};
}

float GroundWidth(int count) {
    int stacks = (count + kRowsPerStack - 1) / kRowsPerStack;
    return static_cast<float>(stacks) * kSpacing + 10.0f;
}

void BuildBare(b2World& world, int count) {
    b2BodyDef groundDefinition;
    groundDefinition.position.Set(0.0f, -0.5f);
    b2Body* ground = world.CreateBody(&groundDefinition);
    b2PolygonShape groundShape;
    groundShape.SetAsBox(0.5f * GroundWidth(count), 0.5f);
    ground->CreateFixture(&groundShape, 0.0f);

    b2PolygonShape boxShape;
    boxShape.SetAsBox(0.5f * kBoxSize, 0.5f * kBoxSize);
    b2FixtureDef boxFixture;
    boxFixture.shape = &boxShape;
    boxFixture.density = kDensity;
    boxFixture.friction = 0.4f;
    for (int i = 0; i < count; ++i) {
        Placement at = PlaceBox(i, count);
        b2BodyDef definition;
        definition.type = b2_dynamicBody;
        definition.position.Set(at.x, at.y);
        definition.angularDamping = 0.05f;
        world.CreateBody(&definition)->CreateFixture(&boxFixture);
    }
}

void BuildEngine(eng::World& world, int count) {
    eng::GameObject& ground = world.CreateObject("Ground");
    ground.SetPosition({0.0f, -0.5f});
    ground.AddComponent<eng::BoxCollider2D>()->SetSize({GroundWidth(count), 1.0f});
    for (int i = 0; i < count; ++i) {
        Placement at = PlaceBox(i, count);
        eng::GameObject& box = world.CreateObject("Box");
        box.SetPosition({at.x, at.y});
        box.AddComponent<eng::Rigidbody2D>()->SetUseAutoMass(true);
        auto* collider = box.AddComponent<eng::BoxCollider2D>();
        collider->SetSize({kBoxSize, kBoxSize});
        collider->SetDensity(kDensity);
    }
}

void ReportPerStep(benchmark::State& state) {
    state.counters["step"] = benchmark::Counter(
        kStepsPerRun, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["bodies"] = static_cast<double>(state.range(0));
}

void BM_BareBox2DStep(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<b2World>(b2Vec2(0.0f, kGravity));
        BuildBare(*world, count);
        state.ResumeTiming();
        for (int step = 0; step < kStepsPerRun; ++step) {
            world->Step(eng::Time::kFixedDeltaSeconds, 8, 3);
        }
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    ReportPerStep(state);
}
BENCHMARK(BM_BareBox2DStep)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_EngineWorldStep(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<eng::World>();
        BuildEngine(*world, count);
        state.ResumeTiming();
        // One frame of exactly one fixed step each.
        for (int step = 0; step < kStepsPerRun; ++step) {
            world->Step(eng::Time::kFixedDeltaSeconds);
        }
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    ReportPerStep(state);
}
BENCHMARK(BM_EngineWorldStep)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
