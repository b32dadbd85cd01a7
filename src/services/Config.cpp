/*
 * Ties JSON member names to static switches through one table, which Apply and Reset both walk. A
 * new switch needs a row there and a matching kSwitches; a count larger than the rows would leave
 * null field pointers.
 */
#include "services/Config.h"

#include <nlohmann/json.hpp>

#include <array>

#include "engine/JsonLimits.h"
#include "engine/Log.h"

namespace tovarra {
namespace {

struct Switch {
    std::string_view name;
    bool* field;
    // Must agree with the initial value in Config.h, or Reset would not restore the starting
    // state.
    bool fallback;
};

constexpr std::size_t kSwitches = 5;

std::array<Switch, kSwitches> Switches() {
    return {{{"spinTut", &Config::spinTut, false},
             {"dailyRewardTut", &Config::dailyRewardTut, false},
             {"adConfirmPanel", &Config::adConfirmPanel, true},
             {"focusAd", &Config::focusAd, false},
             {"homeAd", &Config::homeAd, false}}};
}

}  // namespace

bool Config::Apply(std::string_view jsonText) {
    std::string problem;
    const nlohmann::json remote = eng::ParseJson(jsonText, problem);
    if (!remote.is_object()) {
        eng::Log::Warn("remote config: \"Config\" is not a JSON object ({}); its switches stay",
                       eng::QuoteShortText(jsonText));
        return false;
    }
    // An accepted object sets all five switches: {"focusAd": true} also puts adConfirmPanel back
    // to true and the other three to false, whatever an earlier call left.
    for (const Switch& s : Switches()) {
        const auto found = remote.find(std::string(s.name));
        if (found == remote.end()) {
            *s.field = s.fallback;
        } else if (found->is_boolean()) {
            *s.field = found->get<bool>();
        } else {
            eng::Log::Warn("remote config: \"Config\".{} is {}, not true or false; using {}",
                           s.name, eng::QuoteShort(*found), s.fallback);
            *s.field = s.fallback;
        }
    }
    return true;
}

void Config::Reset() {
    for (const Switch& s : Switches()) {
        *s.field = s.fallback;
    }
}

}  // namespace tovarra
