#include "app/AutomationJson.h"

#include <cmath>

namespace tovarra {

double RoundForAnswer(double value) {
    if (!std::isfinite(value)) {
        return value;
    }
    double rounded = std::round(value / kAnswerPrecision) * kAnswerPrecision;
    // Keeps "-0" out of the answers.
    return rounded == 0.0 ? 0.0 : rounded;
}

eng::Json ToAnswerJson(eng::Vec2 value) {
    return eng::Json::array({RoundForAnswer(value.x), RoundForAnswer(value.y)});
}

}  // namespace tovarra
