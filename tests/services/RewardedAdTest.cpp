// A rewarded video pays its caller once, on the main thread, whatever the SDK does.
#include <gtest/gtest.h>

#include "AdsRig.h"
#include "engine/Log.h"
#include "services/AdProgressPanel.h"
#include "services/ConfirmAdPanel.h"

namespace tovarra {
namespace {

using testing::AdsRig;

// Enough for the stand-in to fill, open, reward and close a video, and repeat itself.
constexpr double kRewardedStartSeconds = 1.0;
constexpr double kLongSeconds = 8.0;

// paid and unpaid count the answers the request gets before the wait is cancelled.
struct ScriptCase {
    const char* name;
    RewardedScript script;
    int paid;
    int unpaid;
    // Whether the request still waits once the stand-in has said all it will.
    bool stillWaiting;
};

class RewardedScripts : public ::testing::TestWithParam<ScriptCase> {};

// Runs one request against a scripted SDK, then cancels it and goes on for as long again. The
// first half checks what the script alone brings about, the second that a finished or cancelled
// request gets no further answer.
TEST_P(RewardedScripts, PayAtMostOnceAndLeaveNoMark) {
    AdsRig ads(GetParam().script);
    // The ads need this time to start; a request before that is refused at once.
    ads.Advance(kRewardedStartSeconds);
    ads.AskRewarded();
    ads.Advance(kLongSeconds);
    EXPECT_EQ(ads.paidCalls, GetParam().paid);
    EXPECT_EQ(ads.unpaidCalls, GetParam().unpaid);
    EXPECT_EQ(ads.EventCount("ADS_REWARD"), GetParam().paid);
    EXPECT_EQ(ads.master->adsController.showReward(), GetParam().stillWaiting);
    EXPECT_FALSE(LocalNotificationManager::isShowingAd());
    EXPECT_FLOAT_EQ(ads.timeScale(), 1.0f);
    // Closing the wait ends the request unpaid, once, and nothing pays later.
    ads.master->CancelRewardedAd();
    // From here a video would fill and pay if the request were still alive.
    StandInAdSdk::SetScript(RewardedScript::Pay, InterstitialScript::Show);
    ads.Advance(kLongSeconds);
    EXPECT_EQ(ads.paidCalls, GetParam().paid);
    // None and Unavailable were still waiting, so the cancel answers them: 0 + 1 = 1. The others
    // already had their answer, and the cancel adds none.
    EXPECT_EQ(ads.unpaidCalls, GetParam().unpaid + (GetParam().stillWaiting ? 1 : 0));
    EXPECT_EQ(ads.paidCalls + ads.unpaidCalls, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RewardedScripts,
    ::testing::Values(ScriptCase{"Pay", RewardedScript::Pay, 1, 0, false},
                      ScriptCase{"Fail", RewardedScript::Fail, 0, 1, false},
                      ScriptCase{"None", RewardedScript::None, 0, 0, true},
                      ScriptCase{"Abandon", RewardedScript::Abandon, 0, 1, false},
                      ScriptCase{"Late", RewardedScript::Late, 1, 0, false},
                      ScriptCase{"Repeat", RewardedScript::Repeat, 1, 0, false},
                      ScriptCase{"Unavailable", RewardedScript::Unavailable, 0, 0, true}),
    [](const ::testing::TestParamInfo<ScriptCase>& info) { return info.param.name; });

TEST(RewardedAd, AnAvailabilityOfFalseIsNotALoadedVideo) {
    AdsRig ads(RewardedScript::Unavailable);
    ads.Advance(kRewardedStartSeconds);
    EXPECT_FALSE(ads.master->adsController.isRewardedLoaded());
    ads.AskRewarded();
    ads.Advance(kRewardedStartSeconds);
    // The request is accepted and waits, rather than trying to show a video that is not there.
    EXPECT_TRUE(ads.master->adsController.showReward());
    EXPECT_EQ(ads.paidCalls + ads.unpaidCalls, 0);
}

TEST(RewardedAd, AVideoThatFillsAfterTheWaitWasClosedIsNeverShown) {
    AdsRig ads(RewardedScript::Late);
    ads.Advance(kRewardedStartSeconds);
    ads.AskRewarded();
    ads.Advance(kRewardedStartSeconds);
    ads.master->CancelRewardedAd();
    // The caller has its answer from the cancel itself, before another frame runs.
    EXPECT_EQ(ads.unpaidCalls, 1);
    ads.Advance(kLongSeconds);
    // Without this check the test would also pass if no video had ever filled.
    EXPECT_TRUE(ads.master->adsController.isRewardedLoaded()) << "the late video did fill";
    EXPECT_EQ(ads.paidCalls, 0);
    EXPECT_EQ(ads.unpaidCalls, 1);
    EXPECT_EQ(ads.EventCount("ADS_REWARD"), 0);
    EXPECT_FLOAT_EQ(ads.timeScale(), 1.0f) << "no video opened";
}

TEST(RewardedAd, TheTimeScaleInForceWhenTheVideoOpenedComesBack) {
    // 0 and 0.5 tell a restored scale from one simply set to 1.
    for (float before : {0.0f, 0.5f, 1.0f}) {
        AdsRig ads;
        ads.Advance(kRewardedStartSeconds);
        ads.timeScale() = before;
        ads.AskRewarded();
        // Half a second in, the video is still open; two more seconds cover its reward and close.
        ads.Advance(0.5);
        EXPECT_FLOAT_EQ(ads.timeScale(), 0.0f) << "the video is on screen";
        EXPECT_TRUE(LocalNotificationManager::isShowingAd());
        ads.Advance(kRewardedStartSeconds * 2);
        EXPECT_FLOAT_EQ(ads.timeScale(), before);
        EXPECT_FALSE(LocalNotificationManager::isShowingAd());
        EXPECT_EQ(ads.paidCalls, 1);
    }
}

TEST(RewardedAd, ARequestBeforeTheAdsStartIsRefusedAtOnce) {
    AdsRig ads;
    // No time has been stepped, so the ads are not started; the answer comes within the call and
    // the request is not kept for later.
    ads.AskRewarded();
    EXPECT_EQ(ads.unpaidCalls, 1);
    EXPECT_FALSE(ads.master->ShowInterstitialAd());
    ads.Advance(kLongSeconds);
    EXPECT_EQ(ads.paidCalls, 0);
    EXPECT_EQ(ads.unpaidCalls, 1);
}

TEST(RewardedAd, ALaterRequestReplacesTheEarlierCallback) {
    AdsRig ads;
    ads.Advance(kRewardedStartSeconds);
    int first = 0;
    // This callback is dropped when the next request comes, without even being told that it was
    // not paid.
    ads.master->ShowRewardedAd([&first](bool) { ++first; });
    ads.AskRewarded();
    ads.Advance(kLongSeconds);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(ads.paidCalls, 1);
}

TEST(RewardedAd, NeitherTheAppKeyNorAnAdvertiserIdIsLogged) {
    eng::Log::ClearCaptured();
    AdsRig ads;
    ads.Advance(kRewardedStartSeconds);
    // The SDK has to have started, or the log would lack the key simply because it was never used.
    ASSERT_TRUE(ads.master->adsController.checkInit());
    ads.AskRewarded();
    ads.Advance(kLongSeconds);
    ASSERT_EQ(ads.paidCalls, 1) << "the app key from the settings file started the SDK";
    for (const auto& line : eng::Log::Captured()) {
        EXPECT_EQ(line.text.find("tovarra-7f3c91d2"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("advertiser id:"), std::string::npos) << line.text;
    }
}

TEST(RewardedAd, AScriptOfNoAdTakesBackAFilledVideo) {
    AdsRig ads;
    ads.Advance(kRewardedStartSeconds);
    ASSERT_TRUE(ads.master->adsController.isRewardedLoaded());
    StandInAdSdk::SetScript(RewardedScript::None, InterstitialScript::None);
    // The new script takes effect as frames run, so the loaded video is gone after a tenth of a
    // second.
    ads.Advance(0.1);
    EXPECT_FALSE(ads.master->adsController.isRewardedLoaded());
    EXPECT_FALSE(ads.master->adsController.isInterstitialLoaded());
}

// The waiting panel's way out, whichever it is, ends the request.
TEST(RewardedAd, ClosingTheWaitingPanelCancelsTheRequest) {
    // Back and Close both have to cancel the request, so the whole sequence runs once for each.
    for (bool byBack : {false, true}) {
        AdsRig ads(RewardedScript::None);
        AdProgressPanel* panel =
            ads.rig.app().world().CreateObject("Wait").AddComponent<AdProgressPanel>();
        ads.Advance(kRewardedStartSeconds);
        ads.AskRewarded();
        ASSERT_TRUE(panel->isOpen());
        // One second past the wait limit, so the panel has left its loading state but has not
        // closed itself.
        ads.Advance(MasterAdsController::kRewardedWaitSeconds + 1.0);
        EXPECT_TRUE(panel->isOpen()) << "the no-ad state waits for the player";
        EXPECT_FALSE(panel->isLoading());
        if (byBack) {
            panel->OnBack();
        } else {
            panel->Close();
        }
        EXPECT_FALSE(panel->isOpen());
        EXPECT_FALSE(ads.master->adsController.showReward());
        EXPECT_EQ(ads.unpaidCalls, 1);
        StandInAdSdk::SetScript(RewardedScript::Pay, InterstitialScript::Show);
        ads.Advance(kLongSeconds);
        EXPECT_EQ(ads.paidCalls, 0) << "a video that fills later is never shown unasked";
        EXPECT_EQ(ads.unpaidCalls, 1);
    }
}

TEST(ConfirmAdPanel, PassesTheAnswerOnOnceAndGivesTheTimeScaleBack) {
    for (bool watch : {true, false}) {
        AdsRig ads;
        ConfirmAdPanel* panel =
            ads.rig.app().world().CreateObject("Confirm").AddComponent<ConfirmAdPanel>();
        ads.Advance(kRewardedStartSeconds);
        // A value other than 0 and 1, so giving it back cannot be mistaken for a pause or a reset.
        ads.timeScale() = 0.75f;
        // A list rather than a flag, so a second answer would show.
        std::vector<bool> answers;
        panel->SetUp([&answers](bool paid) { answers.push_back(paid); }, true);
        EXPECT_FLOAT_EQ(ads.timeScale(), 0.0f);
        watch ? panel->WatchAd() : panel->Close();
        ads.Advance(kLongSeconds);
        EXPECT_EQ(answers, std::vector<bool>{watch});
        EXPECT_FLOAT_EQ(ads.timeScale(), 0.75f);
        // The event belongs to choosing the video; closing the panel logs none.
        EXPECT_EQ(ads.EventCount("REWARDAD_MAGNETCOLLECT"), watch ? 1 : 0);
    }
}

TEST(RewardedAd, AVideoTakenBackBeforeItShowsLeavesTheWaitWithAWayOut) {
    AdsRig ads;
    AdProgressPanel* panel =
        ads.rig.app().world().CreateObject("Wait").AddComponent<AdProgressPanel>();
    ads.Advance(kRewardedStartSeconds);
    ASSERT_TRUE(ads.master->adsController.isRewardedLoaded());
    // The script changes after the video was seen loaded, and no frame runs before the request is
    // made.
    StandInAdSdk::SetScript(RewardedScript::None, InterstitialScript::Show);
    ads.AskRewarded();
    ads.Advance(0.1);
    // The panel is open although a video had counted as loaded, so the player can still end the
    // request, unpaid, by closing it.
    EXPECT_TRUE(panel->isOpen());
    panel->Close();
    ads.Advance(kLongSeconds);
    EXPECT_EQ(ads.paidCalls, 0);
    EXPECT_EQ(ads.unpaidCalls, 1);
}

}  // namespace
}  // namespace tovarra
