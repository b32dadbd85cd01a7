#include "app/ServiceCommands.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>
#include <utility>

#include "app/AutomationDriver.h"
#include "platform/StandInAdSdk.h"
#include "services/AnalyticsManager.h"
#include "services/LocalNotificationManager.h"
#include "services/MasterControl.h"

namespace tovarra {
namespace {

using eng::Json;

// Every event the game logged, in order; `sent` tells whether the service has taken it yet.
Json Events() {
    Json events = Json::array();
    const std::vector<std::string>& names = AnalyticsManager::SentEvents();
    // The index ties the three lookups together: the name, the parameters and the delivery flag at
    // i all belong to the same event.
    for (std::size_t i = 0; i < names.size(); ++i) {
        Json parameters = Json::object();
        for (const AnalyticsParameter& p : AnalyticsManager::ParametersOf(i)) {
            // Numbers stay numbers in the answer and the rest becomes text. As parameters are
            // fields of an object, a name that occurs twice keeps its last value.
            parameters[p.name] = p.isNumber ? Json(p.number) : Json(p.text);
        }
        events.push_back(Json{{"name", names[i]},
                              {"parameters", std::move(parameters)},
                              {"sent", AnalyticsManager::IsDelivered(i)}});
    }
    return Json{{"events", std::move(events)}};
}

// Used in both directions, for reading a command and for writing the answer, so a script has the
// same word in each. A new script needs a row here and its word in the error text of
// ParseRewarded.
constexpr std::pair<RewardedScript, std::string_view> kRewardedNames[] = {
    {RewardedScript::Pay, "pay"},
    {RewardedScript::Fail, "fail"},
    {RewardedScript::None, "none"},
    {RewardedScript::Abandon, "abandon"},
    {RewardedScript::Late, "late"},
    {RewardedScript::Repeat, "repeat"},
    {RewardedScript::Unavailable, "unavailable"}};

std::string_view RewardedName(RewardedScript script) {
    for (const auto& [value, name] : kRewardedNames) {
        if (value == script) {
            return name;
        }
    }
    // Reached only by a value that has no row in the table.
    return "pay";
}

// Matches the whole word exactly, case included, so "Pay" is refused.
RewardedScript ParseRewarded(const std::string& text) {
    for (const auto& [value, name] : kRewardedNames) {
        if (text == name) {
            return value;
        }
    }
    // Only the first 40 characters are quoted back, which keeps the error short for a long input.
    throw CommandError(fmt::format(
        "'rewarded' must be pay, fail, none, abandon, late, repeat or unavailable, got \"{}\"",
        text.substr(0, 40)));
}

InterstitialScript ParseInterstitial(const std::string& text) {
    if (text == "show" || text == "none") {
        return text == "show" ? InterstitialScript::Show : InterstitialScript::None;
    }
    throw CommandError(
        fmt::format("'interstitial' must be show or none, got \"{}\"", text.substr(0, 40)));
}

// Every field is checked before any is applied, so a refused command changes nothing. Without
// fields it only answers the current settings. The script applies to every later load and show.
Json Ads(const CommandArgs& args) {
    // Starting from the current scripts lets a command change one and keep the other:
    // {"rewarded":"fail"} passes the present interstitial script back unchanged.
    RewardedScript rewarded = StandInAdSdk::rewardedScript();
    InterstitialScript interstitial = StandInAdSdk::interstitialScript();
    if (args.Has("rewarded")) {
        rewarded = ParseRewarded(args.Text("rewarded"));
    }
    if (args.Has("interstitial")) {
        interstitial = ParseInterstitial(args.Text("interstitial"));
    }
    // Stays empty when the field is absent, which differs from false: an absent field leaves the
    // flag alone, false switches it off.
    std::optional<bool> internet;
    if (args.Has("internet")) {
        internet = args.Bool("internet");
    }
    // Looked up before anything is applied, so the command fails without side effects when there
    // is no instance. This holds for a command without fields too, as the answer reads from it.
    MasterControl* master = MasterControl::Instance();
    if (master == nullptr) {
        throw CommandError(
            "no MasterControl runs in this scene; the ad stand-in lives in the game's scenes "
            "(Intro, Loader, MainGame)");
    }
    StandInAdSdk::SetScript(rewarded, interstitial);
    if (internet) {
        master->hasInternet = *internet;
    }
    // The scripts come from the local values, which by now are the ones in force; the fields below
    // are read back from the controller after the change.
    Json answer{{"rewarded", RewardedName(rewarded)},
                {"interstitial", interstitial == InterstitialScript::Show ? "show" : "none"}};
    {
        const MasterAdsController& ads = master->adsController;
        answer["internet"] = master->hasInternet;
        answer["initialised"] = ads.checkInit();
        answer["countGame"] = ads.countGame();
        answer["rewardedLoaded"] = ads.isRewardedLoaded();
        answer["interstitialLoaded"] = ads.isInterstitialLoaded();
        answer["rewardedPending"] = ads.showReward();
    }
    return answer;
}

// Serves both the waiting and the fired list and keeps the order it is given, so sorting is up to
// the caller. The fire time is written as ISO text.
Json NotificationList(const std::vector<ScheduledNotification>& list) {
    Json out = Json::array();
    for (const ScheduledNotification& n : list) {
        out.push_back(Json{{"id", n.id},
                           {"channel", n.channel},
                           {"title", n.title},
                           {"message", n.message},
                           {"fire", n.fireTime.ToIso()}});
    }
    return out;
}

// The reminders waiting with the operating system, by id, and those whose time has come.
Json Notifications() {
    // These four fields are present in every answer, so a reader can rely on them. 'channel' and
    // 'deferred' are added only when both a manager and its service exist.
    Json answer{{"notifications", Json::array()},
                {"fired", Json::array()},
                {"initialised", LocalNotificationManager::initCount() > 0},
                {"showingAd", LocalNotificationManager::isShowingAd()}};
    LocalNotificationManager* manager = LocalNotificationManager::Instance();
    if (manager == nullptr || manager->service() == nullptr) {
        return answer;
    }
    std::vector<ScheduledNotification> scheduled = manager->service()->Scheduled();
    // Sorts a local copy by id, so the answer does not depend on the order in which the service
    // lists them. The fired list below keeps the service's own order.
    std::sort(scheduled.begin(), scheduled.end(),
              [](const auto& a, const auto& b) { return a.id < b.id; });
    answer["notifications"] = NotificationList(scheduled);
    answer["fired"] = NotificationList(manager->service()->Fired());
    answer["channel"] = manager->isInitChannel;
    answer["deferred"] = manager->isDeferred();
    return answer;
}

}  // namespace

// The handlers capture nothing and find the managers when they run, so registering does not depend
// on a scene being loaded.
void RegisterServiceCommands(AutomationDriver& driver) {
    driver.Register("events", [](const CommandArgs&) { return Events(); });
    driver.Register("ads", [](const CommandArgs& args) { return Ads(args); });
    driver.Register("notifications", [](const CommandArgs&) { return Notifications(); });
}

}  // namespace tovarra
