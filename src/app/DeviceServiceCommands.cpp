/*
 * Answers two automation commands, one about the ad consent form and one about shared links. Both
 * look up the running scene's objects on each call instead of holding pointers, so they use
 * whatever Instance() gives at that moment, and they throw CommandError when what they need is
 * absent. The consent answer reads the handler's service for the form and the master object for
 * the ads, so one reply shows both ends.
 */
#include "app/DeviceServiceCommands.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/AutomationDriver.h"
#include "platform/StandInConsentService.h"
#include "services/GDPRHandler.h"
#include "services/MasterControl.h"
#include "services/SocialManager.h"

namespace tovarra {
namespace {

using eng::Json;

// Compares with ScriptName, which also writes the reply's "answer", so the accepted and reported
// words agree. The error quotes at most 40 characters of a wrong word.
ConsentScript ParseConsent(const std::string& text) {
    for (ConsentScript script :
         {ConsentScript::Given, ConsentScript::Refused, ConsentScript::Error}) {
        if (text == StandInConsentService::ScriptName(script)) {
            return script;
        }
    }
    throw CommandError(
        fmt::format("'answer' must be given, refused or error, got \"{}\"", text.substr(0, 40)));
}

// A status without its own case, now or added later, is reported as "unknown".
std::string_view StatusName(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::NotRequired:
            return "not_required";
        case ConsentStatus::Required:
            return "required";
        case ConsentStatus::Obtained:
            return "obtained";
        default:
            return "unknown";
    }
}

// The answer applies to every form shown from now on; without one the command only reports.
Json Consent(const CommandArgs& args) {
    // Parsing comes before the scene checks, but the script is stored only after them, so a
    // command that throws for either reason leaves the previous answer in place.
    std::optional<ConsentScript> answer;
    if (args.Has("answer")) {
        answer = ParseConsent(args.Text("answer"));
    }
    GDPRHandler* handler = GDPRHandler::Instance();
    MasterControl* master = MasterControl::Instance();
    if (handler == nullptr || handler->service() == nullptr || master == nullptr) {
        throw CommandError(
            "no consent handler runs in this scene; it lives on the master object of the game's "
            "scenes (Intro, Loader, MainGame)");
    }
    if (answer) {
        StandInConsentService::SetScript(*answer);
    }
    const IConsentService& service = *handler->service();
    return Json{{"answer", StandInConsentService::ScriptName(StandInConsentService::script())},
                {"status", StatusName(service.Status())},
                {"text", service.AdditionalConsent()},
                {"consented",
                 GDPRHandler::IsConsentedIn(service.AdditionalConsent(), handler->providerId())},
                {"canRequestAds", service.CanRequestAds()},
                {"asking", handler->isAsking()},
                {"adsInitialised", master->adsController.checkInit()},
                {"adConsent", master->adConsent()},
                {"doNotSell", !master->adConsent()}};
}

Json Shares() {
    SocialManager* social = SocialManager::Instance();
    if (social == nullptr || social->service() == nullptr) {
        throw CommandError("no SocialManager runs in this scene");
    }
    // Json::array() makes an empty list answer []; a default Json would answer null.
    Json shared = Json::array();
    for (const SharedLink& link : social->service()->Shared()) {
        shared.push_back(
            Json{{"title", link.title}, {"description", link.description}, {"url", link.url}});
    }
    return Json{{"shares", std::move(shared)}};
}

}  // namespace

void RegisterDeviceServiceCommands(AutomationDriver& driver) {
    driver.Register("consent", [](const CommandArgs& args) { return Consent(args); });
    driver.Register("shares", [](const CommandArgs&) { return Shares(); });
}

}  // namespace tovarra
