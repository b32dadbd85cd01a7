/*
 * Checks how numbers turn into JSON text for the driver's answers: rounded to a few decimals, with
 * a vector written as a two-element array.
 */
#include "app/AutomationJson.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace tovarra {
namespace {

TEST(AutomationJson, NumbersAreRoundedToShortDecimals) {
    struct Case {
        double value;
        const char* dumped;
    };
    // A negative zero would dump as "-0.0", so the -0.00000001 case also checks that the sign goes
    // when a value rounds to nothing.
    const Case cases[] = {
        {1.0166666666, "1.0167"}, {0.515000012, "0.515"},       {-2.4000000953674316, "-2.4"},
        {-0.00000001, "0.0"},     {123456.78901, "123456.789"}, {0.0, "0.0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(eng::Json(RoundForAnswer(c.value)).dump(), c.dumped) << c.value;
    }
    EXPECT_TRUE(std::isnan(RoundForAnswer(std::numeric_limits<double>::quiet_NaN())));
}

TEST(AutomationJson, VectorsBecomePairs) {
    EXPECT_EQ(ToAnswerJson({1.25f, -0.1f}).dump(), "[1.25,-0.1]");
}

}  // namespace
}  // namespace tovarra
