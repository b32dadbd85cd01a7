#pragma once

#include <string>
#include <vector>

namespace tovarra {

// One parameter of an analytics event: a text or a number.
struct AnalyticsParameter {
    std::string name;
    std::string text;
    double number = 0.0;
    bool isNumber = false;
};

// What the game hands the analytics service: a name and, for a few events, parameters.
struct AnalyticsEvent {
    std::string name;
    std::vector<AnalyticsParameter> parameters;
    // The device's wall clock when the game logged it, as "YYYY-MM-DDTHH:MM:SS".
    std::string clock;
};

}  // namespace tovarra
