// The skin and pet catalogues, the wardrobe's rules and how a hero figure is dressed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/common/HeroSkins.h"
#include "core/common/PrefInfo.h"
#include "economy/ItemList.h"
#include "economy/Wardrobe.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/anim/SkeletonAnimation.h"
#include "support/ScratchFolder.h"

namespace tovarra {
namespace {

namespace fs = std::filesystem;

// Checks the shop's rules at three levels: prices and catalogues as shipped, catalogue files
// written for the test, and the wardrobe's effect on saved state and on a figure. The file tests
// point the resource root at a scratch folder and put it back afterwards. The wardrobe tests give
// PrefInfo an in-memory store and detach it at the end. Both root and store are shared static
// state, so each SetUp needs its TearDown.
TEST(ShopPrices, TheRandomSkinPriceRisesThenHoldsItsLastValuePastTheTable) {
    struct PriceCase {
        int bought;
        int price;
    };
    // Purchases index the table, and the index is held within its ends: 5 bought gives 120000 and
    // so does 400, while -3 is read as 0 and gives 20000.
    for (const PriceCase& row : {PriceCase{0, 20000}, PriceCase{1, 40000}, PriceCase{4, 100000},
                                 PriceCase{5, 120000}, PriceCase{17, 120000}, PriceCase{18, 120000},
                                 PriceCase{400, 120000}, PriceCase{-3, 20000}}) {
        EXPECT_EQ(Wardrobe::RandomPrice(row.bought), row.price) << "after " << row.bought;
    }
}

TEST(ShippedCatalogues, LoadWithoutAProblemAndFillEveryTab) {
    std::ostringstream report;
    // Validate returns the number of problems and writes their text to the stream, which is
    // printed if the count is not 0.
    EXPECT_EQ(ItemList::Validate(report), 0) << report.str();
    const ItemList& skins = ItemList::Skins();
    for (int tab = 0; tab < ItemList::kTabs; ++tab) {
        EXPECT_FALSE(skins.Get(tab).empty()) << "tab " << tab;
    }
    EXPECT_FALSE(ItemList::Pets().skinList.empty());
    // The coin tab must never outgrow the price table, or a purchase would have no price.
    EXPECT_LE(skins.Get(2).size(), Wardrobe::kPrices.size());
}

TEST(ShippedCatalogues, AnswerLookUpsByIdAsTheShopAsksThem) {
    const ItemList& skins = ItemList::Skins();
    ASSERT_NE(skins.GetItemByID(4), nullptr);
    EXPECT_EQ(skins.GetType(4), 1);
    EXPECT_EQ(skins.GetType(12345), 1) << "an unknown skin opens the progress tab";
    EXPECT_EQ(skins.GetItemByID(12345), nullptr);
    // Index 0 is also the place of the first entry, so this answer alone cannot tell an unknown id
    // from the first skin; the null from GetItemByID can.
    EXPECT_EQ(skins.GetItemIndexByID(12345), 0);
    // Count is the size of the whole list, so as an index it lies past the end and must give null.
    EXPECT_EQ(skins.Get(skins.Count(), 0), nullptr);
}

class CatalogueFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Remembered for TearDown, since a root left on the scratch folder would send later loads
        // there.
        previousRoot_ = eng::Resources::Root();
        fs::create_directories(scratch_.Path() / "sprites");
        std::ofstream(scratch_.Path() / "sprites/icon.svg") << "<svg/>";
        fs::create_directories(scratch_.Path() / "skeletons/hero");
        // Load checks skin names against the hero skeleton, which it looks up under the scratch
        // root set below, so that folder needs its own copy.
        fs::copy_file(fs::path(TOVARRA_DEFAULT_ASSETS_DIR) / "skeletons/hero/hero.json",
                      scratch_.Path() / "skeletons/hero/hero.json");
        eng::Resources::SetRoot(scratch_.Path());
    }
    void TearDown() override { eng::Resources::SetRoot(previousRoot_); }

    // Each case its own file: content files are read once per path.
    std::vector<std::string> ProblemsOf(const std::string& entries) {
        const std::string file = "skins" + std::to_string(++files_) + ".json";
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before Load reads it.
        std::ofstream(scratch_.Path() / file) << R"({"skinList": [)" << entries << "]}";
        std::vector<std::string> problems;
        loaded_ = ItemList::Load(file, problems, ItemList::kHeroSkeleton);
        return problems;
    }

    test_support::ScratchFolder scratch_{"tovarra-catalogue"};
    fs::path previousRoot_;
    ItemList loaded_;
    int files_ = 0;
};

// A fragment with valid pictures and neither braces nor a trailing comma, so an entry puts it
// last, after its own comma. It keeps pictures from being the reason an entry is refused.
constexpr const char* kPictures =
    R"("icon": "sprites/icon.svg", "disableIcon": "sprites/icon.svg", "previewIcon": "sprites/icon.svg")";

TEST_F(CatalogueFileTest, EachBrokenEntryIsNamedByFileEntryAndFieldAndLeftOut) {
    struct BrokenCase {
        std::string entry;
        std::string expected;
    };
    const std::string pictures = kPictures;
    // Each expected text is a fragment looked for in the first problem reported, so the field
    // named there has to be the one that breaks the entry.
    const std::vector<BrokenCase> cases{
        {R"({"id": 1, "type": "two", )" + pictures + "}",
         R"(skinList[1]: field "type" is not a whole number)"},
        {R"({"id": 1, "type": 0, "icon": "sprites/none.svg", "disableIcon": "sprites/icon.svg", "previewIcon": "sprites/icon.svg"})",
         R"(field "icon" names "sprites/none.svg")"},
        {R"({"id": 1, "type": 1, "name": "soon", )" + pictures + "}",
         R"(field "name" must be the level)"},
        {R"({"id": 77, "type": 0, )" + pictures + "}", R"(the hero skeleton has no skin "77_1")"},
        {R"({"id": 0, "type": 2, )" + pictures + "}",
         R"((id 0): field "id" repeats an earlier entry)"},
        {R"({"id": 1, "type": 5, )" + pictures + "}", R"(field "type" is 5, not a shop tab)"},
        {R"({"id": 1, "type": 0, "price": -2, )" + pictures + "}", R"(field "price" is below 0)"},
    };
    for (const BrokenCase& row : cases) {
        SCOPED_TRACE(row.entry);
        // The good entry comes first, which puts the broken one at skinList[1] in each case and
        // gives the repeated id 0 something to collide with.
        const std::vector<std::string> problems =
            ProblemsOf(R"({"id": 0, "type": 0, )" + pictures + "}, " + row.entry);
        ASSERT_FALSE(problems.empty());
        for (const std::string& problem : problems) {
            // Requiring index 1 in each message also shows that the good entry at index 0 raised
            // no problem.
            EXPECT_NE(problem.find(".json: skinList[1]"), std::string::npos) << problem;
        }
        EXPECT_NE(problems[0].find(row.expected), std::string::npos) << problems[0];
        // An assertion, not an expectation, because the next line reads element 0.
        ASSERT_EQ(loaded_.Count(), 1) << "the good entry still loads";
        EXPECT_EQ(loaded_.skinList[0].id, 0);
    }
}

TEST_F(CatalogueFileTest, AFileWithoutAListIsOneProblem) {
    // Valid JSON under the wrong key, so what is reported is the missing list and not a parse
    // error.
    std::ofstream(scratch_.Path() / "skins.json") << R"({"skins": []})";
    std::vector<std::string> problems;
    const ItemList list = ItemList::Load("skins.json", problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find(R"(skins.json: field "skinList")"), std::string::npos);
    EXPECT_EQ(list.Count(), 0);
}

class WardrobeTest : public ::testing::Test {
protected:
    void SetUp() override {
        store_ = eng::KeyValueStore::OpenInMemory();
        // PrefInfo is handed a raw pointer while the fixture keeps ownership, so TearDown has to
        // detach it before store_ is destroyed.
        PrefInfo::SetStore(store_.get());
    }
    void TearDown() override { PrefInfo::SetStore(nullptr); }

    std::unique_ptr<eng::KeyValueStore> store_;
};

TEST_F(WardrobeTest, UnlockingTheSkinUnderTrialEndsTheTrial) {
    Wardrobe::Wear(2);
    Wardrobe::StartTrial(5);
    ASSERT_EQ(PrefInfo::GetTrialSkin(), 5);
    // Ends the trial by keeping the skin: 5 stays on, and the figure does not go back to skin 2.
    Wardrobe::Unlock(5);
    EXPECT_EQ(PrefInfo::GetTrialSkin(), PrefInfo::kNoSkin);
    EXPECT_TRUE(Wardrobe::IsUnlocked(5));
    EXPECT_EQ(Wardrobe::EquippedSkin(), 5);
}

TEST_F(WardrobeTest, ASecondTrialKeepsTheSkinWornBeforeTheFirst) {
    Wardrobe::Wear(3);
    Wardrobe::StartTrial(6);
    // Skin 6 is worn only on trial at this point, so the remembered skin must remain 3 and not
    // become 6.
    Wardrobe::StartTrial(7);
    EXPECT_EQ(PrefInfo::GetBeforeTrialSkin(), 3);
    EXPECT_EQ(Wardrobe::EquippedSkin(), 7);
    EXPECT_EQ(PrefInfo::GetTrialSkin(), 7);
}

TEST_F(WardrobeTest, EveryChangeOfTheWornSkinOrPetRefreshesTheHeroesOnce) {
    int refreshes = 0;
    // The event is static and the lambda refers to a local counter, so the listener must be
    // removed before the test returns.
    const auto token = HeroSkins::onRefresh().Add([&refreshes] { ++refreshes; });
    Wardrobe::Wear(1);
    Wardrobe::Unlock(2);
    Wardrobe::StartTrial(3);
    Wardrobe::UnlockPet(1);
    HeroSkins::onRefresh().Remove(token);
    // One refresh for each of the four calls. Unlock and UnlockPet also put on what they unlock,
    // yet must not announce it twice.
    EXPECT_EQ(refreshes, 4);
    EXPECT_EQ(Wardrobe::EquippedPet(), 1);
    EXPECT_TRUE(Wardrobe::IsPetUnlocked(1));
}

class HeroDressTest : public ::testing::Test {
protected:
    void SetUp() override {
        figure_ = world_.CreateObject("Figure").AddComponent<eng::SkeletonAnimation>();
        figure_->skeletonData.path = "skeletons/hero/hero.json";
        eng::Log::ClearCaptured();
    }

    eng::World world_;
    // Points at a component that world_ owns, so it is valid only as long as that world.
    eng::SkeletonAnimation* figure_ = nullptr;
};

TEST_F(HeroDressTest, EachHeroWearsItsOwnHalfOfASkin) {
    // The last argument is the hero, counted from 0, while the halves count from 1: hero 1 in skin
    // 7 wears 7_2. The return value is the skin actually put on.
    EXPECT_EQ(HeroSkins::Dress(*figure_, 7, 1), 7);
    EXPECT_EQ(figure_->skeleton().skinName(), "7_2");
    EXPECT_EQ(HeroSkins::Dress(*figure_, 10, 0), 10);
    EXPECT_EQ(figure_->skeleton().skinName(), "10_1");
}

TEST_F(HeroDressTest, ASkinTheSkeletonLacksShowsTheDefaultSkinAndSaysSo) {
    // Dressing in 7 first tells the two outcomes apart: falling back gives 0_1, while leaving the
    // figure alone would give 7_1.
    HeroSkins::Dress(*figure_, 7, 0);
    EXPECT_EQ(HeroSkins::Dress(*figure_, 999, 0), HeroSkins::kDefaultSkin);
    EXPECT_EQ(figure_->skeleton().skinName(), "0_1") << "not the skin worn before";
    bool said = false;
    // Searches all the lines captured since SetUp cleared the log, so other messages around the
    // expected one do no harm.
    for (const eng::LogLine& line : eng::Log::Captured()) {
        said = said || line.text.find("no skin \"999_1\"") != std::string::npos;
    }
    EXPECT_TRUE(said);
}

}  // namespace
}  // namespace tovarra
