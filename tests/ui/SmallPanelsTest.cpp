// The small pop-ups many screens share: each one's set-up, buttons, back key and close.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/CoreFixture.h"
#include "core/common/PrefInfo.h"
#include "core/common/PrefKeys.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/input/InputState.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "platform/StandInUrlOpener.h"
#include "services/AnalyticsManager.h"
#include "services/MasterControl.h"
#include "services/StoreLink.h"
#include "ui/Fader.h"
#include "ui/FinishEndlessPanel.h"
#include "ui/Home.h"
#include "ui/MessagePanel.h"
#include "ui/NewGamePanel.h"
#include "ui/QuitPanel.h"
#include "ui/RatePanel.h"
#include "ui/SmallNoticePanel.h"
#include "ui/UINoInternetPanel.h"
#include "ui/UINotEnoughCoins.h"
#include "ui/panels/BackButtonController.h"

namespace tovarra::test {
namespace {

// Written out in full instead of being built through StoreLink, so a mistake in building the
// address cannot hide by appearing on both sides of the comparison.
constexpr const char* kOwnStorePage =
    "https://play.google.com/store/apps/details?id=com.tovarra.puzzle";

// The two parameterised fixtures below derive from this one, so their cases start from the same
// home screen and share its helpers.
class SmallPanelsTest : public CoreFixture {
protected:
    // The preferences and the missing template are put in place before StartGame, so the game
    // starts up with them already there.
    void SetUp() override {
        CoreFixture::SetUp();
        StandInUrlOpener::Shared().Clear();
        // The record of sent events is static and outlives a test; the checks that an event was
        // sent exactly once would otherwise count events from earlier tests.
        AnalyticsManager::ClearSentEvents();
        // A player who has played five levels starts at home; the sixth level is not there.
        missingTemplates = {"Block/Level 6"};
        // Unlocked reaches 6 while results are stored for 1 to 5 only, so level 6 is the next to
        // play and also the one whose template is missing. Play(6) therefore leads to the notice
        // that no levels are left.
        PrefInfo::SetTotalUnlockedLevel(6, GameMode::Block);
        for (int level = 1; level <= 5; ++level) {
            PrefInfo::SetLevelStats(level, GameMode::Block, 3, true);
        }
        StartGame();
        // PressBack and the jump key case dereference the input system without a check, so one has
        // to exist by the time set-up ends.
        if (world->GetSystem<eng::InputState>() == nullptr) {
            world->AddSystem(std::make_unique<eng::InputState>());
        }
    }
    // The opener is shared by the whole process, so pages opened here must not be left for the
    // next test to find.
    void TearDown() override {
        StandInUrlOpener::Shared().Clear();
        CoreFixture::TearDown();
    }
    // The action is down for one frame and up for one frame. The frame after the release matters
    // when a test presses twice: without it the second press could follow with no frame in which
    // the key was seen up.
    void PressBack() {
        eng::InputState& input = *world->GetSystem<eng::InputState>();
        input.SetVirtualAction(eng::GameAction::Back, true);
        Frames(1);
        input.SetVirtualAction(eng::GameAction::Back, false);
        Frames(1);
    }
    // False covers both an empty handle and a button that refuses the tap, so a test that expects
    // a refusal should know that the button exists.
    static bool Tap(const eng::Handle<eng::Button>& button) {
        return button.Get() != nullptr && button->Tap();
    }
    // An object that is active itself but sits under an inactive parent counts as not shown, and
    // so does an empty handle.
    static bool Shown(const eng::Handle<eng::GameObject>& object) {
        return object.Get() != nullptr && object->activeInHierarchy();
    }
    static const std::vector<std::string>& Opened() { return StandInUrlOpener::Shared().opened(); }
    // Counts exact matches of the whole name, so "Rate_1Star" is not found by asking for "Rate_".
    static int Sent(const std::string& name) {
        const std::vector<std::string>& sent = AnalyticsManager::SentEvents();
        return static_cast<int>(std::count(sent.begin(), sent.end(), name));
    }
};

// --- No more levels ---

struct EndlessWayCase {
    // Becomes the last part of the test's name, so it has to be unique in the list and made of
    // letters and digits.
    const char* name;
    int way;  // 0 play, 1 home, 2 back key, 3 jump key
    // True when the way out leads into a level, false when it ends on the home screen.
    bool plays;
};

class FinishEndlessWaysTest : public SmallPanelsTest,
                              public ::testing::WithParamInterface<EndlessWayCase> {};

TEST_P(FinishEndlessWaysTest, ItsButtonsAndTheBackKeyLeaveTheNotice) {
    Play(6);
    FinishEndlessPanel& panel = Get<FinishEndlessPanel>();
    ASSERT_TRUE(panel.isCardShown());
    EXPECT_EQ(panel.messageText->text, "More levels are coming soon!");
    EXPECT_TRUE(Get<Home>().isShown());
    // The same wait comes before all four ways, so the cases differ in their input alone and not
    // in how long the notice has been up.
    Advance(1.1f);
    switch (GetParam().way) {
        case 0:
            ASSERT_TRUE(Tap(panel.playButton));
            break;
        case 1:
            ASSERT_TRUE(Tap(panel.homeButton));
            break;
        case 2:
            PressBack();
            break;
        // Jump is held for one frame as the back key is, but no frame is run after the release
        // because the Advance below supplies them.
        default: {
            eng::InputState& input = *world->GetSystem<eng::InputState>();
            input.SetVirtualAction(eng::GameAction::Jump, true);
            Frames(1);
            input.SetVirtualAction(eng::GameAction::Jump, false);
            break;
        }
    }
    Advance(1.0f);
    EXPECT_FALSE(panel.isOpen());
    if (GetParam().plays) {
        EXPECT_TRUE(Levels().selectedLevelMap);
        // Play cannot start level 6, so it falls back to 6 - 1 = 5, the last level that exists.
        EXPECT_EQ(Run().currentLevel, 5) << "the level before the missing one";
    } else {
        EXPECT_FALSE(Levels().selectedLevelMap);
        EXPECT_TRUE(Get<Home>().isShown());
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, FinishEndlessWaysTest,
                         ::testing::Values(EndlessWayCase{"Play", 0, true},
                                           EndlessWayCase{"Home", 1, false},
                                           EndlessWayCase{"BackKey", 2, false},
                                           EndlessWayCase{"JumpKey", 3, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Rating ---

TEST_F(SmallPanelsTest, TheRateButtonSleepsUntilAStarIsChosen) {
    RatePanel& rate = Get<RatePanel>();
    rate.SetUp();
    ASSERT_TRUE(rate.isCardShown());
    EXPECT_FALSE(rate.rateBtn->interactable);
    // Goes beyond the flag above: the button must also refuse an actual tap while it sleeps.
    EXPECT_FALSE(Tap(rate.rateBtn)) << "no rating before a star";
    EXPECT_TRUE(Shown(rate.hand1));
    EXPECT_FALSE(Shown(rate.hand2));
    EXPECT_EQ(Sent(RatePanel::kShowEvent), 1);
    // Buttons count from 0 and stars from 1, so index 1 is the second star and currentStar becomes
    // 2. Images 0 and 1 then take the active sprite, and the ones after them stay inactive.
    ASSERT_TRUE(Tap(rate.starBtns[1]));
    EXPECT_TRUE(rate.rateBtn->interactable);
    EXPECT_EQ(rate.currentStar, 2);
    // The two hands change places with the first choice: hand1 shows while no star is chosen,
    // hand2 once there is a rating to send.
    EXPECT_FALSE(Shown(rate.hand1));
    EXPECT_TRUE(Shown(rate.hand2));
    EXPECT_EQ(rate.starImgs[0]->sprite.path, rate.starActiveSprite);
    EXPECT_EQ(rate.starImgs[1]->sprite.path, rate.starActiveSprite);
    EXPECT_EQ(rate.starImgs[2]->sprite.path, rate.starDeactiveSprite);
    // The fifth star has an inactive sprite of its own, held in a different field from the one the
    // third star uses.
    EXPECT_EQ(rate.starImgs[4]->sprite.path, rate.starDeactivesSprite2);
}

struct RatingCase {
    int stars;
    bool opensStore;
};

class RatingRuleTest : public SmallPanelsTest, public ::testing::WithParamInterface<RatingCase> {};

TEST_P(RatingRuleTest, OnlyFiveStarsOpenTheStoreAndEveryRatingEndsTheAsking) {
    RatePanel& rate = Get<RatePanel>();
    rate.SetUp();
    // Turns a star count into a button index: 5 stars tap index 4, 1 star taps index 0.
    ASSERT_TRUE(Tap(rate.starBtns[static_cast<std::size_t>(GetParam().stars - 1)]));
    ASSERT_TRUE(Tap(rate.rateBtn));
    EXPECT_FALSE(rate.isOpen());
    // Set for low ratings too, not just for the one that opens the store. This flag is what tells
    // a given rating from a postponed one, which leaves it unset.
    EXPECT_TRUE(PrefInfo::GetFlag(pref_keys::kRate));
    EXPECT_EQ(Sent("Rate_" + std::to_string(GetParam().stars) + "Star"), 1);
    if (GetParam().opensStore) {
        // Has to be an ASSERT, because front() on an empty vector is undefined behaviour.
        ASSERT_EQ(Opened().size(), 1u);
        EXPECT_EQ(Opened().front(), kOwnStorePage);
    } else {
        EXPECT_TRUE(Opened().empty());
    }
}

// Four stars is the case next to the limit: it must still open nothing, while five opens the page.
INSTANTIATE_TEST_SUITE_P(Stars, RatingRuleTest,
                         ::testing::Values(RatingCase{1, false}, RatingCase{3, false},
                                           RatingCase{4, false}, RatingCase{5, true}));

TEST_F(SmallPanelsTest, LaterAndTheBackKeyLeaveTheRatingToComeBack) {
    RatePanel& rate = Get<RatePanel>();
    rate.SetUp();
    ASSERT_TRUE(Tap(rate.laterBtn));
    EXPECT_FALSE(rate.isOpen());
    // Opening the same panel again after Later shows that the first dismissal did not end the
    // asking; the second round is dismissed by the back key instead.
    rate.SetUp();
    Advance(1.1f);
    PressBack();
    EXPECT_FALSE(rate.isOpen());
    EXPECT_FALSE(PrefInfo::GetFlag(pref_keys::kRate));
    EXPECT_TRUE(Opened().empty());
}

// --- Store pages from remote ids ---

TEST(StoreLinkTest, AGoodIdBecomesThePageOfThatGame) {
    const struct {
        const char* id;
        const char* page;
    } cases[] = {
        {"com.example.game", "https://play.google.com/store/apps/details?id=com.example.game"},
        {"Tov_2.Puzzle9", "https://play.google.com/store/apps/details?id=Tov_2.Puzzle9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_TRUE(StoreLink::IsApplicationId(c.id));
        // A refused id yields an empty optional, which value_or turns into a plain mismatch in the
        // report instead of a read of a missing value.
        EXPECT_EQ(StoreLink::PageOf(c.id).value_or(""), c.page);
    }
}

TEST(StoreLinkTest, AHostileIdNeverBecomesPartOfAnAddress) {
    // Held as std::string and not as C strings, because one case has a zero byte inside. Its
    // length of 7 is given explicitly: five characters of "com.x", the zero byte and "y". Without
    // the length the string would end at "com.x" and lose the byte under test.
    const std::string cases[] = {
        "",
        "com.x&referrer=evil",
        "com.x#frag",
        "../../login",
        "https://evil.example",
        "com x",
        "com.x%20y",
        "com.x\ny",
        std::string("com.x\0y", 7),
        "jeu.\xC3\xA9t\xC3\xA9",
        std::string(StoreLink::kMaxIdLength + 1, 'a'),
    };
    for (const std::string& id : cases) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(StoreLink::IsApplicationId(id));
        // Emptied for each id, so the line found below must come from this refusal and not from an
        // earlier one.
        eng::Log::ClearCaptured();
        EXPECT_FALSE(StoreLink::PageOf(id).has_value());
        const auto& lines = eng::Log::Captured();
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const auto& line) {
            return line.text.find("refused an application id") != std::string::npos;
        })) << "a line says why nothing opens";
    }
    // The limit is inclusive: exactly kMaxIdLength characters pass, and the last case above, one
    // longer, is refused.
    EXPECT_TRUE(StoreLink::IsApplicationId(std::string(StoreLink::kMaxIdLength, 'a')));
}

TEST(StoreLinkTest, PercentEncodingLeavesOnlyUnreservedBytes) {
    EXPECT_EQ(StoreLink::PercentEncode("a.b_c-d~9"), "a.b_c-d~9");
    // Encoding works byte by byte with upper-case hex digits. A space becomes %20 and not a plus
    // sign, and the two UTF-8 bytes of the last letter give two groups, %C3%A9.
    EXPECT_EQ(StoreLink::PercentEncode("a&b=c d/\xC3\xA9"), "a%26b%3Dc%20d%2F%C3%A9");
}

// --- Promotion of another game ---

TEST_F(SmallPanelsTest, ThePromotionHoldsTheBackKeyForTwoSecondsThenOffersItsSkip) {
    NewGamePanel& promo = Get<NewGamePanel>();
    promo.SetUp();
    ASSERT_TRUE(promo.isCardShown());
    EXPECT_FALSE(Shown(promo.skipBtn));
    Advance(1.5f);
    PressBack();
    EXPECT_TRUE(promo.isOpen()) << "not dismissed by the back key in its first 2 s";
    EXPECT_EQ(Sent(NewGamePanel::kSkipEvent), 0);
    // 1.5 s and 0.6 s make 2.1 s, just past the two-second hold. The skip event is counted when
    // the button appears, before anything has pressed it.
    Advance(0.6f);
    EXPECT_TRUE(Shown(promo.skipBtn));
    EXPECT_EQ(Sent(NewGamePanel::kSkipEvent), 1);
    PressBack();
    EXPECT_FALSE(promo.isOpen());
}

TEST_F(SmallPanelsTest, ThePromotionOpensTheStorePageOfAGoodIdOnly) {
    const struct {
        const char* id;
        // Null means that the tap must open nothing at all.
        const char* opened;
    } cases[] = {
        {"com.other.game", "https://play.google.com/store/apps/details?id=com.other.game"},
        {"com.other.game&id=com.evil", nullptr},
        {"javascript:alert(1)", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        StandInUrlOpener::Shared().Clear();
        // Stored before SetUp and the tap, since this preference is where the promotion finds the
        // game to offer.
        PrefInfo::SetString(pref_keys::kNewGame, c.id);
        NewGamePanel& promo = Get<NewGamePanel>();
        promo.SetUp();
        // The tap succeeds for the refused ids as well: the button stays usable, and it is the
        // address that is held back.
        ASSERT_TRUE(Tap(promo.openBtn));
        if (c.opened != nullptr) {
            ASSERT_EQ(Opened().size(), 1u);
            EXPECT_EQ(Opened().front(), c.opened);
        } else {
            EXPECT_TRUE(Opened().empty());
        }
        // Waits out the two-second hold before closing, so the next id begins with a closed panel
        // and no hold left over from this one.
        Advance(2.1f);
        promo.Close();
    }
}

TEST_F(SmallPanelsTest, TheRemoteConfigurationsGameOpensThePromotionOnce) {
    // Stands in for the remote source by answering each key it is asked for; the promotion's key
    // alone gets an id.
    AnalyticsManager::ApplyRemoteValues([](std::string_view key) {
        return key == pref_keys::kNewGame ? std::string("com.other.game") : std::string();
    });
    Frames(2);
    NewGamePanel& promo = Get<NewGamePanel>();
    EXPECT_TRUE(promo.isOpen());
    EXPECT_EQ(PrefInfo::GetString(pref_keys::kNewGame), "com.other.game");
    Advance(2.1f);
    promo.Close();
    // As many frames as the first opening was given, so a second opening would have had the same
    // chance to appear.
    Frames(2);
    EXPECT_FALSE(promo.isOpen()) << "one offer, one opening";
}

// --- The back key's hold ---

TEST_F(SmallPanelsTest, AnEarlierPanelsReleaseDoesNotFreeTheKeyANewerPanelHolds) {
    // Counted from here, the message's release is due at 1.0 s. The promotion opens at 0.5 s and
    // holds the key until 2.5 s. The checks fall at 1.5 s, after the cancelled release, and at 2.6
    // s, after the promotion's own.
    Get<MessagePanel>().SetUp(CardText("first"));
    Advance(0.5f);
    Get<NewGamePanel>().SetUp();
    Advance(1.0f);
    BackButtonController& back = Get<BackButtonController>();
    EXPECT_FALSE(back.canBack) << "the message's release 1 s after it opened was cancelled";
    Advance(1.1f);
    EXPECT_TRUE(back.canBack) << "the promotion hands the key back itself, 2 s after it opened";
}

TEST_F(SmallPanelsTest, APanelReopenedInPlaceToHoldTheKeyCancelsItsOwnPendingRelease) {
    MessagePanel& message = Get<MessagePanel>();
    message.SetUp(CardText("first"));
    Advance(0.5f);
    // The first opening would free the key at 1.0 s, half a second from now. The check comes at
    // 1.5 s, so a release left pending by the first opening would show up as a free key.
    message.SetUp(CardText("second"), CardText("MESSAGE"), /*holdsBack=*/true);
    Advance(1.0f);
    EXPECT_FALSE(Get<BackButtonController>().canBack);
    PressBack();
    EXPECT_TRUE(message.isOpen());
}

TEST_F(SmallPanelsTest, ALockCancelsAPendingRelease) {
    Get<MessagePanel>().SetUp(CardText("first"));
    Advance(0.5f);
    BackButtonController& back = Get<BackButtonController>();
    // Locks at 0.5 s, ahead of the release due at 1.0 s. At 1.5 s the key is still held, and it
    // stays so until SetBack is called.
    back.Lock();
    Advance(1.0f);
    EXPECT_FALSE(back.canBack);
    back.SetBack();
    EXPECT_TRUE(back.canBack);
}

// --- Quit ---

TEST_F(SmallPanelsTest, TheBackKeyAtHomeAsksToQuitAndStayKeepsPlaying) {
    ASSERT_TRUE(Get<Home>().isShown());
    // With no panel on top to take the back key, the press goes to the home screen, and that is
    // what brings up the question.
    ASSERT_EQ(Get<BackButtonController>().Top(), nullptr);
    PressBack();
    QuitPanel& quit = Get<QuitPanel>();
    ASSERT_TRUE(quit.isCardShown());
    Advance(1.1f);
    ASSERT_TRUE(Tap(quit.stayBtn));
    EXPECT_FALSE(quit.isOpen());
    EXPECT_FALSE(world->quitRequested());
    Advance(0.6f);
    PressBack();
    ASSERT_TRUE(quit.isOpen());
    Advance(1.1f);
    PressBack();
    EXPECT_FALSE(quit.isOpen()) << "back again means stay";
    EXPECT_FALSE(world->quitRequested());
}

TEST_F(SmallPanelsTest, QuitEndsTheGame) {
    Get<QuitPanel>().SetUp();
    ASSERT_TRUE(Tap(Get<QuitPanel>().quitBtn));
    // Quitting is a request noted on the world, so the test goes on running and can read it.
    EXPECT_TRUE(world->quitRequested());
}

TEST_F(SmallPanelsTest, InALevelTheBackKeyNeverAsksToQuit) {
    Play(3);
    Advance(1.5f);
    PressBack();
    EXPECT_FALSE(Get<QuitPanel>().isOpen());
}

// --- Notices ---

TEST_F(SmallPanelsTest, NotEnoughCoinsSaysHowManyAndItsButtonsClose) {
    UINotEnoughCoins& notice = *UINotEnoughCoins::instance();
    notice.SetUp(250);
    ASSERT_TRUE(notice.isCardShown());
    // The sprite tag belongs to the label's text and is compared as written.
    EXPECT_EQ(notice.coinText->text, "You only need 250 <sprite=0>");
    ASSERT_TRUE(Tap(notice.giftBtn));
    EXPECT_TRUE(notice.isOpen()) << "the gift offer pays nothing and stays";
    ASSERT_TRUE(Tap(notice.shopBtn));
    EXPECT_FALSE(notice.isOpen());
    // The shop button has closed the notice, so it is opened again to give the close button a run
    // of its own.
    notice.SetUp(10);
    ASSERT_TRUE(Tap(notice.closeBtn));
    EXPECT_FALSE(notice.isOpen());
}

TEST_F(SmallPanelsTest, AVideoAskedForWithoutInternetOpensTheNotice) {
    MasterControl& master = Get<MasterControl>();
    // Offline for this one request only; it is set back right after the call, so the checks that
    // follow run with the connection restored.
    master.hasInternet = false;
    int answers = 0;
    // Starts as true, so a false at the end can only have come from the callback. The count beside
    // it shows that the callback ran exactly once, even though no video was shown.
    bool paid = true;
    master.ShowRewardedAd([&](bool result) {
        ++answers;
        paid = result;
    });
    master.hasInternet = true;
    UINoInternetPanel& notice = *UINoInternetPanel::instance();
    ASSERT_TRUE(notice.isCardShown());
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(paid);
    ASSERT_TRUE(Tap(notice.okBtn));
    EXPECT_FALSE(notice.isOpen());
}

TEST_F(SmallPanelsTest, TheToastShowsItsMessageTakesNoBackKeyAndGoesAwayByItself) {
    SmallNoticePanel& toast = Get<SmallNoticePanel>();
    toast.SetUp("Jumper II reached", "sprites/ui/icon_star.svg");
    ASSERT_TRUE(toast.isCardShown());
    EXPECT_EQ(toast.text->text, "Jumper II reached");
    EXPECT_EQ(toast.iconImg->sprite.path, "sprites/ui/icon_star.svg");
    EXPECT_EQ(Get<BackButtonController>().Top(), nullptr) << "the toast never takes the back key";
    // Looks 0.5 s before the toast's time is up, then 0.6 s later, which is 0.1 s past it.
    Advance(SmallNoticePanel::kShownSeconds - 0.5f);
    EXPECT_TRUE(toast.isOpen());
    Advance(0.6f);
    EXPECT_FALSE(toast.isOpen());
    // Opened without an icon this time, and tapped at once, so the close comes from the tap and
    // not from the time running out.
    toast.SetUp("again");
    ASSERT_TRUE(Tap(toast.tapBtn));
    EXPECT_FALSE(toast.isOpen());
}

TEST_F(SmallPanelsTest, OnlyTheTitleMessageStandsForTheLocalizedWord) {
    MessagePanel& message = Get<MessagePanel>();
    // The exact title "MESSAGE" is swapped for the localized word, "Message" here. Another title,
    // such as "Heads up", is shown as given.
    message.SetUp(CardText("hello"), CardText("MESSAGE"));
    EXPECT_EQ(message.shownTitle, "Message");
    message.Close();
    message.SetUp(CardText("hello"), CardText("Heads up"));
    EXPECT_EQ(message.shownTitle, "Heads up");
    message.Close();
    message.ShowComingSoon();
    EXPECT_EQ(message.shownMessage, "Coming soon!");
    EXPECT_EQ(message.shownTitle, "Message");
}

TEST_F(SmallPanelsTest, AMessageThatHoldsTheBackKeyIsNotClosedByIt) {
    MessagePanel& message = Get<MessagePanel>();
    message.SetUp(CardText("hold"), CardText("MESSAGE"), /*holdsBack=*/true);
    // Longer than the 1 s after which an ordinary message frees the key, so the press is refused
    // because of the hold and not because it came too early.
    Advance(1.5f);
    PressBack();
    EXPECT_TRUE(message.isOpen());
}

// --- Fade ---

TEST_F(SmallPanelsTest, OneFadeCoversTheScreenOnceAndASecondOneWaits) {
    Fader& fader = Get<Fader>();
    ASSERT_FALSE(fader.sr->gameObject().activeSelf()) << "hidden until asked";
    fader.Fade();
    EXPECT_TRUE(fader.isFading);
    bool covered = false;
    int frames = 0;
    // The limit of 120 frames keeps a fade that never ends from hanging the test; the check after
    // the loop then reports it.
    while (fader.isFading && frames < 120) {
        Frames(1);
        ++frames;
        // Remembers that the screen was fully covered at some frame, since isFull need not still
        // be set when the loop ends.
        covered = covered || fader.isFull;
        // Asks again while the first fade is still running. That must not lengthen the run, which
        // the upper limit on frames below checks.
        if (frames == 5) {
            fader.Fade();
        }
    }
    EXPECT_TRUE(covered);
    EXPECT_FALSE(fader.isFading);
    // About 25 frames and 0.1 s; a second fade would double it.
    EXPECT_GE(frames, 25);
    // At 60 frames a second 0.1 s is 6 frames, so one fade takes about 25 + 6 = 31. Two would take
    // about 62, well over this limit.
    EXPECT_LE(frames, 36);
    EXPECT_FLOAT_EQ(fader.sr->color.a, 0.0f);
    EXPECT_FALSE(fader.sr->gameObject().activeSelf());
}

}  // namespace
}  // namespace tovarra::test
