#pragma once

#include "engine/Archive.h"
#include "engine/Math.h"

namespace tovarra {

// Answers carry numbers rounded to 1/this, so a resting body reads 0 instead of 1e-9 and
// float noise does not drown what a test compares.
inline constexpr double kAnswerStepsPerUnit = 1e4;

double RoundForAnswer(double value);
eng::Json ToAnswerJson(eng::Vec2 value);

}  // namespace tovarra
