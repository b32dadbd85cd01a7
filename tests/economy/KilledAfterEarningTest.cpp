#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/common/PrefKeys.h"
#include "engine/KeyValueStore.h"
#include "support/AutomationChild.h"
#include "support/ScratchFolder.h"

namespace tovarra::test {
namespace {

// Hero 0 of level 30 jumps into the heart up on the start ground; the question for its video
// is then open.
const std::vector<std::string> kReachTheVideoHeart = {
    R"({"cmd":"ads","rewarded":"pay","interstitial":"none"})",
    R"({"cmd":"play","mode":"Block","level":30})",
    R"({"cmd":"advance","frames":30})",
    R"({"cmd":"press","key":"right","down":true})",
    R"({"cmd":"advance","frames":12})",
    R"({"cmd":"press","key":"jump","down":true})",
    R"({"cmd":"advance","frames":2})",
    R"({"cmd":"press","key":"jump","down":false})",
    R"({"cmd":"advance","frames":40})",
    R"({"cmd":"press","key":"right","down":false})",
};
constexpr const char* kWatch = "Canvas/Panels/ConfirmAdPanel/Card/Card/Panel/Choices/Choice 1";

int StoredInt(const std::filesystem::path& profile, std::string_view key, int fallback) {
    auto store = eng::KeyValueStore::Open(profile);
    return store ? store->GetInt(key, fallback) : -1;
}

int HeartsNow(test_support::AutomationChild& game) {
    const nlohmann::json state =
        nlohmann::json::parse(game.Ask(R"({"cmd":"state"})"), nullptr, false);
    return state.is_object() ? state.value("hearts", -1) : -1;
}

// The answer of the paid video stores the hearts at once: a kill in the very next frame, with
// the hearts still to be shown, keeps them.
TEST(KilledAfterEarningTest, APaidHeartSurvivesAKillTheFrameAfterTheVideoPays) {
    test_support::ScratchFolder folder("tovarra-killed");
    const std::filesystem::path profile = folder / "profile.db";
    test_support::AutomationChild game(TOVARRA_BINARY, profile);
    for (const std::string& line : kReachTheVideoHeart) {
        ASSERT_NE(game.Ask(line).find("\"ok\":true"), std::string::npos) << line;
    }
    ASSERT_NE(
        game.Ask(std::string(R"({"cmd":"tap","path":")") + kWatch + "\"}").find("\"ok\":true"),
        std::string::npos);
    const int before = HeartsNow(game);
    int now = before;
    for (int frame = 0; frame < 600 && now == before; ++frame) {
        game.Ask(R"({"cmd":"advance","frames":1})");
        now = HeartsNow(game);
    }
    ASSERT_EQ(now, before + 3) << "the video paid within ten seconds";
    ASSERT_TRUE(game.Kill());
    EXPECT_EQ(StoredInt(profile, pref_keys::kHeart, -1), before + 3);
}

// The free heart of level 29 lies on hero 0's way; a kill right after it is taken keeps both the
// hearts and the mark that it was taken.
TEST(KilledAfterEarningTest, TheFreeHeartAndItsMarkSurviveAKillRightAfterThePickup) {
    test_support::ScratchFolder folder("tovarra-killed");
    const std::filesystem::path profile = folder / "profile.db";
    test_support::AutomationChild game(TOVARRA_BINARY, profile);
    std::ifstream replay(std::filesystem::path(TOVARRA_DEFAULT_ASSETS_DIR) /
                         "levels/Block/Level 29.replay");
    ASSERT_TRUE(replay.good());
    int before = -1;
    int now = -1;
    // The level's own replay, one frame at a time, until the hearts change.
    for (std::string line; now == before && std::getline(replay, line);) {
        const nlohmann::json command = nlohmann::json::parse(line, nullptr, false);
        if (!command.is_object() || command.value("cmd", "") != "advance") {
            game.Ask(line);
            before = now = HeartsNow(game);
            continue;
        }
        for (int frame = command.value("frames", 0); frame > 0 && now == before; --frame) {
            game.Ask(R"({"cmd":"advance","frames":1})");
            now = HeartsNow(game);
        }
    }
    ASSERT_EQ(now, before + 3) << "hero 0 walked into the free heart";
    ASSERT_TRUE(game.Kill());
    EXPECT_EQ(StoredInt(profile, pref_keys::kHeart, -1), before + 3);
    EXPECT_EQ(StoredInt(profile, pref_keys::kFreeHeart, 0), 1);
}

}  // namespace
}  // namespace tovarra::test
