// Every screen a player can reach, read in English and then in Korean and Vietnamese: a text
// that stays English (or shows its raw "/Group/Key") was never routed through the tables, or does
// not follow a language switch made while the screen is up.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "economy/CoinHeartRewardPanel.h"
#include "economy/FreePurchaseSkinPanel.h"
#include "economy/HeartPanel.h"
#include "economy/RewardPanel.h"
#include "economy/SkinTrialPanel.h"
#include "economy/SpecialGiftPanel.h"
#include "economy/SpecialSkinPromotePanel.h"
#include "economy/TrialExpriredPanel.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/i18n/Localization.h"
#include "services/AdProgressPanel.h"
#include "services/ConfirmAdPanel.h"
#include "support/HeadlessGame.h"
#include "ui/FinishEndlessPanel.h"
#include "ui/MessagePanel.h"

namespace tovarra::test {
namespace {

using eng::Json;

// How long StartAtHome lets the game run after loading Intro before a test uses the home screen.
constexpr int kSweepStartUpFrames = 720;
// The end-of-level celebration and the card's pop-up.
constexpr double kSweepOutcomeSeconds = 2.5;
// A dying hero's pause plus the wait before the continue offer.
constexpr double kSweepDeathSeconds = 3.0;
// Long enough for a panel's opening animation to settle.
constexpr double kSweepPanelSeconds = 1.2;
// A level where holding right for a few seconds kills the hero; DieWithoutHearts relies on it.
constexpr int kSweepDeadlyWalkLevel = 4;

// Texts that read the same in every language: the game's name, marks and the languages' own
// names on the language panel.
const std::set<std::string> kSameInEveryLanguage = {
    "Tovarra", "TOVARRA", "IQ", "x2", "x3",      "x5",         "VS",
    "EN",      "KR",      "VI", "OK", "English", "Tiếng Việt",
};

// Looks for plain A to Z letters only. In UTF-8 the bytes of Korean characters and of accented
// letters lie outside that range, so a wholly Korean word has none, while "Việt" still has its V.
bool SweepHasLatinLetter(const std::string& word) {
    return std::any_of(word.begin(), word.end(),
                       [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

// A text made of marks, numbers and words of the list above ("+50", "3/5", "x2", "IQ 1")
// needs no translation.
bool IsLanguageFree(const std::string& text) {
    // The whole text is looked up first because "Tiếng Việt" is a single entry of two words; taken
    // word by word, neither would be found.
    if (kSameInEveryLanguage.contains(text)) {
        return true;
    }
    std::istringstream words(text);
    for (std::string word; words >> word;) {
        // "Lv.12" is the level mark the three languages share.
        const bool levelMark = word.find("Lv.") != std::string::npos;
        // In "IQ 1" the first word is on the list and the second has no letter, so the text
        // passes. In "Level 3" the word "Level" has letters and is not on the list, so the text
        // needs a translation.
        if (SweepHasLatinLetter(word) && !kSameInEveryLanguage.contains(word) && !levelMark) {
            return false;
        }
    }
    return true;
}

// Drives the whole game through JSON commands and reads back the labels on screen. The language is
// shared by the whole program, so it is set to English before and after each test, even when a
// sweep broke off in another language.
class LanguageSweepTest : public ::testing::Test {
protected:
    void SetUp() override { eng::Localization::Shared().SetLanguage("en"); }
    void TearDown() override { eng::Localization::Shared().SetLanguage("en"); }

    Json Ask(const Json& command) { return rig.Ask(command.dump()); }
    void Advance(double seconds) { Ask({{"cmd", "advance"}, {"seconds", seconds}}); }
    void SetInt(const std::string& key, int value) {
        Ask({{"cmd", "pref_set"}, {"key", key}, {"int", value}});
    }
    void Press(const std::string& key) {
        // The key is held for two frames and then released for two, so the game can see both the
        // press and the release before the next command arrives.
        Ask({{"cmd", "press"}, {"key", key}, {"down", true}});
        Ask({{"cmd", "advance"}, {"frames", 2}});
        Ask({{"cmd", "press"}, {"key", key}, {"down", false}});
        Ask({{"cmd", "advance"}, {"frames", 2}});
    }
    // Taps the one shown, tappable button whose path holds `part`.
    void Tap(const std::string& part) {
        // Disabled buttons and those covered by something else are passed over, so a panel has to
        // be closed before the screen under it can be tapped. If several buttons match, the last
        // one listed is used, so the part should be long enough to pick out one.
        std::string found;
        const Json ui = Ask({{"cmd", "ui"}});
        for (const Json& button : ui["buttons"]) {
            const std::string path = button.value("path", "");
            if (button.value("interactable", false) && !button.value("covered", false) &&
                path.find(part) != std::string::npos) {
                found = path;
            }
        }
        // A failed assertion ends just this helper and the test goes on, so the message lists the
        // buttons there were, to explain the failures that may follow.
        ASSERT_FALSE(found.empty()) << "no button '" << part << "': " << ui["buttons"].dump();
        ASSERT_TRUE(Ask({{"cmd", "tap"}, {"path", found}}).value("ok", false)) << found;
        Advance(kSweepPanelSeconds);
    }
    void StartAtHome() {
        // Both preferences are written before the scene loads, so the start-up already finds them.
        SetInt("Intro", 1);
        SetInt("TotalUnlockedLevel_Block", 5);
        ASSERT_TRUE(rig.app().LoadScene("Intro"));
        Ask({{"cmd", "advance"}, {"frames", kSweepStartUpFrames}});
    }
    void Play(int level) {
        ASSERT_TRUE(Ask({{"cmd", "play"}, {"mode", "Block"}, {"level", level}}).value("ok", false));
        Advance(1.0);
    }
    // Each line of the replay is a complete command and is sent as it stands. Level one must
    // already be running, so Play(1) has to come first.
    void WinLevelOne() {
        std::ifstream in(eng::Resources::Root() / "levels" / "Block" / "Level 1.replay");
        ASSERT_TRUE(in);
        for (std::string line; std::getline(in, line);) {
            if (!line.empty()) {
                rig.Ask(line);
            }
        }
        Advance(kSweepOutcomeSeconds);
    }
    void DieWithoutHearts() {
        Play(kSweepDeadlyWalkLevel);
        // The hearts are emptied after the level has begun and before the walk, so the hero dies
        // with none left. The key is released afterwards, or it would stay down on the screens
        // that follow.
        SetInt("Heart", 0);
        Ask({{"cmd", "press"}, {"key", "right"}, {"down", true}});
        Advance(4.0);
        Ask({{"cmd", "press"}, {"key", "right"}, {"down", false}});
        Advance(kSweepDeathSeconds);
    }
    // Also used to reach panels before they are opened. The result can be null, so a caller that
    // is not sure of the panel should check it first.
    template <typename T>
    T* Find() {
        return rig.app().world().FindComponent<T>(true);
    }

    // Keyed by path, so the same label can be found again after its text has changed. Labels
    // without text are left out.
    std::map<std::string, std::string> Labels() {
        std::map<std::string, std::string> texts;
        const Json ui = Ask({{"cmd", "ui"}});
        for (const Json& label : ui["labels"]) {
            const std::string text = label.value("text", "");
            if (!text.empty()) {
                texts[label.value("path", "")] = text;
            }
        }
        return texts;
    }

    // Reads the screen in English, then switches to Korean and to Vietnamese in place: every
    // wording must change, and none may show a key.
    void Sweep(const std::string& screen) {
        // Adds the screen's name to each failure inside, as one test sweeps several screens.
        SCOPED_TRACE(screen);
        eng::Localization::Shared().SetLanguage("en");
        // Two frames let the labels follow the switch before they are read; the same wait comes
        // after each change of language.
        Ask({{"cmd", "advance"}, {"frames", 2}});
        const auto english = Labels();
        EXPECT_FALSE(english.empty()) << screen << " shows no text at all";
        // Korean is followed by Vietnamese directly, with no return to English between them, but
        // both are compared with the English texts read at the start.
        for (const char* language : {"kr", "vi"}) {
            eng::Localization::Shared().SetLanguage(language);
            Ask({{"cmd", "advance"}, {"frames", 2}});
            for (const auto& [path, text] : Labels()) {
                // A wording that could not be looked up shows its key, which begins with a slash,
                // as in "/Message/ComingSoonText".
                EXPECT_FALSE(text.starts_with("/"))
                    << screen << " in " << language << ": " << path << " shows " << text;
                const auto before = english.find(path);
                // A label that was not there in English has nothing to be compared with, and a
                // changed text is what is wanted. What is left did not change, and that is allowed
                // only if it is language free: "x2" may stay, "Settings" may not.
                if (before == english.end() || before->second != text) {
                    continue;
                }
                EXPECT_TRUE(IsLanguageFree(text))
                    << screen << " in " << language << ": " << path << " stays \"" << text << "\"";
            }
        }
        // English is restored with the screen still open, so the test can go on from here and the
        // next sweep starts from the same state.
        eng::Localization::Shared().SetLanguage("en");
        Ask({{"cmd", "advance"}, {"frames", 2}});
        swept.insert(screen);
    }

    HeadlessGame rig{false};
    std::set<std::string> swept;
};

// Sweep leaves the screen as it found it, so each tap continues from the one before: home, then
// the settings over it, then the language panel opened from there.
TEST_F(LanguageSweepTest, HomeSettingsAndLanguage) {
    StartAtHome();
    Sweep("home");
    Tap("Menu/Home/View/Settings");
    Sweep("settings");
    Tap("SettingPanel/View/Card/Language");
    Sweep("language");
}

TEST_F(LanguageSweepTest, ALevelItsPauseAndItsSettings) {
    StartAtHome();
    Play(1);
    Sweep("level one with its tutorial");
    Play(2);
    Advance(1.1);
    // The back key opens the pause during a level, but closes the open panel in the shop tests
    // below.
    Press("back");
    Advance(kSweepPanelSeconds);
    Sweep("pause");
    Tap("PausePanel/Settings Button/Settings");
    Sweep("settings over a level");
}

TEST_F(LanguageSweepTest, ResultAndRating) {
    StartAtHome();
    // Set before the level is won, with a rate of 1, so that the rating panel comes up right after
    // the first result.
    SetInt("level_show_rate", 1);
    Play(1);
    WinLevelOne();
    Sweep("result");
    Tap("ResultPanel/View/Normal/Next");
    Sweep("rating");
    // A star is chosen before the rate button is pressed; the message that answers the rating is
    // then the third screen.
    Tap("RatePanel/Card/Panel/Rating/Stars/Star 4");
    Tap("RatePanel/Card/Panel/Rate Button");
    Sweep("message");
}

TEST_F(LanguageSweepTest, ContinueAndFailure) {
    StartAtHome();
    DieWithoutHearts();
    Sweep("continue offer");
    // Giving up turns the offer into the failure screen, which needs the longer outcome wait
    // before it can be read.
    Tap("ContinuePanel/Card/Panel/Way Out/Give Up");
    Advance(kSweepOutcomeSeconds);
    Sweep("failure");
}

TEST_F(LanguageSweepTest, WalletShopAndHearts) {
    StartAtHome();
    Play(2);
    Tap("GameUI/View/Safe Area/Coins");
    Sweep("coin shop");
    Press("back");
    Advance(kSweepPanelSeconds);
    // The hearts must be at zero before SetUp, because the same panel has another wording when
    // they are full; the card test below reads that one.
    Ask({{"cmd", "pref_set"}, {"key", "Heart"}, {"int", 0}});
    HeartPanel* hearts = Find<HeartPanel>();
    ASSERT_NE(hearts, nullptr);
    hearts->SetUp();
    Advance(kSweepPanelSeconds);
    Sweep("out of hearts");
}

TEST_F(LanguageSweepTest, TheHomeEntriesAndTheirMessages) {
    SetInt("TotalUnlockedLevel_Block", 1);
    StartAtHome();
    Tap("Menu/Home/View/Shop");
    Sweep("skin shop");
    // Back and a wait clear each panel away. Otherwise the next home button would still be covered
    // and Tap would not find it.
    Press("back");
    Advance(kSweepPanelSeconds);
    Tap("Menu/Home/View/IQ");
    Sweep("IQ packs");
    Press("back");
    Advance(kSweepPanelSeconds);
    Tap("Menu/Home/View/Challenge");
    Sweep("treasure mode still locked");
}

TEST_F(LanguageSweepTest, TheLevelGrids) {
    SetInt("TotalUnlockedLevel_Block", 30);
    StartAtHome();
    Tap("Menu/Home/View/Levels");
    Sweep("campaign grid");
    // The campaign grid is closed first, so that the mode tile behind it can be tapped.
    Tap("SelectLevelPanel/Board/Close");
    Tap("Menu/Mode Tiles/Tiles/Dungeon");
    Sweep("challenge grid");
}

// The offers and notices that sit on a choice card, each opened the way the game opens it.
TEST_F(LanguageSweepTest, EveryOfferAndNoticeCard) {
    StartAtHome();
    // Opening and closing are stored as functions, so each panel is looked up when its turn comes
    // and not when the list is built. An assertion inside one leaves only that function.
    struct CardCase {
        const char* screen;
        std::function<void()> open;
        std::function<void()> close;
    };
    const std::vector<CardCase> cases = {
        {"skin trial offer", [this] { ASSERT_TRUE(Find<SkinTrialPanel>()->SetUp()); },
         [this] { Find<SkinTrialPanel>()->NoThanks(); }},
        {"skin trial over", [this] { Find<TrialExpriredPanel>()->SetUp(); },
         [this] { Find<TrialExpriredPanel>()->Close(); }},
        {"free skin offer", [this] { ASSERT_TRUE(Find<FreePurchaseSkinPanel>()->SetUp()); },
         [this] { Find<FreePurchaseSkinPanel>()->Skip(); }},
        {"special skins", [this] { Find<SpecialSkinPromotePanel>()->SetUp(); },
         [this] { Find<SpecialSkinPromotePanel>()->Close(); }},
        {"coin reward",
         [this] {
             Find<CoinHeartRewardPanel>()->SetUp(50, CoinHeartRewardPanel::Kind::Coin, [](bool) {});
         },
         [this] { Find<CoinHeartRewardPanel>()->Close(); }},
        {"gift reward", [this] { Find<RewardPanel>()->SetUp(-1, true); },
         [this] { Find<RewardPanel>()->Close(); }},
        {"free gift", [this] { Find<SpecialGiftPanel>()->SetUp(); },
         [this] { Find<SpecialGiftPanel>()->Close(); }},
        {"video offer", [this] { Find<ConfirmAdPanel>()->SetUp([](bool) {}, true); },
         [this] { Find<ConfirmAdPanel>()->Close(); }},
        {"no video",
         [this] {
             // The progress panel has to be open before OnFail can turn it into the notice that
             // there is no video.
             Find<AdProgressPanel>()->SetUp();
             Find<AdProgressPanel>()->OnFail();
         },
         [this] { Find<AdProgressPanel>()->Dismiss(); }},
        {"hearts full", [this] { Find<HeartPanel>()->SetUp(); },
         [this] { Find<HeartPanel>()->Close(); }},
        {"message",
         [this] {
             // The entry carries the table key together with an English wording, so the card has
             // what it needs to follow a language switch while it is up.
             Find<MessagePanel>()->SetUp(
                 CardText::Entry("/Message/ComingSoonText", "More levels are coming soon!"));
         },
         [this] { Find<MessagePanel>()->Close(); }},
        {"last level notice",
         [this] {
             Find<FinishEndlessPanel>()->SetUp(
                 CardText::Entry("/Message/ComingSoonText", "More levels are coming soon!"));
         },
         [this] { Find<FinishEndlessPanel>()->Home(); }},
    };
    // All the cards are opened in one session, one after another. The wait after each close lets
    // the card go away, so that its labels are not read again as part of the next one.
    for (const CardCase& card : cases) {
        card.open();
        Advance(kSweepPanelSeconds);
        Sweep(card.screen);
        card.close();
        Advance(kSweepPanelSeconds);
    }
}

}  // namespace
}  // namespace tovarra::test
