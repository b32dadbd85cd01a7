// The magnet icon's minutes-and-seconds readout.
#include <gtest/gtest.h>

#include "ui/MagnetIcon.h"

namespace tovarra::test {
namespace {

// Turns a count of seconds into the minutes-and-seconds text through MagnetIcon::TimeText and
// compares it with the expected string, once for each row.
struct TimeCase {
    int seconds;
    const char* shown;
};

class MagnetIconTimeTest : public ::testing::TestWithParam<TimeCase> {};

TEST_P(MagnetIconTimeTest, ShowsMinutesAndSecondsWithLeadingZeros) {
    EXPECT_EQ(MagnetIcon::TimeText(GetParam().seconds), GetParam().shown);
}

// 599 and 605 sit on either side of ten minutes; 6000 seconds is 100 minutes, which stays in
// minutes.
INSTANTIATE_TEST_SUITE_P(Seconds, MagnetIconTimeTest,
                         ::testing::Values(TimeCase{90, "01:30"}, TimeCase{605, "10:05"},
                                           TimeCase{9, "00:09"}, TimeCase{60, "01:00"},
                                           TimeCase{599, "09:59"}, TimeCase{6000, "100:00"}));

}  // namespace
}  // namespace tovarra::test
