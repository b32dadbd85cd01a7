// Which page a level grid shows, and how swipes turn it.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "ui/LevelPage.h"
#include "ui/SwipeReader.h"

namespace tovarra {
namespace {

// Checks the page arithmetic of the level grids and the reading of swipes, both without a running
// game. Pages count from 0 and levels from 1, so 275 levels at twelve a page end on page 22, which
// holds levels 265 to 275. The swipe tests feed touches to a reader one call at a time, since its
// answer depends on the touches it saw before.
constexpr int kCampaign = 275;
// The expected pages below assume that this is twelve.
constexpr int kPerPage = LevelPage::kDefaultLevelsPerPage;

struct PageOfCase {
    int level;
    int total;
    int page;
};

class LevelPageOfTest : public ::testing::TestWithParam<PageOfCase> {};

TEST_P(LevelPageOfTest, TheGridOpensOnThePageHoldingTheLevel) {
    const PageOfCase& c = GetParam();
    EXPECT_EQ(LevelPage::PageOf(c.level, c.total, kPerPage), c.page)
        << "level " << c.level << " of " << c.total;
}

// Level 12 is the last on page 0 and 13 the first on page 1, as (13 - 1) / 12 = 1. Level 275 gives
// 274 / 12 = 22. A mode with no levels still answers page 0.
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelPageOfTest,
    ::testing::Values(PageOfCase{1, kCampaign, 0}, PageOfCase{12, kCampaign, 0},
                      PageOfCase{13, kCampaign, 1}, PageOfCase{275, kCampaign, 22},
                      // Beyond the end: the last page, never past it.
                      PageOfCase{400, kCampaign, 22},
                      // A profile without progress: the first page.
                      PageOfCase{0, kCampaign, 0}, PageOfCase{-5, 40, 0}, PageOfCase{12, 40, 0},
                      PageOfCase{13, 40, 1}, PageOfCase{1, 0, 0}));

// 275 levels fill 22 pages of twelve and leave 11 over for the 23rd.
TEST(LevelPage, TwoHundredSeventyFiveLevelsFillTwentyThreePages) {
    EXPECT_EQ(LevelPage::PageCount(kCampaign, kPerPage), 23);
    EXPECT_EQ(LevelPage::PageCount(12, kPerPage), 1);
    EXPECT_EQ(LevelPage::PageCount(13, kPerPage), 2);
    EXPECT_EQ(LevelPage::PageCount(0, kPerPage), 1) << "an empty mode still has its page";
}

TEST(LevelPage, TurningPastEitherEndWrapsAround) {
    EXPECT_EQ(LevelPage::Next(0, kCampaign, kPerPage), 1);
    EXPECT_EQ(LevelPage::Next(22, kCampaign, kPerPage), 0);
    EXPECT_EQ(LevelPage::Previous(0, kCampaign, kPerPage), 22);
    EXPECT_EQ(LevelPage::Previous(22, kCampaign, kPerPage), 21);
    EXPECT_EQ(LevelPage::Next(0, 12, kPerPage), 0) << "one page turns to itself";
    EXPECT_EQ(LevelPage::Previous(0, 12, kPerPage), 0);
}

struct SwipeCase {
    const char* name;
    float fromX;
    float toX;
    // Empty means that the touch counts as a tap.
    std::optional<SwipeReader::Swipe> swipe;
};

class SwipeReaderTest : public ::testing::TestWithParam<SwipeCase> {};

TEST_P(SwipeReaderTest, OnlyATouchEndingFarEnoughAsideIsASwipe) {
    const SwipeCase& c = GetParam();
    SwipeReader reader;
    const eng::Touch began{1, eng::TouchPhase::Began, {c.fromX, 900.0f}, {}};
    const eng::Touch moved{1, eng::TouchPhase::Moved, {(c.fromX + c.toX) / 2, 900.0f}, {}};
    // Ends 10 pixels off in height, so a slight vertical drift must not spoil a swipe.
    const eng::Touch ended{1, eng::TouchPhase::Ended, {c.toX, 910.0f}, {}};
    EXPECT_EQ(reader.Read({began}), std::nullopt);
    EXPECT_EQ(reader.Read({moved}), std::nullopt);
    EXPECT_EQ(reader.Read({ended}), c.swipe);
    // The reader forgets the touch once it has ended, so a repeated end gives nothing.
    EXPECT_EQ(reader.Read({ended}), std::nullopt) << "one touch turns one page";
}

// A move of 30 pixels is still a tap and one of 40 is a swipe, so the threshold itself is
// excluded.
INSTANTIATE_TEST_SUITE_P(
    Moves, SwipeReaderTest,
    ::testing::Values(SwipeCase{"LeftTurnsOn", 500.0f, 460.0f, SwipeReader::Swipe::Left},
                      SwipeCase{"RightTurnsBack", 500.0f, 540.0f, SwipeReader::Swipe::Right},
                      SwipeCase{"JustAtTheThresholdIsATap", 500.0f, 470.0f, std::nullopt},
                      SwipeCase{"ShortMoveIsATap", 500.0f, 520.0f, std::nullopt},
                      SwipeCase{"StillIsATap", 500.0f, 500.0f, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// The drag flag outlives the lifted finger so that a tile can still ask whether the touch was a
// swipe. Only the next touch to begin clears it, here one with another finger id.
TEST(SwipeReader, ASweepStaysASwipeUntilTheNextTouchBegins) {
    SwipeReader reader;
    reader.Read({eng::Touch{1, eng::TouchPhase::Began, {600.0f, 0.0f}, {}}});
    reader.Read({eng::Touch{1, eng::TouchPhase::Moved, {590.0f, 0.0f}, {}}});
    EXPECT_FALSE(reader.dragged()) << "still within a tap's reach";
    reader.Read({eng::Touch{1, eng::TouchPhase::Moved, {500.0f, 0.0f}, {}}});
    EXPECT_TRUE(reader.dragged());
    reader.Read({eng::Touch{1, eng::TouchPhase::Ended, {480.0f, 0.0f}, {}}});
    EXPECT_TRUE(reader.dragged()) << "the tile under the lifted finger is no pick";
    reader.Read({eng::Touch{2, eng::TouchPhase::Began, {480.0f, 0.0f}, {}}});
    EXPECT_FALSE(reader.dragged());
}

TEST(SwipeReader, ATouchBegunBeforeTheGridOpenedTurnsNoPage) {
    SwipeReader reader;
    EXPECT_EQ(reader.Read({eng::Touch{1, eng::TouchPhase::Ended, {100.0f, 0.0f}, {}}}),
              std::nullopt);
    reader.Read({eng::Touch{1, eng::TouchPhase::Began, {600.0f, 0.0f}, {}}});
    // Without the reset, this touch would end 500 pixels to the left of its start and turn the
    // page.
    reader.Reset();
    EXPECT_EQ(reader.Read({eng::Touch{1, eng::TouchPhase::Ended, {100.0f, 0.0f}, {}}}),
              std::nullopt);
}

}  // namespace
}  // namespace tovarra
