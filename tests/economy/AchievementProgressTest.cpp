// Play raising achievement progress: shipped levels won headless, a death, a paid skip, spins.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>

#include "core/GameController.h"
#include "core/common/CurrentRun.h"
#include "core/common/PlayEvents.h"
#include "core/common/PrefInfo.h"
#include "economy/AchievementProgress.h"
#include "engine/Resources.h"
#include "hero/PlayerController.h"
#include "hero/PlayerManager.h"
#include "support/HeadlessGame.h"

namespace tovarra {
namespace {

using eng::Json;

// The shipped achievements by what raises them.
constexpr int kLevelsWon = 0;
constexpr int kCoinsCollected = 1;
constexpr int kHeroesRescued = 2;
constexpr int kDeathless = 3;
constexpr int kSpins = 4;
// Level 12's replay is expected to raise the rescued count by exactly this, so it has to keep
// opening one prison and no second one.
constexpr int kPrisonersPerPrison = 2;

// The path is not checked here. With a missing file the stream fails, PlayReplay runs no line and
// reports nothing, which is why its callers assert game.Won() afterwards.
std::filesystem::path ShippedReplay(int level) {
    return eng::Resources::Resolve("levels/Block/Level " + std::to_string(level) + ".replay");
}

class AchievementProgressTest : public ::testing::Test {
protected:
    // Plays the replay line by line; `between` runs once, after line `at`.
    void PlayReplay(int level, int at = -1, const std::function<void()>& between = {}) {
        std::ifstream lines(ShippedReplay(level));
        std::string line;
        // Blank lines are not executed but still count, so `at` is a zero-based line number in the
        // file. The default of -1 matches no line, and a replay that ends before line `at` leaves
        // `between` uncalled.
        for (int i = 0; std::getline(lines, line); ++i) {
            if (!line.empty()) {
                game.Execute(line);
            }
            if (i == at && between) {
                between();
            }
        }
    }
    static int Progress(int id) { return PrefInfo::GetAchivementProgress(id); }

    test::HeadlessGame game;
};

TEST_F(AchievementProgressTest, AWonLevelCountsItselfItsDeathlessWinAndTheCoinsPickedUp) {
    PlayReplay(5);
    ASSERT_TRUE(game.Won());
    const GameController* run = GameController::Instance();
    ASSERT_NE(run, nullptr);
    // A first completion pays every picked-up coin a hundredfold; progress counts the coins.
    const int picked = run->currentEarnedCoin / GameController::kFirstCompletionCoinFactor;
    // Without a coin in hand the later comparison would be 0 == 0 and prove nothing. Three coins
    // paid a hundredfold stand as 300 and divide back to 3, while an unmultiplied 3 would divide
    // to 0 and stop here.
    ASSERT_GT(picked, 0) << "level 5's replay picks up coins";
    EXPECT_EQ(Progress(kLevelsWon), 1);
    EXPECT_EQ(Progress(kDeathless), 1);
    EXPECT_EQ(Progress(kCoinsCollected), picked);
    EXPECT_EQ(Progress(kHeroesRescued), 0);
    EXPECT_EQ(Progress(kSpins), 0);
}

TEST_F(AchievementProgressTest, APrisonOpenedCountsItsPrisonersFreed) {
    PlayReplay(12);
    ASSERT_TRUE(game.Won());
    EXPECT_EQ(Progress(kHeroesRescued), kPrisonersPerPrison);
    EXPECT_EQ(Progress(kLevelsWon), 1);
}

TEST_F(AchievementProgressTest, ADeathOnTheWayLeavesTheWinCountedButNotDeathless) {
    // The event is raised by hand after the second line of the replay, so the tally hears of a
    // death while the hero stays alive and the recorded moves still win.
    PlayReplay(5, 1, [] { PlayEvents::onHeroDied().Invoke(); });
    ASSERT_TRUE(game.Won());
    EXPECT_EQ(Progress(kLevelsWon), 1);
    EXPECT_EQ(Progress(kDeathless), 0);
    // The next run starts with a clean tally.
    PlayReplay(1);
    ASSERT_TRUE(game.Won());
    // Both wins land in the same profile, giving 2. The single deathless win comes from level 1
    // alone, so a death count carried over from the first run would leave it at 0.
    EXPECT_EQ(Progress(kLevelsWon), 2);
    EXPECT_EQ(Progress(kDeathless), 1);
}

TEST_F(AchievementProgressTest, AHeroDyingIsToldToTheTally) {
    game.Execute(R"({"cmd":"play","mode":"Block","level":1})");
    // The frames let the level start, so that the hero manager and its first hero exist before
    // they are read.
    game.Execute(R"({"cmd":"advance","frames":60})");
    PlayerManager* heroes = PlayerManager::Instance();
    ASSERT_NE(heroes, nullptr);
    PlayerController* hero = heroes->players[0].Get();
    ASSERT_NE(hero, nullptr);
    ASSERT_EQ(AchievementProgress::deathsThisRun(), 0);
    ASSERT_TRUE(hero->Die("die"));
    EXPECT_EQ(AchievementProgress::deathsThisRun(), 1);
    // A second blow to a hero already dead is no second death.
    EXPECT_FALSE(hero->Die("die"));
    // Die answers false for a hero that is already dead, and that refused call must leave the
    // tally alone: it stays at 1 rather than going to 2.
    EXPECT_EQ(AchievementProgress::deathsThisRun(), 1);
}

TEST_F(AchievementProgressTest, APaidSkipAndALostLevelCountNothing) {
    game.Execute(R"({"cmd":"play","mode":"Block","level":1})");
    game.Execute(R"({"cmd":"advance","frames":60})");
    ASSERT_TRUE(CurrentRun::SkipWin());
    game.Execute(R"({"cmd":"advance","seconds":3})");
    ASSERT_TRUE(CurrentRun::IsLevelDone());
    // Shows that the skip really took effect. If it had not, the zero counts that follow would
    // pass without saying anything about skips.
    EXPECT_GE(PrefInfo::GetTotalUnlockedLevel(GameMode::Block), 2) << "the skip was settled";
    EXPECT_EQ(Progress(kLevelsWon), 0);
    EXPECT_EQ(Progress(kDeathless), 0);

    game.Execute(R"({"cmd":"play","mode":"Block","level":2})");
    game.Execute(R"({"cmd":"advance","frames":60})");
    CurrentRun::LoseMap();
    game.Execute(R"({"cmd":"advance","seconds":3})");
    EXPECT_EQ(Progress(kLevelsWon), 0);
}

TEST_F(AchievementProgressTest, SpinsAreRaisedByTheirCallAndHeldAtTheLargestNumber) {
    // The call without a number raises by one, the next adds 2, and the calls with 0 and -5 change
    // nothing, so 1 + 2 gives 3.
    AchievementProgress::Raise(AchievementKind::Spins);
    AchievementProgress::Raise(AchievementKind::Spins, 2);
    AchievementProgress::Raise(AchievementKind::Spins, 0);
    AchievementProgress::Raise(AchievementKind::Spins, -5);
    EXPECT_EQ(Progress(kSpins), 3);
    EXPECT_EQ(Progress(kLevelsWon), 0) << "a spin raises only the spins";
    // One below the largest int, a raise by 10 would overflow if simply added. The sum has to stop
    // at the maximum, since a wrapped value would turn the progress negative.
    PrefInfo::SetAchivementProgress(kSpins, std::numeric_limits<int>::max() - 1);
    AchievementProgress::Raise(AchievementKind::Spins, 10);
    EXPECT_EQ(Progress(kSpins), std::numeric_limits<int>::max());
}

}  // namespace
}  // namespace tovarra
