// The special gift: four gifts for a video, the game standing still while one is up, and the home
// pop-up's pause on the wall clock.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "core/CoreFixture.h"
#include "core/common/CurrentRun.h"
#include "core/common/PrefInfo.h"
#include "core/common/PrefKeys.h"
#include "economy/HeartManager.h"
#include "economy/SkinCatalog.h"
#include "economy/SpecialGiftPanel.h"
#include "economy/SpecialGiftView.h"
#include "economy/Wardrobe.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "platform/StandInAdSdk.h"

namespace tovarra::test {
namespace {

// Long enough for a rewarded video to open and give its answer, whether it pays or fails.
constexpr float kGiftAdSeconds = 2.5f;

class SpecialGiftTest : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        StartGame();
        // Known balances, so a gift shows as an exact sum: coins count up from 0 and hearts from
        // 1.
        PrefInfo::SetCoin(0);
        PrefInfo::SetHeart(1);
    }
    // Home, with nothing open over it: where the pop-up may greet the player.
    void GoHome() {
        // Closing the run is what leads home, and the frames after it let the pop-up decide
        // whether to open.
        ASSERT_TRUE(CurrentRun::Close());
        Frames(2);
    }
    SpecialGiftPanel& Gift() { return Get<SpecialGiftPanel>(); }
    float TimeScale() { return world->time().timeScale; }
    // Does more than look: it taps the claim button and so starts the video. The order of the
    // conditions keeps a missing view or an unset button from being used, and the answer is then
    // the tap's own.
    bool ClaimShown() {
        SpecialGiftView* view = Gift().shownView();
        return view != nullptr && view->claimBtn && view->claimBtn->Tap();
    }
    void CloseHomeGift() {
        Gift().Close();
        Frames(1);
    }
};

// The check for payment is a function because it has to read the balances after the video, not
// when the case is listed.
struct GiftCase {
    const char* name;
    GiftType type;
    std::function<bool()> paid;
};

class SpecialGiftTypeTest : public SpecialGiftTest,
                            public ::testing::WithParamInterface<GiftCase> {};

// The scale is 0 from the moment the gift opens, yet the video still plays and pays while the test
// advances, so neither may depend on scaled time. The payment must be in place as soon as the
// video is over, with the gift closed and the scale back at 1.
TEST_P(SpecialGiftTypeTest, AGiftStandsTheGameStillAndPaysTheMomentItsVideoDoes) {
    const GiftCase& c = GetParam();
    world->time().timeScale = 1.0f;
    Gift().SetUp(c.type);
    ASSERT_TRUE(Gift().isOpen());
    ASSERT_NE(Gift().shownView(), nullptr);
    EXPECT_EQ(Gift().shownView()->gift, c.type);
    EXPECT_EQ(TimeScale(), 0.0f) << "the game stands still under a gift";
    EXPECT_FALSE(Gift().isCloseShown());
    ASSERT_TRUE(ClaimShown());
    Advance(kGiftAdSeconds);
    EXPECT_TRUE(c.paid()) << "paid at once";
    EXPECT_FALSE(Gift().isOpen()) << "a paid gift closes";
    EXPECT_EQ(TimeScale(), 1.0f) << "and the game runs again";
}

INSTANTIATE_TEST_SUITE_P(
    Gifts, SpecialGiftTypeTest,
    ::testing::Values(
        GiftCase{"Coins", GiftType::Coin,
                 [] { return PrefInfo::GetCoin() == SpecialGiftView::kGiftCoins; }},
        GiftCase{"Hearts", GiftType::Heart,
                 [] { return HeartManager::currentHeart() == 1 + SpecialGiftView::kGiftHearts; }},
        GiftCase{"FreeSkin", GiftType::SkinPurchase,
                 [] {
                     // Which skin is given is left to the game, so the check asks only that the
                     // worn one is owned and belongs to the free list.
                     const int worn = Wardrobe::EquippedSkin();
                     const auto& free = SkinCatalog::FreeSkins();
                     return Wardrobe::IsUnlocked(worn) &&
                            std::find(free.begin(), free.end(), worn) != free.end();
                 }},
        GiftCase{"TrialSkin", GiftType::SkinVip,
                 [] {
                     // A trial is worn without being owned. The last condition tells this gift
                     // apart from one that gives the skin away.
                     const int trial = PrefInfo::GetTrialSkin();
                     return trial != PrefInfo::kNoSkin && Wardrobe::EquippedSkin() == trial &&
                            !Wardrobe::IsUnlocked(trial);
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpecialGiftTest, ClosingWithoutAVideoPaysNothingAndRestoresTheTimeScale) {
    // Half speed and not 1, so that restoring the earlier scale can be told from simply setting
    // normal speed.
    world->time().timeScale = 0.5f;
    Gift().SetUp(GiftType::Coin);
    EXPECT_EQ(TimeScale(), 0.0f);
    // A tenth of a second past the limit, so that the check does not hang on the very frame the
    // button appears.
    Advance(SpecialGiftPanel::kCloseShownSeconds + 0.1f);
    EXPECT_TRUE(Gift().isCloseShown()) << "the close button shows after 2 s of real time";
    {
        StandInAdSdk::SetScript(RewardedScript::Fail, InterstitialScript::None);
        ASSERT_TRUE(ClaimShown());
        Advance(kGiftAdSeconds);
        // The script is set on the SDK class itself and not on an object of this case, so the
        // paying answer is put back once the failure has been seen.
        StandInAdSdk::SetScript(RewardedScript::Pay, InterstitialScript::Show);
    }
    EXPECT_TRUE(Gift().isOpen()) << "a failed video leaves the gift up";
    Gift().Close();
    EXPECT_EQ(TimeScale(), 0.5f) << "the scale from before the gift";
    EXPECT_EQ(PrefInfo::GetCoin(), 0);
}

// With a pause of 90 s, 60 is refused and 60 + 31 = 91 is let through. The refused attempt must
// not restart the pause, or the later one would count only 31 s and be refused too.
TEST_F(SpecialGiftTest, TheHomePopUpShowsFirstTimeThenKeepsItsPauseOnTheWallClock) {
    PrefInfo::SetInt(pref_keys::kTimeBetweenPopup, 90);
    GoHome();
    EXPECT_TRUE(Gift().isOpen())
        << "the first return home, seconds after the start: never shown is not too recent";
    CloseHomeGift();
    clock.AddSeconds(60.0);
    // Without a gift type, SetUp goes the pop-up's way: it respects the pause and draws the gift
    // itself.
    Gift().SetUp();
    EXPECT_FALSE(Gift().isOpen()) << "60 s after the last one is too soon";
    clock.AddSeconds(31.0);
    Gift().SetUp();
    EXPECT_TRUE(Gift().isOpen()) << "91 s after it";
}

TEST_F(SpecialGiftTest, TheHomePopUpNeverRepeatsAGiftAndSkipsTheTrialGiftDuringATrial) {
    // No pause at all, so every round below is allowed to open a gift.
    PrefInfo::SetInt(pref_keys::kTimeBetweenPopup, 0);
    GoHome();
    CloseHomeGift();
    std::set<int> drawn;
    for (int round = 0; round < 40; ++round) {
        // The first twenty rounds may draw the trial gift; from here a trial is running and it
        // must be left out, while the ban on repeats still holds.
        if (round == 20) {
            SkinCatalog::StartTrial(SkinCatalog::Skins().back());
        }
        // Taken before the draw, since SetUp overwrites it with the new gift.
        const int before = Gift().last;
        Gift().SetUp();
        ASSERT_TRUE(Gift().isOpen());
        EXPECT_NE(Gift().last, before) << "round " << round;
        if (round >= 20) {
            EXPECT_NE(Gift().last, static_cast<int>(GiftType::SkinVip)) << "round " << round;
        }
        drawn.insert(Gift().last);
        CloseHomeGift();
    }
    EXPECT_GE(drawn.size(), 3u);
}

// Asking outright for a gift that has nothing left to give must still show something. Either
// replacement is accepted, because the choice between the two is not fixed.
TEST_F(SpecialGiftTest, WithEveryCoinShopSkinOwnedTheFreeSkinGiftTurnsIntoCoinsOrHearts) {
    for (int skin : SkinCatalog::FreeSkins()) {
        PrefInfo::SetUnlocked(skin, true, PrefInfo::kSkinType);
    }
    Gift().SetUp(GiftType::SkinPurchase);
    ASSERT_NE(Gift().shownView(), nullptr);
    const GiftType shown = Gift().shownView()->gift;
    EXPECT_TRUE(shown == GiftType::Coin || shown == GiftType::Heart);
}

}  // namespace
}  // namespace tovarra::test
