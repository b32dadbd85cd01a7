// Skin trials, the tenth level's skin offers and the special skins, played through `ui` and
// `tap` with the ad stand-in scripted and the wall clock held where each case puts it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/common/GameMode.h"
#include "core/common/HeroSkins.h"
#include "core/common/PrefInfo.h"
#include "economy/ItemList.h"
#include "economy/SkinCatalog.h"
#include "economy/SpecialSkinIcon.h"
#include "economy/Wardrobe.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/WallClock.h"
#include "engine/World.h"
#include "engine/i18n/Localization.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "hero/PlayerController.h"
#include "support/HeadlessGame.h"

namespace tovarra {
namespace {

using eng::Json;

// Start-up has to run its course before the first tap, because the home screen's controls and the
// panels are reached only after the intro scene has handed over.
constexpr int kTrialStartUpFrames = 720;
// The stand-in's video pays 1.5 s after it opens; three seconds see it paid and closed.
constexpr double kTrialVideoSeconds = 3.0;
constexpr int kPlainLevel = 11;
constexpr int kTenthLevel = 10;
// Each prefix ends in a slash, so a case appends just the control's name, as in kTrialOffer
// followed by Try. The constants are plain character pointers, so one side has to be made a
// std::string before the two can be joined.
constexpr const char* kTrialOffer = "Canvas/Panels/SkinTrialPanel/Card/Panel/";
constexpr const char* kFreeOffer = "Canvas/Panels/FreePurchaseSkinPanel/Card/Panel/";
// Paths and panel names are matched as text, so the spelling here has to stay the same as the one
// the cases pass to IsOpen. Changing it in one place would make a button or label look absent.
constexpr const char* kExpired = "Canvas/Panels/TrialExpriredPanel/Card/Panel/";
constexpr const char* kSpecial = "Canvas/Panels/SpecialSkinPromotePanel/Card/Panel/";
const eng::LocalDateTime kTrialStart{2026, 3, 1, 10, 0, 0};

// Runs a headless game whose dates come from a clock the case moves by hand. Most steps go through
// the command interface as a player's would, while Own and TrialSeenAfter write the starting state
// directly, so that a case need not play its way there.
class SkinTrialDrivenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Cases compare captions with English words such as Selected, so the language is fixed
        // before the game loads.
        eng::Localization::Shared().SetLanguage("en");
        // The clock is handed over before the scene loads, so start-up already reads the held time
        // and not the machine's.
        PrefInfo::SetClock(&clock_);
        // Past the first levels, so start-up ends on the home screen.
        SetPref(PrefInfo::TotalUnlockedLevelKey(GameMode::Block), kTenthLevel);
        ASSERT_TRUE(game.app().LoadScene("Intro"));
        Ask({{"cmd", "advance"}, {"frames", kTrialStartUpFrames}});
        // Videos pay unless a case says otherwise, and interstitials are switched off so that none
        // comes between a won level and the panels checked after it.
        Ask({{"cmd", "ads"}, {"rewarded", "pay"}, {"interstitial", "none"}});
    }
    // PrefInfo holds a bare pointer to clock_, which dies with the fixture. Dropping it here keeps
    // a later test from reading a destroyed clock.
    void TearDown() override { PrefInfo::SetClock(nullptr); }

    Json Ask(const Json& command) { return game.Ask(command.dump()); }
    // Two frames run after the tap so that what it opened or closed is in place before the case
    // looks. The assertion leaves only this helper when it fails; the calling case records the
    // failure and carries on.
    void Tap(const std::string& path) {
        const Json answer = Ask({{"cmd", "tap"}, {"path", path}});
        ASSERT_TRUE(answer.value("ok", false)) << path << ": " << answer.dump();
        Ask({{"cmd", "advance"}, {"frames", 2}});
    }
    // Taps and waits the video out, but promises no payment: the last ads command decides whether
    // it pays or fails, and a case may change that between two calls.
    void WatchVideo(const std::string& button) {
        Tap(button);
        Ask({{"cmd", "advance"}, {"seconds", kTrialVideoSeconds}});
    }
    // A key that was never written answers -1, which lets a case tell an absent value from a
    // stored zero, as the BuyCount check does.
    int Pref(const std::string& key) {
        const Json answer = Ask({{"cmd", "pref_get"}, {"key", key}});
        return answer.value("found", false) ? answer["value"].get<int>() : -1;
    }
    void SetPref(const std::string& key, int value) {
        Ask({{"cmd", "pref_set"}, {"key", key}, {"int", value}});
    }
    // Marks the skins unlocked straight in the preferences, with no price paid and no skin put on,
    // so Skin0 keeps its value.
    void Own(const std::vector<int>& skins) {
        for (int skin : skins) {
            PrefInfo::SetUnlocked(skin, true, PrefInfo::kSkinType);
        }
    }
    // Plays the level's shipped replay to its win, which opens the result screen.
    void WinLevel(int level) {
        // Each non-empty line of the replay file is one command for the game. Nothing here moves
        // clock_, so a trial seen at 179 s is still at 179 s when the result opens, however long
        // the level takes to play.
        const std::filesystem::path file =
            eng::Resources::Resolve("levels/Block/Level " + std::to_string(level) + ".replay");
        std::ifstream lines(file);
        // A missing replay stops the helper here, before an unplayed level could be taken for a
        // lost one.
        ASSERT_TRUE(lines) << file.string();
        for (std::string line; std::getline(lines, line);) {
            if (!line.empty()) {
                game.Execute(line);
            }
        }
        // The result screen gets a second to open after the last command, and the check that
        // follows makes a replay that no longer wins fail by name.
        Ask({{"cmd", "advance"}, {"seconds", 1}});
        ASSERT_TRUE(IsOpen("ResultPanel")) << "level " << level << " was not won";
    }
    std::vector<std::string> Panels() {
        return Ask({{"cmd", "state"}})["panels"].get<std::vector<std::string>>();
    }
    bool IsOpen(const std::string& panel) {
        const std::vector<std::string> open = Panels();
        return std::find(open.begin(), open.end(), panel) != open.end();
    }
    // Gives an empty string both for a label that is not listed and for one with no text, so an
    // empty answer means that nothing can be read there, not that the label exists.
    std::string Label(const std::string& path) {
        const Json ui = Ask({{"cmd", "ui"}});
        for (const Json& label : ui["labels"]) {
            if (label.value("path", "") == path) {
                return label.value("text", "");
            }
        }
        return "";
    }
    // A button counts as shown when the ui answer lists it. The whole path is compared, so asking
    // for Try is not satisfied by Try Only.
    bool ButtonShown(const std::string& path) {
        const Json ui = Ask({{"cmd", "ui"}});
        for (const Json& button : ui["buttons"]) {
            if (button.value("path", "") == path) {
                return true;
            }
        }
        return false;
    }
    // A trial of `skin` over `before`, begun at the held clock's start and seen `seconds` later.
    void TrialSeenAfter(int skin, int before, int seconds) {
        // The order matters: the clock is set first so that the trial is stamped with kTrialStart,
        // and the earlier skin is put on before the trial begins because that is the one the trial
        // remembers. Only then does the clock jump ahead by the wanted seconds.
        clock_.Set(kTrialStart);
        Wardrobe::Wear(before);
        Wardrobe::StartTrial(skin);
        clock_.Set(kTrialStart.AddSeconds(seconds));
    }

    // Declared before the game, so it is built first and destroyed last, and outlives whatever the
    // game still does while shutting down.
    eng::ManualWallClock clock_{kTrialStart};
    test::HeadlessGame game{false};
};

// The age of the trial when the result opens, in seconds on the held clock, and whether it should
// have ended by then.
struct RunOutCase {
    int seconds;
    bool runOut;
};

class TrialRunOutTest : public SkinTrialDrivenTest,
                        public ::testing::WithParamInterface<RunOutCase> {};

// Skin 2 is tried over skin 1. At 179 s the result leaves TrialSkin and Skin0 at 2; at 180 s the
// expiry panel opens, TrialSkin becomes kNoSkin and Skin0 goes back to 1.
TEST_P(TrialRunOutTest, TheResultEndsATrialAtThreeMinutesAndNotBefore) {
    const RunOutCase c = GetParam();
    TrialSeenAfter(2, 1, c.seconds);
    WinLevel(kPlainLevel);
    EXPECT_EQ(IsOpen("TrialExpriredPanel"), c.runOut) << c.seconds << " s after the start";
    EXPECT_EQ(Pref("TrialSkin"), c.runOut ? PrefInfo::kNoSkin : 2);
    EXPECT_EQ(Pref("Skin0"), c.runOut ? 1 : 2) << "the skin worn before comes back";
}

// 179 and 180 pin the limit from both sides, with the 180th second already counted as run out. An
// hour shows that a trial long overdue ends in the same way.
INSTANTIATE_TEST_SUITE_P(Seconds, TrialRunOutTest,
                         ::testing::Values(RunOutCase{179, false}, RunOutCase{180, true},
                                           RunOutCase{3600, true}));

// At 600 s the trial is well past its 180, yet starting a level leaves both preferences alone, so
// the player is not stripped of the skin without seeing the panel that offers to keep it.
TEST_F(SkinTrialDrivenTest, ANewLevelDoesNotEndATrialThatHasRunOut) {
    TrialSeenAfter(2, 1, 600);
    ASSERT_TRUE(Ask({{"cmd", "play"}, {"mode", "Block"}, {"level", 3}}).value("ok", false));
    EXPECT_EQ(Pref("TrialSkin"), 2) << "only a result screen ends a trial that ran out";
    EXPECT_EQ(Pref("Skin0"), 2);
}

// Ten seconds in, the trial is still running, so it is the change of skin that ends it. Skin0 must
// stay 3: bringing back skin 1 here would undo the player's own choice.
TEST_F(SkinTrialDrivenTest, AnotherSkinWornEndsTheTrialAtTheNextLevelRestoringNothing) {
    TrialSeenAfter(2, 1, 10);
    Wardrobe::Wear(3);
    ASSERT_TRUE(Ask({{"cmd", "play"}, {"mode", "Block"}, {"level", 3}}).value("ok", false));
    EXPECT_EQ(Pref("TrialSkin"), PrefInfo::kNoSkin);
    EXPECT_EQ(Pref("Skin0"), 3);
}

// The whole way a player meets a trial: the tenth level offers it, it runs out after the next
// level, and videos keep it.
TEST_F(SkinTrialDrivenTest, ATenthLevelTrialRunsOutAndIsKeptForVideos) {
    // With coin skins still locked the tenth level may offer a free one instead, so they are all
    // owned first to leave the trial as the only offer.
    Own(SkinCatalog::FreeSkins());
    WinLevel(kTenthLevel);
    ASSERT_TRUE(IsOpen("SkinTrialPanel")) << "with every coin skin owned, the trial is offered";
    WatchVideo(std::string(kTrialOffer) + "Try");
    // The game picks the skin to try, so the case reads it back and follows that one through the
    // rest of the way.
    const int tried = Pref("TrialSkin");
    ASSERT_NE(tried, PrefInfo::kNoSkin);
    EXPECT_EQ(Pref("Skin0"), tried);
    // Nothing was put on before the trial, so the skin to return to is 0, and that is what Skin0
    // must show after the run-out below.
    EXPECT_EQ(Pref("BeforeTrialSkin"), 0);
    EXPECT_FALSE(IsOpen("SkinTrialPanel"));

    // The clock moves by exactly the trial's length, the first moment at which a result screen
    // ends it.
    clock_.AddSeconds(SkinCatalog::kTrialSeconds);
    WinLevel(kPlainLevel);
    ASSERT_TRUE(IsOpen("TrialExpriredPanel"));
    EXPECT_EQ(Pref("Skin0"), 0);
    EXPECT_FALSE(ButtonShown(std::string(kExpired) + "Close")) << "the close button comes later";
    // The item's price is the number of videos that buy the skin, so both the captions and the
    // length of the loop come from the catalogue.
    const Item* item = ItemList::Skins().GetItemByID(tried);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(Label(std::string(kExpired) + "Ad/Caption"), "0/" + std::to_string(item->price));
    // Stops one video short of the price because the last one closes the panel and takes its
    // caption with it. With a price of 3 the loop sees 1/3 and 2/3, and the third video is watched
    // after it.
    for (int video = 1; video < item->price; ++video) {
        WatchVideo(std::string(kExpired) + "Ad");
        EXPECT_EQ(Label(std::string(kExpired) + "Ad/Caption"),
                  std::to_string(video) + "/" + std::to_string(item->price));
    }
    WatchVideo(std::string(kExpired) + "Ad");
    // The last video does everything at once: the skin becomes owned, goes back on in place of
    // skin 0, and the expiry panel gives way to the reward.
    EXPECT_TRUE(Wardrobe::IsUnlocked(tried));
    EXPECT_EQ(Pref("Skin0"), tried);
    EXPECT_FALSE(IsOpen("TrialExpriredPanel"));
    EXPECT_TRUE(IsOpen("RewardPanel")) << "the new skin is announced";
}

struct CoinKeepCase {
    int coins;
    bool kept;
};

class TrialCoinKeepTest : public SkinTrialDrivenTest,
                          public ::testing::WithParamInterface<CoinKeepCase> {};

// A coin skin has no video button on the expiry panel; it is bought at the price on the Coin
// button. With enough coins the price is taken and the skin worn, otherwise nothing changes hands
// and the coin shop opens.
TEST_P(TrialCoinKeepTest, ACoinSkinIsKeptAtTheRandomPriceOrTheCoinShopOpens) {
    const CoinKeepCase c = GetParam();
    constexpr int kCoinSkin = 8;
    TrialSeenAfter(kCoinSkin, 0, SkinCatalog::kTrialSeconds);
    WinLevel(kPlainLevel);
    ASSERT_TRUE(IsOpen("TrialExpriredPanel"));
    // The purse is set after the win, so that whatever the level does to the coins cannot move the
    // balance away from the price being tested.
    SetPref("Coin", c.coins);
    EXPECT_FALSE(ButtonShown(std::string(kExpired) + "Ad"));
    EXPECT_EQ(Label(std::string(kExpired) + "Coin/Caption"),
              std::to_string(Wardrobe::RandomPrice(0)));
    // Read back just before the tap, so the check afterwards measures the purchase alone.
    const int banked = Pref("Coin");
    Tap(std::string(kExpired) + "Coin");
    EXPECT_EQ(Wardrobe::IsUnlocked(kCoinSkin), c.kept);
    EXPECT_EQ(Pref("Coin"), c.kept ? banked - Wardrobe::RandomPrice(0) : banked);
    // A refused purchase must not even create the counter, hence -1, the answer Pref gives for a
    // missing key. A count of zero would fail here.
    EXPECT_EQ(Pref("BuyCount"), c.kept ? 1 : -1);
    EXPECT_EQ(Pref("Skin0"), c.kept ? kCoinSkin : 0);
    EXPECT_EQ(IsOpen("CoinShopPanel"), !c.kept);
}

// One coin short and the exact price: having just enough has to buy the skin and leave nothing
// over.
INSTANTIATE_TEST_SUITE_P(Coins, TrialCoinKeepTest,
                         ::testing::Values(CoinKeepCase{Wardrobe::RandomPrice(0) - 1, false},
                                           CoinKeepCase{Wardrobe::RandomPrice(0), true}));

// Skin 4 can be bought neither with videos nor with coins from this panel, so the lone Try Only
// button takes the place of Try, Ad and Coin.
TEST_F(SkinTrialDrivenTest, AProgressSkinRunOutOffersOnlyAnotherTrial) {
    TrialSeenAfter(4, 0, SkinCatalog::kTrialSeconds);
    WinLevel(kPlainLevel);
    ASSERT_TRUE(IsOpen("TrialExpriredPanel"));
    EXPECT_TRUE(ButtonShown(std::string(kExpired) + "Try Only"));
    EXPECT_FALSE(ButtonShown(std::string(kExpired) + "Try"));
    EXPECT_FALSE(ButtonShown(std::string(kExpired) + "Ad"));
    EXPECT_FALSE(ButtonShown(std::string(kExpired) + "Coin"));
    WatchVideo(std::string(kExpired) + "Try Only");
    EXPECT_EQ(Pref("TrialSkin"), 4);
    // The expiry had already put skin 0 back on, so the second trial records 0 again. Recording
    // the tried skin would leave the player wearing it once this trial ends.
    EXPECT_EQ(Pref("BeforeTrialSkin"), 0) << "the skin to come back to is taken anew";
}

// The offers are the panels allowed to open, not a list that must all appear. An empty list means
// that no offer may open.
struct TenthLevelCase {
    const char* name;
    bool ownVideoSkins;
    bool ownCoinSkins;
    std::vector<std::string> offers;
};

class TenthLevelOfferTest : public SkinTrialDrivenTest,
                            public ::testing::WithParamInterface<TenthLevelCase> {};

// Counts the open offers as well as naming them. When both kinds of skin are left either panel is
// accepted, but exactly one has to be up; when everything is owned the count has to be 0.
TEST_P(TenthLevelOfferTest, ATenthLevelWithoutATrialOffersWhatIsLeftToOwn) {
    const TenthLevelCase& c = GetParam();
    if (c.ownVideoSkins) {
        Own(SkinCatalog::Skins());
    }
    if (c.ownCoinSkins) {
        Own(SkinCatalog::FreeSkins());
    }
    WinLevel(kTenthLevel);
    int shown = 0;
    for (const char* offer : {"SkinTrialPanel", "FreePurchaseSkinPanel"}) {
        const bool open = IsOpen(offer);
        shown += open ? 1 : 0;
        if (open) {
            EXPECT_NE(std::find(c.offers.begin(), c.offers.end(), offer), c.offers.end())
                << offer << " opened";
        }
    }
    EXPECT_EQ(shown, c.offers.empty() ? 0 : 1);
}

// The four cases cover each mix of owned and unowned kinds. The last argument turns the case's
// name into the test's suffix, so names must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Owned, TenthLevelOfferTest,
    ::testing::Values(
        TenthLevelCase{"Nothing", false, false, {"SkinTrialPanel", "FreePurchaseSkinPanel"}},
        TenthLevelCase{"CoinSkins", false, true, {"SkinTrialPanel"}},
        TenthLevelCase{"VideoSkins", true, false, {"FreePurchaseSkinPanel"}},
        TenthLevelCase{"Everything", true, true, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkinTrialDrivenTest, OnlyEveryTenthLevelOffersASkin) {
    // Nothing is owned here, a state in which the tenth level does make an offer, so the silence
    // comes from the level's number and not from a lack of skins.
    WinLevel(kPlainLevel);
    EXPECT_FALSE(IsOpen("SkinTrialPanel"));
    EXPECT_FALSE(IsOpen("FreePurchaseSkinPanel"));
}

TEST_F(SkinTrialDrivenTest, TheFreeSkinIsOwnedAndWornForOneVideo) {
    // Owning the skins that trials draw on leaves the free purchase as the only offer.
    Own(SkinCatalog::Skins());
    WinLevel(kTenthLevel);
    ASSERT_TRUE(IsOpen("FreePurchaseSkinPanel"));
    // The failed video comes first and the second tap uses the same button, so the case also shows
    // that a failure leaves the panel open for another go.
    Ask({{"cmd", "ads"}, {"rewarded", "fail"}});
    WatchVideo(std::string(kFreeOffer) + "Get");
    const std::vector<int> lockedBefore = SkinCatalog::LockedFreeSkins();
    EXPECT_EQ(lockedBefore.size(), SkinCatalog::FreeSkins().size()) << "a failed video gives none";
    Ask({{"cmd", "ads"}, {"rewarded", "pay"}});
    WatchVideo(std::string(kFreeOffer) + "Get");
    // The game chooses which free skin to give. Whatever is worn now must be owned, and the locked
    // list must be shorter by exactly one.
    const int worn = Pref("Skin0");
    EXPECT_TRUE(Wardrobe::IsUnlocked(worn));
    EXPECT_EQ(SkinCatalog::LockedFreeSkins().size(), lockedBefore.size() - 1);
    EXPECT_FALSE(IsOpen("FreePurchaseSkinPanel"));
}

TEST_F(SkinTrialDrivenTest, ASpecialSkinUnlockedDuringItsTrialEndsItSoNoOfferSellsItAgain) {
    constexpr int kSpecialSkin = 100;
    const Item* item = ItemList::SpecialSkins().GetItemByID(kSpecialSkin);
    ASSERT_NE(item, nullptr);
    // Zero seconds old, so the trial is running while the skin is being paid for.
    TrialSeenAfter(kSpecialSkin, 1, 0);
    Tap("Canvas/Menu/Home/View/Special Skins");
    ASSERT_TRUE(IsOpen("SpecialSkinPromotePanel"));
    const std::string row = std::string(kSpecial) + "List/Content/Skin 0/";
    // The unlock takes as many videos as the price. The row keeps its path throughout, so the same
    // button is tapped each time.
    for (int video = 0; video < item->price; ++video) {
        WatchVideo(row + "Ad");
    }
    EXPECT_TRUE(Wardrobe::IsUnlocked(kSpecialSkin));
    EXPECT_EQ(Pref("TrialSkin"), PrefInfo::kNoSkin);
    EXPECT_EQ(Label(row + "Selected/Caption"), "Selected");
    // The clock passes the limit after the purchase. Had the unlock left the trial behind, this
    // win would open the expiry panel and put skin 1 back on.
    clock_.AddSeconds(SkinCatalog::kTrialSeconds);
    WinLevel(kPlainLevel);
    EXPECT_FALSE(IsOpen("TrialExpriredPanel"));
    EXPECT_EQ(Pref("Skin0"), kSpecialSkin) << "an owned skin stays worn";
}

// Skin 101 sits in the second row. Being owned, the row shows Select in place of Ad, and after the
// tap the button gives way to the Selected caption, so the skin cannot be chosen twice.
TEST_F(SkinTrialDrivenTest, AnOwnedSpecialSkinIsWornFromItsRowAndMarkedSelected) {
    Own({101});
    Wardrobe::Wear(3);
    Tap("Canvas/Menu/Home/View/Special Skins");
    const std::string row = std::string(kSpecial) + "List/Content/Skin 1/";
    EXPECT_FALSE(ButtonShown(row + "Ad"));
    Tap(row + "Select");
    EXPECT_EQ(Pref("Skin0"), 101);
    EXPECT_FALSE(ButtonShown(row + "Select"));
    EXPECT_EQ(Label(row + "Selected/Caption"), "Selected");
}

TEST_F(SkinTrialDrivenTest, ASkinNotYetInTheGameOnlySaysItIsComing) {
    Tap("Canvas/Menu/Home/View/Special Skins");
    const std::vector<Item> items = ItemList::SpecialSkins().Get(0);
    const std::string rows = std::string(kSpecial) + "List/Content/Skin ";
    // Rows follow the order of the item list, so the index serves for both. Each row shows either
    // its Ad button or the coming soon caption, according to isActive, and never both or neither.
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string row = rows + std::to_string(i);
        const std::string ad = row + "/Ad";
        const std::string coming = row + "/Coming Soon/Caption";
        EXPECT_EQ(ButtonShown(ad), items[i].isActive) << row;
        EXPECT_EQ(!Label(coming).empty(), !items[i].isActive) << row;
    }
    Tap(std::string(kSpecial) + "Close");
    EXPECT_FALSE(IsOpen("SpecialSkinPromotePanel"));
}

TEST_F(SkinTrialDrivenTest, ASpecialSkinBringsEachHeroItsOwnFairyInPlay) {
    // Special skin 100 is played first and the ordinary skin 2 after it in the same game, so the
    // second pass also shows that no fairy stays switched on from the first.
    for (const auto& [skin, fairies] : {std::pair{100, true}, std::pair{2, false}}) {
        Wardrobe::Wear(skin);
        ASSERT_TRUE(Ask({{"cmd", "play"}, {"mode", "Block"}, {"level", 3}}).value("ok", false));
        // The heroes get a second of play to dress before their fairies are looked at.
        Ask({{"cmd", "advance"}, {"seconds", 1}});
        const std::vector<PlayerController*> heroes =
            game.app().world().FindComponents<PlayerController>();
        ASSERT_EQ(heroes.size(), 2u);
        for (PlayerController* hero : heroes) {
            ASSERT_TRUE(hero->fairyRB);
            eng::GameObject& fairy = hero->fairyRB->gameObject();
            // The fairy object exists with either skin and is only switched on or off, so its
            // active flag is checked and not its presence. Its picture matters only when it is on.
            EXPECT_EQ(fairy.activeSelf(), fairies) << "skin " << skin << " hero " << hero->id;
            if (fairies) {
                EXPECT_EQ(fairy.GetComponent<eng::SpriteRenderer>()->sprite.path,
                          HeroSkins::FairyPicture(skin, hero->id));
            }
        }
    }
}

TEST(SpecialSkinCatalogue, EverySpecialSkinIsOnTheSkeletonForBothHeroes) {
    std::vector<std::string> problems;
    const ItemList list =
        ItemList::Load(ItemList::kSpecialSkinsFile, problems, ItemList::kHeroSkeleton);
    // Reading front() on an empty list would be undefined, but the message is built only when the
    // check fails, and then the list holds at least one problem.
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_GE(list.Get(0).size(), 3u);
    EXPECT_FALSE(HeroSkins::FairyPicture(100, 0).empty());
    EXPECT_NE(HeroSkins::FairyPicture(100, 0), HeroSkins::FairyPicture(100, 1))
        << "each hero has a fairy of its own";
    // An ordinary skin answers with an empty picture path, which is how the catalogue says that it
    // has no fairy.
    EXPECT_TRUE(HeroSkins::FairyPicture(2, 0).empty());
}

// Builds the icon in a bare world, so its image handle and pictures are wired by hand. The
// starting picture is not one of the three, which makes the first change visible.
TEST(SpecialSkinIconTurn, ShowsEachPictureInTurnEveryTwoSeconds) {
    eng::World world;
    eng::GameObject& holder = world.CreateObject("Special Icon");
    auto* picture = holder.AddComponent<eng::Image>();
    auto* icon = holder.AddComponent<SpecialSkinIcon>();
    icon->sprites = {"a.svg", "b.svg", "c.svg"};
    icon->icon = eng::Handle<eng::Image>(picture);
    picture->SetSprite("start.svg");
    const int framesPerPicture =
        static_cast<int>(SpecialSkinIcon::kSecondsPerPicture / eng::Time::kHeadlessFrameSeconds);
    // Stopping two frames short keeps every later look away from the frame of a change, where
    // rounding could tip it either way. If a picture lasts 120 frames, the looks fall at 118, 238,
    // 358, 478 and 598.
    world.StepFrames(framesPerPicture - 2);
    EXPECT_EQ(picture->sprite.path, "start.svg") << "nothing changes before two seconds";
    std::vector<std::string> shown;
    // Four turns over three pictures, so the last one proves that the sequence wraps round to the
    // first.
    for (int turn = 0; turn < 4; ++turn) {
        world.StepFrames(framesPerPicture);
        shown.push_back(picture->sprite.path);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"a.svg", "b.svg", "c.svg", "a.svg"}));
}

}  // namespace
}  // namespace tovarra
