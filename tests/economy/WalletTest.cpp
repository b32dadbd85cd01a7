/*
 * Checks the sums of coins, gems and hearts and the counters that show them. The fixture puts a
 * new in-memory store behind PrefInfo, and the tests set balances there, change them through the
 * static managers, and compare the stored values, the events raised and the label texts. The
 * managers' events outlive a single test, so listeners added by hand are removed by token before
 * the locals they capture go. Counter tests build their objects in a world and run a frame before
 * they change a balance.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "core/common/PrefInfo.h"
#include "economy/CoinManager.h"
#include "economy/CoinPanel.h"
#include "economy/HeartIcon.h"
#include "economy/HeartManager.h"
#include "engine/GameObject.h"
#include "engine/KeyValueStore.h"
#include "engine/World.h"
#include "engine/ui/Label.h"

namespace tovarra::test {
namespace {

class WalletTest : public ::testing::Test {
protected:
    void SetUp() override {
        store = eng::KeyValueStore::OpenInMemory();
        ASSERT_NE(store, nullptr);
        // PrefInfo gets a bare pointer; the fixture stays the owner.
        PrefInfo::SetStore(store.get());
    }
    // Runs before the fixture's members are destroyed, so PrefInfo drops its pointer while the
    // store is still alive.
    void TearDown() override { PrefInfo::SetStore(nullptr); }

    std::unique_ptr<eng::KeyValueStore> store;
};

// One row sets coins and gems to the same start and expects the same result from both. The name
// becomes part of the test's name, so it must be unique and made of letters and digits.
struct SumCase {
    const char* name;
    int start;
    int amount;
    int expected;
};

class WalletSumTest : public WalletTest, public ::testing::WithParamInterface<SumCase> {};

TEST_P(WalletSumTest, CoinsAndGemsSaturateInsteadOfWrapping) {
    const SumCase& c = GetParam();
    // The start is written straight to the store, which leaves the manager's sum as the one step
    // under test.
    PrefInfo::SetCoin(c.start);
    PrefInfo::SetGem(c.start);
    CoinManager::AddCoin(c.amount);
    CoinManager::AddGem(c.amount);
    EXPECT_EQ(CoinManager::GetCoin(), c.expected);
    EXPECT_EQ(PrefInfo::GetCoin(), c.expected) << "stored at once";
    EXPECT_EQ(CoinManager::GetGem(), c.expected);
}

// The last three rows pass the ends of int: INT_MAX - 5 + 100 would be 95 too high and stays at
// INT_MAX, while INT_MIN + 5 - 100 would be 95 too low and stays at INT_MIN. An ordinary negative
// balance is allowed, so the floor is INT_MIN and not zero.
INSTANTIATE_TEST_SUITE_P(Sums, WalletSumTest,
                         ::testing::Values(SumCase{"Plain", 1000, 250, 1250},
                                           SumCase{"Spend", 1000, -500, 500},
                                           SumCase{"ZeroKeeps", 7, 0, 7},
                                           SumCase{"TopHoldsAtMax", INT_MAX - 5, 100, INT_MAX},
                                           SumCase{"MaxPlusMax", INT_MAX, INT_MAX, INT_MAX},
                                           SumCase{"BottomHoldsAtMin", INT_MIN + 5, -100, INT_MIN}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both listeners write to one list, so the order of the two events shows as well as their values.
TEST_F(WalletTest, AddCoinTellsTheAmountBeforeTheNewBalance) {
    PrefInfo::SetCoin(40);
    std::vector<std::string> heard;
    eng::Event<int, int>::Token added = CoinManager::onAdded().Add([&](int coins, int gems) {
        // Reading the stored balance inside the handler shows whether the sum has been written yet
        // when the event is raised.
        heard.push_back("added " + std::to_string(coins) + "/" + std::to_string(gems) + " at " +
                        std::to_string(PrefInfo::GetCoin()));
    });
    auto updated =
        CoinManager::onUpdate().Add([&](const std::string& coin, const std::string& gem) {
            heard.push_back("update " + coin + "/" + gem);
        });
    // A zero amount still raises both events.
    CoinManager::AddCoin(0);
    CoinManager::AddCoin(-50);
    CoinManager::AddGem(5);
    // The lambdas hold references to the local list, so a listener left behind would write to a
    // dead vector in a later test.
    CoinManager::onAdded().Remove(added);
    CoinManager::onUpdate().Remove(updated);
    // With 40 coins, adding -50 is heard while 40 is still stored, and only then comes the update
    // with -10. Adding gems raises the same pair, with the coin amount at 0.
    EXPECT_EQ(heard,
              (std::vector<std::string>{"added 0/0 at 40", "update 40/0", "added -50/0 at 40",
                                        "update -10/0", "added 0/5 at -10", "update -10/5"}));
}

struct HeartCase {
    const char* name;
    int start;
    int amount;
    int expected;
};

class HeartSumTest : public WalletTest, public ::testing::WithParamInterface<HeartCase> {};

// The total is held between 0 and 100, while the added event carries the amount as asked: 99 plus
// 3 reports 3 and then a total of 100. Both events come exactly once, even when the count does not
// change.
TEST_P(HeartSumTest, HeartsStayBetweenNoneAndTheCap) {
    const HeartCase& c = GetParam();
    PrefInfo::SetHeart(c.start);
    std::vector<int> added;
    std::vector<int> totals;
    auto onAdded = HeartManager::onAdded().Add([&](int amount) { added.push_back(amount); });
    auto onUpdate = HeartManager::onUpdate().Add([&](int total) { totals.push_back(total); });
    HeartManager::AddHeart(c.amount);
    HeartManager::onAdded().Remove(onAdded);
    HeartManager::onUpdate().Remove(onUpdate);
    EXPECT_EQ(HeartManager::currentHeart(), c.expected);
    EXPECT_EQ(PrefInfo::GetHeart(), c.expected) << "stored at once";
    EXPECT_EQ(added, std::vector<int>{c.amount}) << "the counters hear the amount asked for";
    EXPECT_EQ(totals, std::vector<int>{c.expected});
}

// 50 + INT_MAX does not fit in an int, so the cap has to hold without a wrapped sum. The last row
// adds nothing, yet brings a stored 5000 down to 100.
INSTANTIATE_TEST_SUITE_P(Sums, HeartSumTest,
                         ::testing::Values(HeartCase{"Pickup", 1, 3, 4},
                                           HeartCase{"CapCutsAPickup", 99, 3, 100},
                                           HeartCase{"AtTheCap", 100, 1, 100},
                                           HeartCase{"HugeAmount", 50, INT_MAX, 100},
                                           HeartCase{"NeverBelowNone", 2, INT_MIN, 0},
                                           HeartCase{"StoredAboveTheCap", 5000, 0, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WalletTest, AFreshProfileHasOneHeart) {
    // No heart count was written before this, so 1 is what an unset count reads as.
    EXPECT_EQ(HeartManager::currentHeart(), 1);
}

TEST_F(WalletTest, UseHeartSpendsOneAndAtNoneChangesAndRaisesNothing) {
    PrefInfo::SetHeart(1);
    // Counts both events together, so one spent heart makes 2.
    int raised = 0;
    int lastAdded = 0;
    auto onAdded = HeartManager::onAdded().Add([&](int amount) {
        ++raised;
        lastAdded = amount;
    });
    auto onUpdate = HeartManager::onUpdate().Add([&](int) { ++raised; });
    HeartManager::UseHeart();
    EXPECT_EQ(HeartManager::currentHeart(), 0);
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(lastAdded, -1);
    // The second call finds no heart and must stay silent, unlike AddHeart, which raises its
    // events even when the total stays the same.
    HeartManager::UseHeart();
    HeartManager::onAdded().Remove(onAdded);
    HeartManager::onUpdate().Remove(onUpdate);
    EXPECT_EQ(HeartManager::currentHeart(), 0);
    EXPECT_EQ(PrefInfo::GetHeart(), 0);
    EXPECT_EQ(raised, 2) << "a heart not there is not spent";
}

// Counters on a small canvas of their own, each with a number and a plus label.
class WalletCounterTest : public WalletTest {
protected:
    // Builds a counter with its labels as children and wires them before the first frame runs. The
    // world owns the result. A type other than CoinPanel must have amountText and plusText.
    template <class Counter>
    Counter& MakeCounter(const std::string& name) {
        eng::GameObject& root = world.CreateObject(name);
        auto* counter = root.AddComponent<Counter>();
        eng::Label* number = world.CreateObject("Number", &root).AddComponent<eng::Label>();
        eng::Label* plus = world.CreateObject("Plus", &root).AddComponent<eng::Label>();
        // The two counters name their number label differently. The branch not taken is not
        // instantiated, so each type needs only its own fields.
        if constexpr (std::is_same_v<Counter, CoinPanel>) {
            counter->coinText = number;
            counter->coinTransform = &world.CreateObject("Icon", &root);
        } else {
            counter->amountText = number;
        }
        counter->plusText = plus;
        return *counter;
    }
    void Frames(int count) { world.StepFrames(count, 1.0f / 60.0f); }

    eng::World world;
};

TEST_F(WalletCounterTest, ACoinCounterShowsTheBalanceAndAPlusTextForCoinsOnly) {
    PrefInfo::SetCoin(120);
    PrefInfo::SetGem(7);
    CoinPanel& coins = MakeCounter<CoinPanel>("Coins");
    CoinPanel& gems = MakeCounter<CoinPanel>("Gems");
    // Set before the first frame, so the counter already shows gems when it is first read.
    gems.isGem = true;
    Frames(1);
    EXPECT_EQ(coins.coinText->text, "120");
    EXPECT_EQ(gems.coinText->text, "7");
    CoinManager::AddCoin(-500);
    EXPECT_EQ(coins.coinText->text, "-380");
    EXPECT_EQ(coins.plusText->text, "-500<sprite=0>");
    EXPECT_EQ(gems.plusText->text, "-500<sprite=0>") << "a gem counter shows the coin text";
    // The coin change left its text on the gem counter too. Clearing it lets the later check prove
    // that adding gems writes nothing there.
    gems.plusText->SetText({});
    CoinManager::AddGem(5);
    EXPECT_EQ(gems.coinText->text, "12");
    EXPECT_EQ(gems.plusText->text, "") << "gems raise no plus text";
    // Only a positive amount gets a plus sign; zero stands bare.
    EXPECT_EQ(CoinPanel::PlusText(100), "+100<sprite=0>");
    EXPECT_EQ(CoinPanel::PlusText(0), "0<sprite=0>");
}

TEST_F(WalletCounterTest, APlusTextFadesInAndOutAgain) {
    CoinPanel& coins = MakeCounter<CoinPanel>("Coins");
    Frames(1);
    CoinManager::AddCoin(100);
    // 20 frames are a third of a second, and the 400 after them nearly seven seconds more, enough
    // for the fade and the pop to end.
    Frames(20);
    EXPECT_GT(coins.plusText->color.a, 0.9f) << "faded in after a third of a second";
    Frames(400);
    EXPECT_FLOAT_EQ(coins.plusText->color.a, 0.0f) << "and out again";
    EXPECT_FLOAT_EQ(coins.coinTransform->localScale().x, 1.0f) << "the pop ends at rest";
}

TEST_F(WalletCounterTest, AHeartCounterShowsTheCountAndTheChange) {
    PrefInfo::SetHeart(99);
    HeartIcon& hearts = MakeCounter<HeartIcon>("Hearts");
    eng::GameObject& more = world.CreateObject("More", &hearts.gameObject());
    hearts.moreIcon = &more;
    Frames(1);
    EXPECT_EQ(hearts.amountText->text, "99");
    EXPECT_TRUE(more.activeSelf());
    HeartManager::AddHeart(3);
    EXPECT_EQ(hearts.amountText->text, "100");
    // The plus text shows the 3 asked for, although the cap let only one heart in.
    EXPECT_EQ(hearts.plusText->text, "+3<sprite=1>");
    EXPECT_FALSE(more.activeSelf()) << "no more to get at the cap";
    HeartManager::UseHeart();
    EXPECT_EQ(hearts.plusText->text, "-1<sprite=1>");
}

TEST_F(WalletCounterTest, CountersLeaveTheSharedEventsWhenTheyGo) {
    // Sizes are compared with these starting values and not with zero, since the events are shared
    // and may already have listeners.
    const std::size_t coinUpdates = CoinManager::onUpdate().size();
    const std::size_t coinAdds = CoinManager::onAdded().size();
    const std::size_t heartUpdates = HeartManager::onUpdate().size();
    const std::size_t heartAdds = HeartManager::onAdded().size();
    const std::size_t heartTimes = HeartManager::onUpdateTime().size();
    CoinPanel& coins = MakeCounter<CoinPanel>("Coins");
    HeartIcon& hearts = MakeCounter<HeartIcon>("Hearts");
    Frames(1);
    ASSERT_TRUE(coins.isListening());
    ASSERT_TRUE(hearts.isListening());
    EXPECT_EQ(CoinManager::onUpdate().size(), coinUpdates + 1);
    EXPECT_EQ(HeartManager::onAdded().size(), heartAdds + 1);
    world.Destroy(coins.gameObject());
    world.Destroy(hearts.gameObject());
    Frames(1);
    EXPECT_EQ(CoinManager::onUpdate().size(), coinUpdates);
    EXPECT_EQ(CoinManager::onAdded().size(), coinAdds);
    EXPECT_EQ(HeartManager::onUpdate().size(), heartUpdates);
    EXPECT_EQ(HeartManager::onAdded().size(), heartAdds);
    EXPECT_EQ(HeartManager::onUpdateTime().size(), heartTimes);
    // Nothing is expected of these two calls but that they return: a listener left behind would be
    // called for a counter that is gone.
    CoinManager::AddCoin(10);
    HeartManager::AddHeart(1);
}

}  // namespace
}  // namespace tovarra::test
