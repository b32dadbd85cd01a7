// The stand-in SDK's notices: after its delays, on its own thread or on the frames it is given.
#include "platform/StandInAdSdk.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace tovarra {
namespace {

TEST(StandInAdSdk, OnFramesNothingArrivesBeforeItsDelay) {
    StandInAdSdk::SetScript(RewardedScript::Pay, InterstitialScript::Show);
    StandInAdSdk sdk(true);
    sdk.Init("key");
    sdk.LoadRewardedVideo();
    // The two steps straddle the delay: the first stops 0.05 s short of it and the second ends
    // 0.05 s past it, so the notice must arrive within the second.
    sdk.Step(StandInAdSdk::kFillSeconds - 0.05);
    EXPECT_TRUE(sdk.DrainNotices().empty());
    EXPECT_FALSE(sdk.IsRewardedVideoAvailable());
    sdk.Step(0.1);
    const std::vector<AdNotice> notices = sdk.DrainNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].event, AdEvent::Availability);
    EXPECT_TRUE(notices[0].available);
    EXPECT_TRUE(sdk.IsRewardedVideoAvailable());
    EXPECT_TRUE(sdk.DrainNotices().empty()) << "each notice is handed over once";
}

TEST(StandInAdSdk, OnItsOwnThreadNoticesArriveInWallTime) {
    StandInAdSdk::SetScript(RewardedScript::Pay, InterstitialScript::Show);
    StandInAdSdk sdk(false);
    sdk.Init("key");
    sdk.LoadInterstitial();
    sdk.Step(100.0);  // frames do not move a threaded SDK on
    EXPECT_TRUE(sdk.DrainNotices().empty());
    std::vector<AdNotice> notices;
    // The limit turns a notice that never comes into a failed size check below instead of a test
    // that hangs.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (notices.empty() && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        notices = sdk.DrainNotices();
    }
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].format, AdFormat::Interstitial);
    EXPECT_EQ(notices[0].event, AdEvent::Loaded);
    EXPECT_TRUE(sdk.IsInterstitialReady());
}

TEST(StandInAdSdk, OnItsOwnThreadASoonerNoticeIsNotHeldBackByALaterOne) {
    StandInAdSdk::SetScript(RewardedScript::Late, InterstitialScript::Show);
    StandInAdSdk sdk(false);
    sdk.Init("key");
    sdk.LoadRewardedVideo();  // fills only after kLateFillSeconds
    // The pause gives the SDK's thread time to start waiting for the late video fill, so that the
    // interstitial is asked for during that wait.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    sdk.LoadInterstitial();
    const auto start = std::chrono::steady_clock::now();
    while (!sdk.IsInterstitialReady() &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(4)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(sdk.IsInterstitialReady());
    EXPECT_FALSE(sdk.IsRewardedVideoAvailable());
    // The script is static and outlives this SDK, so the usual one is put back for later tests.
    // The checks above are EXPECTs, which lets this line run even when they fail.
    StandInAdSdk::SetScript(RewardedScript::Pay, InterstitialScript::Show);
}

}  // namespace
}  // namespace tovarra
