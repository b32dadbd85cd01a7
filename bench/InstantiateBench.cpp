/*
 * Times copying and then destroying a tree of 500 objects inside one world. The template is built
 * once before the loop and every iteration copies that same original. Its elements carry a small
 * component, so a copy has plain values, an object handle and a vector to deal with.
 */
#include <benchmark/benchmark.h>

#include "engine/Component.h"
#include "engine/ComponentRegistry.h"
#include "engine/SceneIO.h"
#include "engine/World.h"

namespace {

constexpr int kTemplateObjects = 500;

// A typical level-element component: a few numbers, a reference and a path.
class BenchMover : public eng::Component {
    TOVARRA_COMPONENT(BenchMover)
public:
    float speed = 2.0f;
    int waypoints = 3;
    eng::Handle<eng::GameObject> partner;
    std::vector<eng::Vec2> path{{0, 0}, {1, 0}, {1, 1}};
    void Reflect(eng::Archive& archive) override {
        archive.Field("speed", speed);
        archive.Field("waypoints", waypoints);
        archive.Field("partner", partner);
        archive.Field("path", path);
    }
};
TOVARRA_REGISTER_COMPONENT(BenchMover);

eng::GameObject& BuildTemplate(eng::World& world) {
    eng::GameObject& root = world.CreateObject("Template");
    eng::GameObject* group = nullptr;
    eng::GameObject* previous = &root;
    // Counting from 1 leaves room for the root in the total. Groups are made at i = 1, 26, ...
    // 476, so 1 root, 20 groups and 479 elements give 500, and `group` is set before the first
    // element needs it.
    for (int i = 1; i < kTemplateObjects; ++i) {
        if (i % 25 == 1) {
            group = &world.CreateObject("Group", &root);
            continue;
        }
        eng::GameObject& object = world.CreateObject("Element", group);
        object.SetLocalPosition({static_cast<float>(i), 0});
        auto* mover = object.AddComponent<BenchMover>();
        // Links each element to the one before it, across groups too, and the first to the root,
        // so every handle points inside the tree.
        mover->partner = previous;
        previous = &object;
    }
    root.SetActive(false);
    return root;
}

void BM_Instantiate500ObjectTemplate(benchmark::State& state) {
    eng::World world;
    eng::GameObject& original = BuildTemplate(world);
    for (auto _ : state) {
        eng::GameObject* copy = eng::SceneIO::Instantiate(original, nullptr);
        benchmark::DoNotOptimize(copy);
        // Destruction is timed as well; without it the copies would pile up in the world from one
        // iteration to the next.
        world.DestroyImmediate(*copy);
    }
    state.SetItemsProcessed(state.iterations() * kTemplateObjects);
}
BENCHMARK(BM_Instantiate500ObjectTemplate)->Unit(benchmark::kMillisecond);

}  // namespace
