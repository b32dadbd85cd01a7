#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/common/PrefKeys.h"
#include "engine/KeyValueStore.h"
#include "support/AutomationChild.h"
#include "support/ScratchFolder.h"

namespace tovarra::test {
namespace {

constexpr const char* kOpenAchievements =
    R"({"cmd":"tap","path":"Canvas/Menu/Home/View/Achievements"})";
constexpr const char* kClaimFirstRow =
    R"({"cmd":"tap","path":"Canvas/Panels/AchievementPanel/View/Card/List/Row 0/Claim"})";

int AchievementStoredInt(const std::filesystem::path& profile, std::string_view key) {
    auto store = eng::KeyValueStore::Open(profile);
    return store ? store->GetInt(key, 0) : -1;
}

void OpenAchievementsAndClaim(test_support::AutomationChild& game) {
    for (const char* line : {R"({"cmd":"advance","frames":720})", kOpenAchievements,
                             R"({"cmd":"advance","seconds":1.5})", kClaimFirstRow}) {
        ASSERT_NE(game.Ask(line).find("\"ok\":true"), std::string::npos) << line;
    }
}

// A claimed tier is stored with its reward at once: a kill right after the tap keeps both, and
// the next start pays the next tier, not the same one again.
TEST(AchievementKillTest, AClaimedTierStaysPaidOverAKillAndIsNotPaidAgain) {
    test_support::ScratchFolder folder("tovarra-achievement-kill");
    const std::filesystem::path profile = folder / "profile.db";
    {
        test_support::AutomationChild game(TOVARRA_BINARY, profile);
        // Past the first level, so start-up ends on the home screen; past the first two targets.
        game.Ask(R"({"cmd":"pref_set","key":"TotalUnlockedLevel_Block","int":5})");
        game.Ask(R"({"cmd":"pref_set","key":"AchievementProgress0","int":12})");
        OpenAchievementsAndClaim(game);
        ASSERT_TRUE(game.Kill());
    }
    EXPECT_EQ(AchievementStoredInt(profile, "AchievementLevel0"), 1);
    const int coins = AchievementStoredInt(profile, pref_keys::kCoin);
    const int gems = AchievementStoredInt(profile, pref_keys::kGem);
    EXPECT_EQ(coins, 200);
    {
        test_support::AutomationChild game(TOVARRA_BINARY, profile);
        OpenAchievementsAndClaim(game);
        ASSERT_TRUE(game.Kill());
    }
    EXPECT_EQ(AchievementStoredInt(profile, "AchievementLevel0"), 2);
    EXPECT_EQ(AchievementStoredInt(profile, pref_keys::kCoin), coins) << "tier 0 paid once";
    EXPECT_EQ(AchievementStoredInt(profile, pref_keys::kGem), gems + 2) << "tier 1 pays gems";
}

}  // namespace
}  // namespace tovarra::test
