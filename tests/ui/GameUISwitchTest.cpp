// The HUD's hero-switch indicator, the magnet icon, and key slots emptied by a prison.
#include <gtest/gtest.h>

#include "core/CoreFixture.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "hero/PlayerManager.h"
#include "level/KeyLockFlight.h"
#include "support/SoundLog.h"
#include "ui/GameUI.h"
#include "ui/KeyPanel.h"
#include "ui/MagnetIcon.h"

namespace tovarra::test {
namespace {

// Checks that the HUD follows the heroes. Most tests raise PlayerManager's static events or call
// the HUD directly, advance time, and read the counters, the indicator's rotation or the magnet
// icon's look; others act on the heroes themselves to cover the whole path. Level 3 is set up
// first, since the HUD objects and the heroes are read from a running game.
class GameUISwitchTest : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        StartGame();
        Play(3);
    }
    GameUI& Hud() { return Get<GameUI>(); }
    float Degrees() { return Hud().switchImg->gameObject().localRotation(); }
    // The check for an empty list keeps the loop from passing without testing a key. A failed
    // ASSERT here leaves only this helper, and the calling test goes on.
    void ExpectKeysTinted(eng::Color tint) {
        ASSERT_FALSE(Hud().controlBtns.empty()) << "the control keys were taken from the controls";
        for (const eng::Handle<eng::Image>& key : Hud().controlBtns) {
            ASSERT_NE(key.Get(), nullptr);
            EXPECT_EQ(key->color, tint);
        }
    }
};

struct SwitchCase {
    int hero;
    float degrees;
    bool red;
};

class GameUISwitchEndTest : public GameUISwitchTest,
                            public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(GameUISwitchEndTest, TheIndicatorEndsExactlyOnTheSelectedHerosSide) {
    const SwitchCase wanted = GetParam();
    // Start from the other side, so the animation has the whole way to go.
    PlayerManager::onHeroSwitched().Invoke(wanted.hero == 0 ? 1 : 0);
    Advance(0.5f);
    PlayerManager::onHeroSwitched().Invoke(wanted.hero);
    EXPECT_TRUE(Hud().isSwitching());
    // The sprite changes as soon as the switch starts; only the rotation takes time.
    EXPECT_EQ(Hud().switchImg->sprite.path,
              Hud().switchSprites.at(static_cast<std::size_t>(wanted.hero)));
    Advance(0.5f);
    EXPECT_FALSE(Hud().isSwitching());
    // Compared exactly on purpose. Steps that each cover a share of the remaining way never quite
    // arrive, so the animation has to set the final angle when it ends.
    EXPECT_EQ(Degrees(), wanted.degrees);
    EXPECT_EQ(Hud().counters().switchHero, wanted.hero);
    ExpectKeysTinted(wanted.red ? Hud().redColor : Hud().blueColor);
}

INSTANTIATE_TEST_SUITE_P(Heroes, GameUISwitchEndTest,
                         ::testing::Values(SwitchCase{0, 0.0f, false},
                                           SwitchCase{1, 180.0f, true}));

TEST_F(GameUISwitchTest, TheIndicatorTurnsPartWayEachFrameBeforeItSettles) {
    Hud().Switch(0);
    Advance(0.5f);
    Hud().Switch(1);
    Frames(1);
    EXPECT_GT(Degrees(), 0.0f);
    // One step covers 15 % of 180 degrees, that is 27, well below the limit of 90. An indicator
    // that jumped straight to its end would fail.
    EXPECT_LT(Degrees(), 0.5f * GameUI::kSwitchedDegrees) << "15 % of the way, not all of it";
}

TEST_F(GameUISwitchTest, ANewSwitchStopsTheRunningOneAndTurnsBack) {
    Hud().Switch(0);
    Advance(0.5f);
    Hud().Switch(1);
    // Four steps of 15 % leave 0.85^4, about 0.52, of the way, so the indicator is near 86
    // degrees: clearly turned, but not settled.
    Frames(4);
    const float partWay = Degrees();
    ASSERT_GT(partWay, 0.0f);
    Hud().Switch(0);
    // Past the end of the first animation: had it kept running it would have set 180 degrees.
    Advance(GameUI::kSwitchSeconds - 0.05f);
    EXPECT_LT(Degrees(), partWay) << "turning back toward hero 0";
    Advance(0.5f);
    EXPECT_EQ(Degrees(), 0.0f);
    ExpectKeysTinted(Hud().blueColor);
}

TEST_F(GameUISwitchTest, TheMagnetIconFollowsTheHeroesCountdown) {
    ASSERT_NE(Hud().magnetIcon.Get(), nullptr);
    // Raising the event by hand tests only the HUD's side; SetMagnet further down shows that the
    // heroes raise it themselves.
    PlayerManager::onMagnetIconShown().Invoke(true);
    EXPECT_TRUE(Hud().counters().isMagnetShown);
    PlayerManager::onMagnetIconShown().Invoke(false);
    EXPECT_FALSE(Hud().counters().isMagnetShown);
    PlayerManager* heroes = PlayerManager::Instance();
    ASSERT_NE(heroes, nullptr);
    heroes->SetMagnet();
    EXPECT_TRUE(Hud().counters().isMagnetShown) << "a picked-up magnet shows its icon";
}

TEST_F(GameUISwitchTest, TheMagnetIconShowsTheHeroesSecondsLeft) {
    // 89 s is one minute and 29 s, hence 01:29. Below a minute the minutes stay as 00.
    PlayerManager::onMagnetSecondsShown().Invoke(89);
    EXPECT_EQ(Hud().counters().magnetText, "01:29");
    PlayerManager::onMagnetSecondsShown().Invoke(29);
    EXPECT_EQ(Hud().counters().magnetText, "00:29");
    // The last second runs out to the time-out line.
    PlayerManager::onMagnetSecondsShown().Invoke(0);
    EXPECT_EQ(Hud().counters().magnetText, MagnetIcon::kTimeOutText);
}

TEST_F(GameUISwitchTest, TheMagnetIconPopsInBeatsThroughItsLastSecondsAndWobblesAtTimeOut) {
    MagnetIcon& icon = *Hud().magnetIcon;
    PlayerManager::onMagnetIconShown().Invoke(true);
    // The first reading arrives while the icon is popping in and must not cut that short.
    PlayerManager::onMagnetSecondsShown().Invoke(90);
    EXPECT_EQ(icon.look(), MagnetIcon::Look::Popping);
    EXPECT_LT(icon.gameObject().localScale().x, 1.0f) << "starts small";
    Advance(icon.popSeconds + 0.1f);
    EXPECT_EQ(icon.look(), MagnetIcon::Look::Still);
    EXPECT_FLOAT_EQ(icon.gameObject().localScale().x, 1.0f);
    // Tests both sides of the limit: one second above hurrySeconds the icon is still, and at
    // hurrySeconds itself it already beats.
    PlayerManager::onMagnetSecondsShown().Invoke(icon.hurrySeconds + 1);
    EXPECT_EQ(icon.look(), MagnetIcon::Look::Still);
    PlayerManager::onMagnetSecondsShown().Invoke(icon.hurrySeconds);
    EXPECT_EQ(icon.look(), MagnetIcon::Look::Beating);
    Advance(0.25f);
    EXPECT_GT(icon.gameObject().localScale().x, 1.05f) << "mid-beat";
    test_support::SoundLog sounds(*world);
    // Forgets what was logged before, so the count covers only the time-out tone.
    sounds.Clear();
    PlayerManager::onMagnetSecondsShown().Invoke(0);
    EXPECT_EQ(icon.look(), MagnetIcon::Look::Wobbling);
    EXPECT_EQ(sounds.Count(icon.timeOutSFX), 1);
    Advance(icon.wobbleSeconds + 0.1f);
    EXPECT_EQ(icon.look(), MagnetIcon::Look::Still);
    EXPECT_FLOAT_EQ(icon.gameObject().localScale().x, 1.0f);
    // Scale and rotation must both return to rest, or the icon would stay skewed the next time it
    // is shown.
    EXPECT_FLOAT_EQ(icon.gameObject().localRotation(), 0.0f);
    // The icon is already at 0, so this reading is no change. Only the step down to 0 plays the
    // tone.
    PlayerManager::onMagnetSecondsShown().Invoke(0);
    EXPECT_EQ(sounds.Count(icon.timeOutSFX), 1) << "the tone is for running out, not for reading 0";
}

// Goes through the real switch rather than the event. The expected angle comes from SelectedIndex,
// so the test does not depend on which hero was selected at the start.
TEST_F(GameUISwitchTest, TheHeroesSwitchReachesTheIndicator) {
    PlayerManager* heroes = PlayerManager::Instance();
    ASSERT_NE(heroes, nullptr);
    heroes->Switch();
    Advance(0.5f);
    EXPECT_EQ(Hud().counters().switchHero, heroes->SelectedIndex());
    EXPECT_EQ(Degrees(), heroes->SelectedIndex() != 0 ? GameUI::kSwitchedDegrees : 0.0f);
}

TEST_F(GameUISwitchTest, AKeyHandedToAPrisonLeavesItsSlot) {
    KeyPanel& keys = Get<KeyPanel>();
    keys.SetKey(0, true);
    keys.SetKey(1, true);
    // The flight reaches the key slots through this static hook, so it has to be set before it can
    // be called.
    ASSERT_TRUE(KeyLockFlight::setSlot);
    KeyLockFlight::setSlot(1, false);
    EXPECT_FALSE(keys.GetTarget(1)->activeSelf());
    EXPECT_TRUE(keys.GetTarget(0)->activeSelf()) << "the other hero's key stays";
}

}  // namespace
}  // namespace tovarra::test
