// events, ads and notifications: what the service stand-ins saw or will answer.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "AutomationTestRig.h"
#include "engine/World.h"
#include "platform/StandInAdSdk.h"
#include "services/AnalyticsManager.h"
#include "services/LocalNotificationManager.h"
#include "services/MasterControl.h"

namespace tovarra {
namespace {

using eng::Json;
using testing::AutomationRig;

TEST(EventsCommand, ListsTheEventsSentSoFarInOrder) {
    // Sent events are kept in static state, so the list is emptied before the test and again at
    // its end to keep other tests out of the count.
    AnalyticsManager::ClearSentEvents();
    AutomationRig rig;
    EXPECT_EQ(rig.Ask(R"({"cmd":"events"})")["events"], Json::array());
    AnalyticsManager::LogEvent("GAME_START");
    AnalyticsManager::LogLevel(7, GameMode::Block);
    Json answer = rig.Ask(R"({"cmd":"events"})");
    ASSERT_EQ(answer["ok"], true) << answer.dump();
    ASSERT_EQ(answer["events"].size(), 2u) << answer.dump();
    EXPECT_EQ(answer["events"][0]["name"], "GAME_START");
    // The recorded name is taken from the manager itself, so this checks that the command reports
    // the same second event without fixing how a level name is built.
    EXPECT_EQ(answer["events"][1]["name"], AnalyticsManager::SentEvents()[1]);
    EXPECT_EQ(answer["events"][1]["parameters"], Json::object());
    AnalyticsManager::ClearSentEvents();
}

class AdsCommand : public ::testing::Test {
protected:
    void SetUp() override {
        eng::GameObject& object = rig_.app().world().CreateObject("Master");
        master_ = object.AddComponent<MasterControl>();
        // The command depends on the shared instance, so the fixture stops if the new component
        // did not become it.
        ASSERT_EQ(MasterControl::Instance(), master_);
        // None differs from the usual Show, so a refused command that reset the script would be
        // noticed.
        StandInAdSdk::SetScript(RewardedScript::Pay, InterstitialScript::None);
    }
    void TearDown() override {
        StandInAdSdk::SetScript(RewardedScript::Pay, InterstitialScript::Show);
    }

    AutomationRig rig_;
    MasterControl* master_ = nullptr;
};

struct AdsCase {
    const char* name;
    Json command;
    RewardedScript rewarded;
    bool showsInterstitial;
};

// Shows the command itself in failure output; GoogleTest would otherwise print the struct as raw
// bytes.
void PrintTo(const AdsCase& c, std::ostream* out) {
    *out << c.command.dump();
}

// WithParamInterface adds the parameter without a second Test base, which TestWithParam would
// bring in beside the fixture's own.
class AdsSettings : public AdsCommand, public ::testing::WithParamInterface<AdsCase> {};

TEST_P(AdsSettings, SetWhatTheStandInAnswersAndEchoIt) {
    // Away from the defaults first, so every case shows a change.
    StandInAdSdk::SetScript(RewardedScript::Fail, InterstitialScript::Show);
    Json answer = rig_.Ask(GetParam().command.dump());
    ASSERT_EQ(answer["ok"], true) << answer.dump();
    EXPECT_EQ(StandInAdSdk::rewardedScript(), GetParam().rewarded);
    EXPECT_EQ(StandInAdSdk::interstitialScript() == InterstitialScript::Show,
              GetParam().showsInterstitial);
    // Indexed by the enum's numeric value, so the order here must follow the order of
    // RewardedScript. A new script needs its name at the matching place.
    const char* rewardedNames[] = {"pay",  "fail",   "none",       "abandon",
                                   "late", "repeat", "unavailable"};
    EXPECT_EQ(answer["rewarded"], rewardedNames[static_cast<int>(GetParam().rewarded)]);
    EXPECT_EQ(answer["interstitial"], GetParam().showsInterstitial ? "show" : "none");
}

// A field that is left out keeps its current value: InterstitialOnly still expects Fail from the
// preset, and RewardedNone still shows interstitials. Read sends neither field and simply reports
// both.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdsSettings,
    ::testing::Values(
        AdsCase{"Both",
                {{"cmd", "ads"}, {"rewarded", "pay"}, {"interstitial", "none"}},
                RewardedScript::Pay,
                false},
        AdsCase{"RewardedNone", {{"cmd", "ads"}, {"rewarded", "none"}}, RewardedScript::None, true},
        AdsCase{"InterstitialOnly",
                {{"cmd", "ads"}, {"interstitial", "none"}},
                RewardedScript::Fail,
                false},
        AdsCase{"Repeat", {{"cmd", "ads"}, {"rewarded", "repeat"}}, RewardedScript::Repeat, true},
        AdsCase{"Read", {{"cmd", "ads"}}, RewardedScript::Fail, true}),
    [](const ::testing::TestParamInfo<AdsCase>& info) { return info.param.name; });

struct RefusedAds {
    const char* name;
    Json command;
    const char* errorFragment;
};

void PrintTo(const RefusedAds& c, std::ostream* out) {
    *out << c.command.dump();
}

class AdsRefused : public AdsCommand, public ::testing::WithParamInterface<RefusedAds> {};

TEST_P(AdsRefused, ChangeNothing) {
    // SetUp left Pay and None in place. The answer must name the problem, and both scripts must
    // still hold those values afterwards.
    Json answer = rig_.Ask(GetParam().command.dump());
    EXPECT_EQ(answer["ok"], false) << answer.dump();
    EXPECT_NE(answer["error"].get<std::string>().find(GetParam().errorFragment), std::string::npos)
        << answer.dump();
    EXPECT_EQ(StandInAdSdk::rewardedScript(), RewardedScript::Pay);
    EXPECT_EQ(StandInAdSdk::interstitialScript(), InterstitialScript::None);
}

// Values are matched exactly, so "Pay" is refused although "pay" is accepted, and a value that is
// not a string gets its own message.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdsRefused,
    ::testing::Values(
        RefusedAds{"UnknownRewarded",
                   {{"cmd", "ads"}, {"rewarded", "maybe"}},
                   "'rewarded' must be pay, fail, none, abandon, late, repeat or unavailable, got "
                   "\"maybe\""},
        RefusedAds{"CapitalRewarded", {{"cmd", "ads"}, {"rewarded", "Pay"}}, "'rewarded' must"},
        RefusedAds{"RewardedNotText", {{"cmd", "ads"}, {"rewarded", true}}, "must be a text"},
        RefusedAds{"UnknownInterstitial",
                   {{"cmd", "ads"}, {"interstitial", "skip"}},
                   "'interstitial' must be show or none"},
        // A good field beside a bad one is not applied either.
        RefusedAds{"HalfGood",
                   {{"cmd", "ads"}, {"rewarded", "fail"}, {"interstitial", 1}},
                   "'interstitial' must be a text"}),
    [](const ::testing::TestParamInfo<RefusedAds>& info) { return info.param.name; });

TEST(AdsCommandWithoutMaster, NamesWhereTheStandInLives) {
    AutomationRig rig;
    // The rig alone creates no MasterControl. This also confirms that no instance is left over
    // from an earlier fixture.
    ASSERT_EQ(MasterControl::Instance(), nullptr);
    Json answer = rig.Ask(R"({"cmd":"ads","rewarded":"pay"})");
    EXPECT_EQ(answer["ok"], false);
    EXPECT_NE(answer["error"].get<std::string>().find("no MasterControl"), std::string::npos)
        << answer.dump();
}

TEST(NotificationsCommand, ListsNoRemindersAndWhetherStartUpSetThemUp) {
    AutomationRig rig;
    Json before = rig.Ask(R"({"cmd":"notifications"})");
    ASSERT_EQ(before["ok"], true) << before.dump();
    EXPECT_EQ(before["notifications"], Json::array());
    // The init count is static, so another test in the same process may already have raised it.
    // The expected value is therefore computed rather than assumed to be false.
    EXPECT_EQ(before["initialised"], LocalNotificationManager::initCount() > 0);
    LocalNotificationManager::Init();
    // After Init the flag must be true whatever it was before, which covers the case where the
    // first answer was false.
    EXPECT_EQ(rig.Ask(R"({"cmd":"notifications"})")["initialised"], true);
}

}  // namespace
}  // namespace tovarra
