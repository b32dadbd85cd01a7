#include "app/ServiceCommands.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <optional>

#include "app/AutomationDriver.h"
#include "services/AnalyticsManager.h"
#include "services/LocalNotificationManager.h"
#include "services/MasterControl.h"

namespace tovarra {
namespace {

using eng::Json;

// The analytics stand-in records event names only; the empty parameters keep the answer's
// shape for when events carry some.
Json Events() {
    Json events = Json::array();
    for (const std::string& name : AnalyticsManager::SentEvents()) {
        events.push_back(Json{{"name", name}, {"parameters", Json::object()}});
    }
    return Json{{"events", std::move(events)}};
}

std::string_view RewardedName(RewardedAdAnswer answer) {
    switch (answer) {
        case RewardedAdAnswer::Pay:
            return "pay";
        case RewardedAdAnswer::Fail:
            return "fail";
        case RewardedAdAnswer::None:
            return "none";
    }
    return "pay";
}

RewardedAdAnswer ParseRewarded(const std::string& text) {
    for (RewardedAdAnswer answer :
         {RewardedAdAnswer::Pay, RewardedAdAnswer::Fail, RewardedAdAnswer::None}) {
        if (text == RewardedName(answer)) {
            return answer;
        }
    }
    throw CommandError(fmt::format("'rewarded' must be pay, fail or none, got \"{}\"", text));
}

bool ParseInterstitial(const std::string& text) {
    if (text == "show" || text == "none") {
        return text == "show";
    }
    throw CommandError(fmt::format("'interstitial' must be show or none, got \"{}\"", text));
}

// Both fields are checked before either is applied, so a refused command changes nothing.
// Without fields it only answers the current settings.
Json Ads(const CommandArgs& args) {
    std::optional<RewardedAdAnswer> rewarded;
    std::optional<bool> interstitial;
    if (args.Has("rewarded")) {
        rewarded = ParseRewarded(args.Text("rewarded"));
    }
    if (args.Has("interstitial")) {
        interstitial = ParseInterstitial(args.Text("interstitial"));
    }
    MasterControl* master = MasterControl::Instance();
    if (master == nullptr) {
        throw CommandError(
            "no MasterControl runs in this scene; the ad stand-in lives in the game's scenes "
            "(Intro, Loader, MainGame)");
    }
    if (rewarded) {
        master->rewardedAnswer = *rewarded;
    }
    if (interstitial) {
        master->showsInterstitial = *interstitial;
    }
    return Json{{"rewarded", RewardedName(master->rewardedAnswer)},
                {"interstitial", master->showsInterstitial ? "show" : "none"}};
}

// The reminder stand-in schedules nothing yet; it only counts that start-up set it up.
Json Notifications() {
    return Json{{"notifications", Json::array()},
                {"initialised", LocalNotificationManager::initCount() > 0}};
}

}  // namespace

void RegisterServiceCommands(AutomationDriver& driver) {
    driver.Register("events", [](const CommandArgs&) { return Events(); });
    driver.Register("ads", [](const CommandArgs& args) { return Ads(args); });
    driver.Register("notifications", [](const CommandArgs&) { return Notifications(); });
}

}  // namespace tovarra
