#include "app/AutomationJson.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace tovarra {

double RoundForAnswer(double value) {
    if (!std::isfinite(value)) {
        return value;
    }
    // Dividing last gives the double nearest the short decimal, so it prints as "1.0167".
    double rounded = std::round(value * kAnswerStepsPerUnit) / kAnswerStepsPerUnit;
    // Keeps "-0" out of the answers.
    return rounded == 0.0 ? 0.0 : rounded;
}

eng::Json ToAnswerJson(eng::Vec2 value) {
    return eng::Json::array({RoundForAnswer(value.x), RoundForAnswer(value.y)});
}

}  // namespace tovarra
