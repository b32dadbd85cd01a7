// The coin pool: filled over frames, one coin per marker wherever the pool sits, hidden again
// with its marker or at a new run.
#include <gtest/gtest.h>

#include <vector>

#include "enemies/EnemyFixture.h"
#include "enemies/SpawnPoint.h"
#include "enemies/Spawner.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace tovarra::test {
namespace {

class SpawnerTest : public EnemyFixture {
protected:
    Spawner& MakeSpawner(std::vector<eng::AssetPath> prefabs, std::vector<int> counts) {
        eng::GameObject& object = world->CreateObject("Spawner");
        // Held inactive while the component is added and its lists are filled, so that the spawner
        // first becomes active with its prefabs and counts in place.
        object.SetActive(false);
        auto* spawner = object.AddComponent<Spawner>();
        spawner->prefabs = std::move(prefabs);
        spawner->defaultCounts = std::move(counts);
        object.SetActive(true);
        return *spawner;
    }
    static constexpr float kFrame = 1.0f / 60.0f;
    void Frames(int count) { world->StepFrames(count, kFrame); }
};

TEST_F(SpawnerTest, ThePoolsFillAtOneCopyPerSixFramesAndATypeWithoutACountGetsNone) {
    // Two prefabs but one count: the second type has no entry in the counts.
    Spawner& spawner = MakeSpawner({{"prefabs/Coin"}, {"prefabs/Coin"}}, {3});
    // Five frames are 0.083 seconds, still short of the tenth; the three after them bring it to
    // 0.133, and the first copy is there.
    Frames(5);
    EXPECT_EQ(spawner.PoolSize(0), 0u) << "waits a tenth of a second";
    Frames(3);
    EXPECT_EQ(spawner.PoolSize(0), 1u);
    Frames(Spawner::kFramesPerCopy);
    EXPECT_EQ(spawner.PoolSize(0), 2u);
    // Far more time than the third copy needs, so a pool that went past its count would show.
    Frames(Spawner::kFramesPerCopy * 5);
    EXPECT_EQ(spawner.PoolSize(0), 3u);
    EXPECT_EQ(spawner.PoolSize(1), 0u) << "no count: no copies, and no crash";
    EXPECT_FALSE(spawner.isFilling());
}

TEST_F(SpawnerTest, EachMarkerPlacesOneCoinAtItsWorldPlaceAndHidesItWhenDisabled) {
    Spawner& spawner = MakeSpawner({{"prefabs/Coin"}}, {2});
    // The pool is moved and doubled in size so that a coin which took its place or scale from the
    // pool would fail the checks below.
    spawner.gameObject().SetPosition({50.0f, -20.0f});
    spawner.gameObject().SetLocalScale({2.0f, 2.0f});
    Frames(30);
    ASSERT_EQ(spawner.PoolSize(0), 2u);
    eng::GameObject& level = world->CreateObject("Level");
    level.SetPosition({3.0f, 1.0f});
    std::vector<SpawnPoint*> markers;
    // The level stands at (3, 1), so the markers are at (3, 3), (4, 3) and (5, 3) in the world.
    for (int i = 0; i < 3; ++i) {
        eng::GameObject& marker = world->CreateObject("Marker", &level);
        marker.SetLocalPosition({static_cast<float>(i), 2.0f});
        markers.push_back(marker.AddComponent<SpawnPoint>());
    }
    // Three markers draw on two copies, so the pool has to grow by one.
    Frames(3);
    EXPECT_EQ(spawner.PoolSize(0), 3u) << "the third marker made a new coin";
    for (SpawnPoint* marker : markers) {
        eng::GameObject* coin = marker->placed();
        ASSERT_NE(coin, nullptr);
        EXPECT_TRUE(coin->activeSelf());
        EXPECT_NEAR(coin->position().x, marker->gameObject().position().x, 1e-4f);
        EXPECT_NEAR(coin->position().y, marker->gameObject().position().y, 1e-4f);
        EXPECT_NEAR(coin->lossyScale().x, 1.0f, 1e-4f) << "the marker's size, not the pool's";
    }
    EXPECT_NE(markers[0]->placed(), markers[1]->placed());
    markers[1]->gameObject().SetActive(false);
    EXPECT_FALSE(markers[1]->placed()->activeSelf());
    // Enabling the marker again must not bring its coin back.
    markers[1]->gameObject().SetActive(true);
    Frames(2);
    EXPECT_FALSE(markers[1]->placed()->activeSelf()) << "placed once, not again";
    spawner.ClearAll();
    for (SpawnPoint* marker : markers) {
        EXPECT_FALSE(marker->placed()->activeSelf());
    }
    // All three coins are hidden now, so this one comes from the pool and the size stays at 3.
    EXPECT_NE(spawner.Get(SpawnType::Coin), nullptr);
    EXPECT_EQ(spawner.PoolSize(0), 3u) << "cleared copies are reused";
}

}  // namespace
}  // namespace tovarra::test
