// What the ads do when the app loses and regains focus or goes to the background.
#include <gtest/gtest.h>

#include <memory>

#include "AdsRig.h"
#include "engine/input/InputState.h"
#include "services/Config.h"

namespace tovarra {
namespace {

using testing::AdsRig;

// The bare ads rig has no input; app events arrive through one as the shell's would.
class LifecycleRig : public AdsRig {
public:
    explicit LifecycleRig(RewardedScript rewarded = RewardedScript::Pay) : AdsRig(rewarded) {
        rig.app().world().AddSystem(
            std::make_unique<eng::InputState>(eng::InputState::EventSource::None));
    }
    // ASSERT_TRUE leaves just this helper when it fails; the calling test is marked as failed but
    // runs on.
    void Send(const char* line) { ASSERT_TRUE(rig.Ask(line).value("ok", false)) << line; }
};

constexpr double kStartSeconds = 1.0;
constexpr double kFillWaitSeconds = 2.0;
constexpr const char* kFocusEvent = "Mone_Ads_Inter_OnResume";

// Leaves the pacing rule satisfied, so only the focus flag decides.
void AllowInterstitials(LifecycleRig& ads) {
    // The PacingHoldsItBack case runs this same first second and still gets no ad, so the unlocked
    // level and the three counted games are what satisfies the rule.
    ads.Advance(kStartSeconds);
    PrefInfo::SetTotalUnlockedLevel(10, GameMode::Block);
    for (int i = 0; i < 3; ++i) {
        ads.master->adsController.CountGame();
    }
}

class FocusAd : public ::testing::Test {
protected:
    // The flag is static, so it is put back in the destructor, which also runs when an assertion
    // ends the test early.
    ~FocusAd() override { Config::focusAd = false; }
};

struct FocusCase {
    const char* name;
    bool flag;
    bool paced;
    bool shown;
};

// FocusAd already derives from Test, so the parameter comes from WithParamInterface; TestWithParam
// would bring in a second Test base.
class FocusAdCases : public FocusAd, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(FocusAdCases, OffersAnInterstitialAShortWhileAfterFocusReturns) {
    const FocusCase& c = GetParam();
    LifecycleRig ads;
    Config::focusAd = c.flag;
    if (c.paced) {
        AllowInterstitials(ads);
    } else {
        ads.Advance(kStartSeconds);
    }
    ads.Send(R"({"cmd":"app","focus":true})");
    // Brackets the delay: nothing at 0.2 seconds, the offer's event by 0.4, and the interstitial's
    // own event by 3.4. The two names are counted apart because the offer is logged before the ad.
    ads.Advance(0.2);
    EXPECT_EQ(ads.EventCount(kFocusEvent), 0);
    EXPECT_EQ(ads.EventCount("ADS_INTERSTITIAL"), 0);
    ads.Advance(0.2);
    EXPECT_EQ(ads.EventCount(kFocusEvent), c.shown ? 1 : 0);
    ads.Advance(3.0);
    EXPECT_EQ(ads.EventCount("ADS_INTERSTITIAL"), c.shown ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(, FocusAdCases,
                         ::testing::Values(FocusCase{"FlagOffShowsNone", false, true, false},
                                           FocusCase{"PacingHoldsItBack", true, false, false},
                                           FocusCase{"FlagOnAndPaced", true, true, true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(FocusAd, LosingFocusOffersNothing) {
    LifecycleRig ads;
    Config::focusAd = true;
    AllowInterstitials(ads);
    ads.Send(R"({"cmd":"app","focus":false})");
    ads.Advance(1.0);
    EXPECT_EQ(ads.EventCount(kFocusEvent), 0);
    // An ad that is still loaded was not used up, which confirms that none was shown.
    EXPECT_TRUE(ads.master->adsController.isInterstitialLoaded());
}

TEST(AppPause, TheSdkHoldsItsFillsWhileTheAppIsInTheBackground) {
    LifecycleRig ads;
    ads.Send(R"({"cmd":"app","pause":true})");
    // The pause comes before the first fill. The same two seconds that bring nothing here are
    // enough after the resume, so it is the pause that held the fills back and not too short a
    // wait.
    ads.Advance(kFillWaitSeconds);
    EXPECT_FALSE(ads.master->adsController.isInterstitialLoaded());
    EXPECT_FALSE(ads.master->adsController.isRewardedLoaded());
    ads.Send(R"({"cmd":"app","pause":false})");
    ads.Advance(kFillWaitSeconds);
    EXPECT_TRUE(ads.master->adsController.isInterstitialLoaded());
    EXPECT_TRUE(ads.master->adsController.isRewardedLoaded());
}

// The test-ad switch is static too and must be off again for the tests that follow.
class TestAdSwitch : public ::testing::Test {
protected:
    ~TestAdSwitch() override { MasterControl::SetTestAd(false); }
};

TEST_F(TestAdSwitch, GrantsTheRewardAtOnceWithoutAnAd) {
    // With the None script the ad itself pays nothing, so the paid call must come from the switch.
    // It is checked before another frame runs, then again two seconds later to show that the
    // reward is not given twice.
    LifecycleRig ads(RewardedScript::None);
    MasterControl::SetTestAd(true);
    ads.Advance(kStartSeconds);
    ads.AskRewarded();
    EXPECT_EQ(ads.paidCalls, 1);
    EXPECT_EQ(ads.unpaidCalls, 0);
    EXPECT_FALSE(LocalNotificationManager::isShowingAd());
    ads.Advance(kFillWaitSeconds);
    EXPECT_EQ(ads.paidCalls, 1);
    EXPECT_EQ(ads.EventCount("ADS_REWARD"), 0);
}

TEST_F(TestAdSwitch, IsOffByDefault) {
    // The same script without the switch: the request stays unpaid.
    LifecycleRig ads(RewardedScript::None);
    ads.Advance(kStartSeconds);
    ads.AskRewarded();
    ads.Advance(kFillWaitSeconds);
    EXPECT_EQ(ads.paidCalls, 0);
}

}  // namespace
}  // namespace tovarra
