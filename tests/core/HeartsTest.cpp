#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "core/common/Hearts.h"
#include "core/common/PrefInfo.h"
#include "engine/KeyValueStore.h"

namespace tovarra::test {
namespace {

class HeartsTest : public ::testing::Test {
protected:
    void SetUp() override {
        store = eng::KeyValueStore::OpenInMemory();
        ASSERT_NE(store, nullptr);
        PrefInfo::SetStore(store.get());
    }
    void TearDown() override { PrefInfo::SetStore(nullptr); }

    std::unique_ptr<eng::KeyValueStore> store;
};

// The heroes spend and earn hearts through the hook; the economy must have filled it in from
// start-up, or a hero with hearts left would be offered a continue.
TEST_F(HeartsTest, TheHookSpendsAndTopsUpTheStoredHearts) {
    PrefInfo::SetHeart(1);
    EXPECT_EQ(Hearts::Count(), 1);
    Hearts::Use();
    EXPECT_EQ(PrefInfo::GetHeart(), 0);
    Hearts::Use();
    EXPECT_EQ(PrefInfo::GetHeart(), 0) << "never below none";
    Hearts::Add(3);
    EXPECT_EQ(Hearts::Count(), 3);
}

TEST_F(HeartsTest, UnhookedThereIsNoHeartToSpendAndATopUpGoesNowhere) {
    Hearts::Hooks economy = std::exchange(Hearts::hooks(), Hearts::Hooks{});
    PrefInfo::SetHeart(2);
    const int count = Hearts::Count();
    Hearts::Use();
    Hearts::Add(3);
    const int stored = PrefInfo::GetHeart();
    Hearts::hooks() = std::move(economy);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(stored, 2);
}

}  // namespace
}  // namespace tovarra::test
