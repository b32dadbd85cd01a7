/*
 * Checks that a localized label shows the text for its key and keeps it current. The fixture
 * writes small English and Vietnamese tables to a scratch folder and points the resources and the
 * shared localization at them. Labels then rewrite their text when the key, the arguments or the
 * language changes, and catch up on becoming active if they were hidden meanwhile. Localization
 * and the resource root outlive a single test, so both are put back afterwards.
 */
#include <filesystem>
#include <fstream>

#include "UITestSupport.h"
#include "engine/Resources.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/LocalizedLabel.h"
#include "support/ScratchFolder.h"

namespace eng::test {
namespace {

class LocalizedLabelTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        std::filesystem::create_directories(folder / "i18n");
        Write("en",
              R"({"/Common/LevelText": "Level", "/Shop/Price": "Costs {0}<sprite=0> for {1}"})");
        Write("vi", R"({"/Common/LevelText": "Màn", "/Shop/Price": "Giá {0}<sprite=0> cho {1}"})");
        // The tables must exist and the root must point at them before Reload, which reads them
        // from there.
        Resources::SetRoot(folder);
        Localization::Shared().Reload();
        Localization::Shared().SetLanguage("en");
    }
    void TearDown() override {
        Localization::Shared().SetLanguage("en");
        // The root goes back first so that Reload picks up the default assets and not the scratch
        // tables.
        Resources::SetRoot(TOVARRA_DEFAULT_ASSETS_DIR);
        Localization::Shared().Reload();
        UITest::TearDown();
    }
    void Write(const std::string& code, const std::string& json) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before anyone reads the file.
        std::ofstream(folder / "i18n" / (code + ".json")) << json;
    }
    LocalizedLabel& MakeLocalized(const std::string& key, std::vector<std::string> arguments = {}) {
        GameObject& canvas = MakeCanvas("Canvas");
        Label& label = AddLabel(canvas, "Text", "");
        auto* localized = label.gameObject().AddComponent<LocalizedLabel>();
        // The arguments go in before the key, because setting the key is what produces the text
        // the tests read straight away.
        localized->arguments = std::move(arguments);
        localized->SetKey(key);
        return *localized;
    }
    test_support::ScratchFolder scratch{"tovarra-ui-i18n"};
    // Refers into scratch, so it must be declared after it: members are initialized in order of
    // declaration.
    const std::filesystem::path& folder = scratch.Path();
};

TEST_F(LocalizedLabelTest, ShowsTheEntryWithItsArgumentsAndFollowsTheLanguage) {
    LocalizedLabel& localized = MakeLocalized("/Shop/Price", {"300", "Cat"});
    Label* label = localized.GetComponent<Label>();
    // Only the numbered placeholders are replaced; the sprite tag passes through untouched for the
    // label to interpret.
    EXPECT_EQ(label->text, "Costs 300<sprite=0> for Cat");
    Localization::Shared().SetLanguage("vi");
    EXPECT_EQ(label->text, "Giá 300<sprite=0> cho Cat");
    localized.SetArgumentsOf(450, "Dog");
    EXPECT_EQ(label->text, "Giá 450<sprite=0> cho Dog");
}

TEST_F(LocalizedLabelTest, CatchesUpWithChangesMadeWhileHidden) {
    LocalizedLabel& localized = MakeLocalized("/Common/LevelText");
    Label* label = localized.GetComponent<Label>();
    label->gameObject().SetActive(false);
    Localization::Shared().SetLanguage("vi");
    EXPECT_EQ(label->text, "Level") << "hidden labels are not rewritten";
    label->gameObject().SetActive(true);
    EXPECT_EQ(label->text, "Màn");
}

TEST_F(LocalizedLabelTest, MissingKeysShowTheFallbackOrTheKey) {
    LocalizedLabel& localized = MakeLocalized("/Nope/Missing");
    EXPECT_EQ(localized.GetComponent<Label>()->text, "/Nope/Missing");
    localized.fallback = "Soon";
    // Assigning the fallback field does not change the text by itself, so a refresh is asked for.
    localized.Refresh();
    EXPECT_EQ(localized.GetComponent<Label>()->text, "Soon");
}

TEST_F(LocalizedLabelTest, DestroyedLabelsStopListening) {
    // Other listeners may already be registered on the shared object, so the count is compared
    // with this starting value and not with zero.
    std::size_t before = Localization::Shared().languageChanged.size();
    LocalizedLabel& localized = MakeLocalized("/Common/LevelText");
    EXPECT_EQ(Localization::Shared().languageChanged.size(), before + 1);
    // Destroying the parent canvas takes the label with it, and its listener has to be gone as
    // soon as the call returns.
    world.DestroyImmediate(*localized.gameObject().parent());
    EXPECT_EQ(Localization::Shared().languageChanged.size(), before);
    Localization::Shared().SetLanguage("vi");  // must not reach the destroyed label
}

}  // namespace
}  // namespace eng::test
