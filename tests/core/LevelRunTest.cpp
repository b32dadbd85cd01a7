/*
 * Plays whole level runs and checks what follows a win, a loss, a retry, a skip or a level that
 * cannot be loaded: screens, stored progress, hearts, events and music. The usual path is
 * StartWithCompleted to store progress and start the game, Play to begin a level, then Win or a
 * direct trigger, then enough frames for the outcome to settle. Most tests loop over a table of
 * cases within one fixture, so each pass first wipes the profile and then starts a new world.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>
#include <optional>
#include <string>

#include "CoreFixture.h"
#include "core/common/PrefInfo.h"
#include "engine/Log.h"
#include "services/AnalyticsManager.h"
#include "services/SoundManager.h"
#include "ui/FinishChallengePanel.h"
#include "ui/FinishEndlessPanel.h"
#include "ui/GameUI.h"
#include "ui/Home.h"
#include "ui/MessagePanel.h"
#include "ui/RandomLevelPanel.h"
#include "ui/RatePanel.h"

namespace tovarra {
// Defined in another source file. It is declared outside the test namespace so that it refers to
// the game's own constant.
extern const char* const kGameVersion;
}

namespace tovarra::test {
namespace {

// Celebration (0.2 s + 1 s) or loss pause (1 s), with a frame to spare.
constexpr float kRunOutcomeSeconds = 1.25f;

// The helpers are public because the lambdas in the case tables call them through a LevelRunTest
// reference, which protected access would not allow from a derived test.
class LevelRunTest : public CoreFixture {
public:
    // A player who has finished `completed` normal levels, on the home screen.
    void StartWithCompleted(int completed) {
        // The stored number is the highest open level, one past the last completed: 4 completed
        // levels store 5. Levels 1 to 4 then get three stars, and level 5 is open with none.
        PrefInfo::SetTotalUnlockedLevel(completed + 1, GameMode::Block);
        for (int level = 1; level <= completed; ++level) {
            PrefInfo::SetLevelStats(level, GameMode::Block, 3, true);
        }
        PrefInfo::SetLevelStats(completed + 1, GameMode::Block, 0, true);
        // Comes last, because start-up reads the stored progress to choose its first screen.
        StartGame();
    }
    // Needs a level in play, since Map() throws without one. The coins are set before the map
    // finishes so that the payout sees them, and on return the celebration is over and the result
    // is settled.
    void Win(int coins) {
        Run().currentEarnedCoin = coins;
        Map().Finish();
        Advance(kRunOutcomeSeconds);
    }
    GameUI& Ui() { return Get<GameUI>(); }
};

std::string VersionEvent(int level) {
    std::string version = kGameVersion;
    // The event name carries the version without its dots, so 1.2.3 would become 123.
    std::erase(version, '.');
    return fmt::format("Version_{}_Tut_Level_{}", version, AnalyticsManager::GetLevel(level));
}

TEST_F(LevelRunTest, FirstCompletionPaysAHundredPerCoinAndOpensTheNextLevel) {
    struct Case {
        const char* what;
        int completedBefore;
        std::string nextStatsBefore;
        int shownCoins;
        int unlockedAfter;
        int giftProgressAfter;
        std::string nextStatsAfter;
        bool isReplay;
    };
    // With 4 completed, level 5 is won for the first time: 3 coins pay 300, the unlocked level
    // goes from 5 to 6 and the gift progress from 0 to 1. With 5 or 6 completed it is a replay: 3
    // coins pay 3 and no progress moves.
    const Case cases[] = {
        {"first completion", 4, "01", 300, 6, 1, "01", false},
        {"replay", 5, "01", 3, 6, 0, "01", true},
        {"replay keeps the next level's stars", 6, "31", 3, 7, 0, "31", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store->DeleteAll();
        // Sent events are kept statically and survive a new world, so an event from the previous
        // case would otherwise be found again.
        AnalyticsManager::ClearSentEvents();
        StartWithCompleted(c.completedBefore);
        // StartWithCompleted(4) writes stats only up to level 5, so the entry for level 6 is put
        // in directly. In "31" the first digit is the stars and the second marks the level as
        // open.
        store->SetString("Stats_6_Block", c.nextStatsBefore);
        Play(5);
        EXPECT_EQ(Run().isReplayLevel, c.isReplay) << "known at set-up";
        Win(3);

        ASSERT_TRUE(Ui().shownResult.has_value());
        EXPECT_EQ(Ui().shownResult->level, 5);
        EXPECT_EQ(Ui().shownResult->coin, c.shownCoins);
        EXPECT_EQ(Ui().shownResult->gem, 0);
        // Asked again after the win, because opening the next level must not turn a first
        // completion into a replay.
        EXPECT_EQ(Run().isReplayLevel, c.isReplay);
        EXPECT_EQ(PrefInfo::GetTotalUnlockedLevel(GameMode::Block), c.unlockedAfter);
        EXPECT_EQ(PrefInfo::GetRewardProgress(), c.giftProgressAfter);
        EXPECT_EQ(store->GetString("Stats_5_Block", ""), "31");
        EXPECT_EQ(store->GetString("Stats_6_Block", ""), c.nextStatsAfter);
        EXPECT_EQ(AnalyticsManager::WasSent(VersionEvent(5)), !c.isReplay);
    }
}

TEST_F(LevelRunTest, LastOpenChallengeLevelEndsInTheChallengePanel) {
    struct Case {
        int level;
        bool challengeFinished;
    };
    // With 5 levels open, winning level 5 ends the challenge, while level 4 still has one to
    // follow.
    for (const Case& c : {Case{5, true}, Case{4, false}}) {
        SCOPED_TRACE(c.level);
        store->DeleteAll();
        StartWithCompleted(12);  // Dungeon has 5 open levels
        Play(c.level, GameMode::Dungeon);
        Win(2);
        EXPECT_EQ(Get<FinishChallengePanel>().isOpen(), c.challengeFinished);
        // Exactly one of the two screens appears: the challenge panel takes the place of the
        // normal result.
        EXPECT_EQ(Ui().resultCount, c.challengeFinished ? 0 : 1);
        if (c.challengeFinished) {
            EXPECT_EQ(Get<FinishChallengePanel>().shownMode, GameMode::Dungeon);
        }
    }
}

TEST_F(LevelRunTest, RatePromptComesAfterLevelTenThenLevelElevenFollows) {
    struct Case {
        const char* what;
        int level;
        bool ratedBefore;
        std::function<void(LevelRunTest&)> answer;  // empty: no prompt expected
        bool thanks;
    };
    const Case cases[] = {
        {"later", 10, false, [](LevelRunTest& t) { t.Get<RatePanel>().Later(); }, false},
        {"rate now", 10, false, [](LevelRunTest& t) { t.Get<RatePanel>().RateNow(); }, true},
        {"rated before", 10, true, {}, false},
        {"another level", 9, false, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store->DeleteAll();
        StartWithCompleted(12);
        if (c.ratedBefore) {
            PrefInfo::SetInt("Rate", 1);
        }
        Play(c.level);
        Win(1);
        // Moving on is what brings up the prompt; when one is due, the next level waits until it
        // has been answered.
        Run().NextLevel();
        if (!c.answer) {
            EXPECT_FALSE(Get<RatePanel>().isOpen());
            EXPECT_EQ(Levels().currentLevel, c.level + 1);
            continue;
        }
        ASSERT_TRUE(Get<RatePanel>().isOpen());
        // A few idle frames show that the level does not change by itself while the prompt is
        // open.
        Frames(3);
        EXPECT_EQ(Levels().currentLevel, c.level) << "waits for the prompt";
        c.answer(*this);
        Frames(2);
        EXPECT_EQ(Get<MessagePanel>().isOpen(), c.thanks);
        if (c.thanks) {
            EXPECT_EQ(Get<MessagePanel>().shownTitle, "Message");
            EXPECT_EQ(Get<MessagePanel>().shownMessage, "Thank you for your review!");
            EXPECT_EQ(Levels().currentLevel, c.level) << "waits for the thanks";
            // After rating there is a second wait, and level 11 starts only when the thanks are
            // closed.
            Get<MessagePanel>().Close();
            Frames(2);
        }
        EXPECT_EQ(Levels().currentLevel, c.level + 1);
        EXPECT_EQ(Run().currentLevel, c.level + 1);
    }
}

TEST_F(LevelRunTest, NextLevelAfterTheLastNormalLevelOffersRandomPlayAndGoesHome) {
    StartWithCompleted(12);
    // Play goes straight to a level whether or not it is open, so 275 can be played with only 12
    // completed.
    Play(275);
    Win(1);
    Run().NextLevel();
    EXPECT_TRUE(Get<RandomLevelPanel>().isOpen());
    EXPECT_TRUE(Get<Home>().isShown());
    EXPECT_FALSE(Levels().selectedLevelMap);
    // The fixture would have built level 276 if asked, so zero requests means the end of the mode
    // was noticed before loading.
    EXPECT_EQ(templateLoads.count("Block/Level 276"), 0u);
}

TEST_F(LevelRunTest, UnavailableLevelsGoHomeWithAMessageInsteadOfLoading) {
    struct Case {
        const char* what;
        std::function<void(LevelRunTest&)> start;
        std::string unavailable;
        int timesAsked;
    };
    // The two cases fail at different points. Level 9 is within the mode, so its template is
    // requested once and turns out to be missing. Dungeon level 70 plays normally, and the step to
    // 71 is refused without any request.
    const Case cases[] = {
        {"template missing from the assets", [](LevelRunTest& t) { t.Play(9); }, "Block/Level 9",
         1},
        {"beyond the mode's total",
         [](LevelRunTest& t) {
             t.Play(70, GameMode::Dungeon);
             t.Win(1);
             t.Run().NextLevel();
         },
         "Dungeon/Level 71", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store->DeleteAll();
        // The counts belong to the fixture and not to the world, so they would add up across
        // cases.
        templateLoads.clear();
        missingTemplates = {"Block/Level 9"};
        StartWithCompleted(12);
        c.start(*this);
        EXPECT_TRUE(Get<FinishEndlessPanel>().isOpen());
        EXPECT_EQ(Get<FinishEndlessPanel>().shownMessage, "More levels are coming soon!");
        EXPECT_TRUE(Get<Home>().isShown());
        EXPECT_FALSE(Levels().selectedLevelMap);
        EXPECT_FALSE(Ui().isActive);
        // Home changes to its own tune: the level's is ducked or fading out, never left on.
        const SoundManager& sound = Get<SoundManager>();
        const eng::AudioClipPtr& playing = sound.musicPlayer->clip();
        EXPECT_TRUE(!sound.IsMusicPlaying() || sound.isChanging() ||
                    sound.musicPlayer->volume() <= SoundManager::kDuckedMusicVolume ||
                    (playing != nullptr && playing->name() == "menu_theme"))
            << "the level music is still heard at " << sound.musicPlayer->volume();
        // A key that was never requested reads as 0 here, which is what the second case expects.
        EXPECT_EQ(templateLoads[c.unavailable], c.timesAsked);
    }
}

TEST_F(LevelRunTest, ABrokenMapNeverStartsARunAndGoesHomeSayingSo) {
    struct Case {
        const char* what;
        eng::Json map;
        const char* problem;
    };
    // Each map gets one step further than the one before: no layers at all, then layers without a
    // group, then a group that has no Dynamic layer inside it.
    const Case cases[] = {
        {"an empty map", eng::Json::object(), "map has no 'layers' array"},
        {"no group layer", eng::Json{{"layers", eng::Json::array()}}, "map has no group layer"},
        {"no Dynamic group",
         eng::Json{{"layers", eng::Json::array({{{"type", "group"},
                                                 {"name", "Content"},
                                                 {"layers", eng::Json::array()}}})}},
         "has no layer named 'Dynamic'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store->DeleteAll();
        AnalyticsManager::ClearSentEvents();
        // Only level 4 comes from a broken map. Every other level still gets the built-in
        // template, so level 3 can be played at the end.
        tiledMaps = {{"Block/Level 4", c.map}};
        StartWithCompleted(3);
        // Cleared after start-up, so that the search below sees only what loading level 4 logged.
        eng::Log::ClearCaptured();
        Play(4);

        EXPECT_FALSE(Levels().selectedLevelMap);
        EXPECT_EQ(Levels().loadFailure(), LevelManager::LoadFailure::Broken);
        EXPECT_FALSE(AnalyticsManager::WasSent("LEVEL_0_004")) << "the run never started";
        EXPECT_FALSE(Ui().isActive);
        const SoundManager& sound = Get<SoundManager>();
        const eng::AudioClipPtr& tune = sound.musicPlayer->clip();
        EXPECT_TRUE(!sound.IsMusicPlaying() || (tune != nullptr && tune->name() == "menu_theme"))
            << "no level music for a run that never started";
        EXPECT_TRUE(Get<Home>().isShown());
        EXPECT_TRUE(Get<FinishEndlessPanel>().isOpen());
        EXPECT_EQ(Get<FinishEndlessPanel>().shownMessage, "This level could not be loaded.");
        bool named = false;
        // A single error line has to hold both the file and the problem; finding them in separate
        // lines is not enough.
        for (const auto& line : eng::Log::Captured()) {
            named = named || (line.level == eng::LogLevel::Error &&
                              line.text.find("levels/Block/Level 4.tmj") != std::string::npos &&
                              line.text.find(c.problem) != std::string::npos);
        }
        EXPECT_TRUE(named) << "the log names the map file and its problem";

        // The run that failed was for level 4, so the button leads back to level 3.
        Get<FinishEndlessPanel>().Continue();
        Advance(1.0f);
        EXPECT_EQ(Run().currentLevel, 3) << "the notice's button plays the level before it";
        EXPECT_TRUE(Levels().selectedLevelMap);
    }
}

TEST_F(LevelRunTest, RetryReusesTheTemplateButPlaysOnAFreshCopy) {
    StartWithCompleted(3);
    Play(4);
    // Handles turn empty when their object is destroyed, so the checks further down can ask about
    // objects that may be gone. A plain pointer would dangle there.
    eng::Handle<eng::GameObject> templateRoot = &Map().gameObject();
    eng::Handle<eng::GameObject> firstCopy = Map().content;
    ASSERT_TRUE(firstCopy);
    EXPECT_EQ(firstCopy->name, "map0");
    EXPECT_FALSE(Map().tempMap->activeSelf()) << "the pattern itself never plays";
    eng::GameObject* crate = firstCopy->Find("Dynamic/Crate");
    ASSERT_NE(crate, nullptr);
    // Moves and hides the crate in the played copy. If Retry reused that copy, or if playing
    // changed the pattern, the new crate would not be active at (2, 1), where LevelTemplate puts
    // it.
    crate->SetPosition({9, 9});
    crate->SetActive(false);

    Run().Retry();
    Frames(1);
    EXPECT_EQ(&Map().gameObject(), templateRoot.Get()) << "the loaded template is reused";
    // Still 1 after the retry, so the template source was not asked a second time.
    EXPECT_EQ(templateLoads["Block/Level 4"], 1);
    EXPECT_FALSE(firstCopy) << "the played copy is gone";
    ASSERT_TRUE(Map().content);
    EXPECT_EQ(Map().content->name, "map1");
    eng::GameObject* freshCrate = Map().content->Find("Dynamic/Crate");
    ASSERT_NE(freshCrate, nullptr);
    EXPECT_TRUE(freshCrate->activeSelf());
    EXPECT_EQ(freshCrate->localPosition(), (eng::Vec2{2, 1}));
    // dynamicObj refers to the part inside the pattern, not to the one in the live copy.
    EXPECT_EQ(Map().dynamicObj.Get(), Map().tempMap->FindChild("Dynamic"));
    EXPECT_EQ(templateRoot->childCount(), 2u) << "the pattern and one live copy";

    Play(5);
    Frames(1);
    EXPECT_FALSE(templateRoot) << "another level replaces the template";
}

TEST_F(LevelRunTest, SecondWinOrLossTriggerIsIgnored) {
    struct Case {
        const char* what;
        std::function<void(LevelRunTest&)> trigger;
        int results;
        int failures;
        int unlockedAfter;
        int heartsAfter;
    };
    // The first outcome stands. Level 4 is open with 3 hearts: winning gives one result and opens
    // 5, and losing through the map gives one failure and costs a single heart even when triggered
    // twice. In the last case GameOver is called directly and the hearts stay at 3, so the heart
    // is taken on the map's way to a loss and not in GameOver.
    const Case cases[] = {
        {"finish twice",
         [](LevelRunTest& t) {
             t.Map().Finish();
             t.Map().Finish();
         },
         1, 0, 5, 3},
        {"lose after finishing",
         [](LevelRunTest& t) {
             t.Map().Finish();
             t.Map().Lose();
         },
         1, 0, 5, 3},
        {"lose twice",
         [](LevelRunTest& t) {
             t.Map().Lose();
             t.Map().Lose();
         },
         0, 1, 4, 2},
        {"settled twice",
         [](LevelRunTest& t) {
             t.Run().FinishLevel();
             t.Run().FinishLevel();
             t.Run().GameOver();
         },
         1, 0, 5, 3},
        {"lost, then won",
         [](LevelRunTest& t) {
             t.Run().GameOver();
             t.Run().FinishLevel();
         },
         0, 1, 4, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store->DeleteAll();
        StartWithCompleted(3);
        PrefInfo::SetHeart(3);
        Play(4);
        c.trigger(*this);
        // Twice the usual wait leaves time for a second outcome to appear if one had been queued.
        Advance(kRunOutcomeSeconds * 2);
        EXPECT_EQ(Ui().resultCount, c.results);
        EXPECT_EQ(Ui().resultFailCount, c.failures);
        EXPECT_EQ(PrefInfo::GetTotalUnlockedLevel(GameMode::Block), c.unlockedAfter);
        EXPECT_EQ(PrefInfo::GetHeart(), c.heartsAfter);
    }
}

TEST_F(LevelRunTest, SkipPaidDuringTheWaitsWins) {
    struct Case {
        const char* what;
        bool lose;
        std::optional<float> skipAfterSeconds;
        float settledBySeconds;
        bool won;
    };
    // A loss settles after its 1 s pause, so 1.05 s is enough with or without a skip, but the skip
    // turns it into a win. A celebration normally takes 1.2 s; skipped at 0.3 s, it has to be
    // settled by 0.35 s.
    const Case cases[] = {
        {"loss pause, skipped", true, 0.5f, 1.05f, true},
        {"loss pause, not skipped", true, std::nullopt, 1.05f, false},
        {"celebration, skipped", false, 0.3f, 0.35f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store->DeleteAll();
        StartWithCompleted(3);
        Play(4);
        c.lose ? Map().Lose() : Map().Finish();
        if (c.skipAfterSeconds) {
            Advance(*c.skipAfterSeconds);
            // The skip has to arrive before the level is settled, so this confirms that the wait
            // is still running.
            EXPECT_FALSE(Run().isLevelDone);
            Run().isInstantWin = true;
        }
        // Runs only the rest of the time: 1.05 - 0.5 = 0.55 s after the first skip, or the full
        // 1.05 s when nothing was skipped.
        Advance(c.settledBySeconds - c.skipAfterSeconds.value_or(0.0f));
        EXPECT_TRUE(Run().isLevelDone);
        EXPECT_EQ(Ui().shownResult.has_value(), c.won);
        EXPECT_EQ(Ui().shownResultFail.has_value(), !c.won);
        EXPECT_FALSE(Run().isInstantWin) << "cleared once settled";
        EXPECT_EQ(PrefInfo::GetTotalUnlockedLevel(GameMode::Block), c.won ? 5 : 4);
    }
}

TEST_F(LevelRunTest, QuittingTheFirstLevelUnfinishedReplaysItsTutorials) {
    struct Case {
        const char* what;
        int completed;
        int flagsAfter;
    };
    // Closing level 1 before it was ever completed sets both tutorial flags back to 0. With level
    // 1 already completed they stay at 1.
    for (const Case& c : {Case{"unfinished", 0, 0}, Case{"finished before", 1, 1}}) {
        SCOPED_TRACE(c.what);
        store->DeleteAll();
        StartWithCompleted(c.completed);
        Play(1);
        // Set after Play, as if the tutorials had been shown during this run.
        PrefInfo::SetInt("MoveTut", 1);
        PrefInfo::SetInt("SwitchTut", 1);
        Run().Close();
        EXPECT_EQ(PrefInfo::GetInt("MoveTut"), c.flagsAfter);
        EXPECT_EQ(PrefInfo::GetInt("SwitchTut"), c.flagsAfter);
        EXPECT_TRUE(Get<Home>().isShown());
    }
}

}  // namespace
}  // namespace tovarra::test
