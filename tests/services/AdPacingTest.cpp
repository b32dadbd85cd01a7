// When an interstitial may be shown, and what the reference time "TimeToShowAds" holds.
#include <gtest/gtest.h>

#include <optional>

#include "AdsRig.h"
#include "core/common/PrefKeys.h"
#include "engine/GameObject.h"
#include "services/AdPanel.h"

namespace tovarra {
namespace {

using testing::AdsRig;

// Frames enough for the ads to start and for a requested interstitial to fill; tests that ask for
// one rely on both.
constexpr double kPacingStartSeconds = 1.0;
constexpr double kInterstitialSeconds = 3.0;

// A case allows the interstitial when enough levels were started or enough seconds have passed for
// the tier; either one will do. Below three completed levels neither helps.
struct PacingCase {
    const char* name;
    int completed;
    int levelStarts;
    // Seconds since the reference time; none when "TimeToShowAds" is absent.
    std::optional<int> elapsed;
    bool allowed;
};

class Pacing : public ::testing::TestWithParam<PacingCase> {};

TEST_P(Pacing, FollowsTheTierOfTheCompletedLevels) {
    AdsRig ads;
    // Starting the ads writes the reference time, so this has to come before the case puts its own
    // value there.
    ads.Advance(kPacingStartSeconds);
    // The stored number includes the next level to play: 3 completed levels are stored as 4
    // unlocked.
    PrefInfo::SetTotalUnlockedLevel(GetParam().completed + 1, GameMode::Block);
    if (GetParam().elapsed) {
        // The reference is backdated instead of waiting: an elapsed time of 44 stores a moment 44
        // s before Now.
        PrefInfo::SetString(pref_keys::kTimeToShowAds,
                            PrefInfo::Now().AddSeconds(-*GetParam().elapsed).ToIso());
    } else {
        PrefInfo::DeleteKey(pref_keys::kTimeToShowAds);
    }
    for (int i = 0; i < GetParam().levelStarts; ++i) {
        ads.master->adsController.CountGame();
    }
    EXPECT_EQ(ads.master->adsController.isAllowShowInter(false), GetParam().allowed);
    // Passing true bypasses the pacing, so this holds in every case, even with only two completed
    // levels.
    EXPECT_TRUE(ads.master->adsController.isAllowShowInter(true));
}

// Defaults: tiers from 3, 15, 35 and 60 completed levels; 3, 2, 2, 2 level starts; 45, 45, 50
// and 55 seconds.
INSTANTIATE_TEST_SUITE_P(
    Cases, Pacing,
    ::testing::Values(
        PacingCase{"TwoLevelsNever", 2, 9, 100000, false},
        PacingCase{"TwoLevelsNeverEvenCleared", 2, 0, std::nullopt, false},
        PacingCase{"Tier0Before45s", 3, 2, 44, false}, PacingCase{"Tier0At45s", 3, 0, 45, true},
        PacingCase{"Tier0ThreeStarts", 3, 3, 0, true},
        PacingCase{"Tier0TwoStarts", 14, 2, 0, false},
        PacingCase{"Tier0Cleared", 14, 0, std::nullopt, true},
        PacingCase{"Tier1TwoStarts", 15, 2, 0, true}, PacingCase{"Tier1OneStart", 15, 1, 44, false},
        PacingCase{"Tier1At45s", 34, 0, 45, true}, PacingCase{"Tier2Before50s", 35, 1, 49, false},
        PacingCase{"Tier2At50s", 59, 0, 50, true}, PacingCase{"Tier3Before55s", 60, 1, 54, false},
        PacingCase{"Tier3At55s", 60, 0, 55, true}, PacingCase{"Tier3TwoStarts", 60, 2, 0, true},
        PacingCase{"FarBeyondIsTier3", 150, 0, 54, false},
        PacingCase{"FarBeyondAt55s", 150, 0, 55, true}),
    [](const ::testing::TestParamInfo<PacingCase>& info) { return info.param.name; });

class Interstitial : public ::testing::Test {
protected:
    // Ten unlocked levels mean nine completed, which is tier 0, and its three level starts are
    // then counted. The reference was set only about a second ago, so the count alone allows the
    // interstitial.
    void StartAllowed(AdsRig& ads) {
        ads.Advance(kPacingStartSeconds);
        PrefInfo::SetTotalUnlockedLevel(10, GameMode::Block);
        for (int i = 0; i < 3; ++i) {
            ads.master->adsController.CountGame();
        }
    }
    static std::string Reference() { return PrefInfo::GetString(pref_keys::kTimeToShowAds, ""); }
};

TEST_F(Interstitial, StartingTheAdsSetsTheReferenceToNow) {
    AdsRig ads;
    PrefInfo::SetString(pref_keys::kTimeToShowAds, "2000-01-01T00:00:00");
    ads.Advance(kPacingStartSeconds);
    // The ads start at the beginning of the advanced second, so the reference lies that one second
    // behind Now, and the old date from 2000 is gone.
    EXPECT_EQ(eng::LocalDateTime::ParseIso(Reference())->ToSeconds(),
              PrefInfo::Now().ToSeconds() - static_cast<int>(kPacingStartSeconds));
}

TEST_F(Interstitial, AShownOneClearsTheReferenceThenSetsItWhenItEnds) {
    AdsRig ads;
    StartAllowed(ads);
    // A scale other than 1 shows that the end of the ad restores the earlier value and does not
    // simply set 1.
    ads.timeScale() = 0.5f;
    ASSERT_TRUE(ads.master->adsController.isInterstitialLoaded());
    EXPECT_TRUE(ads.master->ShowInterstitialAd());
    EXPECT_FALSE(PrefInfo::HasKey(pref_keys::kTimeToShowAds));
    ads.Advance(0.5);
    EXPECT_FLOAT_EQ(ads.timeScale(), 0.0f);
    EXPECT_TRUE(LocalNotificationManager::isShowingAd());
    // The ad ends although the game's time scale is 0 meanwhile, so its length must not depend on
    // scaled time.
    ads.Advance(kInterstitialSeconds);
    EXPECT_FLOAT_EQ(ads.timeScale(), 0.5f);
    EXPECT_FALSE(LocalNotificationManager::isShowingAd());
    // Only the first 16 characters, the date down to the minute, are really compared; the rest is
    // taken from the reference itself.
    EXPECT_EQ(Reference(), PrefInfo::Now().ToIso().substr(0, 16) + Reference().substr(16));
    EXPECT_EQ(ads.EventCount("ADS_INTERSTITIAL"), 1);
    EXPECT_EQ(ads.master->adsController.countGame(), 0);
}

TEST_F(Interstitial, NoneLoadedAnswersFalseAndStartsALoad) {
    AdsRig ads(RewardedScript::Pay, InterstitialScript::None);
    StartAllowed(ads);
    const std::string before = Reference();
    EXPECT_FALSE(ads.master->ShowInterstitialAd());
    ads.Advance(kInterstitialSeconds);
    EXPECT_EQ(ads.EventCount("ADS_INTERSTITIAL"), 0);
    EXPECT_EQ(Reference(), before);
    EXPECT_EQ(ads.master->adsController.countGame(), 3);
    EXPECT_FALSE(LocalNotificationManager::isShowingAd());
    // Once one fills, the same request is allowed.
    StandInAdSdk::SetScript(RewardedScript::Pay, InterstitialScript::Show);
    // The new script affects only loads started from now on. This ask is still refused but starts
    // such a load, and the next one succeeds with the count still at 3.
    EXPECT_FALSE(ads.master->ShowInterstitialAd());
    ads.Advance(kPacingStartSeconds);
    EXPECT_TRUE(ads.master->ShowInterstitialAd());
}

TEST_F(Interstitial, APaidVideoMovesTheReferenceByTheRewardTimeAndResetsTheCount) {
    AdsRig ads;
    StartAllowed(ads);
    ads.AskRewarded();
    ads.Advance(kInterstitialSeconds);
    ASSERT_EQ(ads.paidCalls, 1);
    const auto reference = eng::LocalDateTime::ParseIso(Reference());
    ASSERT_TRUE(reference.has_value());
    // Granted 1.5 s after the show began; the reference is then 15 s ahead.
    const int64_t ahead = reference->ToSeconds() - PrefInfo::Now().ToSeconds();
    // After 3 s of frames, 1.5 s have passed since the grant, which leaves 15 - 1.5 = 13.5 s; the
    // range allows for whole-second rounding.
    EXPECT_GE(ahead, 13);
    EXPECT_LE(ahead, 15);
    EXPECT_EQ(ads.master->adsController.countGame(), 0);
    EXPECT_TRUE(ads.master->adsController.isReward());
    EXPECT_FALSE(ads.master->ShowInterstitialAd()) << "15 s more than the tier's 45 s";
    // The refused ask just above is enough to clear the flag; no interstitial has to be shown.
    EXPECT_FALSE(ads.master->adsController.isReward()) << "cleared by every interstitial ask";
}

TEST(Banner, ShowsOnceLoadedAndHidesWithItsPlaceholder) {
    AdsRig ads;
    AdPanel* placeholder = ads.rig.app().world().CreateObject("Banner").AddComponent<AdPanel>();
    // It starts hidden, so being active later can only come from the banner.
    placeholder->SetActive(false);
    ads.Advance(kPacingStartSeconds);
    ads.master->ShowBanner();  // none loaded yet: this asks for one
    ads.Advance(kPacingStartSeconds);
    EXPECT_FALSE(placeholder->gameObject().activeSelf());
    ads.master->ShowBanner();
    ads.Advance(kPacingStartSeconds);
    EXPECT_TRUE(placeholder->gameObject().activeSelf());
    // Hiding takes effect at once, without a frame in between, unlike showing.
    ads.master->HideBanner();
    EXPECT_FALSE(placeholder->gameObject().activeSelf());
}

TEST_F(Interstitial, ASecondMasterFromALaterSceneLeavesTheReferenceAlone) {
    AdsRig ads;
    ads.Advance(kPacingStartSeconds);
    const std::string first = Reference();
    // Five seconds separate the two masters, so a reference rewritten by the second would differ
    // from the first one.
    ads.Advance(5.0);
    ads.rig.app().world().CreateObject("Master copy").AddComponent<MasterControl>();
    ads.Advance(kPacingStartSeconds);
    EXPECT_EQ(MasterControl::Instance(), ads.master);
    EXPECT_EQ(Reference(), first);
}

}  // namespace
}  // namespace tovarra
