// The level grids and the mode tiles: which page opens, which tiles are open, locked or
// current, what a locked tile or mode says, and that a grid starts one level at a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/Controller.h"
#include "core/CoreFixture.h"
#include "core/common/LevelMenu.h"
#include "core/common/PrefInfo.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/input/InputState.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "ui/FinishEndlessPanel.h"
#include "ui/Home.h"
#include "ui/LevelButton.h"
#include "ui/LevelChallengePanel.h"
#include "ui/MessagePanel.h"
#include "ui/ModeButton.h"
#include "ui/ModeButtonManager.h"
#include "ui/SelectLevelPanel.h"

namespace tovarra::test {
namespace {

using Look = LevelButton::Look;

// The panels' closing animation, with a frame to spare.
constexpr float kGridCloseSeconds = 0.25f;
// The opening sound before a picked level starts, with slack.
constexpr float kLevelOpenSeconds = 0.6f;

// Checks the campaign grid, the challenge grid and the mode tiles inside a running game, by
// tapping their buttons and sending touches. Progress goes into PrefInfo before the game starts,
// then a grid is opened and its tiles, page text and panels are inspected. An open grid claims the
// home screen through its isStarted flag: closing it without a pick frees the flag, while picking
// a level keeps it until the level starts. Tile indexes count from 0 within the current page, so
// the same tile stands for another level after a page turn.
class LevelSelectionTest : public CoreFixture {
protected:
    // Stores both modes' progress before the start. The animation system is added only if the
    // world has none, because a panel that is closing needs it to finish.
    void StartAt(int unlockedNormal, int unlockedDungeon = 1) {
        PrefInfo::SetTotalUnlockedLevel(unlockedNormal, GameMode::Block);
        PrefInfo::SetTotalUnlockedLevel(unlockedDungeon, GameMode::Dungeon);
        StartGame();
        if (world->GetSystem<eng::AnimationSystem>() == nullptr) {
            world->AddSystem(std::make_unique<eng::AnimationSystem>());  // the panels' closing
        }
    }
    SelectLevelPanel& Campaign() { return Get<SelectLevelPanel>(); }
    LevelChallengePanel& Challenge() { return Get<LevelChallengePanel>(); }
    // The index is a place on the page, not a level: on page 1, tile 0 is level 13. An index past
    // the last tile throws.
    static LevelButton& Tile(LevelGridPanel& grid, std::size_t index) {
        return *grid.buttons.at(index).Get();
    }
    static std::string Number(LevelGridPanel& grid, std::size_t index) {
        return Tile(grid, index).levelText->text;
    }
    static std::string PageText(LevelGridPanel& grid) { return grid.pageText->text; }
    static bool Shown(LevelGridPanel& grid, std::size_t index) {
        return Tile(grid, index).gameObject().activeSelf();
    }
    // Asserts only that the button took the tap. That holds for locked tiles and for taps during a
    // swipe as well, so it says nothing about a level starting.
    void TapTile(LevelGridPanel& grid, std::size_t index) {
        ASSERT_TRUE(Tile(grid, index).GetComponent<eng::Button>()->Tap());
    }
    // Searches by mode, so the order of the row does not matter. It throws when nothing matches,
    // because there is no tile to return a reference to.
    ModeButton& ModeTile(GameMode mode) {
        for (const eng::Handle<ModeButton>& tile : Get<ModeButtonManager>().buttons) {
            if (tile && tile->mode == mode) {
                return *tile.Get();
            }
        }
        throw std::runtime_error("no mode tile");
    }
    // The world's fingers, added the first time.
    eng::InputState& Fingers() {
        auto* input = world->GetSystem<eng::InputState>();
        if (input == nullptr) {
            // With no event source of its own, the input holds only the touches that the tests
            // send.
            auto fingers = std::make_unique<eng::InputState>(eng::InputState::EventSource::None);
            // The plain pointer is taken before the move, which empties the unique_ptr; from then
            // on the world owns the object.
            input = fingers.get();
            world->AddSystem(std::move(fingers));
        }
        return *input;
    }
    // A frame has to pass between the two calls so that the grid sees the touch begin before it
    // ends. The two frames after that let the page turn take effect.
    void Swipe(float fromX, float toX) {
        eng::InputState* input = &Fingers();
        input->BeginTouch(1, {fromX, 900.0f});
        Frames(1);
        input->EndTouch(1, {toX, 900.0f});
        Frames(2);
    }
};

// Level 13 is the first on the second page, so page() is 1, the text reads 2/23, and every later
// tile on that page is locked.
TEST_F(LevelSelectionTest, TheCampaignGridOpensOnThePlayersPageWithItsLevelCurrent) {
    StartAt(13);
    ASSERT_TRUE(SelectLevelPanel::OpenCampaignGrid());
    EXPECT_EQ(Campaign().page(), 1);
    EXPECT_EQ(PageText(Campaign()), "2/23");
    EXPECT_EQ(Number(Campaign(), 0), "13");
    EXPECT_EQ(Tile(Campaign(), 0).look(), Look::Current);
    EXPECT_EQ(Tile(Campaign(), 1).look(), Look::Locked);
    EXPECT_EQ(Tile(Campaign(), 11).look(), Look::Locked);
    // Opening the grid claims the home screen, which keeps Play from starting a level behind it.
    EXPECT_TRUE(Get<Home>().isStarted);
    EXPECT_TRUE(Get<Home>().isQuitActive);
}

// Level 12 still belongs to page 0, as its last tile at index 11; the page must not turn one level
// early.
TEST_F(LevelSelectionTest, WithLevelTwelveReachedTheFirstPageEndsOnTheCurrentLevel) {
    StartAt(12);
    ASSERT_TRUE(SelectLevelPanel::OpenCampaignGrid());
    EXPECT_EQ(PageText(Campaign()), "1/23");
    EXPECT_EQ(Tile(Campaign(), 0).look(), Look::Open);
    EXPECT_EQ(Tile(Campaign(), 10).look(), Look::Open);
    EXPECT_EQ(Tile(Campaign(), 11).look(), Look::Current);
}

TEST_F(LevelSelectionTest, OnlyTheCurrentTilePulses) {
    StartAt(5);
    ASSERT_TRUE(SelectLevelPanel::OpenCampaignGrid());
    // Starts at the resting scale, so only growth is recorded. The 30 frames have to reach the top
    // of the pulse.
    float largest = 1.0f;
    for (int frame = 0; frame < 30; ++frame) {
        Frames(1);
        largest = std::max(largest, Tile(Campaign(), 4).gameObject().localScale().x);
        EXPECT_EQ(Tile(Campaign(), 3).gameObject().localScale().x, 1.0f) << "frame " << frame;
    }
    EXPECT_NEAR(largest, 1.0f + LevelButton::kPulseDepth, 0.01f);
    Campaign().Next();
    // The same tile now stands for level 17, which is not current, so the scale left over from the
    // pulse must be gone.
    EXPECT_EQ(Tile(Campaign(), 4).gameObject().localScale().x, 1.0f)
        << "a page turn settles the tile that pulsed";
}

// Going back from page 0 wraps to page 22, which begins at 22 * 12 + 1 = 265. Level 275 sits at
// index 10, and the unused tile at index 11 is hidden, then has to come back on page 0.
TEST_F(LevelSelectionTest, PagingWrapsAroundAndTheLastPageHidesWhatIsPastTheEnd) {
    StartAt(5);
    ASSERT_TRUE(SelectLevelPanel::OpenCampaignGrid());
    Campaign().Previous();
    EXPECT_EQ(PageText(Campaign()), "23/23");
    EXPECT_EQ(Number(Campaign(), 0), "265");
    EXPECT_EQ(Number(Campaign(), 10), "275");
    EXPECT_TRUE(Shown(Campaign(), 10));
    EXPECT_FALSE(Shown(Campaign(), 11)) << "there is no level 276";
    Campaign().Next();
    EXPECT_EQ(PageText(Campaign()), "1/23");
    EXPECT_TRUE(Shown(Campaign(), 11));
    EXPECT_EQ(Tile(Campaign(), 4).look(), Look::Current);
    Campaign().Next();
    EXPECT_EQ(PageText(Campaign()), "2/23");
}

TEST_F(LevelSelectionTest, SwipesTurnThePageAndAShortOneDoesNot) {
    StartAt(13);
    ASSERT_TRUE(SelectLevelPanel::OpenCampaignGrid());
    // Moves 20 pixels, which is within a tap's reach; the swipes below move 200.
    Swipe(600.0f, 580.0f);
    EXPECT_EQ(Campaign().page(), 1) << "a move within the threshold is a tap";
    Swipe(600.0f, 400.0f);
    EXPECT_EQ(Campaign().page(), 2) << "a swipe to the left turns on";
    // Two swipes to the right lead from page 2 through page 1 to page 0.
    Swipe(400.0f, 600.0f);
    Swipe(400.0f, 600.0f);
    EXPECT_EQ(Campaign().page(), 0) << "a swipe to the right turns back";
}

// Level 30 opens page 2, whose tile 0 is level 25. The move makes the touch a drag before the tap
// arrives, so the tap must be ignored and only the page turns, to 3.
TEST_F(LevelSelectionTest, ASwipeThatEndsOnATileTurnsThePageWithoutPickingIt) {
    StartAt(30);
    ASSERT_TRUE(SelectLevelPanel::OpenCampaignGrid());
    eng::InputState* input = &Fingers();
    input->BeginTouch(1, {700.0f, 900.0f});
    Frames(1);
    input->MoveTouch(1, {500.0f, 900.0f});
    // Lets the grid see the move, so that it already knows of the drag when the tile is tapped.
    Frames(1);
    TapTile(Campaign(), 0);  // the finger lifts over a tile
    input->EndTouch(1, {500.0f, 900.0f});
    Frames(2);
    EXPECT_EQ(Campaign().page(), 3);
    EXPECT_TRUE(Campaign().isOpen());
    Advance(kLevelOpenSeconds);
    EXPECT_EQ(templateLoads.count("Block/Level 25"), 0u);
}

TEST_F(LevelSelectionTest, ALockedTileSaysSoAndStartsNothing) {
    StartAt(13);
    ASSERT_TRUE(SelectLevelPanel::OpenCampaignGrid());
    // Tile 3 on page 1 is level 16, beyond the unlocked 13.
    TapTile(Campaign(), 3);
    // Waits out the opening time, so that a level wrongly started would have shown up in the load
    // counts.
    Advance(kLevelOpenSeconds);
    EXPECT_TRUE(Get<MessagePanel>().isOpen());
    // The locked tile's title is the word the message panel localizes.
    EXPECT_EQ(LevelButton::kLockedTitle, std::string(MessagePanel::kTitleFallback));
    EXPECT_EQ(Get<MessagePanel>().shownTitle, "Message");
    EXPECT_NE(Get<MessagePanel>().shownMessage.find("Keep playing"), std::string::npos)
        << Get<MessagePanel>().shownMessage;
    EXPECT_TRUE(Campaign().isOpen()) << "the grid stays for another pick";
    EXPECT_EQ(templateLoads.count("Block/Level 16"), 0u);
}

TEST_F(LevelSelectionTest, AnOpenTileClosesTheGridAndStartsItsLevel) {
    StartAt(13);
    ASSERT_TRUE(SelectLevelPanel::OpenCampaignGrid());
    Campaign().Previous();
    // On page 0, tile 2 is level 3, which is open because it lies below 13.
    TapTile(Campaign(), 2);
    Advance(kLevelOpenSeconds);
    EXPECT_FALSE(Campaign().isOpen());
    EXPECT_EQ(Run().currentLevel, 3);
    EXPECT_EQ(Run().currentMode, GameMode::Block);
}

// Tries three more starts between the pick and the level's own start: another tile, opening the
// grid again and a direct challenge call. Each must be refused, so that only level 3 loads.
TEST_F(LevelSelectionTest, WhileAPickedLevelOpensNoSecondStartGetsThrough) {
    StartAt(13);
    ASSERT_TRUE(SelectLevelPanel::OpenCampaignGrid());
    Campaign().Previous();
    TapTile(Campaign(), 2);
    TapTile(Campaign(), 5);  // a second finger on another tile
    // Long enough for the grid to close but shorter than the opening sound, so level 3 is still on
    // its way.
    Advance(kGridCloseSeconds);
    ASSERT_FALSE(Campaign().gameObject().activeSelf()) << "the grid has closed";
    EXPECT_TRUE(Get<Home>().isStarted) << "the closed grid leaves the home screen claimed";
    EXPECT_FALSE(SelectLevelPanel::OpenCampaignGrid());
    LevelMenu::PlayChallenge(7, GameMode::Block);
    Advance(kLevelOpenSeconds);
    EXPECT_EQ(Run().currentLevel, 3);
    // The load counts would also reveal a start that level 3 had replaced again, which
    // currentLevel could not show.
    EXPECT_EQ(templateLoads.count("Block/Level 6"), 0u);
    EXPECT_EQ(templateLoads.count("Block/Level 7"), 0u);
}

// The counterpart of a pick: closing by the button gives up the claim on the home screen, and
// opening another grid proves that it is free.
TEST_F(LevelSelectionTest, ClosingAGridWithoutAPickFreesTheHomeScreen) {
    StartAt(13);
    ASSERT_TRUE(SelectLevelPanel::OpenCampaignGrid());
    ASSERT_TRUE(Campaign().closeBtn->Tap());
    Advance(kGridCloseSeconds);
    EXPECT_FALSE(Get<Home>().isStarted);
    EXPECT_FALSE(Get<Home>().isQuitActive);
    EXPECT_TRUE(LevelChallengePanel::OpenChallengeGrid(GameMode::Dungeon));
}

// Level 12 is reached but not done, so the grid opens in its locked form: the lock is shown in
// place of the tiles, and its button leads to campaign level 12.
TEST_F(LevelSelectionTest, ALockedChallengeNamesTheLevelThatOpensItAndDoesNotSwipe) {
    StartAt(12);
    ASSERT_TRUE(LevelChallengePanel::OpenChallengeGrid(GameMode::Dungeon));
    EXPECT_FALSE(Challenge().isUnlocked);
    EXPECT_TRUE(Challenge().lockObj->activeSelf());
    EXPECT_FALSE(Challenge().unlockObj->activeSelf());
    EXPECT_NE(Challenge().lockText->text.find("12"), std::string::npos)
        << Challenge().lockText->text;
    EXPECT_NE(Challenge().normalLevelText->text.find("12"), std::string::npos);
    EXPECT_EQ(Challenge().modeNameText->text, Controller::MODE_NAMES[1]);
    // A swipe of 300 pixels would turn the page of an unlocked grid.
    Swipe(600.0f, 300.0f);
    EXPECT_EQ(Challenge().page(), 0);
    ASSERT_TRUE(Challenge().playNormalBtn->Tap());
    Advance(kLevelOpenSeconds);
    EXPECT_EQ(Run().currentLevel, 12);
    EXPECT_EQ(Run().currentMode, GameMode::Block);
}

TEST_F(LevelSelectionTest, TheDebugSwitchOpensEveryTileAndEveryChallengeGrid) {
    StartAt(5);
    // With only level 5 reached, both the treasure mode and tile 11 of the campaign would
    // otherwise be locked.
    Get<Controller>().isTest = true;
    ASSERT_TRUE(LevelChallengePanel::OpenChallengeGrid(GameMode::Dungeon));
    EXPECT_TRUE(Challenge().isUnlocked);
    EXPECT_EQ(Tile(Challenge(), 11).look(), Look::Open);
    // The first grid has to close completely and free the home screen, or the campaign grid would
    // be refused.
    Challenge().Close();
    Advance(kGridCloseSeconds);
    ASSERT_TRUE(SelectLevelPanel::OpenCampaignGrid());
    EXPECT_EQ(Tile(Campaign(), 11).look(), Look::Open);
    Get<Controller>().isTest = false;
}

// The page counts from 0 and currentTile is the place on that page, so level 40 is page 3, tile 3:
// 3 * 12 + 3 + 1 = 40.
struct ChallengePageCase {
    int unlockedDungeon;
    int page;
    std::size_t currentTile;
};

class ChallengePageTest : public LevelSelectionTest,
                          public ::testing::WithParamInterface<ChallengePageCase> {};

TEST_P(ChallengePageTest, TheChallengeGridOpensOnThePageOfThePlayersLevel) {
    // Campaign level 55 opens enough treasure levels for each case, so the player's own progress
    // decides the page.
    StartAt(55, GetParam().unlockedDungeon);
    ASSERT_TRUE(LevelChallengePanel::OpenChallengeGrid(GameMode::Dungeon));
    EXPECT_TRUE(Challenge().isUnlocked);
    EXPECT_EQ(Challenge().page(), GetParam().page);
    EXPECT_EQ(Tile(Challenge(), GetParam().currentTile).look(), Look::Current);
    // The text counts pages from 1, unlike page().
    EXPECT_EQ(PageText(Challenge()), std::to_string(GetParam().page + 1) + "/6");
}

INSTANTIATE_TEST_SUITE_P(Levels, ChallengePageTest,
                         ::testing::Values(ChallengePageCase{1, 0, 0}, ChallengePageCase{12, 0, 11},
                                           ChallengePageCase{13, 1, 0},
                                           ChallengePageCase{40, 3, 3}));

TEST_F(LevelSelectionTest, ChallengeTilesBeyondTheOpenLevelsStayLocked) {
    StartAt(19, 3);  // ten levels open
    ASSERT_TRUE(LevelChallengePanel::OpenChallengeGrid(GameMode::Dungeon));
    EXPECT_EQ(Tile(Challenge(), 1).look(), Look::Open);
    EXPECT_EQ(Tile(Challenge(), 2).look(), Look::Current);
    // The campaign has opened ten treasure levels, but progress here stands at 3, so level 4 stays
    // locked all the same.
    EXPECT_EQ(Tile(Challenge(), 3).look(), Look::Locked);
    TapTile(Challenge(), 3);
    EXPECT_TRUE(Get<MessagePanel>().isOpen());
    // The refused tap leaves the grid ready for another pick: tile 1 then starts level 2.
    TapTile(Challenge(), 1);
    Advance(kLevelOpenSeconds);
    EXPECT_EQ(Run().currentMode, GameMode::Dungeon);
    EXPECT_EQ(Run().currentLevel, 2);
}

// The text counts levels done against levels open. unlockedMode is the level being played, so 4
// means three are done.
struct ModeTileCase {
    const char* name;
    GameMode mode;
    int unlockedNormal;
    int unlockedMode;
    const char* text;
    bool badge;
    bool canSelect;
};

class ModeTileTest : public LevelSelectionTest,
                     public ::testing::WithParamInterface<ModeTileCase> {};

TEST_P(ModeTileTest, TheTileReadsTheModesProgress) {
    const ModeTileCase& c = GetParam();
    PrefInfo::SetTotalUnlockedLevel(c.unlockedMode, c.mode);
    // StartAt writes the Dungeon progress itself, so a Dungeon case passes its value again;
    // otherwise the default of 1 would replace it.
    StartAt(c.unlockedNormal, c.mode == GameMode::Dungeon ? c.unlockedMode : 1);
    ModeButton& tile = ModeTile(c.mode);
    ASSERT_TRUE(tile.gameObject().activeInHierarchy()) << "the row shows with the home screen";
    EXPECT_EQ(tile.text->PlainText(), c.text);
    EXPECT_EQ(tile.badgeShown(), c.badge);
    EXPECT_EQ(tile.canSelect, c.canSelect);
}

// At campaign level 13 five treasure levels are open: progress 4 reads 03/05 with a badge, and
// progress 6 reads 05/05 without one. At 12 the tile names the level needed instead, and a mode
// that no campaign level opens cannot be selected.
INSTANTIATE_TEST_SUITE_P(Modes, ModeTileTest,
                         ::testing::Values(ModeTileCase{"SomeOpenLevelsWait", GameMode::Dungeon, 13,
                                                        4, "03/05", true, true},
                                           ModeTileCase{"AllOpenLevelsDone", GameMode::Dungeon, 13,
                                                        6, "05/05", false, true},
                                           ModeTileCase{"NotYetOpen", GameMode::Dungeon, 12, 1,
                                                        "Lv.12", false, false},
                                           ModeTileCase{"NoCampaignLevelOpensIt", GameMode::Tower,
                                                        60, 1, "Coming soon!", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelSelectionTest, TheBadgePulsesWhileOpenLevelsWait) {
    // One of five open levels is done, so the badge has something to announce.
    StartAt(13, 2);
    ModeButton& tile = ModeTile(GameMode::Dungeon);
    ASSERT_TRUE(tile.badgeShown());
    Frames(5);
    const float scale = tile.notiObj->localScale().x;
    EXPECT_GT(scale, 1.05f) << "the badge grows in its first frames";
    // The small extra allows for float rounding at the top of the pulse.
    EXPECT_LE(scale, 1.0f + ModeButton::kBadgeDepth + 1e-4f);
}

TEST_F(LevelSelectionTest, ModesWithoutAGridAnswerThatMoreLevelsAreComing) {
    StartAt(60);
    // Calls the handler directly. The tile cannot be selected, yet it has to answer with a panel
    // instead of opening a grid.
    ModeTile(GameMode::Tower).OnSelected();
    EXPECT_TRUE(Get<FinishEndlessPanel>().isOpen());
    EXPECT_EQ(Get<FinishEndlessPanel>().shownMessage, ModeButton::kMoreLevelsText);
    EXPECT_FALSE(Challenge().isOpen());
}

TEST_F(LevelSelectionTest, TheTreasureTileOpensItsGrid) {
    StartAt(13);
    // Goes through the real button, so the link between the tile and its grid is tested as well.
    ASSERT_TRUE(ModeTile(GameMode::Dungeon).GetComponent<eng::Button>()->Tap());
    EXPECT_TRUE(Challenge().isOpen());
    EXPECT_EQ(Challenge().currentMode, GameMode::Dungeon);
    EXPECT_EQ(Tile(Challenge(), 0).look(), Look::Current);
}

}  // namespace
}  // namespace tovarra::test
