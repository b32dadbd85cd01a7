// The skins shop and the pet panel driven as a player would, through `ui` and `tap`, with the
// ad stand-in scripted.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "core/common/GameMode.h"
#include "core/common/PrefInfo.h"
#include "economy/ItemList.h"
#include "economy/Wardrobe.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/i18n/Localization.h"
#include "engine/physics/Rigidbody2D.h"
#include "hero/PetCompanion.h"
#include "hero/PlayerController.h"
#include "support/HeadlessGame.h"
#include "ui/ShopPanel.h"

namespace tovarra {
namespace {

using eng::Json;

// Frames allowed for going from the Intro scene to the home screen, whose Shop button the tests
// tap first.
constexpr int kShopStartUpFrames = 720;
// The stand-in's video pays 1.5 s after it opens; three seconds see it paid and closed.
constexpr double kVideoSeconds = 3.0;
constexpr const char* kHomeShop = "Canvas/Menu/Home/View/Shop";
// Ends in a slash so that the part below the view can be appended, as TapShop and ShopLabel do.
constexpr const char* kShop = "Canvas/Panels/ShopPanel/View/";
constexpr const char* kPets = "Canvas/Panels/PetPanel/View/Card/";
constexpr const char* kNoticeClaim = "Canvas/Panels/RewardPanel/Card/Panel/Claim";

// Taps buttons by scene path and reads results from labels, stored values and the panel stack.
// Where a tap cannot show enough, tests look straight into the panel or the world, which works
// because the game runs in the same process. Each test starts on the home screen with paying
// videos.
class ShopDrivenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Captions are compared as English text, so the language is fixed before any scene loads.
        eng::Localization::Shared().SetLanguage("en");
        // Past the first level, so start-up ends on the home screen.
        Ask({{"cmd", "pref_set"},
             {"key", PrefInfo::TotalUnlockedLevelKey(GameMode::Block)},
             {"int", 3}});
        // Loaded after the progress is stored, because start-up reads it to decide where to go.
        ASSERT_TRUE(game.app().LoadScene("Intro"));
        Ask({{"cmd", "advance"}, {"frames", kShopStartUpFrames}});
        Ask({{"cmd", "ads"}, {"rewarded", "pay"}});
    }

    Json Ask(const Json& command) { return game.Ask(command.dump()); }
    // A tap that is refused fails with its path and the game's answer. The two frames afterwards
    // let the interface react before the caller reads it.
    void Tap(const std::string& path) {
        const Json answer = Ask({{"cmd", "tap"}, {"path", path}});
        ASSERT_TRUE(answer.value("ok", false)) << path << ": " << answer.dump();
        Ask({{"cmd", "advance"}, {"frames", 2}});
    }
    void TapShop(const std::string& part) { Tap(std::string(kShop) + part); }
    // Has to be called from the home screen, since it begins with the home screen's Shop button.
    void OpenShopOnTab(int tab) {
        Tap(kHomeShop);
        TapShop("Sheet/Tabs/Tab " + std::to_string(tab));
    }
    // The video is paid or not according to the ads script in force at the time of the tap.
    void WatchVideo(const std::string& button) {
        Tap(button);
        Ask({{"cmd", "advance"}, {"seconds", kVideoSeconds}});
    }
    // Gives -1 for a key that was never stored, which lets tests tell an untouched counter from
    // one that holds 0.
    int Pref(const std::string& key) {
        const Json answer = Ask({{"cmd", "pref_get"}, {"key", key}});
        return answer.value("found", false) ? answer["value"].get<int>() : -1;
    }
    void SetPref(const std::string& key, int value) {
        Ask({{"cmd", "pref_set"}, {"key", key}, {"int", value}});
    }
    std::string ShopLabel(const std::string& path) {
        return LabelAtPath(std::string(kShop) + path);
    }
    // Searches the labels the game lists at this moment. A path that is not among them gives an
    // empty text, so a comparison with a caption fails.
    std::string LabelAtPath(const std::string& path) {
        const Json ui = Ask({{"cmd", "ui"}});
        for (const Json& label : ui["labels"]) {
            if (label.value("path", "") == path) {
                return label.value("text", "");
            }
        }
        return "";
    }
    // The last entry of the state's panel list is taken as the top one; with no panel open the
    // name is empty.
    std::string TopPanel() {
        const auto panels = Ask({{"cmd", "state"}})["panels"].get<std::vector<std::string>>();
        return panels.empty() ? std::string{} : panels.back();
    }
    // Ids of the tab's unlocked skins, in list order. The bought skin is random, so tests find out
    // here which one it was.
    std::vector<int> OwnedOfTab(int tab) {
        std::vector<int> owned;
        for (const Item& item : ItemList::Skins().Get(tab)) {
            if (PrefInfo::IsUnlocked(item.id, PrefInfo::kSkinType)) {
                owned.push_back(item.id);
            }
        }
        return owned;
    }
    ShopPanel& Shop() { return *ShopPanel::Instance(); }

    test::HeadlessGame game{false};
};

TEST_F(ShopDrivenTest, BelowThePriceTheCoinShopOpensAndNothingIsSpent) {
    // One coin short of the first price: 20000 - 1 = 19999.
    SetPref("Coin", Wardrobe::RandomPrice(0) - 1);
    OpenShopOnTab(ShopPanel::kCoinTab);
    ASSERT_TRUE(Shop().IsShown("Buy"));
    TapShop("Sheet/Actions/Buy");
    EXPECT_EQ(TopPanel(), "CoinShopPanel");
    EXPECT_EQ(Pref("BuyCount"), -1);
    EXPECT_EQ(Pref("Coin"), Wardrobe::RandomPrice(0) - 1);
    EXPECT_TRUE(OwnedOfTab(ShopPanel::kCoinTab).empty());
}

TEST_F(ShopDrivenTest, AtThePriceOneRandomCoinSkinIsBoughtWornAndTheNextPriceShows) {
    // Exactly the price, which must be enough and leave 0.
    SetPref("Coin", Wardrobe::RandomPrice(0));
    OpenShopOnTab(ShopPanel::kCoinTab);
    EXPECT_EQ(ShopLabel("Sheet/Actions/Buy/Caption"), "20000");
    TapShop("Sheet/Actions/Buy");
    EXPECT_EQ(Pref("Coin"), 0);
    EXPECT_EQ(Pref("BuyCount"), 1);
    const std::vector<int> owned = OwnedOfTab(ShopPanel::kCoinTab);
    ASSERT_EQ(owned.size(), 1u);
    // The one skin now owned is also the one worn.
    EXPECT_EQ(Pref("Skin0"), owned[0]);
    // The purchase notice is claimed before the shop is read again. After one purchase the price
    // has gone from 20000 to 40000.
    Tap(kNoticeClaim);
    EXPECT_EQ(ShopLabel("Sheet/Actions/Buy/Caption"), "40000");
    // The panel's own text carries the coin picture as a sprite tag, while the caption listed by
    // the ui command has the digits alone.
    EXPECT_EQ(Shop().priceText(), "40000<sprite=0>");
    EXPECT_TRUE(Shop().IsShown("Buy")) << "more coin skins are left to buy";
}

TEST_F(ShopDrivenTest, WithEveryCoinSkinOwnedTheBuyButtonGoesAndNothingIsSpent) {
    for (const Item& item : ItemList::Skins().Get(ShopPanel::kCoinTab)) {
        PrefInfo::SetUnlocked(item.id, true, PrefInfo::kSkinType);
    }
    // Far above the price, so a lack of coins cannot be what stops the purchase.
    SetPref("Coin", 500000);
    OpenShopOnTab(ShopPanel::kCoinTab);
    EXPECT_FALSE(Shop().IsShown("Buy"));
    // Called directly because the button is hidden and could not be tapped. The panel must refuse
    // by itself, with a message.
    Shop().BuyRandom();
    EXPECT_EQ(TopPanel(), "MessagePanel");
    EXPECT_EQ(Pref("Coin"), 500000);
    EXPECT_EQ(Pref("BuyCount"), -1);
}

TEST_F(ShopDrivenTest, TheVideoCounterCountsEachPaidVideoAndTheLastOneUnlocksTheSkin) {
    const Item* skin = ItemList::Skins().GetItemByID(2);
    ASSERT_NE(skin, nullptr);
    // The captions and the number of videos below rest on this price, so a changed item list stops
    // the test here.
    ASSERT_EQ(skin->price, 3);
    OpenShopOnTab(ShopPanel::kAdsTab);
    // Slots count from 1 and the skins here from id 0, so slot 3 holds skin 2.
    TapShop("Sheet/Grid/Slot 3");
    EXPECT_EQ(ShopLabel("Sheet/Actions/Ad/Caption"), "0/3 ADS");
    // This video is opened but left unpaid, so the counter must stay at 0 of 3.
    Ask({{"cmd", "ads"}, {"rewarded", "abandon"}});
    WatchVideo(std::string(kShop) + "Sheet/Actions/Ad");
    EXPECT_EQ(ShopLabel("Sheet/Actions/Ad/Caption"), "0/3 ADS") << "an unpaid video counts nothing";
    Ask({{"cmd", "ads"}, {"rewarded", "pay"}});
    WatchVideo(std::string(kShop) + "Sheet/Actions/Ad");
    EXPECT_EQ(ShopLabel("Sheet/Actions/Ad/Caption"), "1/3 ADS");
    WatchVideo(std::string(kShop) + "Sheet/Actions/Ad");
    EXPECT_EQ(ShopLabel("Sheet/Actions/Ad/Caption"), "2/3 ADS");
    // Two of three videos are not enough; the third both completes the counter and unlocks and
    // wears the skin.
    EXPECT_FALSE(PrefInfo::IsUnlocked(2, PrefInfo::kSkinType));
    WatchVideo(std::string(kShop) + "Sheet/Actions/Ad");
    EXPECT_TRUE(PrefInfo::IsUnlocked(2, PrefInfo::kSkinType));
    EXPECT_EQ(Pref("AdCount2_0"), 3);
    EXPECT_EQ(Pref("Skin0"), 2);
    EXPECT_EQ(TopPanel(), "RewardPanel") << "the new skin is announced";
    Tap(kNoticeClaim);
    EXPECT_TRUE(Shop().IsShown("Selected"));
    EXPECT_FALSE(Shop().IsShown("Ad"));
}

TEST_F(ShopDrivenTest, AProgressSkinShowsItsLevelUntilThePlayerIsPastIt) {
    const Item* skin = ItemList::Skins().GetItemByID(4);
    ASSERT_NE(skin, nullptr);
    // For a progress skin the item's name holds the level as text, and the locked caption below
    // shows that number.
    ASSERT_EQ(skin->name, "12");
    struct ProgressCase {
        int unlocked;
        bool offered;
    };
    // Being at level 12 is not enough: with 12 stored the skin is still locked, with 13 it is
    // offered.
    for (const ProgressCase& row : {ProgressCase{12, false}, ProgressCase{13, true}}) {
        SCOPED_TRACE(row.unlocked);
        // Changed while the game runs, so the shop is opened anew in each round to pick it up.
        SetPref(PrefInfo::TotalUnlockedLevelKey(GameMode::Block), row.unlocked);
        OpenShopOnTab(ShopPanel::kProgressTab);
        TapShop("Sheet/Grid/Slot 1");
        EXPECT_EQ(Shop().IsShown("Ad"), row.offered);
        EXPECT_EQ(Shop().IsShown("Play"), !row.offered);
        if (row.offered) {
            EXPECT_EQ(ShopLabel("Sheet/Actions/Ad/Caption"), "GET IT");
        } else {
            EXPECT_EQ(ShopLabel("Sheet/Actions/Play/Caption"), "Unlock at lv.12");
        }
        TapShop("Header/Close");
        // Lets the shop finish closing, so the next round can start from the home screen.
        Ask({{"cmd", "advance"}, {"seconds", 1}});
    }
}

TEST_F(ShopDrivenTest, ABoughtSkinIsWornAtHomeAndByBothHeroesOfTheNextLevel) {
    SetPref("Coin", Wardrobe::RandomPrice(0));
    OpenShopOnTab(ShopPanel::kCoinTab);
    TapShop("Sheet/Actions/Buy");
    // The purchase is random, so the skin it chose is read back and used for all later
    // comparisons.
    const int bought = Pref("Skin0");
    Tap(kNoticeClaim);
    TapShop("Header/Close");
    EXPECT_EQ(LabelAtPath("Canvas/Menu/Home/View/Coins/Amount"), "0")
        << "home counts what is left after the purchase";
    for (eng::SkeletonAnimation* figure :
         game.app().world().FindComponents<eng::SkeletonAnimation>()) {
        const std::string& skin = figure->skeleton().skinName();
        // Keeps to the figures whose skin name has the form id_number and skips other skeletons in
        // the scene.
        if (figure->gameObject().name == "Skeleton" && skin.find('_') != std::string::npos) {
            EXPECT_EQ(skin.substr(0, skin.find('_')), std::to_string(bought))
                << "home shows " << skin;
        }
    }
    ASSERT_TRUE(Ask({{"cmd", "play"}, {"mode", "Block"}, {"level", 2}}).value("ok", false));
    Ask({{"cmd", "advance"}, {"seconds", 1}});
    const std::vector<PlayerController*> heroes =
        game.app().world().FindComponents<PlayerController>();
    ASSERT_EQ(heroes.size(), 2u);
    for (PlayerController* hero : heroes) {
        ASSERT_NE(hero->anim.Get(), nullptr);
        // Hero ids start at 0 and skin numbers at 1, so for bought skin 7 hero 0 wears 7_1 and
        // hero 1 wears 7_2.
        EXPECT_EQ(hero->anim->skeleton().skinName(),
                  std::to_string(bought) + "_" + std::to_string(hero->id + 1));
    }
}

TEST_F(ShopDrivenTest, TappingAnOwnedSkinWearsItAndALockedOneOnlyPreviewsIt) {
    // Unlocked but not worn, so the tap alone must put it on.
    PrefInfo::SetUnlocked(3, true, PrefInfo::kSkinType);
    OpenShopOnTab(ShopPanel::kAdsTab);
    TapShop("Sheet/Grid/Slot 4");
    EXPECT_EQ(Pref("Skin0"), 3);
    EXPECT_TRUE(Shop().IsShown("Selected"));
    TapShop("Sheet/Grid/Slot 2");
    EXPECT_EQ(Pref("Skin0"), 3) << "a locked skin is previewed, not worn";
    ASSERT_NE(Shop().currentButton(), nullptr);
    // Slot 2 holds skin 1, which becomes the current button although skin 3 stays on.
    EXPECT_EQ(Shop().currentButton()->item().id, 1);
    EXPECT_TRUE(Shop().IsShown("Try"));
}

TEST_F(ShopDrivenTest, TryingASkinForAVideoWearsItAndKeepsTheSkinWornBefore) {
    PrefInfo::SetUnlocked(3, true, PrefInfo::kSkinType);
    // An owned skin is worn first, so there is a definite one to remember while the trial runs.
    SetPref("Skin0", 3);
    OpenShopOnTab(ShopPanel::kAdsTab);
    TapShop("Sheet/Grid/Slot 2");
    WatchVideo(std::string(kShop) + "Sheet/Actions/Try");
    // The trial stores both sides: skin 1 is tried and worn, and skin 3 is kept as the one from
    // before.
    EXPECT_EQ(Pref("TrialSkin"), 1);
    EXPECT_EQ(Pref("BeforeTrialSkin"), 3);
    EXPECT_EQ(Pref("Skin0"), 1);
    EXPECT_FALSE(Shop().isOpen()) << "the shop closes on the trial's start";
}

TEST_F(ShopDrivenTest, AChosenPetFollowsTheFirstHeroOnly) {
    Tap(kHomeShop);
    TapShop("Sheet/Pets");
    ASSERT_EQ(TopPanel(), "PetPanel");
    Tap(std::string(kPets) + "Grid/Pet 1");
    WatchVideo(std::string(kPets) + "Actions/Ad");
    // Pet 1 is unlocked and chosen once this second video is paid.
    WatchVideo(std::string(kPets) + "Actions/Ad");
    EXPECT_EQ(Pref("Pet"), 1);
    EXPECT_EQ(Pref("Lock_10_1"), 1);
    Tap(std::string(kPets) + "Close");
    ASSERT_TRUE(Ask({{"cmd", "play"}, {"mode", "Block"}, {"level", 2}}).value("ok", false));
    Ask({{"cmd", "advance"}, {"seconds", 1}});
    // Counts the companions that show pet 1. The level has two heroes, so a total of 1 means that
    // only one of them is followed.
    int shown = 0;
    for (PetCompanion* pet : game.app().world().FindComponents<PetCompanion>()) {
        shown += pet->shownPet() == 1 ? 1 : 0;
    }
    EXPECT_EQ(shown, 1);
}

TEST_F(ShopDrivenTest, TheCloseButtonAndTheBackKeyBothLeaveTheShop) {
    Tap(kHomeShop);
    ASSERT_EQ(TopPanel(), "ShopPanel");
    TapShop("Header/Close");
    EXPECT_NE(TopPanel(), "ShopPanel");
    Tap(kHomeShop);
    // Gives the reopened shop time to settle before the key is pressed.
    Ask({{"cmd", "advance"}, {"seconds", 1.2}});
    // The key is held for two frames and then let go, so the game sees a full press and not a
    // change that comes and goes between frames.
    Ask({{"cmd", "press"}, {"key", "back"}, {"down", true}});
    Ask({{"cmd", "advance"}, {"frames", 2}});
    Ask({{"cmd", "press"}, {"key", "back"}, {"down", false}});
    Ask({{"cmd", "advance"}, {"frames", 2}});
    EXPECT_FALSE(Shop().isOpen());
}

}  // namespace
}  // namespace tovarra
