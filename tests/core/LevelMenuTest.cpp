/*
 * With no menu alive, starting a level reports false and a total is nullopt, not zero.
 */
#include <gtest/gtest.h>

#include "core/common/LevelMenu.h"

namespace tovarra {
namespace {

TEST(LevelMenu, WithoutALiveMenuNothingStartsAndNoTotalIsKnown) {
    EXPECT_FALSE(LevelMenu::PlayChallenge(3, GameMode::Block));
    EXPECT_EQ(LevelMenu::TotalLevel(GameMode::Block), std::nullopt);
}

}  // namespace
}  // namespace tovarra
