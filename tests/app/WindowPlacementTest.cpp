// The window opens at a phone shape that fits the display, or where the player left it.
#include "app/WindowPlacement.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace tovarra {

// Found by argument lookup, so failures print the rectangles.
void PrintTo(const ScreenRect& r, std::ostream* out) {
    *out << WindowPlacement::Format(r);
}

namespace {

// One display and the window expected on it, both as x, y, width, height. The text in `what` also
// becomes part of the test's name.
struct FitCase {
    const char* what;
    ScreenRect usable;
    ScreenRect expected;
};

void PrintTo(const FitCase& c, std::ostream* out) {
    *out << c.what;
}

class WindowFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(WindowFit, IsTheLargestPortraitThatFitsWithTheMarginCentred) {
    const ScreenRect fitted = WindowPlacement::FitPortrait(GetParam().usable);
    EXPECT_EQ(fitted, GetParam().expected);
    // Cross-multiplying checks the shape exactly, without a rounded division: 468x832 is 52 steps
    // of 9 by 52 steps of 16.
    EXPECT_EQ(fitted.width * WindowPlacement::kAspectHeight,
              fitted.height * WindowPlacement::kAspectWidth);
}

// Position is the display's origin plus half the space left over, rounded down: (1280 - 468) / 2 =
// 406. On the 600-wide screen the width decides: 600 - 64 = 536 gives 59 steps of 9, so 531x944.
// The 200x200 display would get only 8 steps with its margin, but 12 are expected, so the minimum
// size wins over the margin.
INSTANTIATE_TEST_SUITE_P(
    Displays, WindowFit,
    ::testing::Values(
        // 900 - 2 * 32 = 836 points high: 52 steps of 16.
        FitCase{"a 1280x900 screen", {0, 0, 1280, 900}, {406, 34, 468, 832}},
        FitCase{
            "a full-HD screen under a 40-point panel", {0, 40, 1920, 1040}, {685, 72, 549, 976}},
        FitCase{
            "a portrait screen, narrow before it is short", {0, 0, 600, 2000}, {34, 528, 531, 944}},
        FitCase{"a second display to the right", {1920, 0, 1280, 1024}, {2290, 32, 540, 960}},
        FitCase{"a tiny display keeps a readable size", {0, 0, 200, 200}, {46, 4, 108, 192}}),
    [](const ::testing::TestParamInfo<FitCase>& info) {
        std::string name;
        for (char c : std::string(info.param.what)) {
            // GoogleTest accepts only letters, digits and underscores here, and names must be
            // unique, so two descriptions may not differ in punctuation alone. The cast matters
            // because std::isalnum is undefined for negative char values.
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

TEST(WindowPlacement, ASavedPlaceOnADisplayIsKeptAndOneOffEveryDisplayIsIgnored) {
    const std::vector<ScreenRect> displays = {{0, 0, 1280, 900}, {1280, 0, 1024, 768}};
    const ScreenRect fresh = WindowPlacement::FitPortrait(displays[0]);
    struct Case {
        const char* what;
        std::optional<ScreenRect> saved;
        ScreenRect expected;
    };
    // A saved place counts only if enough of it is still visible: the sliver at (-390, -690) shows
    // just 10x10 points and is dropped. A fresh window goes to the first display, but a window
    // that has become too tall is refitted to the display it was on, here the second.
    const Case cases[] = {
        {"nothing saved", std::nullopt, fresh},
        {"on the first display", ScreenRect{100, 20, 400, 700}, ScreenRect{100, 20, 400, 700}},
        {"on the second display", ScreenRect{1500, 10, 300, 500}, ScreenRect{1500, 10, 300, 500}},
        {"half off an edge", ScreenRect{1100, 100, 400, 700}, ScreenRect{1100, 100, 400, 700}},
        {"far right of every display", ScreenRect{5000, 100, 400, 700}, fresh},
        {"above every display", ScreenRect{100, -2000, 400, 700}, fresh},
        {"a sliver left in a corner", ScreenRect{-390, -690, 400, 700}, fresh},
        {"no size", ScreenRect{100, 100, 0, 0}, fresh},
        {"taller than its display now", ScreenRect{1300, 0, 500, 1200},
         WindowPlacement::FitPortrait(displays[1])},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WindowPlacement::Choose(c.saved, displays), c.expected);
    }
}

TEST(WindowPlacement, ThePlaceRoundTripsThroughTheProfile) {
    auto profile = eng::KeyValueStore::OpenInMemory();
    const std::vector<ScreenRect> displays = {{0, 0, 1280, 900}};
    eng::WindowSettings first = WindowPlacement::ForThisRun(*profile, displays);
    EXPECT_EQ(first.width, 468);
    EXPECT_EQ(first.height, 832);

    // The stored order is x, y, width, height, the same order the checks below read back.
    profile->SetString(WindowPlacement::kProfileKey, WindowPlacement::Format({70, 30, 450, 800}));
    eng::WindowSettings again = WindowPlacement::ForThisRun(*profile, displays);
    EXPECT_EQ(again.x, 70);
    EXPECT_EQ(again.y, 30);
    EXPECT_EQ(again.width, 450);
    EXPECT_EQ(again.height, 800);

    for (const char* broken : {"", "70,30,450", "70,30,450,800,9", "left,top,wide,high",
                               "70, 30,450,800", "+70,30,450,800", "70,30,450,800 "}) {
        SCOPED_TRACE(broken);
        profile->SetString(WindowPlacement::kProfileKey, broken);
        // A fresh window is 832 high, while a lenient reading of the near-miss strings would give
        // 800, so the height alone shows that the text was rejected.
        EXPECT_EQ(WindowPlacement::ForThisRun(*profile, displays).height, 832);
    }
}

}  // namespace
}  // namespace tovarra
