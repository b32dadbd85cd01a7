#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/FrameSystem.h"
#include "engine/World.h"

namespace eng {
namespace {

// Writes each call into a shared journal so the order across systems is visible.
class JournalSystem : public FrameSystem {
public:
    JournalSystem(std::vector<std::string>& journal, std::string name, int order)
        : journal_(journal), name_(std::move(name)), order_(order) {}
    void BeginFrame(World&) override { journal_.push_back(name_ + ".begin"); }
    void Render(World&) override { journal_.push_back(name_ + ".render"); }
    int Order() const override { return order_; }

private:
    std::vector<std::string>& journal_;
    std::string name_;
    int order_;
};

// Adds a system the first time it begins a frame, as a lazily made service does when a tap
// first asks for it. Many extra systems force the list to grow under the walk.
class SpawningSystem : public JournalSystem {
public:
    SpawningSystem(std::vector<std::string>& journal, int spawnCount)
        : JournalSystem(journal, "spawner", 0), journal_(journal), spawnCount_(spawnCount) {}
    void BeginFrame(World& world) override {
        JournalSystem::BeginFrame(world);
        for (int i = 0; i < spawnCount_; ++i) {
            world.AddSystem(
                std::make_unique<JournalSystem>(journal_, "late" + std::to_string(i), -1));
            EXPECT_NE(world.GetSystem<JournalSystem>(), nullptr);
        }
        spawnCount_ = 0;
    }

private:
    std::vector<std::string>& journal_;
    int spawnCount_;
};

TEST(FrameSystemTest, ASystemAddedDuringTheWalkJoinsAfterItAndRunsOnceInOrder) {
    std::vector<std::string> journal;
    World world;
    world.AddSystem(std::make_unique<SpawningSystem>(journal, 9));
    world.AddSystem(std::make_unique<JournalSystem>(journal, "after", 1));

    world.Step(1.0f / 60.0f);
    // The new system missed this frame's beginning but joined before its rendering, by order.
    ASSERT_GE(journal.size(), 3u);
    EXPECT_EQ(journal[0], "spawner.begin");
    EXPECT_EQ(journal[1], "after.begin");
    EXPECT_EQ(journal[2], "late0.render");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "spawner.render"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "after.render"), 1);

    journal.clear();
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(journal.front(), "late0.begin") << "the lowest order runs first from the next frame";
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "spawner.begin"), 1);
}

}  // namespace
}  // namespace eng
