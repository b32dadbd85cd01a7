// The play screen's HUD: what it shows for a level, and what its buttons do to the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/CoreFixture.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "platform/StandInAdSdk.h"
#include "services/AnalyticsManager.h"
#include "services/MasterControl.h"
#include "ui/GameUI.h"
#include "ui/KeyPanel.h"
#include "ui/LevelProgressPanel.h"
#include "ui/PausePanel.h"
#include "ui/ProgressIcon.h"
#include "ui/panels/BackButtonController.h"

namespace tovarra::test {
namespace {

// Plays levels through the fixture and checks the HUD from both sides: the counters, key slots and
// progress bar for what it shows, and button taps for what it does to the run. Taps go through the
// Tap helper, and their effect is read from the run, the map content or the panels after enough
// frames or seconds have passed. Tests that play ads set the shared ad script first.
class GameUITest : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        StartGame();
    }
    GameUI& Hud() { return Get<GameUI>(); }
    // A missing button is reported and returns false instead of crashing. EXPECT is used because
    // ASSERT cannot stand in a function that returns a value. The result also tells whether the
    // button took the tap.
    bool Tap(const eng::Handle<eng::Button>& button) {
        eng::Button* shown = button.Get();
        EXPECT_NE(shown, nullptr);
        return shown != nullptr && shown->Tap();
    }
};

struct LabelCase {
    int level;
    const char* label;
};

class GameUILabelTest : public GameUITest, public ::testing::WithParamInterface<LabelCase> {};

// Numbers are filled with leading zeros: 7 becomes 007 and 42 becomes 042, while 123 already has
// three digits and stays as it is.
TEST_P(GameUILabelTest, TheLevelLabelPadsTheNumberToThreeDigits) {
    Play(GetParam().level);
    EXPECT_EQ(Hud().counters().levelLabel, GetParam().label);
}

INSTANTIATE_TEST_SUITE_P(Levels, GameUILabelTest,
                         ::testing::Values(LabelCase{7, "Level 007"}, LabelCase{42, "Level 042"},
                                           LabelCase{123, "Level 123"}));

TEST_F(GameUITest, AQuickMessageShowsUntilTheNextRun) {
    Play(3);
    EXPECT_EQ(Hud().counters().quickMessage, "");
    Hud().ShowQuickMessage("Both heroes must reach their doors");
    EXPECT_EQ(Hud().counters().quickMessage, "Both heroes must reach their doors");
    Play(4);
    EXPECT_EQ(Hud().counters().quickMessage, "");
}

TEST_F(GameUITest, ThePauseButtonIsHiddenOnTheFirstLevelOnly) {
    Play(1);
    EXPECT_FALSE(Hud().counters().isPauseShown);
    // The second run also proves that the button comes back after level 1 has hidden it.
    Play(2);
    EXPECT_TRUE(Hud().counters().isPauseShown);
}

TEST_F(GameUITest, KeySlotsStartEmptyAndShowACollectedKeyByItsId) {
    Play(3);
    KeyPanel& keys = Get<KeyPanel>();
    EXPECT_EQ(keys.ShownKeyCount(), 0);
    keys.SetKey(1, true);
    ASSERT_NE(keys.GetTarget(1), nullptr);
    EXPECT_TRUE(keys.GetTarget(1)->activeSelf());
    EXPECT_FALSE(keys.GetTarget(0)->activeSelf());
    keys.SetKey(7, true);  // no such slot: ignored
    // The count is still 1 after slot 7 was refused, and it is read through the HUD, which must
    // agree with the key panel.
    EXPECT_EQ(Hud().counters().keysShown, 1);
    Play(4);
    EXPECT_EQ(keys.ShownKeyCount(), 0) << "a new run empties the slots";
}

// Level, the fill the bar ends at, and the icon that is current.
struct GroupCase {
    int level;
    float fill;
    int current;
};

class GameUIProgressTest : public GameUITest, public ::testing::WithParamInterface<GroupCase> {};

// The place is the remainder of (level - 1) / 8, and the fill is that place divided by 7. Level 12
// gives 11, remainder 3, so 3/7 and icon 3; level 16 gives remainder 7, a full bar; level 9 starts
// a new group at 0.
TEST_P(GameUIProgressTest, TheBarFillsToTheLevelsPlaceInItsGroupOfEight) {
    const GroupCase group = GetParam();
    Play(group.level);
    LevelProgressPanel& bar = *Hud().levelProgressPanel.Get();
    EXPECT_FLOAT_EQ(bar.fill(), 0.0f) << "the bar starts empty";
    // The fill is animated, so its end value can be compared only once isFilling has turned false.
    Advance(2.5f);
    EXPECT_FALSE(bar.isFilling());
    EXPECT_NEAR(bar.fill(), group.fill, 1e-4f);
    for (std::size_t index = 0; index < bar.icons.size(); ++index) {
        const int at = static_cast<int>(index);
        // Icons before the current one are passed and those after it locked; exactly one icon is
        // current.
        const ProgressIcon::Look expected =
            at == group.current
                ? ProgressIcon::Look::Current
                : (at > group.current ? ProgressIcon::Look::Locked : ProgressIcon::Look::Passed);
        EXPECT_EQ(bar.icons[index]->look(), expected) << "icon " << index;
    }
}

INSTANTIATE_TEST_SUITE_P(Groups, GameUIProgressTest,
                         ::testing::Values(GroupCase{9, 0.0f, 0}, GroupCase{12, 3.0f / 7.0f, 3},
                                           GroupCase{16, 1.0f, 7}));

TEST_F(GameUITest, ThePauseButtonPausesAndTheHudIgnoresTapsUnderTheMenu) {
    Play(2);
    ASSERT_TRUE(Tap(Hud().pauseButton));
    EXPECT_TRUE(Get<PausePanel>().isOpen());
    EXPECT_EQ(world->time().timeScale, 0.0f);
    const eng::Handle<eng::GameObject> before = Map().content;
    // The result of the tap is not checked, because only the map matters here. The one frame is as
    // long as the retry test below needs to see a new copy, so an unchanged map is not just a
    // matter of waiting.
    Tap(Hud().retryButton);
    Frames(1);
    EXPECT_EQ(before.Get(), Map().content.Get()) << "the pause menu covers the retry button";
}

TEST_F(GameUITest, RetryRestartsTheLevel) {
    Play(2);
    const eng::Handle<eng::GameObject> before = Map().content;
    // Unlike the tap under the pause menu, this one must be accepted and must replace the level
    // content within a frame, while the run keeps its level number.
    ASSERT_TRUE(Tap(Hud().retryButton));
    Frames(1);
    EXPECT_NE(before.Get(), Map().content.Get()) << "a fresh copy of the level";
    EXPECT_EQ(Run().currentLevel, 2);
    EXPECT_FALSE(Run().isLevelDone);
}

struct SkipCase {
    const char* name;
    RewardedScript script;
    bool wins;
};

// The ad stand-in's script is shared by the whole process; each test puts it back.
struct ScriptScope {
    // Constructed before the skip is tapped, so the video requested by that tap follows this
    // script.
    explicit ScriptScope(RewardedScript script) {
        StandInAdSdk::SetScript(script, InterstitialScript::Show);
    }
    // Restores the paying script even when an ASSERT ends the test early, so an unpaid case cannot
    // spill over into the next test.
    ~ScriptScope() { StandInAdSdk::SetScript(RewardedScript::Pay, InterstitialScript::Show); }
};

class GameUISkipTest : public GameUITest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(GameUISkipTest, TheSkipWinsTheLevelOnlyWhenTheVideoPays) {
    Play(5);
    // The event list is static and would still hold events sent earlier, which could spoil the
    // exact count below.
    AnalyticsManager::ClearSentEvents();
    ScriptScope script(GetParam().script);
    ASSERT_TRUE(Tap(Hud().skipButton));
    Advance(3.0f);
    EXPECT_EQ(Run().isLevelDone, GetParam().wins);
    const std::vector<std::string>& sent = AnalyticsManager::SentEvents();
    // The event name carries the level padded to three digits, so level 5 ends in 005. A repeated
    // reward notice must not send it twice.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "REWARDAD_SKIP_005"), GetParam().wins ? 1 : 0);
    EXPECT_EQ(Hud().resultCount, GetParam().wins ? 1 : 0);
    // In the paid cases the level is already won, so a second tap must not add a result. In the
    // unpaid cases the same script is still active and the count stays at 0.
    Tap(Hud().skipButton);
    Advance(3.0f);
    EXPECT_EQ(Hud().resultCount, GetParam().wins ? 1 : 0) << "the level is finished at most once";
}

INSTANTIATE_TEST_SUITE_P(Answers, GameUISkipTest,
                         ::testing::Values(SkipCase{"Pay", RewardedScript::Pay, true},
                                           SkipCase{"Fail", RewardedScript::Fail, false},
                                           SkipCase{"None", RewardedScript::None, false},
                                           SkipCase{"Abandon", RewardedScript::Abandon, false},
                                           SkipCase{"Repeat", RewardedScript::Repeat, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameUITest, HomeEndsTheRunAndHidesTheHud) {
    Play(2);
    ASSERT_TRUE(Tap(Hud().homeButton));
    EXPECT_FALSE(Hud().counters().isShown);
    // Hiding the HUD is not enough: if it stayed on the stack, the back key would still reach it
    // after the run has ended.
    EXPECT_FALSE(Get<BackButtonController>().isOnStack(Hud()));
}

}  // namespace
}  // namespace tovarra::test
