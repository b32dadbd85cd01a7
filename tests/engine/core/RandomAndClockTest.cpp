/*
 * Pins down the random generator and the calendar clock: equal seeds give equal draws, integer
 * ranges give recorded numbers, dates are parsed strictly and roll over correctly, and small clock
 * advances add up without drift. The random tests depend on call order, since each draw moves the
 * generator on for the next one. The clock tests compare ISO text or whole seconds, and no state
 * passes from one test to another.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <set>

#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/WallClock.h"

namespace eng::test {
namespace {

TEST(RandomTest, SameSeedSameSequenceAndRangesHold) {
    Random a(42);
    Random b(42);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int value = a.Range(3, 7);
        EXPECT_EQ(value, b.Range(3, 7));
        EXPECT_GE(value, 3);
        EXPECT_LT(value, 7) << "the upper bound of an integer range is exclusive";
        seen.insert(value);
        float f = a.Range(-1.5f, 2.5f);
        // The result is dropped on purpose: b has to make the same draws as a, or the integer
        // comparison in the next round would be between different places in the sequence.
        b.Range(-1.5f, 2.5f);
        EXPECT_GE(f, -1.5f);
        EXPECT_LE(f, 2.5f);
        Vec2 p = a.InsideUnitCircle();
        b.InsideUnitCircle();
        // The small allowance covers float rounding for points on the rim.
        EXPECT_LE(p.Length(), 1.0f + 1e-6f);
    }
    // The range 3 to 7 without its end holds 3, 4, 5 and 6.
    EXPECT_EQ(seen.size(), 4u) << "every value of the range comes up";
    EXPECT_EQ(a.Range(5, 5), 5) << "an empty range returns its start";
    std::vector<int> items{10, 20, 30};
    int picked = a.Pick(items);
    EXPECT_TRUE(picked == 10 || picked == 20 || picked == 30);
}

// Numbers recorded from the desktop build: a seed gives these integers whatever standard library
// the game is built with, so replays play the same in a browser page.
TEST(RandomTest, IntegerRangesAreTheRecordedOnesOnEveryLibrary) {
    struct Case {
        int min;
        int max;
        std::array<int, 4> expected;
    };
    // The rows include a range across zero and one from INT_MIN to INT_MAX, whose width of
    // 4294967295 does not fit in an int.
    const Case cases[] = {
        {0, 3, {2, 2, 0, 2}},
        {-5, 5, {-4, -5, 3, 4}},
        {0, 1 << 30, {276121373, 770845359, 811475052, 640152828}},
        {INT_MIN, INT_MAX, {-440468420, -822362901, 1426652295, -841791410}},
        {1, 4, {3, 3, 3, 1}},
    };
    // One generator runs through all rows, so each row's numbers depend on the draws before it.
    // Inserting, removing or reordering a row changes what the later rows must expect; a new row
    // belongs at the end.
    Random random(7);
    for (const Case& c : cases) {
        for (int expected : c.expected) {
            EXPECT_EQ(random.Range(c.min, c.max), expected) << "range " << c.min << ".." << c.max;
        }
    }
}

TEST(WallClockTest, CalendarArithmeticAndIsoText) {
    struct Case {
        const char* start;
        int64_t addSeconds;
        const char* expected;
    };
    // The rows cross a year's end, reach a leap day, step back into a 28-day February and pass
    // from before 1970 to after it, where a count of seconds since that year changes sign.
    const Case cases[] = {
        {"2026-12-31T23:59:59", 1, "2027-01-01T00:00:00"},
        {"2028-02-28T12:00:00", 86400, "2028-02-29T12:00:00"},
        {"2026-03-01T00:00:00", -1, "2026-02-28T23:59:59"},
        {"1969-12-31T23:00:00", 7200, "1970-01-01T01:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        auto start = LocalDateTime::ParseIso(c.start);
        ASSERT_TRUE(start.has_value());
        EXPECT_EQ(start->AddSeconds(c.addSeconds).ToIso(), c.expected);
    }
    // Parsing takes the whole text or nothing: impossible dates and hours, one-digit fields,
    // signs, and any extra text before or after are all refused.
    for (const char* bad : {"", "2026-13-01T00:00:00", "2026-02-30T00:00:00", "2026-01-01T25:00:00",
                            "noon", "2026-05-04T03:02:01Z", "2026-05-04T03:02:01 ",
                            "2026-05-04 at noon", " 2026-05-04", "+026-05-04", "2026-5-04T03:02:01",
                            "2026-05-04T3:02:01", "2026-05-04T03:02:-1", "2026-05-04X03:02:01"}) {
        EXPECT_FALSE(LocalDateTime::ParseIso(bad).has_value()) << bad;
    }
    // A date alone means midnight, and a space may stand for the T on input, though output has the
    // T.
    EXPECT_EQ(LocalDateTime::ParseIso("2026-05-04")->ToIso(), "2026-05-04T00:00:00");
    EXPECT_EQ(LocalDateTime::ParseIso("2026-05-04 03:02:01")->ToIso(), "2026-05-04T03:02:01");
}

TEST(WallClockTest, ManualClockMovesOnlyWhenAdvancedOrSet) {
    ManualWallClock clock(*LocalDateTime::ParseIso("2026-06-01T08:00:00"));
    clock.Advance(0.5);
    EXPECT_EQ(clock.Now().ToIso(), "2026-06-01T08:00:00") << "fractions do not round up";
    // The clock keeps the first half second although Now does not show it, so the second half
    // completes a whole one.
    clock.Advance(0.5);
    EXPECT_EQ(clock.Now().ToIso(), "2026-06-01T08:00:01");
    clock.AddSeconds(3600);
    EXPECT_EQ(clock.Now().ToIso(), "2026-06-01T09:00:01");
    clock.Set(*LocalDateTime::ParseIso("2027-01-01T00:00:00"));
    EXPECT_EQ(clock.Now().Date().ToIso(), "2027-01-01T00:00:00");
}

}  // namespace
}  // namespace eng::test

namespace eng::test {
namespace {

TEST(WallClockTest, SixtyHeadlessFramesAreExactlyOneSecond) {
    ManualWallClock clock(*LocalDateTime::ParseIso("2026-06-01T08:00:00"));
    // 1/60 has no exact binary form, so a plain running sum could fall just short of a whole
    // second. Two minutes of frames are checked at every 60th, the first being frame 59 as counted
    // from zero.
    for (int frame = 0; frame < 60 * 120; ++frame) {
        clock.Advance(Time::kHeadlessFrameSeconds);
        if ((frame + 1) % 60 == 0) {
            ASSERT_EQ(clock.Now().ToSeconds() -
                          LocalDateTime::ParseIso("2026-06-01T08:00:00")->ToSeconds(),
                      (frame + 1) / 60)
                << "after frame " << frame + 1;
        }
    }
}

}  // namespace
}  // namespace eng::test
