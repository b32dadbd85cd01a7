// The level grids driven from outside, as a player would: by the paths of their buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Resources.h"
#include "support/HeadlessGame.h"

namespace tovarra::test {
namespace {

using eng::Json;

// The intro (skipped on a used profile), the loader and the start-up fade, with slack.
constexpr int kSelectionStartUpFrames = 720;
// The opening sound between a pick and the level's start, with slack.
constexpr int kMaxOpeningFrames = 60;
// The end-of-level celebration and the result's pop-up.
constexpr double kSelectionOutcomeSeconds = 2.5;
constexpr const char* kLevelsButton = "Canvas/Menu/Home/View/Levels";
constexpr const char* kTreasureTile = "Canvas/Menu/Mode Tiles/Tiles/Dungeon";
constexpr const char* kCampaignTile1 = "Canvas/Panels/SelectLevelPanel/Board/Grid/Level 1";
constexpr const char* kTreasureTile1 =
    "Canvas/Panels/LevelChallengePanel/Board/Unlocked/Grid/Level 1";
constexpr const char* kResultHome = "Canvas/Panels/ResultPanel/View/Normal/Home";
constexpr const char* kTreasureMap = "Dungeon/Level 1";
constexpr double kGiftCloseShownSeconds = 2.1;

std::filesystem::path ReplayOf(const std::string& map) {
    return eng::Resources::Root() / "levels" / (map + ".replay");
}

class LevelSelectionDrivenTest : public ::testing::Test {
protected:
    Json Ask(const Json& command) { return rig.Ask(command.dump()); }
    Json State() { return Ask({{"cmd", "state"}}); }
    void SetInt(const std::string& key, int value) {
        Ask({{"cmd", "pref_set"}, {"key", key}, {"int", value}});
    }
    void StartGame() {
        ASSERT_TRUE(rig.app().LoadScene("Intro"));
        Ask({{"cmd", "advance"}, {"frames", kSelectionStartUpFrames}});
    }
    void Tap(const std::string& path) {
        const Json answer = Ask({{"cmd", "tap"}, {"path", path}});
        ASSERT_TRUE(answer.value("ok", false)) << answer.dump();
    }
    // The timed gift may greet a return home; it closes by its own button once that shows.
    void DismissHomeGift() {
        const Json panels = State()["panels"];
        if (std::find(panels.begin(), panels.end(), Json("SpecialGiftPanel")) != panels.end()) {
            Ask({{"cmd", "advance"}, {"seconds", kGiftCloseShownSeconds}});
            Tap("Canvas/Panels/SpecialGiftPanel/Card/Panel/Close");
        }
    }
    // Frames until the picked level is set up, as a replay's own `play` leaves it.
    void WaitForLevel(const std::string& mode, int level) {
        for (int frame = 0; frame < kMaxOpeningFrames; ++frame) {
            const Json state = State();
            if (state.value("mode", "") == mode && state.value("level", 0) == level &&
                state["map"].is_object() && !state.value("isLevelDone", true)) {
                return;
            }
            Ask({{"cmd", "advance"}, {"frames", 1}});
        }
        FAIL() << mode << " level " << level << " did not start: " << State().dump().substr(0, 400);
    }
    // Plays a replay's input after its own `play` line, then waits for the outcome.
    void PlayReplayInput(const std::filesystem::path& file) {
        std::ifstream in(file);
        ASSERT_TRUE(in) << "no replay " << file;
        std::string line;
        std::getline(in, line);  // its `play`: the grid has started the level instead
        while (std::getline(in, line)) {
            if (!line.empty()) {
                rig.Ask(line);
            }
        }
        Ask({{"cmd", "advance"}, {"seconds", kSelectionOutcomeSeconds}});
    }

    HeadlessGame rig{false};
};

TEST_F(LevelSelectionDrivenTest, AFreshPlayerWinsLevelOneGoesHomeAndWinsItAgainFromTheGrid) {
    StartGame();
    ASSERT_EQ(State().value("level", 0), 1) << "a fresh player starts in level 1";
    PlayReplayInput(ReplayOf("Block/Level 1"));
    ASSERT_TRUE(State().value("isLevelWon", false));
    Tap(kResultHome);
    Ask({{"cmd", "advance"}, {"seconds", 0.5}});
    DismissHomeGift();

    Tap(kLevelsButton);
    const Json grid = Ask({{"cmd", "ui"}});
    EXPECT_NE(grid.dump().find("\"1/23\""), std::string::npos) << "the grid opens on page 1";
    Tap(kCampaignTile1);
    WaitForLevel("Block", 1);
    EXPECT_TRUE(State().value("isReplayLevel", false)) << "level 1 was won before";
    PlayReplayInput(ReplayOf("Block/Level 1"));
    EXPECT_TRUE(State().value("isLevelWon", false));
}

TEST_F(LevelSelectionDrivenTest, TheBackKeyAndTheCloseButtonLeaveAGridForHome) {
    SetInt("Intro", 1);
    SetInt("TotalUnlockedLevel_Block", 13);
    StartGame();
    Tap(kLevelsButton);
    EXPECT_EQ(State()["panels"].back(), "SelectLevelPanel");
    // A freshly opened panel ignores the back key for a second.
    Ask({{"cmd", "advance"}, {"seconds", 1.1}});
    Ask({{"cmd", "press"}, {"key", "back"}, {"down", true}});
    Ask({{"cmd", "advance"}, {"frames", 2}});
    Ask({{"cmd", "press"}, {"key", "back"}, {"down", false}});
    Ask({{"cmd", "advance"}, {"seconds", 0.5}});
    const Json afterBack = State();
    for (const Json& panel : afterBack["panels"]) {
        EXPECT_NE(panel, "SelectLevelPanel");
    }
    Tap(kTreasureTile);
    Tap("Canvas/Panels/LevelChallengePanel/Board/Close");
    Ask({{"cmd", "advance"}, {"seconds", 0.5}});
    Tap("Canvas/Menu/Home/View/Play");  // free again
    WaitForLevel("Block", 13);
}

TEST_F(LevelSelectionDrivenTest, TheTreasureModesFirstLevelOpensFromItsTileOnceLevelTwelveIsDone) {
    SetInt("Intro", 1);
    SetInt("TotalUnlockedLevel_Block", 13);
    StartGame();

    Tap(kTreasureTile);
    Tap(kTreasureTile1);
    WaitForLevel("Dungeon", 1);
    PlayReplayInput(ReplayOf(kTreasureMap));
    EXPECT_TRUE(State().value("isLevelWon", false));
}

}  // namespace
}  // namespace tovarra::test
