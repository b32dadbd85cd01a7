// The small prompts around level selection: the new challenge's announcement, the random level
// after the campaign, and the way back to the campaign.
#include <gtest/gtest.h>

#include <string>

#include "core/CoreFixture.h"
#include "core/common/PrefInfo.h"
#include "engine/Random.h"
#include "ui/NewChallengePanel.h"
#include "ui/PlayNormalModePanel.h"
#include "ui/RandomLevelPanel.h"
#include "ui/panels/BackButtonController.h"

namespace tovarra::test {
namespace {

// Starts the game with chosen progress in both modes, as the prompts pick their text and their
// level from it.
class SelectionPromptsTest : public CoreFixture {
protected:
    void StartAt(int unlockedNormal, int unlockedDungeon = 1) {
        // Both values are stored before StartGame, so the game comes up with them.
        PrefInfo::SetTotalUnlockedLevel(unlockedNormal, GameMode::Block);
        PrefInfo::SetTotalUnlockedLevel(unlockedDungeon, GameMode::Dungeon);
        StartGame();
    }
};

struct AnnouncementCase {
    int unlockedNormal;
    const char* message;
};

class NewChallengeTextTest : public SelectionPromptsTest,
                             public ::testing::WithParamInterface<AnnouncementCase> {};

// Opens the announcement directly for the Dungeon mode. Only the campaign progress differs between
// the rows.
TEST_P(NewChallengeTextTest, TheAnnouncementSaysWhetherTheModeOrMoreLevelsOpened) {
    StartAt(GetParam().unlockedNormal);
    NewChallengePanel& panel = Get<NewChallengePanel>();
    panel.SetUp(GameMode::Dungeon);
    EXPECT_TRUE(panel.isOpen());
    EXPECT_EQ(panel.messageText, GetParam().message);
    EXPECT_EQ(panel.modeText, "TREASURE MODE");
}

// Progress 13 announces the mode itself, while 19 comes at a later step, when the mode is already
// known.
INSTANTIATE_TEST_SUITE_P(Steps, NewChallengeTextTest,
                         ::testing::Values(AnnouncementCase{13, "New mode unlocked!"},
                                           AnnouncementCase{19, "More levels unlocked!"}));

TEST_F(SelectionPromptsTest, TheAnnouncementIgnoresTheBackKeyAndPlayNowStartsTheMode) {
    // Dungeon progress is 4, so Play Now must start level 4 and not the mode's first level.
    StartAt(19, 4);
    NewChallengePanel& panel = Get<NewChallengePanel>();
    panel.SetUp(GameMode::Dungeon);
    panel.OnBack();
    EXPECT_TRUE(panel.isOpen()) << "one of its two choices must be taken";
    panel.PlayNow();
    Frames(2);
    EXPECT_FALSE(panel.isOpen());
    EXPECT_EQ(Run().currentMode, GameMode::Dungeon);
    EXPECT_EQ(Run().currentLevel, 4);
}

TEST(RandomLevelPick, StaysBetweenTheSecondLevelAndTheOneBeforeTheLast) {
    // A fixed seed draws the same levels on every run, so the test cannot fail by chance.
    eng::Random random(7);
    // Both start values lie outside the expected range, so the first draw replaces them.
    int lowest = 1000;
    int highest = 0;
    // A campaign of 275 leaves 273 possible levels, 2 to 274. Two thousand draws are enough for
    // this seed to reach both ends.
    for (int draw = 0; draw < 2000; ++draw) {
        const int level = RandomLevelPanel::PickLevel(random, 275);
        lowest = std::min(lowest, level);
        highest = std::max(highest, level);
    }
    EXPECT_EQ(lowest, 2);
    EXPECT_EQ(highest, 274);
    // With three levels only the middle one qualifies. With one level the range would be empty,
    // and 2 is returned all the same.
    EXPECT_EQ(RandomLevelPanel::PickLevel(random, 3), 2);
    EXPECT_EQ(RandomLevelPanel::PickLevel(random, 1), 2) << "a campaign too short still picks";
}

TEST_F(SelectionPromptsTest, ARandomLevelIsStartedAndMarkedAsRandom) {
    StartAt(276);
    RandomLevelPanel& panel = Get<RandomLevelPanel>();
    panel.SetUp();
    panel.PlayRandom();
    EXPECT_FALSE(panel.isOpen());
    EXPECT_TRUE(Run().isPlayRandom);
    // The panel closes and marks the run at once, but the level itself starts after a short delay.
    Advance(0.6f);
    EXPECT_GE(Run().currentLevel, 2);
    EXPECT_LE(Run().currentLevel, 274);
}

TEST_F(SelectionPromptsTest, BackToTheCampaignPlaysTheLevelThePlayerIsAt) {
    // The two modes stand at different levels, so landing on 9 shows that the campaign's progress
    // was used and not the Dungeon's 3.
    StartAt(9, 3);
    PlayNormalModePanel& panel = Get<PlayNormalModePanel>();
    panel.SetUp();
    EXPECT_NE(panel.text.find("gems"), std::string::npos) << panel.text;
    // Same panel with its other wording. Only the text is compared before the button is used.
    panel.SetUpNormal();
    EXPECT_NE(panel.text.find("March"), std::string::npos) << panel.text;
    panel.PlayNormalLevel();
    Frames(2);
    EXPECT_EQ(Run().currentMode, GameMode::Block);
    EXPECT_EQ(Run().currentLevel, 9);
}

}  // namespace
}  // namespace tovarra::test
