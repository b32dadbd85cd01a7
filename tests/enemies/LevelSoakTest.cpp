// One hundred level runs in one process leave no more live objects or memory behind than ten.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "enemies/Spawner.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "level/TiledLevelLoader.h"
#include "support/HeadlessGame.h"

namespace tovarra::test {
namespace {

// AddressSanitizer keeps freed memory in quarantine, so resident size grows without a leak there.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitizedBuild = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitizedBuild = true;
#else
constexpr bool kSanitizedBuild = false;
#endif
#else
constexpr bool kSanitizedBuild = false;
#endif

constexpr int kRuns = 100;
// With more levels than that allows, the cycle is played this many times over instead.
constexpr int kCyclesWhenLong = 3;
// Allocator pages and caches settle in the first runs; later growth beyond this is a leak.
constexpr long kAllowedGrowthKiB = 8 * 1024;

std::size_t CountObjects(const eng::GameObject& object) {
    std::size_t count = 1;
    for (const auto& child : object.children()) {
        count += CountObjects(*child);
    }
    return count;
}

std::size_t LiveObjects(eng::World& world) {
    std::size_t count = 0;
    for (const auto& root : world.roots()) {
        count += CountObjects(*root);
    }
    return count;
}

// Every shipped map of the mode, so levels added later join the cycle by themselves.
int ShippedBlockLevels() {
    int count = 0;
    while (TiledLevelLoader::Exists("Block/Level " + std::to_string(count + 1))) {
        ++count;
    }
    return count;
}

long ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

TEST(LevelSoak, AHundredRunsInOneProcessGrowNeitherObjectsNorMemory) {
    HeadlessGame game;
    ASSERT_TRUE(game.loaded());
    const int shippedLevels = ShippedBlockLevels();
    // The warm-up plays every level once, so each pool a level draws from has grown to its size.
    const int warmUpRuns = shippedLevels;
    const int runs = std::max(kRuns, kCyclesWhenLong * shippedLevels);
    ASSERT_LT(warmUpRuns, runs / 2) << "too few runs after the warm-up to show growth";
    std::size_t objectsAfterWarmUp = 0;
    std::size_t coinsAfterWarmUp = 0;
    long memoryAfterWarmUp = 0;
    for (int run = 0; run < runs; ++run) {
        const int level = run % shippedLevels + 1;
        const std::string answer =
            game.Execute(R"({"cmd":"play","mode":"Block","level":)" + std::to_string(level) + "}");
        ASSERT_NE(answer.find(R"("ok":true)"), std::string::npos) << answer;
        game.Execute(R"({"cmd":"advance","seconds":1.5})");
        if (run + 1 == warmUpRuns) {
            objectsAfterWarmUp = LiveObjects(game.app().world());
            coinsAfterWarmUp =
                Spawner::Instance() != nullptr ? Spawner::Instance()->PoolSize(0) : 0;
            memoryAfterWarmUp = ResidentKiB();
        }
    }
    // The same level as at the end of the warm-up, so the same content is loaded.
    const int last = (warmUpRuns - 1) % shippedLevels + 1;
    game.Execute(R"({"cmd":"play","mode":"Block","level":)" + std::to_string(last) + "}");
    game.Execute(R"({"cmd":"advance","seconds":1.5})");
    EXPECT_EQ(LiveObjects(game.app().world()), objectsAfterWarmUp);
    ASSERT_NE(Spawner::Instance(), nullptr) << "the main scene carries the coin pool";
    EXPECT_EQ(Spawner::Instance()->PoolSize(0), coinsAfterWarmUp) << "coins are reused";
    if (!kSanitizedBuild) {
        EXPECT_LT(ResidentKiB() - memoryAfterWarmUp, kAllowedGrowthKiB)
            << "resident memory grew from " << memoryAfterWarmUp << " KiB";
    }
}

}  // namespace
}  // namespace tovarra::test
