// Every way a run can start or end leaves the player a way on: a button to tap, or a key.
// The game is driven from outside, as a player or the automation driver would drive it.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Archive.h"
#include "engine/Resources.h"
#include "support/HeadlessGame.h"

namespace tovarra::test {
namespace {

using eng::Json;

// The intro (skipped on a used profile), the loader and the start-up fade, with slack.
constexpr int kStartUpFrames = 720;
// A dying hero's pause plus the wait before the continue offer.
constexpr double kDeathSeconds = 3.0;
// Long enough for the ad stand-in to fill, play and close a video.
constexpr double kAdAnswerSeconds = 2.5;
// The end-of-level celebration and the card's pop-up.
constexpr double kDeadEndOutcomeSeconds = 2.5;
// A freshly opened panel ignores the back key this long (real seconds), with a frame to spare.
constexpr double kBackBlockSeconds = 1.1;
// Longest wait for level 1's walk-in to hand the keys over.
constexpr double kWalkInSeconds = 8.0;
// Level 4's blue hero walks right into water only the red hero may enter.
constexpr int kDeadlyWalkLevel = 4;
// The gift that may greet a return home shows its close button after 2 s.
constexpr double kGiftCloseSeconds = 2.1;

class NoDeadEndTest : public ::testing::Test {
protected:
    Json Ask(const Json& command) { return rig.Ask(command.dump()); }
    void Advance(double seconds) { Ask({{"cmd", "advance"}, {"seconds", seconds}}); }
    void Frames(int frames) { Ask({{"cmd", "advance"}, {"frames", frames}}); }
    Json State() { return Ask({{"cmd", "state"}}); }
    void SetInt(const std::string& key, int value) {
        Ask({{"cmd", "pref_set"}, {"key", key}, {"int", value}});
    }
    void Press(const std::string& key) {
        Ask({{"cmd", "press"}, {"key", key}, {"down", true}});
        Frames(2);
        Ask({{"cmd", "press"}, {"key", key}, {"down", false}});
        Frames(2);
    }
    void Back() { Press("back"); }
    void Play(int level) {
        const Json answer = Ask({{"cmd", "play"}, {"mode", "Block"}, {"level", level}});
        ASSERT_TRUE(answer.value("ok", false)) << answer.dump();
    }

    // Buttons a finger can press now: shown, interactable and not covered.
    std::vector<std::string> Tappable() {
        std::vector<std::string> paths;
        const Json ui = Ask({{"cmd", "ui"}});
        for (const Json& button : ui["buttons"]) {
            if (button.value("interactable", false) && !button.value("covered", false)) {
                paths.push_back(button.value("path", ""));
            }
        }
        return paths;
    }
    // The one tappable button whose path holds `part`.
    std::string ButtonWith(const std::string& part) {
        std::string found;
        for (const std::string& path : Tappable()) {
            if (path.find(part) != std::string::npos) {
                EXPECT_TRUE(found.empty()) << "two buttons match '" << part << "'";
                found = path;
            }
        }
        return found;
    }
    std::vector<std::string> Labels() {
        std::vector<std::string> texts;
        const Json ui = Ask({{"cmd", "ui"}});
        for (const Json& label : ui["labels"]) {
            texts.push_back(label.value("text", ""));
        }
        return texts;
    }
    bool Shows(const std::string& text) {
        for (const std::string& shown : Labels()) {
            if (shown == text) {
                return true;
            }
        }
        return false;
    }
    void Tap(const std::string& part) {
        const std::string path = ButtonWith(part);
        ASSERT_FALSE(path.empty())
            << "no button '" << part << "' to tap; tappable: " << Json(Tappable()).dump();
        const Json answer = Ask({{"cmd", "tap"}, {"path", path}});
        ASSERT_TRUE(answer.value("ok", false)) << answer.dump();
    }

    // The timed gift may greet a return home; it closes by its own button once that shows.
    void DismissGift() {
        const Json panels = State()["panels"];
        if (std::find(panels.begin(), panels.end(), Json("SpecialGiftPanel")) == panels.end()) {
            return;
        }
        Advance(kGiftCloseSeconds);
        Tap("SpecialGiftPanel/Card/Panel/Close");
        Advance(0.5);
    }

    bool AnyOnScreenKeyTappable() {
        for (const std::string& path : Tappable()) {
            if (path.find("OnScreenKeys/") != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    // A level is in play: the run is not over and an on-screen key can be pressed (a first-play
    // tutorial may offer only one; level 1's walk-in hides them for a few seconds).
    void ExpectInPlay(int level) {
        const Json state = State();
        EXPECT_EQ(state.value("level", 0), level) << state.dump().substr(0, 400);
        EXPECT_FALSE(state.value("isLevelDone", true));
        bool reachable = AnyOnScreenKeyTappable();
        for (double waited = 0.0; !reachable && waited < kWalkInSeconds; waited += 0.5) {
            Advance(0.5);
            reachable = AnyOnScreenKeyTappable();
        }
        EXPECT_TRUE(reachable) << "no on-screen key can be pressed in level " << level;
    }
    void StartGame() {
        ASSERT_TRUE(rig.app().LoadScene("Intro"));
        Frames(kStartUpFrames);
    }
    // Plays a shipped replay's commands after its own `play` line.
    void PlayShippedReplay(int level) {
        std::ifstream in(eng::Resources::Root() / "levels" / "Block" /
                         ("Level " + std::to_string(level) + ".replay"));
        ASSERT_TRUE(in) << "no replay for level " << level;
        for (std::string line; std::getline(in, line);) {
            if (!line.empty()) {
                rig.Ask(line);
            }
        }
    }
    void WinLevelOne() {
        PlayShippedReplay(1);
        Advance(kDeadEndOutcomeSeconds);
        ASSERT_TRUE(State().value("isLevelWon", false));
    }
    void DieWithoutHearts() {
        Play(kDeadlyWalkLevel);
        SetInt("Heart", 0);
        Advance(1.0);
        Ask({{"cmd", "press"}, {"key", "right"}, {"down", true}});
        Advance(4.0);
        Ask({{"cmd", "press"}, {"key", "right"}, {"down", false}});
        Advance(kDeathSeconds);
    }

    // The first scene is loaded by each test, after it has written the profile it needs.
    HeadlessGame rig{false};
};

TEST_F(NoDeadEndTest, ANewPlayerStartsInLevelOne) {
    StartGame();
    const Json state = State();
    EXPECT_EQ(state.value("scene", ""), "MainGame");
    EXPECT_EQ(state.value("level", 0), 1);
    EXPECT_EQ(state["heroes"].size(), 2u);
}

TEST_F(NoDeadEndTest, AReturningPlayerLandsOnHomeAndPlayStartsTheUnlockedLevel) {
    SetInt("Intro", 1);
    SetInt("TotalUnlockedLevel_Block", 3);
    StartGame();
    EXPECT_TRUE(Shows("Level 3 / 275")) << Json(Labels()).dump();
    EXPECT_TRUE(ButtonWith("OnScreenKeys").empty()) << "no keys to steer with at home";
    Tap("Home/View/Play");
    Advance(1.0);
    ExpectInPlay(3);
}

TEST_F(NoDeadEndTest, AReplayRunsTheSameOnAUsedProfile) {
    SetInt("Intro", 1);
    SetInt("TotalUnlockedLevel_Block", 5);
    ASSERT_TRUE(rig.app().LoadScene("Intro"));
    // The intro has asked for the loader already; `play` must still put up the level.
    WinLevelOne();
}

TEST_F(NoDeadEndTest, AWonLevelGoesOnByTapByBackAndHome) {
    StartGame();
    WinLevelOne();
    Tap("ResultPanel/View/Normal/Next");
    Advance(1.5);
    ExpectInPlay(2);

    Play(1);
    WinLevelOne();
    Advance(kBackBlockSeconds);
    Back();
    Advance(0.5);
    DismissGift();
    EXPECT_FALSE(ButtonWith("Menu/Home/View/Play").empty()) << "the back key leads home";
    Tap("Home/View/Play");
    Advance(1.0);
    ExpectInPlay(2);

    Play(1);
    WinLevelOne();
    Tap("ResultPanel/View/Normal/Home");
    Advance(0.5);
    DismissGift();
    EXPECT_FALSE(ButtonWith("Menu/Home/View/Play").empty()) << Json(Labels()).dump();
    Tap("Home/View/Play");
    Advance(1.0);
    ExpectInPlay(2);
}

TEST_F(NoDeadEndTest, ADeathWithoutHeartsOffersAContinueThenALossWithRetryAndHome) {
    StartGame();
    DieWithoutHearts();
    EXPECT_TRUE(Shows("Out of hearts!")) << Json(Labels()).dump();
    Back();
    EXPECT_TRUE(Shows("Out of hearts!")) << "the back key must not skip the choice";
    Tap("Way Out/Give Up");
    Advance(kDeadEndOutcomeSeconds);
    EXPECT_TRUE(State().value("isLevelDone", false));
    EXPECT_FALSE(ButtonWith("Home Button").empty());
    Back();
    Advance(1.0);
    ExpectInPlay(kDeadlyWalkLevel);

    DieWithoutHearts();
    Tap("Way Out/Give Up");
    Advance(kDeadEndOutcomeSeconds);
    Tap("Home Button");
    Advance(0.5);
    DismissGift();
    Tap("Home/View/Play");
    Advance(1.0);
    ExpectInPlay(1);
}

TEST_F(NoDeadEndTest, APaidContinueRevivesTheHeroAndAFailedVideoKeepsTheOffer) {
    StartGame();
    DieWithoutHearts();
    Ask({{"cmd", "ads"}, {"rewarded", "fail"}});
    Tap("ContinuePanel/Card/Panel/Revive");
    Advance(kAdAnswerSeconds);
    EXPECT_TRUE(Shows("Out of hearts!")) << "a video that did not pay changes nothing";
    Ask({{"cmd", "ads"}, {"rewarded", "pay"}});
    Advance(kAdAnswerSeconds);
    Tap("ContinuePanel/Card/Panel/Revive");
    Advance(kAdAnswerSeconds + kDeathSeconds);
    const Json state = State();
    for (const Json& hero : state["heroes"]) {
        EXPECT_FALSE(hero.value("dead", true));
    }
    ExpectInPlay(kDeadlyWalkLevel);
}

TEST_F(NoDeadEndTest, TheRatePromptCanBeClosedOrRatedAndPlayGoesOn) {
    StartGame();
    SetInt("level_show_rate", 1);
    WinLevelOne();
    Tap("ResultPanel/View/Normal/Next");
    EXPECT_TRUE(Shows("Rate us")) << Json(Labels()).dump();
    Advance(kBackBlockSeconds);
    Back();
    Advance(1.0);
    ExpectInPlay(2);

    Play(1);
    WinLevelOne();
    Tap("ResultPanel/View/Normal/Next");
    Tap("RatePanel/Card/Panel/Rating/Stars/Star 4");
    Tap("RatePanel/Card/Panel/Rate Button");
    Frames(2);
    Tap("MessagePanel/Card");
    Advance(1.0);
    ExpectInPlay(2);
}

TEST_F(NoDeadEndTest, BackPausesALevelAndThePauseCardResumesRetriesOrGoesHome) {
    StartGame();
    Play(2);
    Advance(kBackBlockSeconds);
    Back();
    EXPECT_TRUE(Shows("Paused"));
    EXPECT_EQ(State().value("timeScale", 1.0), 0.0) << "a paused level stands still";
    Advance(kBackBlockSeconds);
    Back();
    EXPECT_EQ(State().value("timeScale", 0.0), 1.0);
    ExpectInPlay(2);

    Advance(kBackBlockSeconds);
    Back();
    Tap("Choice 2");
    Advance(0.5);
    ExpectInPlay(2);
    EXPECT_EQ(State().value("timeScale", 0.0), 1.0);

    Advance(kBackBlockSeconds);
    Back();
    Tap("Choice 3");
    Advance(0.5);
    DismissGift();
    EXPECT_FALSE(ButtonWith("Menu/Home/View/Play").empty()) << "home has its Play button";
    EXPECT_EQ(State().value("timeScale", 0.0), 1.0);
}

TEST_F(NoDeadEndTest, PastTheLastShippedLevelANoticePlaysTheLastOneAgain) {
    SetInt("Intro", 1);
    int shipped = 1;
    while (std::ifstream(eng::Resources::Root() / "levels" / "Block" /
                         ("Level " + std::to_string(shipped + 1) + ".tmj"))) {
        ++shipped;
    }
    SetInt("TotalUnlockedLevel_Block", shipped + 1);
    StartGame();
    DismissGift();
    Tap("Home/View/Play");
    Advance(1.0);
    const std::vector<std::string> buttons = Tappable();
    ASSERT_EQ(buttons.size(), 2u) << "only the notice's buttons: " << Json(buttons).dump();
    Advance(kBackBlockSeconds);
    Back();
    Advance(1.0);
    EXPECT_FALSE(ButtonWith("Menu/Home/View/Play").empty()) << "the back key leaves it for home";
    Tap("Home/View/Play");
    Advance(1.0);
    Tap("FinishEndlessPanel/Card/Panel/Play Button");
    Advance(1.0);
    ExpectInPlay(shipped);
}

}  // namespace
}  // namespace tovarra::test
