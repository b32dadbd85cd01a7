#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/LaunchOptions.h"
#include "core/GameController.h"
#include "engine/Archive.h"
#include "engine/Resources.h"
#include "support/HeadlessGame.h"
#include "support/ShippedMaps.h"

namespace tovarra {
namespace {

namespace fs = std::filesystem;
using eng::Json;
using test::HeadlessGame;

std::vector<fs::path> ShippedFiles(const std::string& extension) {
    return test::ShippedLevelFiles(extension);
}

// Whether the map next to `replay` is won at a prison rather than at the heroes' doors.
bool IsPrisonLevel(const fs::path& replay) {
    fs::path map = replay;
    map.replace_extension(".tmj");
    std::ifstream in(map);
    const Json tree = Json::parse(in, nullptr, false);
    bool found = false;
    std::function<void(const Json&)> visit = [&](const Json& layer) {
        for (const Json& object : layer.value("objects", Json::array())) {
            found = found || object.value("type", "") == "Prison" ||
                    object.value("class", "") == "Prison";
        }
        for (const Json& child : layer.value("layers", Json::array())) {
            visit(child);
        }
    };
    if (tree.is_object()) {
        visit(tree);
    }
    return found;
}

// The level number the replay's first command plays, when it plays the mode of its folder.
int PlayedLevel(const fs::path& replay) {
    std::ifstream in(replay);
    std::string first;
    std::getline(in, first);
    Json play = Json::parse(first, nullptr, false);
    if (!play.is_object() || play.value("cmd", "") != "play" ||
        play.value("mode", "") != test::ModeOfFile(replay) || !play.contains("level") ||
        !play["level"].is_number_integer()) {
        return -1;
    }
    return play["level"].get<int>();
}

struct Outcome {
    int exitCode = -1;
    bool won = false;
    Json state;
    std::string answers;
};

Outcome PlayOnce(const fs::path& replay) {
    HeadlessGame game;
    Outcome outcome;
    if (!game.loaded()) {
        return outcome;
    }
    outcome.exitCode = game.Replay(replay);
    outcome.won = game.Won();
    outcome.state = game.State();
    outcome.answers = game.answers();
    return outcome;
}

class ShippedReplay : public ::testing::TestWithParam<fs::path> {};

TEST_P(ShippedReplay, WinsItsLevelTheSameWayTwice) {
    const fs::path& replay = GetParam();
    const int level = PlayedLevel(replay);
    ASSERT_EQ(level, test::LevelNumberOfFile(replay))
        << replay << " must begin with the play command of its own mode and level";

    Outcome first = PlayOnce(replay);
    ASSERT_EQ(first.exitCode, kExitOk) << first.answers;
    EXPECT_TRUE(first.won);
    ASSERT_TRUE(first.state.is_object());
    EXPECT_EQ(first.state["level"], level);
    EXPECT_EQ(first.state["mode"], test::ModeOfFile(replay));
    EXPECT_EQ(first.state["isLevelDone"], true);
    ASSERT_EQ(first.state["heroes"].size(), 2u);
    // Freeing a prison wins wherever the heroes stand; a door level needs both in their doors.
    const bool wonAtDoors = !IsPrisonLevel(replay);
    for (const Json& hero : first.state["heroes"]) {
        if (wonAtDoors) {
            EXPECT_EQ(hero["done"], true) << "hero " << hero["id"] << " is not in its door";
        }
        EXPECT_EQ(hero["dead"], false);
    }

    Outcome second = PlayOnce(replay);
    EXPECT_EQ(second.exitCode, kExitOk);
    EXPECT_EQ(second.answers, first.answers) << "every answer of the replay repeats";
    EXPECT_EQ(second.state, first.state) << "the final state repeats";
}

std::string ReplayName(const ::testing::TestParamInfo<fs::path>& info) {
    std::string name = test::ModeOfFile(info.param) + "_" + info.param.stem().string();
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedReplay, ::testing::ValuesIn(ShippedFiles(".replay")),
                         ReplayName);

// What a level ends with, whatever came before it: the win, the heroes and the earnings.
Json Ending(const Json& state) {
    return Json{{"isLevelWon", state.value("isLevelWon", false)},
                {"heroes", state.value("heroes", Json::array())},
                {"earnings", state.value("earnings", Json::object())}};
}

// Levels played one after another in one process, as a player does, each in a shuffled order
// and some twice: every one ends as it does in a fresh process. What the profile carries from
// level to level on purpose is put back to a new profile's before each: the one heart (hearts
// spent are the player's, not the level's), the first-play tutorials, which pause the keys, and
// the magnet, whose countdown and once-only free pick-up outlive the level.
class ShippedReplaysInOneSession : public ::testing::TestWithParam<unsigned> {};

TEST_P(ShippedReplaysInOneSession, EndEveryLevelAsAFreshProcessDoes) {
    const std::vector<fs::path> replays = ShippedFiles(".replay");
    ASSERT_FALSE(replays.empty());
    std::map<fs::path, Json> fresh;
    for (const fs::path& replay : replays) {
        Outcome outcome = PlayOnce(replay);
        ASSERT_TRUE(outcome.won) << replay << " does not win in a fresh process";
        fresh[replay] = Ending(outcome.state);
    }
    std::vector<fs::path> order = replays;
    order.insert(order.end(), replays.begin(),
                 replays.begin() + std::min<std::ptrdiff_t>(4, std::ssize(replays)));
    std::shuffle(order.begin(), order.end(), std::mt19937(GetParam()));

    HeadlessGame game;
    ASSERT_TRUE(game.loaded());
    // A won level's result may offer an interstitial once the campaign is far enough along; on a
    // phone it covers the screen until it closes, so no level starts under it, while the driver's
    // `play` would start one at once. Interstitials are the session's pacing, not the level's.
    game.Execute(R"({"cmd":"ads","interstitial":"none"})");
    std::string played;
    std::set<fs::path> won;
    for (const fs::path& replay : order) {
        played += test::ModeOfFile(replay) + " " + replay.stem().string() + ", ";
        game.Execute(R"({"cmd":"pref_set","key":"Heart","int":1})");
        for (const char* carried : {"MoveTut", "ZoomTut", "SwitchTut", "SwitchTut2", "MagnetTime",
                                    "MagnetTimeLeft", "FreeMagnetCollect"}) {
            game.Execute(Json{{"cmd", "pref_delete"}, {"key", carried}}.dump());
        }
        EXPECT_EQ(game.Replay(replay), kExitOk) << "after " << played;
        Json expected = fresh[replay];
        // A level won before counts each of its coins once, not a hundredfold.
        if (!won.insert(replay).second) {
            Json& coins = expected["earnings"]["currentEarnedCoin"];
            coins = coins.get<int>() / GameController::kFirstCompletionCoinFactor;
        }
        EXPECT_EQ(Ending(game.State()), expected) << "played in this order: " << played;
    }
}

INSTANTIATE_TEST_SUITE_P(ShuffledOrders, ShippedReplaysInOneSession, ::testing::Values(1u, 2u, 3u));

// A fresh profile starts in level 1, whose walk-in hides the controls; a level played from there
// before the walk-in ends must still get them.
TEST(ShippedReplays, ALevelLeftDuringTheWalkInLeavesTheControlsToTheNext) {
    HeadlessGame game;
    ASSERT_TRUE(game.loaded());
    auto ask = [&game](const std::string& line) {
        return Json::parse(game.Execute(line), nullptr, false);
    };
    ASSERT_EQ(ask(R"({"cmd":"play","mode":"Block","level":1})")["ok"], true);
    ask(R"({"cmd":"advance","frames":10})");
    EXPECT_EQ(game.State()["controls"]["shown"], false) << "the walk-in hides them";
    ASSERT_EQ(ask(R"({"cmd":"play","mode":"Block","level":2})")["ok"], true);
    ask(R"({"cmd":"advance","frames":10})");
    EXPECT_EQ(game.State()["controls"]["shown"], true);
    EXPECT_EQ(game.State()["controls"]["active"], true);
}

// A challenge mode opens only once the campaign has taught its keys, so a player reaches its
// levels past every first-play tutorial; its replays must win there as on a fresh profile.
TEST(ShippedReplays, ChallengeLevelsWinForAPlayerPastTheTutorials) {
    constexpr int kCampaignLevelPastEveryOpening = 55;
    for (const fs::path& replay : ShippedFiles(".replay")) {
        if (test::ModeOfFile(replay) == "Block") {
            continue;
        }
        HeadlessGame game;
        ASSERT_TRUE(game.loaded());
        for (const char* tutorial : {"MoveTut", "ZoomTut", "SwitchTut", "SwitchTut2", "MagnetTime",
                                     "MagnetTimeLeft", "FreeMagnetCollect"}) {
            game.Execute(Json{{"cmd", "pref_set"}, {"key", tutorial}, {"int", 1}}.dump());
        }
        game.Execute(Json{{"cmd", "pref_set"},
                          {"key", "TotalUnlockedLevel_Block"},
                          {"int", kCampaignLevelPastEveryOpening}}
                         .dump());
        EXPECT_EQ(game.Replay(replay), kExitOk) << replay;
        EXPECT_TRUE(game.Won()) << replay << " does not win past the tutorials";
    }
}

TEST(ShippedReplays, EveryMapHasOneAndEveryOneHasAMap) {
    std::vector<fs::path> maps = ShippedFiles(".tmj");
    std::vector<fs::path> replays = ShippedFiles(".replay");
    ASSERT_FALSE(maps.empty());
    for (const fs::path& map : maps) {
        fs::path replay = map;
        replay.replace_extension(".replay");
        EXPECT_TRUE(fs::exists(replay)) << map << " has no replay that wins it";
    }
    for (const fs::path& replay : replays) {
        fs::path map = replay;
        map.replace_extension(".tmj");
        EXPECT_TRUE(fs::exists(map)) << replay << " plays a level that is not shipped";
    }
}

}  // namespace
}  // namespace tovarra
