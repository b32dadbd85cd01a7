/*
 * Starts the main scene over chosen stored progress and checks which screen comes up, what is
 * recorded in the profile, and how the controller answers questions about levels. Progress that
 * start-up should see has to be stored before StartGame; a change made afterwards still reaches
 * the level limits, which follow the profile at each call. A second StartGame in one test builds a
 * new world over the same profile, as a relaunch would.
 */
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "core/Controller.h"
#include "core/common/PrefInfo.h"
#include "engine/ui/CanvasGroup.h"
#include "services/AnalyticsManager.h"
#include "ui/FinishEndlessPanel.h"
#include "ui/Home.h"

namespace tovarra::test {
namespace {

using ControllerTest = CoreFixture;

TEST_F(ControllerTest, DungeonOpensFiveLevelsPerCompletedUnlockLevel) {
    PrefInfo::SetTotalUnlockedLevel(2, GameMode::Block);
    StartGame();
    Controller& app = Get<Controller>();
    struct Case {
        int unlockedNormal;
        int dungeonLevels;
    };
    // An unlock level counts once it is completed, which means the next one is open: 12 still
    // gives 0 and 13 gives 5. The last step comes at 55, with 8 unlock levels done and 8 * 5 = 40,
    // and the limit stays there up to 275.
    const Case cases[] = {{1, 0},   {12, 0},  {13, 5},  {18, 5},  {19, 10},
                          {54, 35}, {55, 40}, {56, 40}, {275, 40}};
    for (const Case& c : cases) {
        PrefInfo::SetTotalUnlockedLevel(c.unlockedNormal, GameMode::Block);
        EXPECT_EQ(app.GetMaxLevel(GameMode::Dungeon), c.dungeonLevels)
            << "unlocked normal level " << c.unlockedNormal;
        EXPECT_EQ(app.GetMaxLevel(GameMode::Dig), 0) << "no unlock level of Dig is reachable";
    }

    // Progress at 55 would allow 40 levels, so an answer of 7 can only come from the mode's own
    // total.
    Levels().totalLevels[ModeNumber(GameMode::Dungeon)] = 7;
    PrefInfo::SetTotalUnlockedLevel(55, GameMode::Block);
    EXPECT_EQ(app.GetMaxLevel(GameMode::Dungeon), 7) << "never more than the mode's levels";
}

TEST_F(ControllerTest, UnlockLevelLookup) {
    PrefInfo::SetTotalUnlockedLevel(2, GameMode::Block);
    StartGame();
    struct Case {
        int level;
        int row;
        bool isFirst;
        int index;
    };
    // The index counts unlock levels from 0, so 12 is 0, 18 is 1 and 54 is 7. In these rows
    // isFirst is true at the even indexes. A level that is no unlock level gives -1, false and -1.
    const Case cases[] = {
        {12, 0, true, 0},    {18, 0, false, 1},  {24, 0, true, 2},    {54, 0, false, 7},
        {13, -1, false, -1}, {0, -1, false, -1}, {9999, 0, true, 10},  // scanned from the end
    };
    for (const Case& c : cases) {
        // Both outputs start with wrong values, so a call that leaves them unwritten fails, on a
        // miss as well as on a hit.
        bool isFirst = !c.isFirst;
        int index = 42;
        EXPECT_EQ(Get<Controller>().IsAtUnlockLevel(c.level, isFirst, index), c.row) << c.level;
        EXPECT_EQ(isFirst, c.isFirst) << c.level;
        EXPECT_EQ(index, c.index) << c.level;
    }
}

TEST_F(ControllerTest, StartUpSendsANewPlayerStraightIntoTheFirstLevel) {
    StartGame();
    EXPECT_EQ(Levels().currentLevel, 1);
    EXPECT_EQ(Levels().currentMode, ModeNumber(GameMode::Block));
    EXPECT_TRUE(Levels().selectedLevelMap);
    EXPECT_EQ(Get<Home>().setUpCount, 0) << "no home screen";
    EXPECT_FALSE(Get<Home>().isShown());
    EXPECT_EQ(PrefInfo::GetInt("NewUser"), 1);
    EXPECT_EQ(PrefInfo::GetInt("CountSession"), 2);
    EXPECT_TRUE(AnalyticsManager::WasSent("Count_Session_001"));
    EXPECT_TRUE(AnalyticsManager::WasSent("Count_InternetConnected_001"));
    EXPECT_TRUE(AnalyticsManager::WasSent("LEVEL_0_001"));

    // The cover's whole subtree fades, not only the number the controller keeps.
    Advance(0.5f);
    // The bounds are wide because only whole frames can be run. The pointer stays good after the
    // fade, since the cover is deactivated and not destroyed.
    const eng::CanvasGroup* fade = Get<Controller>().loadingObj->GetComponent<eng::CanvasGroup>();
    ASSERT_NE(fade, nullptr);
    EXPECT_GT(fade->alpha, 0.2f);
    EXPECT_LT(fade->alpha, 0.8f) << "half-way through its one-second fade";
    // This brings the total to 1.2 seconds, just past the one-second fade.
    Advance(0.7f);
    EXPECT_FLOAT_EQ(fade->alpha, 0.0f);
    EXPECT_FALSE(Get<Controller>().loadingObj->activeSelf()) << "the start-up cover has faded";
}

TEST_F(ControllerTest, StartUpShowsTheHomeScreenOnceLevelOneIsDone) {
    PrefInfo::SetTotalUnlockedLevel(7, GameMode::Block);
    StartGame();
    EXPECT_FALSE(Levels().selectedLevelMap);
    EXPECT_TRUE(Get<Home>().isShown());
    EXPECT_EQ(Get<Controller>().backHomeCount, 1);
    EXPECT_FALSE(PrefInfo::HasKey("NewUser")) << "only a player on level 1 is a new user";
    EXPECT_FALSE(PrefInfo::HasKey("CountSession"));
}

TEST_F(ControllerTest, GemGrantForOldPlayersHappensOnce) {
    PrefInfo::SetTotalUnlockedLevel(30, GameMode::Block);
    PrefInfo::SetGem(5);
    StartGame();
    // The stored 5 gems become 29 and not 34, because the grant overwrites the count. GemCheck
    // then marks it as done, so the second start leaves the 40 gems alone.
    EXPECT_EQ(PrefInfo::GetGem(), 29) << "replaces what was stored";
    EXPECT_EQ(PrefInfo::GetInt("GemCheck"), 1);

    PrefInfo::SetGem(40);
    StartGame();
    EXPECT_EQ(PrefInfo::GetGem(), 40);
}

TEST_F(ControllerTest, PlayChallengeBeyondTheModeGoesHomeWithoutLoading) {
    PrefInfo::SetTotalUnlockedLevel(7, GameMode::Block);
    StartGame();
    Get<Controller>().PlayChallenge(71, GameMode::Dungeon);
    // Running on for a second would also expose a level that starts late.
    Advance(1.0f);
    EXPECT_TRUE(Get<FinishEndlessPanel>().isOpen());
    EXPECT_EQ(Get<FinishEndlessPanel>().shownMessage, "More levels are coming soon!");
    EXPECT_TRUE(Get<Home>().isShown());
    EXPECT_FALSE(Get<Home>().isStarted);
    // The fixture would build a template for any level asked of it, so a count of zero shows the
    // request was stopped earlier. Using count() avoids adding the key.
    EXPECT_EQ(templateLoads.count("Dungeon/Level 71"), 0u);
}

}  // namespace
}  // namespace tovarra::test
