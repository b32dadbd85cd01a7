/*
 * Plays the hearts panel, the coin shop, the counters on the HUD and the two video offers in a
 * loaded game, and checks what each pays, opens and reports. A case first scripts the ad answer
 * with Ads, then asks for the video, and then has to step the game with Seconds, since the payment
 * arrives only while the game runs. Balances are set through PrefInfo and mostly read back through
 * the managers, so both views of the wallet have to agree. Several cases look at the time scale,
 * because panels have to work while the level stands still.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <utility>
#include <vector>

#include "core/common/PrefInfo.h"
#include "economy/CoinIconAd.h"
#include "economy/CoinManager.h"
#include "economy/CoinShopPanel.h"
#include "economy/HeartIconAd.h"
#include "economy/HeartManager.h"
#include "economy/HeartPanel.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "services/AnalyticsManager.h"
#include "support/HeadlessGame.h"
#include "support/SoundLog.h"
#include "ui/GameUI.h"

namespace tovarra::test {
namespace {

// The wallet's and hearts' panels and offers in the game's own scene, with the ad stand-in
// answering as each case asks.
class WalletPanelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.loaded());
        // Sent events are kept beyond a single game, so those of an earlier case are dropped
        // before WasSent is asked about this one.
        AnalyticsManager::ClearSentEvents();
        // The first start plays the intro, then the loader brings the main scene in.
        game.Ask(R"({"cmd":"advance","seconds":12})");
    }
    // Holds for every video until the next call. The doubled braces in the format are literal
    // ones, needed because the command is JSON.
    void Ads(bool pays) {
        game.Ask(fmt::format(R"({{"cmd":"ads","rewarded":"{}","interstitial":"none"}})",
                             pays ? "pay" : "fail"));
    }
    void Seconds(float seconds) {
        game.Ask(fmt::format(R"({{"cmd":"advance","seconds":{}}})", seconds));
    }
    eng::World& world() { return game.app().world(); }

    HeadlessGame game;
};

TEST_F(WalletPanelsTest, OutOfHeartsAPaidVideoGivesOneAndClosesHalfASecondLaterEvenPaused) {
    PrefInfo::SetHeart(0);
    // Listening starts before the panel opens, since the sound is played by SetUp itself.
    test_support::SoundLog sounds(world());
    HeartPanel* panel = HeartPanel::Instance();
    ASSERT_NE(panel, nullptr);
    panel->SetUp();
    ASSERT_TRUE(panel->isOpen());
    EXPECT_FALSE(panel->isFullShown());
    EXPECT_EQ(sounds.Count(panel->outOfHeartSFX), 1) << "the out-of-hearts sound plays";
    Ads(true);
    panel->GetHeart();
    int frames = 0;
    // Steps one frame at a time so that the half second is measured from the frame the heart
    // arrives. The cap of 900 frames, 15 s, ends the loop if the video never pays.
    while (HeartManager::currentHeart() == 0 && frames++ < 900) {
        Seconds(1.0f / 60.0f);
    }
    ASSERT_EQ(HeartManager::currentHeart(), 1);
    EXPECT_TRUE(AnalyticsManager::WasSent(HeartPanel::kRewardEvent));
    // From here game time stands still. The panel is still open after 0.4 s and gone by 1.2 s, so
    // the half-second wait has to run on real time.
    world().time().timeScale = 0.0f;
    Seconds(0.4f);
    EXPECT_TRUE(panel->isOpen());
    Seconds(0.8f);
    EXPECT_FALSE(panel->isOpen()) << "closed on real time while the game stood still";
    // The scale is put back and another second runs before the check that the panel has let go of
    // the hearts' event.
    world().time().timeScale = 1.0f;
    Seconds(1.0f);
    EXPECT_FALSE(panel->isListening()) << "a closed panel leaves the hearts' event";
}

TEST_F(WalletPanelsTest, OutOfHeartsAFailedVideoKeepsTheOffer) {
    PrefInfo::SetHeart(0);
    HeartPanel* panel = HeartPanel::Instance();
    ASSERT_NE(panel, nullptr);
    panel->SetUp();
    Ads(false);
    panel->GetHeart();
    // Ten seconds is far more than the paid case needs to close, so a panel still open now is
    // staying open.
    Seconds(10.0f);
    EXPECT_EQ(HeartManager::currentHeart(), 0);
    EXPECT_TRUE(panel->isOpen()) << "the offer stays for another go or Close";
}

// The same SetUp serves both states and chooses by the heart count: at MAX_HEART it shows the full
// view and leaves out the sound.
TEST_F(WalletPanelsTest, WithFullHeartsThePanelSaysSoAndPlaysNoSound) {
    PrefInfo::SetHeart(HeartManager::MAX_HEART);
    test_support::SoundLog sounds(world());
    HeartPanel* panel = HeartPanel::Instance();
    ASSERT_NE(panel, nullptr);
    panel->SetUp();
    EXPECT_TRUE(panel->isFullShown());
    EXPECT_EQ(sounds.Count(panel->outOfHeartSFX), 0);
}

TEST_F(WalletPanelsTest, TheHudOffersItsCoinAndHeartCountersAsLandingPlaces) {
    GameUI* hud = GameUI::Instance();
    ASSERT_NE(hud, nullptr);
    std::vector<std::pair<int, std::string>> targets;
    // The HUD hands over its targets through a callback, coins as 0 and hearts as 1. Only the end
    // of each path is looked for, so the HUD may move within the canvas without breaking the case.
    hud->RegisterFlyTargets(
        [&](int index, eng::GameObject& target) { targets.emplace_back(index, target.Path()); });
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_EQ(targets[0].first, 0);
    EXPECT_NE(targets[0].second.find("Coins/Icon"), std::string::npos) << targets[0].second;
    EXPECT_EQ(targets[1].first, 1);
    EXPECT_NE(targets[1].second.find("Hearts/Icon"), std::string::npos) << targets[1].second;
}

TEST_F(WalletPanelsTest, TheHudCoinCounterOpensTheShopWhichHoldsTheGameAndGoesOnTheBackKey) {
    const eng::Json tapped =
        game.Ask(R"({"cmd":"tap","path":"Canvas/GameUI/View/Safe Area/Coins"})");
    ASSERT_EQ(tapped.value("ok", false), true) << tapped.dump();
    CoinShopPanel* shop = CoinShopPanel::Instance();
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->isOpen());
    EXPECT_FLOAT_EQ(world().time().timeScale, 0.0f) << "the level stands still while shopping";
    // The shop keeps running with the scale at 0, and so does the back key below, or the player
    // could not leave it.
    Seconds(1.5f);
    // The key is pressed and released as two commands, as a real press would arrive, and closing
    // the shop has to set the scale back to 1.
    game.Ask(R"({"cmd":"press","key":"back","down":true})");
    game.Ask(R"({"cmd":"press","key":"back","down":false})");
    Seconds(0.5f);
    EXPECT_FALSE(shop->isOpen());
    EXPECT_FLOAT_EQ(world().time().timeScale, 1.0f);
}

struct OfferCase {
    const char* name;
    bool pays;
};

class WalletOfferTest : public WalletPanelsTest, public ::testing::WithParamInterface<OfferCase> {};

// Starting from 10 coins and 2 hearts shows that rewards are added and not written over the
// balance. With failing videos both numbers must come back unchanged and none of the three events
// may be sent.
TEST_P(WalletOfferTest, TheHomeOffersAndTheCoinShopPayOnlyForAPaidVideo) {
    const bool pays = GetParam().pays;
    Ads(pays);
    PrefInfo::SetCoin(10);
    PrefInfo::SetHeart(2);
    // The two offers need no panel around them, so they are put on a bare object and collected by
    // a direct call.
    eng::GameObject& offers = world().CreateObject("Offers");
    auto* coinOffer = offers.AddComponent<CoinIconAd>();
    auto* heartOffer = offers.AddComponent<HeartIconAd>();
    coinOffer->Collect();
    // Each video is waited out before the next is asked for, so that no two run at once.
    Seconds(10.0f);
    heartOffer->Collect();
    Seconds(10.0f);
    CoinShopPanel* shop = CoinShopPanel::Instance();
    ASSERT_NE(shop, nullptr);
    shop->SetUp();
    ASSERT_TRUE(shop->isOpen());
    shop->WatchVideo();
    Seconds(10.0f);
    // The coin icon and the shop each pay their own sum, so a paid run adds both; the hearts are
    // counted apart.
    const int coins = pays ? CoinIconAd::kVideoCoins + CoinShopPanel::kVideoCoins : 0;
    EXPECT_EQ(CoinManager::GetCoin(), 10 + coins);
    EXPECT_EQ(HeartManager::currentHeart(), 2 + (pays ? HeartIconAd::kVideoHearts : 0));
    EXPECT_EQ(AnalyticsManager::WasSent(CoinIconAd::kRewardEvent), pays);
    EXPECT_EQ(AnalyticsManager::WasSent(HeartIconAd::kRewardEvent), pays);
    EXPECT_EQ(AnalyticsManager::WasSent(CoinShopPanel::kVideoEvent), pays);
    EXPECT_TRUE(shop->isOpen()) << "the shop stays open for another pack or Close";
}

INSTANTIATE_TEST_SUITE_P(Videos, WalletOfferTest,
                         ::testing::Values(OfferCase{"Paid", true}, OfferCase{"Failed", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tovarra::test
