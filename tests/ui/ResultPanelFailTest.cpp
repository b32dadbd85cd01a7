// The screens that close a run which did not end in the ordinary result: the failure screen and
// the congratulation at the end of a challenge mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/CoreFixture.h"
#include "core/common/PrefInfo.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "platform/StandInAdSdk.h"
#include "services/AnalyticsManager.h"
#include "ui/FinishChallengePanel.h"
#include "ui/GameUI.h"
#include "ui/Home.h"
#include "ui/ResultPanelFail.h"

namespace tovarra::test {
namespace {

// The loss pause before the failure screen, with a frame to spare.
constexpr float kFailShownSeconds = 1.1f;
constexpr float kFailAdSeconds = 2.5f;

// The ad script is static state that outlives a test, so the destructor puts back Pay and Show
// even when a failed ASSERT leaves the test early. Interstitials are off meanwhile, which leaves
// the rewarded answer as the one thing that varies.
struct FailAdScript {
    explicit FailAdScript(RewardedScript script) {
        StandInAdSdk::SetScript(script, InterstitialScript::None);
    }
    ~FailAdScript() { StandInAdSdk::SetScript(RewardedScript::Pay, InterstitialScript::Show); }
};

class ResultPanelFailTest : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        StartGame();
    }
    ResultPanelFail& Fail() { return Get<ResultPanelFail>(); }
    // Ends the run by calling Lose directly, so no hero has to be steered to a death. The wait is
    // needed because the card comes up after a pause, not with the loss itself.
    void LoseAt(int level, GameMode mode = GameMode::Block) {
        Play(level, mode);
        Map().Lose();
        Advance(kFailShownSeconds);
        ASSERT_TRUE(Fail().isCardShown()) << "the failure screen is up after a loss";
    }
    // Asks for activeInHierarchy, so a button under a hidden parent counts as hidden; an empty
    // handle does too.
    static bool Shown(const eng::Handle<eng::GameObject>& object) {
        return object.Get() != nullptr && object->activeInHierarchy();
    }
    // Goes through the button's own Tap instead of calling the panel, so the wiring is tested as
    // well. False means an empty handle, no Button on the object, or a refused tap.
    static bool Press(const eng::Handle<eng::GameObject>& object) {
        eng::Button* button = object ? object->GetComponent<eng::Button>() : nullptr;
        return button != nullptr && button->Tap();
    }
};

TEST_F(ResultPanelFailTest, ANormalLossShowsTheLevelRetryAndTheSkipOffer) {
    LoseAt(3);
    EXPECT_EQ(Fail().levelText->text, "Level 003");
    EXPECT_TRUE(Shown(Fail().retryBtn));
    EXPECT_TRUE(Shown(Fail().skipBtn));
    EXPECT_TRUE(Shown(Fail().homeBtn));
    EXPECT_FALSE(Shown(Fail().playNormalBtn)) << "the campaign has no way back to itself";
    EXPECT_FALSE(Shown(Fail().retrySmall));
}

TEST_F(ResultPanelFailTest, RetryPlaysTheLevelAgainOnceHoweverOftenItIsPressed) {
    LoseAt(3);
    // Kept to compare identity and not dereferenced, since the retry replaces the level it points
    // to.
    eng::GameObject* before = Map().content.Get();
    ASSERT_TRUE(Press(Fail().retryBtn));
    EXPECT_FALSE(Fail().isOpen());
    Frames(1);
    eng::GameObject* retried = Map().content.Get();
    EXPECT_NE(before, retried) << "a fresh copy of the level";
    EXPECT_EQ(Run().currentLevel, 3);
    EXPECT_FALSE(Run().isLevelDone);
    // Called past the button, on a screen already closed, so the panel itself has to ignore the
    // repeat.
    Fail().Retry();
    Frames(1);
    EXPECT_EQ(retried, Map().content.Get()) << "a second press sets nothing up again";
}

TEST_F(ResultPanelFailTest, TheBackKeyRetries) {
    LoseAt(4);
    Fail().OnBack();
    Frames(1);
    EXPECT_EQ(Run().currentLevel, 4);
    // The level number is 4 after the loss too; the run no longer being done is what shows the
    // retry.
    EXPECT_FALSE(Run().isLevelDone);
}

TEST_F(ResultPanelFailTest, HomeEndsTheRunOnTheHomeScreen) {
    LoseAt(3);
    ASSERT_TRUE(Press(Fail().homeBtn));
    Advance(0.5f);
    EXPECT_FALSE(Fail().isOpen());
    EXPECT_FALSE(Get<GameUI>().counters().isShown);
    EXPECT_TRUE(Get<Home>().isShown());
}

TEST_F(ResultPanelFailTest, AChallengeLossOffersBothRetriesAndTheCampaignsLevel) {
    // Campaign level 7 and challenge level 2 differ on purpose, so swapped labels would fail the
    // checks below.
    PrefInfo::SetTotalUnlockedLevel(7, GameMode::Block);
    LoseAt(2, GameMode::Dungeon);
    EXPECT_TRUE(Shown(Fail().retryBtn));
    EXPECT_TRUE(Shown(Fail().retrySmall));
    EXPECT_TRUE(Shown(Fail().skipBtn));
    ASSERT_TRUE(Shown(Fail().playNormalBtn));
    EXPECT_EQ(Fail().levelText2->text, "Level 007");
    EXPECT_EQ(Fail().challengeLevelText->text, "Level 002");
    EXPECT_EQ(Fail().modeLevelText->text, "Dungeon");
    // Has to change both mode and level: from Dungeon 2 to Block 7.
    ASSERT_TRUE(Press(Fail().playNormalBtn));
    Frames(1);
    EXPECT_EQ(Run().currentMode, GameMode::Block);
    EXPECT_EQ(Run().currentLevel, 7);
    EXPECT_FALSE(Run().isLevelDone);
}

struct PaidSkipCase {
    const char* name;
    RewardedScript script;
    bool skips;
};

class ResultPanelSkipTest : public ResultPanelFailTest,
                            public ::testing::WithParamInterface<PaidSkipCase> {};

// Loses level 3 while it is also the highest unlocked level, so a paid skip must raise the
// unlocked level to 4.
TEST_P(ResultPanelSkipTest, APaidVideoSkipsTheLostLevelOnce) {
    PrefInfo::SetTotalUnlockedLevel(3, GameMode::Block);
    LoseAt(3);
    // Drops what starting and losing the level may have sent, so the counts below belong to the
    // skip.
    AnalyticsManager::ClearSentEvents();
    // Read after the loss, so the difference is what the skip alone pays.
    const int coins = PrefInfo::GetCoin();
    FailAdScript script(GetParam().script);
    ASSERT_TRUE(Press(Fail().skipBtn));
    Advance(kFailAdSeconds + static_cast<float>(StandInAdSdk::kLateFillSeconds));
    const std::vector<std::string>& sent = AnalyticsManager::SentEvents();
    const int skipped = GetParam().skips ? 1 : 0;
    // Counted instead of just looked for: a skip handled twice would give 2 here. The names end in
    // 004 although level 3 was lost.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "REWARDAD_SKIP_004"), skipped);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "REWARDAD_SKIP_ENDGAME_004"), skipped);
    if (GetParam().skips) {
        EXPECT_FALSE(Fail().isOpen());
        EXPECT_EQ(Run().currentLevel, 4) << "play moves on";
        EXPECT_FALSE(Run().isLevelDone);
        EXPECT_EQ(PrefInfo::GetTotalUnlockedLevel(GameMode::Block), 4);
        // An exact sum, so paying the reward twice fails as surely as not paying it.
        EXPECT_EQ(PrefInfo::GetCoin(), coins + GameController::kSkipFirstCoins);
    } else {
        EXPECT_TRUE(Fail().isOpen()) << "a video that did not pay changes nothing";
        EXPECT_EQ(Run().currentLevel, 3);
        EXPECT_EQ(PrefInfo::GetCoin(), coins);
    }
}

// The case name becomes the end of the test's name, so it must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Answers, ResultPanelSkipTest,
                         ::testing::Values(PaidSkipCase{"Pay", RewardedScript::Pay, true},
                                           PaidSkipCase{"Repeat", RewardedScript::Repeat, true},
                                           PaidSkipCase{"Fail", RewardedScript::Fail, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultPanelFailTest, TheEndOfAChallengeLeadsToTheCampaignWithAHeartLeft) {
    PrefInfo::SetTotalUnlockedLevel(6, GameMode::Block);
    PrefInfo::SetHeart(2);
    Play(1, GameMode::Dungeon);
    Map().Finish();
    Advance(1.5f);
    FinishChallengePanel& finish = Get<FinishChallengePanel>();
    ASSERT_TRUE(finish.isCardShown());
    EXPECT_EQ(finish.modeText->text, "Dungeon");
    // Searched for as part of a longer text, and without the zeros that the failure screen puts
    // before its level numbers.
    EXPECT_NE(finish.playText->text.find("Level 6"), std::string::npos) << finish.playText->text;
    // With hearts left, the back key goes on to campaign level 6 and not home.
    finish.OnBack();
    Frames(1);
    EXPECT_FALSE(finish.isOpen());
    EXPECT_EQ(Run().currentMode, GameMode::Block);
    EXPECT_EQ(Run().currentLevel, 6);
}

TEST_F(ResultPanelFailTest, TheEndOfAChallengeWithoutHeartsGoesHomeForHearts) {
    PrefInfo::SetHeart(0);
    int outOfHearts = 0;
    eng::GameObject& listener = world->CreateObject("Hearts Listener");
    // Must be listening before the tap; the counter also shows that the request comes once and not
    // repeatedly.
    FinishChallengePanel::onOutOfHearts().Add(listener, [&outOfHearts] { ++outOfHearts; });
    Play(1, GameMode::Dungeon);
    Map().Finish();
    Advance(1.5f);
    // The same button that leads on to the campaign has to end on the home screen when hearts are
    // at 0.
    ASSERT_TRUE(Get<FinishChallengePanel>().playButton->Tap());
    Advance(0.5f);
    EXPECT_EQ(outOfHearts, 1) << "the hearts screen is asked for";
    EXPECT_TRUE(Get<Home>().isShown());
    EXPECT_FALSE(Get<GameUI>().counters().isShown);
}

}  // namespace
}  // namespace tovarra::test
