// Analytics: the readiness wait, the order and durability of events, and remote values.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>

#include "app/AutomationTestRig.h"
#include "core/common/PrefInfo.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "platform/StandInAnalytics.h"
#include "services/AnalyticsManager.h"
#include "services/Config.h"
#include "services/RemoteConfigFile.h"
#include "support/HeadlessGame.h"
#include "support/ScratchFolder.h"

namespace tovarra {
namespace {

// Frames until an event logged at start can have been sent: the service's start and the
// second every event waits, with a few to spare.
constexpr int kSendFrames = 70;

class AnalyticsManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        StandInAnalytics::Shared().Reset();
        AnalyticsManager::ClearSentEvents();
        Config::Reset();
        eng::Log::ClearCaptured();
    }
    void TearDown() override {
        StandInAnalytics::Shared().Reset();
        // The event file's path is static and would outlive this fixture. The empty path detaches
        // it before the scratch folder goes, so a later test does not write into a folder that has
        // gone.
        AnalyticsManager::SetEventFile({});
        AnalyticsManager::ClearSentEvents();
        // An empty file takes the place of whatever a test published, so its remote values do not
        // reach the next manager.
        AnalyticsManager::PublishRemote(RemoteConfigFile{});
        Config::Reset();
    }
    // One frame runs before Init, so the frame counts in the tests start at the Init call. The
    // component belongs to an object in the rig's world, and the returned reference is valid as
    // long as that object lives.
    AnalyticsManager& StartManager() {
        eng::GameObject& object = rig.app().world().CreateObject("Master");
        AnalyticsManager* manager = object.AddComponent<AnalyticsManager>();
        rig.app().AdvanceFrames(1);
        manager->Init();
        return *manager;
    }
    RemoteConfigFile RemoteFile(const std::string& text) {
        const auto file = folder / "remote.json";
        // The stream is a temporary, destroyed at the end of this statement. That flushes and
        // closes the file before Load reads it on the next line.
        std::ofstream(file) << text;
        return RemoteConfigFile::Load(file);
    }
    std::vector<std::string> SentNames() const {
        std::vector<std::string> names;
        for (const AnalyticsEvent& event : StandInAnalytics::Shared().sent()) {
            names.push_back(event.name);
        }
        return names;
    }

    // Members are destroyed in reverse order, so the folder, declared first, is still there while
    // the rig shuts down.
    test_support::ScratchFolder folder{"analytics"};
    testing::AutomationRig rig;
};

TEST_F(AnalyticsManagerTest, EventsLoggedBeforeTheServiceStartsAreSentOnceItHasInOrder) {
    // LogEvent is static and is called here before a manager exists, so the two events have to be
    // held until one starts and its service is ready.
    AnalyticsManager::LogEvent("FIRST");
    AnalyticsManager::LogEvent("SECOND");
    AnalyticsManager& manager = StartManager();
    // Ten frames must be too few for the service to start. With the 70 that follow, 80 have passed
    // since Init, enough for the start and for the second each event waits.
    rig.app().AdvanceFrames(10);
    EXPECT_FALSE(manager.isReady());
    EXPECT_TRUE(SentNames().empty()) << "nothing goes to a service that has not started";
    rig.app().AdvanceFrames(kSendFrames);
    EXPECT_TRUE(manager.isReady());
    EXPECT_EQ(SentNames(), (std::vector<std::string>{"FIRST", "SECOND"}));
    EXPECT_TRUE(AnalyticsManager::IsDelivered(0));
    // This event finds the service already running, so just its own second holds it back: after 30
    // frames it must still be waiting, after 30 + 40 = 70 it must have gone.
    AnalyticsManager::LogEvent("LATER");
    rig.app().AdvanceFrames(30);
    // IsDelivered takes the event's position in logging order: FIRST is 0, SECOND is 1, LATER is
    // 2.
    EXPECT_FALSE(AnalyticsManager::IsDelivered(2)) << "every event waits its second";
    rig.app().AdvanceFrames(40);
    EXPECT_EQ(SentNames().back(), "LATER");
}

TEST_F(AnalyticsManagerTest, AServiceThatNeverStartsLosesNothingAndIsReportedOnce) {
    StandInAnalytics::Shared().SetAvailable(false);
    const auto file = folder / "profile.events.jsonl";
    AnalyticsManager::SetEventFile(file);
    AnalyticsManager::LogEvent("LEVEL_0_001");
    AnalyticsManager& manager = StartManager();
    // 600 frames are far beyond the 70 a working service needs, so an event that is still unsent
    // is not merely late.
    rig.app().AdvanceFrames(600);
    EXPECT_FALSE(manager.isReady());
    EXPECT_TRUE(SentNames().empty());
    EXPECT_FALSE(AnalyticsManager::IsDelivered(0));
    int reports = 0;
    for (const auto& line : eng::Log::Captured()) {
        // The comparison adds 1 for a matching line and 0 otherwise. A manager that repeated its
        // report while it waited would push the sum above 1.
        reports += line.text.find("analytics service is unavailable") != std::string::npos;
    }
    EXPECT_EQ(reports, 1);
    std::ifstream kept(file);
    std::string line;
    ASSERT_TRUE(std::getline(kept, line)) << "the event is kept on the device";
    EXPECT_EQ(nlohmann::json::parse(line)["event"], "LEVEL_0_001");
}

// No manager is started and no frame runs here, so the lines can come only from the static log
// calls themselves. The file is read while it is still set as the event file, so each line has to
// be flushed by the time its call returns.
TEST_F(AnalyticsManagerTest, EveryEventIsWrittenAsOneJsonLineTheMomentItIsLogged) {
    const auto file = folder / "profile.events.jsonl";
    AnalyticsManager::SetEventFile(file);
    AnalyticsManager::LogAdImpression({"StandInNetwork", "Interstitial", "inter-1", 0.25});
    AnalyticsManager::LogEvent("Panel_LanguageOpen");
    std::ifstream kept(file);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(kept, line);) {
        lines.push_back(nlohmann::json::parse(line));
    }
    // This must be fatal, because the checks below index lines[0] and lines[1].
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "ad_impression");
    const nlohmann::json& parameters = lines[0]["parameters"];
    EXPECT_EQ(parameters["ad_platform"], std::string(AnalyticsManager::kMediationPlatform));
    EXPECT_EQ(parameters["ad_source"], "StandInNetwork");
    EXPECT_EQ(parameters["ad_unit_name"], "Interstitial");
    EXPECT_EQ(parameters["ad_format"], "inter-1");
    EXPECT_EQ(parameters["currency"], "USD");
    EXPECT_DOUBLE_EQ(parameters["value"].get<double>(), 0.25);
    EXPECT_EQ(lines[1]["event"], "Panel_LanguageOpen");
    // An ad impression has a second destination, the attribution record, and it too must be there
    // without waiting for a frame. 0.25 is exact in binary, so the double in the JSON and the
    // float in the record hold the same number.
    ASSERT_EQ(StandInAnalytics::Shared().adRevenue().size(), 1u);
    EXPECT_FLOAT_EQ(StandInAnalytics::Shared().adRevenue()[0].amount, 0.25f);
    EXPECT_EQ(StandInAnalytics::Shared().adRevenue()[0].currency, "USD");
}

TEST_F(AnalyticsManagerTest, RemoteValuesApplyOnlyOnceTheActivationHasFinished) {
    AnalyticsManager::PublishRemote(RemoteFile(R"({"level_show_rate": 12})"));
    AnalyticsManager& manager = StartManager();
    int frames = 0;
    // The stored key is the sign that remote values were applied. Stepping one frame at a time
    // gives the frame on which it appears, and isApplied must stay false on each pass before that.
    // The limit of 300 ends the loop if the key never comes.
    while (!PrefInfo::HasKey("level_show_rate") && frames < 300) {
        EXPECT_FALSE(manager.isApplied());
        rig.app().AdvanceFrames(1);
        ++frames;
    }
    ASSERT_TRUE(PrefInfo::HasKey("level_show_rate")) << "never applied";
    EXPECT_TRUE(manager.remoteService().isActivated());
    // Start, fetch and activation follow one another, so the sum of their frames is the earliest
    // moment possible. It is a lower bound, as the manager may take a few frames more.
    EXPECT_GE(frames, StandInAnalytics::kFramesToStart + StandInRemoteConfig::kFramesToFetch +
                          StandInRemoteConfig::kFramesToActivate);
    EXPECT_EQ(PrefInfo::GetInt("level_show_rate", 0), 12);
}

// The service's texts, good ones for every key.
std::map<std::string, std::string, std::less<>> GoodRemoteValues() {
    // Each value is text, as the service delivers it, numbers included. AdConfig and Config carry
    // a JSON object inside their text.
    return {{"AdConfig", R"({"AdSetting_play":"4,3,3,3,3"})"},
            {"level_show_rate", "12"},
            {"NewGame", "com.example.next"},
            {"SkinRescueSkip", "No thanks"},
            {"TimeBetweenPopup", "45"},
            {"PopUpInternet", "RETRY"},
            {"Config", R"({"homeAd":true,"spinTut":true})"}};
}

// Pairs a remote key with a check that looks where its value ends up, which need not be under the
// same name.
struct AppliedKey {
    const char* key;
    std::function<bool()> applied;
};

// The number checks pass 0 as fallback, so a key that was not stored reads 0 and fails against 12
// or 45. AdConfig is checked through its member AdSetting_play. Config also requires
// adConfirmPanel, which the good values leave out, so that part passes through its default of
// true.
std::vector<AppliedKey> AppliedKeys() {
    return {
        {"AdConfig", [] { return PrefInfo::GetString("AdSetting_play", "") == "4,3,3,3,3"; }},
        {"level_show_rate", [] { return PrefInfo::GetInt("level_show_rate", 0) == 12; }},
        {"NewGame", [] { return PrefInfo::GetString("NewGame", "") == "com.example.next"; }},
        {"SkinRescueSkip", [] { return PrefInfo::GetString("SkinRescueSkip", "") == "No thanks"; }},
        {"TimeBetweenPopup", [] { return PrefInfo::GetInt("TimeBetweenPopup", 0) == 45; }},
        {"PopUpInternet", [] { return PrefInfo::GetString("PopUpInternet", "") == "RETRY"; }},
        {"Config", [] { return Config::homeAd && Config::spinTut && Config::adConfirmPanel; }},
    };
}

// Stands in for the remote service as a lookup by key. A key missing from the map gives an empty
// text. The map's std::less<> lets find take the string_view directly, and the lambda refers to
// the caller's map, so it must not be used after this call.
void ApplyValues(const std::map<std::string, std::string, std::less<>>& values) {
    AnalyticsManager::ApplyRemoteValues([&values](std::string_view key) {
        auto found = values.find(key);
        return found == values.end() ? std::string() : found->second;
    });
}

TEST_F(AnalyticsManagerTest, EachRemoteKeyIsApplied) {
    ApplyValues(GoodRemoteValues());
    for (const AppliedKey& key : AppliedKeys()) {
        EXPECT_TRUE(key.applied()) << key.key;
    }
}

TEST_F(AnalyticsManagerTest, EachBrokenRemoteValueFallsBackAloneWithALogLine) {
    struct Broken {
        const char* key;
        const char* text;
    };
    // The numbers fail in different ways: "twelve" is no number, "-4" is negative, "99999999999"
    // does not fit a 32-bit int, "4.5" is no whole number, and "999999999" fits an int but must
    // still be refused as too large. "[true]" is valid JSON but no object, and the last text
    // breaks off in the middle.
    const Broken cases[] = {
        {"AdConfig", "{not json"},   {"level_show_rate", "twelve"},
        {"level_show_rate", "-4"},   {"level_show_rate", "99999999999"},
        {"TimeBetweenPopup", "4.5"}, {"TimeBetweenPopup", "999999999"},
        {"Config", "[true]"},        {"Config", "{\"homeAd\":"},
    };
    for (const Broken& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.text);
        // Each round starts from nothing. Otherwise the 12 stored in the first round would still
        // be there when "twelve" is refused, and the broken key would look applied.
        rig.app().store().DeleteAll();
        Config::Reset();
        eng::Log::ClearCaptured();
        auto values = GoodRemoteValues();
        // Just one key is spoiled; the other six keep their good texts, which shows whether a
        // failure spreads.
        values[c.key] = c.text;
        ApplyValues(values);
        for (const AppliedKey& key : AppliedKeys()) {
            // The right side is false for the spoiled key and true for the rest. With
            // level_show_rate at "-4", that check must fail and the other six must pass.
            EXPECT_EQ(key.applied(), std::string_view(key.key) != c.key) << key.key;
        }
        // The log was cleared at the start of the round, so a warning found here belongs to this
        // case.
        bool warned = false;
        for (const auto& line : eng::Log::Captured()) {
            warned |= line.level == eng::LogLevel::Warning;
        }
        EXPECT_TRUE(warned) << "a broken value is named in the log";
    }
}

TEST_F(AnalyticsManagerTest, AConfigMemberThatIsNoSwitchTakesItsDefaultAlone) {
    // A member of the wrong type does not make Apply fail: "yes" is text and no switch, so homeAd
    // takes its default, false, while its two neighbours are taken as given.
    EXPECT_TRUE(Config::Apply(R"({"homeAd":"yes","spinTut":true,"adConfirmPanel":false})"));
    EXPECT_FALSE(Config::homeAd);
    EXPECT_TRUE(Config::spinTut);
    EXPECT_FALSE(Config::adConfirmPanel);
    // A second Apply starts again from the defaults and does not build on the first:
    // adConfirmPanel goes from false back to true, and spinTut from true back to false.
    EXPECT_TRUE(Config::Apply("{}"));
    EXPECT_TRUE(Config::adConfirmPanel) << "an empty Config gives every default";
    EXPECT_FALSE(Config::spinTut);
}

TEST(AnalyticsLevelNames, GetLevelPadsToThreeDigits) {
    // Numbers of three digits or more come back unchanged, so 1000 is not cut. A negative number
    // below ten gets two zeros like a single digit, placed before its sign, so -5 becomes "00-5".
    const std::pair<int, const char*> cases[] = {{0, "000"},  {9, "009"},   {10, "010"},
                                                 {99, "099"}, {100, "100"}, {1000, "1000"},
                                                 {-5, "00-5"}};
    for (const auto& [level, padded] : cases) {
        EXPECT_EQ(AnalyticsManager::GetLevel(level), padded) << level;
    }
}

}  // namespace
}  // namespace tovarra

namespace tovarra {
namespace {

// A paid video in play reports its impression with the six parameters, in order.
TEST(AdImpressionEvent, AVideoOnScreenIsReportedWithItsSixParameters) {
    AnalyticsManager::ClearSentEvents();
    StandInAnalytics::Shared().Reset();
    test::HeadlessGame game;
    ASSERT_TRUE(game.Ask(R"({"cmd":"play","mode":"Block","level":5})").value("ok", false));
    game.Ask(R"({"cmd":"advance","seconds":1})");
    // Tapping Skip during a level leads to the video, and the four seconds that follow give it
    // time to be on screen and report.
    game.Ask(R"({"cmd":"tap","path":"Canvas/GameUI/View/Safe Area/Skip"})");
    game.Ask(R"({"cmd":"advance","seconds":4})");
    const std::vector<std::string>& names = AnalyticsManager::SentEvents();
    const auto found = std::find(names.begin(), names.end(), "ad_impression");
    // Must be fatal: the position of the found name is used as an index below, and end() would
    // give one past the last event.
    ASSERT_NE(found, names.end());
    const auto& parameters =
        AnalyticsManager::ParametersOf(static_cast<std::size_t>(found - names.begin()));
    std::vector<std::string> order;
    for (const AnalyticsParameter& parameter : parameters) {
        order.push_back(parameter.name);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name",
                                               "ad_format", "currency", "value"}));
    // Guards the index 5 used below, where the value is the last of the six parameters.
    ASSERT_EQ(parameters.size(), 6u);
    EXPECT_TRUE(parameters[5].isNumber);
    EXPECT_GT(parameters[5].number, 0.0);
    ASSERT_FALSE(StandInAnalytics::Shared().adRevenue().empty()) << "attribution has a record";
    // The parameter is a double and the record is compared as a float, so the parameter is
    // narrowed first and both sides are rounded alike.
    EXPECT_FLOAT_EQ(StandInAnalytics::Shared().adRevenue()[0].amount,
                    static_cast<float>(parameters[5].number));
    AnalyticsManager::ClearSentEvents();
    StandInAnalytics::Shared().Reset();
}

}  // namespace
}  // namespace tovarra
