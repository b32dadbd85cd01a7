// The screens that hand rewards over: every reward is stored when it is shown or when its video
// pays, and nothing pays twice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CoreFixture.h"
#include "core/common/PrefInfo.h"
#include "economy/CoinHeartRewardPanel.h"
#include "economy/HeartManager.h"
#include "economy/RewardPanel.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "platform/StandInAdSdk.h"

namespace tovarra::test {
namespace {

// Shows each reward screen with a known balance of 500 coins and 2 hearts, presses its buttons or
// calls its methods, and checks what was stored. The bonus panel pays on SetUp, pays the same
// again if a video is watched, and reports through a callback collected in answers. The skin panel
// picks one of four modes from the arguments of SetUp and from whether the skin is already owned.
// Videos follow a scripted result and finish only when simulated time is advanced, so a test sets
// the script first, claims, then advances.
constexpr float kRewardAdSeconds = 2.5f;

// Sets the video result for one scope. The destructor restores the default script even when a
// failed ASSERT leaves the test early, so no later test inherits this one.
struct RewardAdScript {
    explicit RewardAdScript(RewardedScript script) {
        StandInAdSdk::SetScript(script, InterstitialScript::None);
    }
    ~RewardAdScript() { StandInAdSdk::SetScript(RewardedScript::Pay, InterstitialScript::Show); }
};

class RewardPanelsTest : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        StartGame();
        PrefInfo::SetCoin(500);
        PrefInfo::SetHeart(2);
    }
    CoinHeartRewardPanel& Bonus() { return Get<CoinHeartRewardPanel>(); }
    RewardPanel& Skins() { return Get<RewardPanel>(); }
    // False for an empty handle, an object without a button, or a tap the button does not accept,
    // so asserting on it also proves that the button could be used.
    static bool Press(const eng::Handle<eng::GameObject>& object) {
        eng::Button* button = object ? object->GetComponent<eng::Button>() : nullptr;
        return button != nullptr && button->Tap();
    }
    static bool Shown(const eng::Handle<eng::GameObject>& object) {
        // Checks the whole hierarchy, so an object under a hidden parent counts as hidden too.
        return object.Get() != nullptr && object->activeInHierarchy();
    }
    // Stored coins and hearts together, as one balance to compare.
    static int Stored(CoinHeartRewardPanel::Kind kind) {
        // Picks the balance this kind pays into, so one parameterized test can compare before and
        // after for both.
        return kind == CoinHeartRewardPanel::Kind::Coin ? PrefInfo::GetCoin()
                                                        : HeartManager::currentHeart();
    }

    // Each callback adds an entry, so a second answer shows up as an extra element, which a single
    // flag would hide.
    std::vector<bool> answers;
};

struct BonusCase {
    const char* name;
    CoinHeartRewardPanel::Kind kind;
    const char* shown;
    const char* bonus;
};

class CoinHeartBonusTest : public RewardPanelsTest,
                           public ::testing::WithParamInterface<BonusCase> {};

TEST_P(CoinHeartBonusTest, TheRewardIsStoredAtOnceAndClosingAnswersNoOnce) {
    const BonusCase& c = GetParam();
    const int before = Stored(c.kind);
    Bonus().SetUp(5, c.kind, [this](bool taken) { answers.push_back(taken); });
    EXPECT_EQ(Stored(c.kind), before + 5) << "stored when shown, not when closed";
    EXPECT_EQ(Bonus().rewardText->text, c.shown);
    EXPECT_EQ(Bonus().bonusText->text, c.bonus);
    EXPECT_FALSE(Bonus().isCloseShown());
    // Checks either side of the 3 s mark: hidden at 2.9 s, shown at 3.1 s.
    Advance(2.9f);
    EXPECT_FALSE(Bonus().isCloseShown());
    Advance(0.2f);
    ASSERT_TRUE(Bonus().isCloseShown()) << "the close button shows 3 s after opening";
    ASSERT_TRUE(Press(Bonus().closeBtn));
    // The panel has just been closed by its button; this second call must add neither another
    // answer nor another payment.
    Bonus().Close();
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(Stored(c.kind), before + 5);
}

TEST_P(CoinHeartBonusTest, ABonusTriedTwicePaysOnceAndALateCloseAddsNothing) {
    const BonusCase& c = GetParam();
    RewardAdScript script(RewardedScript::Repeat);
    const int before = Stored(c.kind);
    Bonus().SetUp(5, c.kind, [this](bool taken) { answers.push_back(taken); });
    ASSERT_TRUE(Press(Bonus().bonusBtn));
    // A second claim while the first video is still running. If both counted, the balance would
    // reach before + 15 instead of before + 10.
    Bonus().ClaimBonus();
    Advance(kRewardAdSeconds);
    EXPECT_TRUE(Bonus().isClaimed());
    EXPECT_FALSE(Bonus().isBonusShown()) << "the bonus hides once paid";
    EXPECT_EQ(Stored(c.kind), before + 10) << "twice the amount in all";
    EXPECT_EQ(answers, std::vector<bool>{true});
    // By now 3.5 s have passed since the panel opened, beyond the 3 s at which the close button
    // would have appeared if its timer were still running.
    Advance(1.0f);
    EXPECT_FALSE(Bonus().isOpen()) << "a paid panel closes a second later";
    EXPECT_FALSE(Bonus().isCloseShown()) << "its close timer was cancelled";
    // Claims and closes again on a panel that is already shut, then waits out the late-notice
    // delay before the balance is compared once more.
    Bonus().ClaimBonus();
    Bonus().Close();
    Advance(static_cast<float>(StandInAdSdk::kLateFillSeconds));
    EXPECT_EQ(Stored(c.kind), before + 10) << "neither a late notice nor a late close pays";
    EXPECT_EQ(answers, std::vector<bool>{true});
}

// Both kinds share the amounts and differ only in the sprite index of the text: 0 for coins, 1 for
// hearts. The lambda names each test after its kind.
INSTANTIATE_TEST_SUITE_P(Kinds, CoinHeartBonusTest,
                         ::testing::Values(BonusCase{"Coins", CoinHeartRewardPanel::Kind::Coin,
                                                     "+5<sprite=0>", "+10<sprite=0>"},
                                           BonusCase{"Hearts", CoinHeartRewardPanel::Kind::Heart,
                                                     "+5<sprite=1>", "+10<sprite=1>"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RewardPanelsTest, AFailedBonusVideoLeavesThePanelAsItWas) {
    RewardAdScript script(RewardedScript::Fail);
    Bonus().SetUp(5, CoinHeartRewardPanel::Kind::Coin,
                  [this](bool taken) { answers.push_back(taken); });
    Bonus().ClaimBonus();
    Advance(kRewardAdSeconds);
    EXPECT_TRUE(Bonus().isOpen());
    EXPECT_TRUE(Bonus().isBonusShown());
    EXPECT_FALSE(Bonus().isClaimed());
    // Only the 5 coins stored on showing were added to the 500; the failed video brings none.
    EXPECT_EQ(PrefInfo::GetCoin(), 505);
    EXPECT_TRUE(answers.empty());
}

TEST_F(RewardPanelsTest, AnOwnedSkinWonGivesThousandCoinsAtOnceAndClaimOnlyCloses) {
    // Owning the skin beforehand is what turns the prize into coins. The same call with a skin not
    // yet owned unlocks it instead.
    PrefInfo::SetUnlocked(3, true, PrefInfo::kSkinType);
    Skins().SetUp(3);
    EXPECT_EQ(Skins().mode(), RewardPanel::Mode::CoinsGranted);
    EXPECT_EQ(Skins().coinText->text, "1000");
    EXPECT_TRUE(Shown(Skins().coinObj));
    EXPECT_EQ(PrefInfo::GetCoin(), 1500) << "stored when shown";
    ASSERT_TRUE(Press(Skins().claimBtn));
    EXPECT_FALSE(Skins().isOpen());
    EXPECT_EQ(PrefInfo::GetCoin(), 1500) << "the claim pays nothing more";
}

TEST_F(RewardPanelsTest, ANewSkinWonIsUnlockedAndWornAtOnceEndingATrial) {
    // A trial of another skin is under way, so the test can see that the prize ends it and is worn
    // in its place.
    PrefInfo::SetTrialSkin(4);
    Skins().SetUp(5);
    EXPECT_EQ(Skins().mode(), RewardPanel::Mode::SkinGranted);
    EXPECT_TRUE(PrefInfo::IsUnlocked(5, PrefInfo::kSkinType));
    EXPECT_EQ(PrefInfo::GetCurrentSkin(PrefInfo::kSkinType), 5);
    EXPECT_EQ(PrefInfo::GetTrialSkin(), PrefInfo::kNoSkin);
    EXPECT_TRUE(Shown(Skins().claimBtn));
    EXPECT_FALSE(Shown(Skins().getBtn));
    EXPECT_EQ(PrefInfo::GetCoin(), 500);
}

TEST_F(RewardPanelsTest, TheGiftOfferShowsAndPaysThousandCoinsOnce) {
    RewardAdScript script(RewardedScript::Repeat);
    // The second argument makes this an offer, paid only after a video. Without a skin the offer
    // is coins; with one it is that skin.
    Skins().SetUp(RewardPanel::kNoSkin, true);
    EXPECT_EQ(Skins().mode(), RewardPanel::Mode::CoinsOffer);
    EXPECT_EQ(Skins().coin(), 1000);
    EXPECT_EQ(Skins().coinText->text, "1000");
    EXPECT_TRUE(Shown(Skins().coinObj));
    EXPECT_FALSE(Shown(Skins().figuresObj)) << "no skin is shown for the gift";
    EXPECT_TRUE(Shown(Skins().getBtn));
    EXPECT_TRUE(Shown(Skins().skipBtn));
    EXPECT_FALSE(Shown(Skins().claimBtn));
    ASSERT_TRUE(Press(Skins().getBtn));
    // Claims again before the video ends. Paying twice would leave 2500 coins instead of 1500.
    Skins().Claim();
    Advance(kRewardAdSeconds + static_cast<float>(StandInAdSdk::kLateFillSeconds));
    EXPECT_EQ(PrefInfo::GetCoin(), 1500);
    EXPECT_FALSE(Skins().isOpen());
}

TEST_F(RewardPanelsTest, EverySetUpNamesWhatItPaysSoNoEarlierOfferLingers) {
    PrefInfo::SetUnlocked(3, true, PrefInfo::kSkinType);
    Skins().SetUp(3);
    Press(Skins().claimBtn);
    ASSERT_EQ(PrefInfo::GetCoin(), 1500);
    // Reuses the panel that has just granted 1000 coins. If that amount stayed behind, claiming
    // skin 4 would raise the balance to 2500.
    Skins().SetUp(4, true);
    EXPECT_EQ(Skins().mode(), RewardPanel::Mode::SkinOffer);
    EXPECT_EQ(Skins().skin(), 4);
    Skins().Claim();
    Advance(kRewardAdSeconds);
    EXPECT_EQ(PrefInfo::GetCoin(), 1500) << "a skin offer pays no coins left from before";
    EXPECT_TRUE(PrefInfo::IsUnlocked(4, PrefInfo::kSkinType));
    EXPECT_EQ(PrefInfo::GetCurrentSkin(PrefInfo::kSkinType), 4);

    Skins().SetUp(RewardPanel::kNoSkin, true);
    EXPECT_EQ(Skins().skin(), RewardPanel::kNoSkin);
    // Closing without a claim is the refusal: the balance and the worn skin both stay as they
    // were.
    Skins().Close();
    EXPECT_EQ(PrefInfo::GetCoin(), 1500) << "refusing the gift pays nothing";
    EXPECT_EQ(PrefInfo::GetCurrentSkin(PrefInfo::kSkinType), 4);
}

TEST_F(RewardPanelsTest, TheGiftOfferLooksUpNoSkinAndASkinOfferDressesBothFigures) {
    // Builds a figure with the hero skeleton and returns a handle to it, which the test puts in
    // place of the panel's own figure.
    const auto figure = [this](const char* name) {
        auto* skeleton = world->CreateObject(name).AddComponent<eng::SkeletonAnimation>();
        skeleton->skeletonData.path = "skeletons/hero/hero.json";
        return eng::Handle<eng::SkeletonAnimation>(skeleton);
    };
    Skins().blueAnim = figure("Blue Figure");
    Skins().redAnim = figure("Red Figure");
    // Cleared after the figures are made, so the searches below find only what the panel logs.
    eng::Log::ClearCaptured();
    Skins().SetUp(RewardPanel::kNoSkin, true);
    EXPECT_FALSE(eng::Log::Contains("SetSkin")) << "no skin named from -1 is looked up";
    Skins().Close();
    Skins().SetUp(2, true);
    // The name is the skin's id followed by the figure's half: for skin 2, blue wears 2_1 and red
    // wears 2_2.
    EXPECT_EQ(Skins().blueAnim->skeleton().skinName(), "2_1");
    EXPECT_EQ(Skins().redAnim->skeleton().skinName(), "2_2");
    EXPECT_FALSE(eng::Log::Contains("SetSkin"));
}

}  // namespace
}  // namespace tovarra::test
