// The crates: three keys, three more per paid video until all nine are open, coins stored as
// each crate opens.
#include <gtest/gtest.h>

#include <string>

#include "core/CoreFixture.h"
#include "core/common/PrefInfo.h"
#include "core/common/PrefKeys.h"
#include "economy/RandomCrateButton.h"
#include "economy/RandomCratePanel.h"
#include "engine/GameObject.h"
#include "platform/StandInAdSdk.h"

namespace tovarra::test {
namespace {

// Plays the crate panel as a player would, selecting crates and asking for more keys, then
// compares the panel's state with the stored coins. The fixture empties the coin balance before
// each test, so whatever it holds later came from opened crates. A coin prize's id is also its
// amount, which lets Open add up what the balance should reach. BuyKeys lets the simulated clock
// run past the video, so the checks after it see the outcome.
constexpr float kCrateAdSeconds = 2.5f;

class RandomCrateTest : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        StartGame();
        PrefInfo::SetCoin(0);
        // Five leftover keys show that they do not carry over: after set-up the first test finds 0
        // stored and three in hand.
        PrefInfo::SetInt(pref_keys::kKey, 5);
        Crates().SetUp();
    }
    RandomCratePanel& Crates() { return Get<RandomCratePanel>(); }
    RandomCrateButton& Crate(int index) {
        return *Crates().buttons.at(static_cast<std::size_t>(index));
    }
    // Opens crates from `first`, returning the coins their prizes hold.
    int Open(int first, int count) {
        int coins = 0;
        // Half-open range: Open(3, 3) selects crates 3, 4 and 5. Each needs a key in hand,
        // otherwise the expectation below fails.
        for (int i = first; i < first + count; ++i) {
            Crate(i).SelectBox();
            EXPECT_TRUE(Crate(i).isOpened()) << "crate " << i;
            coins += Crate(i).info().id;
        }
        return coins;
    }
    int LockedCount() {
        int locked = 0;
        for (const auto& crate : Crates().buttons) {
            locked += crate->isLocked() ? 1 : 0;
        }
        return locked;
    }
    void BuyKeys() {
        Crates().SelectMore();
        // Nothing here checks that the video paid, so a failed video can use the same helper.
        Advance(kCrateAdSeconds);
    }
};

TEST_F(RandomCrateTest, ThreeKeysThenThreeMorePerVideoUntilAllNineAreOpen) {
    ASSERT_EQ(Crates().buttons.size(), 9u);
    // The default of -1 tells a stored 0 from a missing entry.
    EXPECT_EQ(PrefInfo::GetInt(pref_keys::kKey, -1), 0);
    EXPECT_EQ(Crates().totalKey(), 3);
    int coins = Open(0, 3);
    EXPECT_EQ(PrefInfo::GetCoin(), coins) << "each crate's coins are stored as it opens";
    EXPECT_TRUE(Crates().isMoreOffered());
    EXPECT_TRUE(Crates().isSkipShown());
    EXPECT_FALSE(Crates().isCloseShown());
    EXPECT_EQ(LockedCount(), 6) << "the crates left lock";
    Crate(3).SelectBox();
    EXPECT_FALSE(Crate(3).isOpened()) << "no key, no crate";

    BuyKeys();
    EXPECT_TRUE(Crates().didUseAd());
    EXPECT_EQ(Crates().totalKey(), 3);
    EXPECT_EQ(LockedCount(), 0);
    EXPECT_FALSE(Crates().isMoreOffered());
    coins += Open(3, 3);
    BuyKeys();
    coins += Open(6, 3);
    EXPECT_TRUE(Crates().isCloseShown()) << "after the ninth only the close button remains";
    EXPECT_FALSE(Crates().isMoreOffered());
    EXPECT_FALSE(Crates().isSkipShown());
    EXPECT_EQ(PrefInfo::GetCoin(), coins);
    int table = 0;
    for (const PrizeInfo& prize : Crates().prizeInfos) {
        table += prize.id;
    }
    EXPECT_EQ(coins, table) << "the nine crates hold the whole table once";
}

TEST_F(RandomCrateTest, AFailedVideoBuysNoKeys) {
    Open(0, 3);
    StandInAdSdk::SetScript(RewardedScript::Fail, InterstitialScript::None);
    BuyKeys();
    // The script is static state that outlives this test, so the paying one is put back for the
    // tests that follow.
    StandInAdSdk::SetScript(RewardedScript::Pay, InterstitialScript::Show);
    EXPECT_EQ(Crates().totalKey(), 0);
    EXPECT_TRUE(Crates().isMoreOffered());
    EXPECT_EQ(LockedCount(), 6);
}

TEST_F(RandomCrateTest, APrizeOtherThanCoinsIsShownAndPaysNothing) {
    // If the id were paid whatever the type, the balance would end at 700 instead of 0.
    Crate(0).SetUp(PrizeInfo{PrizeType::Hat, 700, "sprites/ui/icon_star.svg"});
    Crate(0).SelectBox();
    EXPECT_TRUE(Crate(0).isOpened());
    EXPECT_EQ(PrefInfo::GetCoin(), 0);
}

TEST_F(RandomCrateTest, TheOpenedCrateRevealsItsPrizeAfterTheChestShrinks) {
    Crate(0).SelectBox();
    eng::GameObject* prize = Crate(0).iconTransform.Get();
    ASSERT_NE(prize, nullptr);
    EXPECT_EQ(prize->localScale().x, 0.0f);
    Advance(RandomCrateButton::kPopWaitSeconds + 1.0f);
    EXPECT_EQ(prize->localScale().x, 1.0f);
    EXPECT_EQ(Crate(0).openObj->localScale().x, 0.0f);
}

}  // namespace
}  // namespace tovarra::test
