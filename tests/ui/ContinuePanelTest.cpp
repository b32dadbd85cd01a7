// The continue offer of a hero without hearts: its countdown, the revive for a paid video, and
// an answer that only ever reaches the run it was asked for.
#include <gtest/gtest.h>

#include <vector>

#include "core/CoreFixture.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "platform/StandInAdSdk.h"
#include "ui/ContinuePanel.h"

namespace tovarra::test {
namespace {

// Long enough for the ad stand-in to fill, play and close a video.
constexpr float kContinueAdSeconds = 2.5f;

// The ad stand-in's script is shared by the whole process; each test puts it back.
struct ContinueAdScript {
    // Interstitials are switched off as well, so the rewarded video is the only kind of ad the
    // script lets through.
    explicit ContinueAdScript(RewardedScript script) {
        StandInAdSdk::SetScript(script, InterstitialScript::None);
    }
    // Runs even when a failed ASSERT leaves the test early. It restores fixed values, not those
    // found at construction, so an inner scope would not give an outer one its script back.
    ~ContinueAdScript() { StandInAdSdk::SetScript(RewardedScript::Pay, InterstitialScript::Show); }
};

// Starts each test in a run of level 3 and records every answer the offer gives. The tests move
// the countdown by time, taps or Skip, then compare the record with the state of the run.
class ContinuePanelTest : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        StartGame();
        Play(3);
    }
    ContinuePanel& Offer() { return Get<ContinuePanel>(); }
    void Open() {
        // A list rather than a flag, so no answer, one answer and a repeated answer can be told
        // apart.
        Offer().SetUp([this](bool earned) { answers.push_back(earned); });
    }
    std::string SecondsShown() { return Offer().timeText->text; }
    float HeartScale() { return Offer().heartObj->localScale().x; }
    float TimerScale() { return Offer().timeObj->localScale().x; }

    std::vector<bool> answers;
};

TEST_F(ContinuePanelTest, CountsDownThreeSecondsThenShowsTheWayOutAndStaysOpen) {
    Open();
    ASSERT_TRUE(Offer().isCardShown());
    EXPECT_EQ(SecondsShown(), "3");
    EXPECT_FLOAT_EQ(Offer().timeImg->fillAmount, 1.0f);
    EXPECT_FALSE(Offer().isCloseShown()) << "no way out while the countdown runs";
    EXPECT_FLOAT_EQ(HeartScale(), 0.0f);
    // With 2.5 s left the label reads 2 and the ring is at 2.5 / 3, about 0.83: the text drops the
    // fraction while the image keeps it. The tolerance of 0.02 equals 0.06 s of countdown, room
    // for frame rounding.
    Advance(0.5f);
    EXPECT_EQ(SecondsShown(), "2");
    EXPECT_NEAR(Offer().timeImg->fillAmount, 2.5f / 3.0f, 0.02f);
    Advance(1.0f);
    EXPECT_EQ(SecondsShown(), "1");
    // The steps add up to 2.9 s here and 3.1 s after the next one, so the way out must appear
    // between the two.
    Advance(1.4f);
    EXPECT_FALSE(Offer().isCloseShown());
    Advance(0.2f);
    EXPECT_TRUE(Offer().isCloseShown()) << "timer " << Offer().timer();
    Advance(1.5f);
    EXPECT_FLOAT_EQ(TimerScale(), 0.0f) << "the countdown has shrunk away";
    EXPECT_NEAR(HeartScale(), 1.0f, 0.021f) << "the revive heart has popped up and settled";
    EXPECT_EQ(Offer().popUp(), ContinuePanel::PopUp::None);
    EXPECT_TRUE(Offer().isOpen()) << "the countdown only changes the display";
    EXPECT_TRUE(answers.empty());
}

TEST_F(ContinuePanelTest, TwoTapsOnTheCountdownAtTheStartShowTheWayOutAtTheNextFrame) {
    Open();
    ASSERT_TRUE(Offer().timeButton->Tap());
    ASSERT_TRUE(Offer().timeButton->Tap());
    // The taps change the timer at once, with no frame between them, and it stops at exactly 0.
    // The display follows only when the next frame runs.
    EXPECT_FLOAT_EQ(Offer().timer(), 0.0f);
    Frames(1);
    EXPECT_TRUE(Offer().isCloseShown());
}

struct ReviveCase {
    const char* name;
    RewardedScript script;
    bool revives;
};

class ContinueReviveTest : public ContinuePanelTest,
                           public ::testing::WithParamInterface<ReviveCase> {};

// The same tap runs under four video scripts. A paid video closes the offer with a single yes; an
// unpaid one leaves it open and unanswered, so the player can still choose.
TEST_P(ContinueReviveTest, OnlyAPaidVideoAnswersYesAndOnce) {
    ContinueAdScript script(GetParam().script);
    Open();
    Advance(1.0f);
    // About 2 s remain at this point. The later comparison shows that an unpaid video did not put
    // time back on the countdown.
    const float before = Offer().timer();
    ASSERT_TRUE(Offer().reviveButton->Tap());
    Advance(kContinueAdSeconds);
    if (GetParam().revives) {
        EXPECT_EQ(answers, std::vector<bool>{true});
        EXPECT_FALSE(Offer().isOpen());
    } else {
        EXPECT_TRUE(answers.empty()) << "a video that did not pay changes nothing";
        EXPECT_TRUE(Offer().isOpen());
        EXPECT_LE(Offer().timer(), before) << "the countdown went on as it was";
    }
    // A slow SDK repeats its reward notice long after the close.
    Advance(static_cast<float>(StandInAdSdk::kLateFillSeconds));
    // At most one covers every case: a paid script has given its one answer already, an unpaid one
    // still has none.
    EXPECT_LE(answers.size(), 1u) << "a repeated reward notice answers nothing more";
}

INSTANTIATE_TEST_SUITE_P(Answers, ContinueReviveTest,
                         ::testing::Values(ReviveCase{"Pay", RewardedScript::Pay, true},
                                           ReviveCase{"Repeat", RewardedScript::Repeat, true},
                                           ReviveCase{"Fail", RewardedScript::Fail, false},
                                           ReviveCase{"Abandon", RewardedScript::Abandon, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContinuePanelTest, GivingUpLosesTheLevelAndReplayPlaysItAgain) {
    Open();
    // The way out is hidden while the countdown runs, so the two skips and a frame must come
    // before its buttons are tapped.
    Offer().Skip();
    Offer().Skip();
    Frames(1);
    ASSERT_TRUE(Offer().giveUpButton->Tap());
    EXPECT_EQ(answers, std::vector<bool>{false});
    // The answer is heard at the tap, but the loss is given 1.5 s to reach the run.
    Advance(1.5f);
    EXPECT_TRUE(Run().isLevelDone) << "giving up loses the level";

    // The first run is lost, so the replay button needs a new one. Clearing the answers lets the
    // second part again expect exactly one false.
    Play(3);
    answers.clear();
    Open();
    Offer().Skip();
    Offer().Skip();
    Frames(1);
    // Kept only to compare addresses; the replay replaces this object, so the pointer must not be
    // dereferenced afterwards.
    eng::GameObject* before = Map().content.Get();
    ASSERT_TRUE(Offer().replayButton->Tap());
    // Replay gives the same answer as giving up. What differs is the run: the level content is
    // replaced and the level is not marked done.
    EXPECT_EQ(answers, std::vector<bool>{false});
    Frames(1);
    EXPECT_NE(before, Map().content.Get()) << "a fresh copy of the level";
    EXPECT_FALSE(Run().isLevelDone);
}

TEST_F(ContinuePanelTest, ARunSetUpUnderTheOfferClosesItAndALateVideoRevivesNobody) {
    Open();
    ASSERT_TRUE(Offer().reviveButton->Tap());
    // The level number is the same but the run is new. Setting it up answers false at once, while
    // the video is still under way; its later reward must add no second answer.
    Play(3);
    EXPECT_FALSE(Offer().isOpen()) << "the offer was for heroes of the run now gone";
    EXPECT_EQ(answers, std::vector<bool>{false});
    Advance(kContinueAdSeconds);
    EXPECT_EQ(answers, std::vector<bool>{false}) << "the video paid after its offer ended";
}

}  // namespace
}  // namespace tovarra::test
