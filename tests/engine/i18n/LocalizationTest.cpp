/*
 * Exercises Localization on small language tables written to a scratch folder. A lookup goes from
 * the current language to English and then to the given fallback or the key itself, and the tests
 * follow that path through missing, broken and partly filled tables. They also cover the change
 * signal, the list of languages and the choice of font. The fixture's object is shared by the
 * steps of a test, so the language set by one step is still current in the next.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Log.h"
#include "engine/i18n/Localization.h"
#include "support/ScratchFolder.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// A folder of language tables written for one test.
class TableFolder {
public:
    void Write(const std::string& code, const std::string& text) const {
        // Opening the stream empties an existing file, so writing the same code again replaces the
        // table. It closes at the end of the statement, before anything reads it.
        std::ofstream(path_ / (code + ".json")) << text;
    }
    const fs::path& path() const { return path_; }

private:
    test_support::ScratchFolder folder_{"tovarra-i18n"};
    // Refers into folder_, so it must be declared after it.
    const fs::path& path_ = folder_.Path();
};

class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::ClearCaptured();
        // English alone has the LockText entry, and Korean lacks OkText, which gives the lookups
        // something to fall back on.
        tables.Write("en", R"({"/Common/LevelText": "Level", "/Common/OkText": "OK",
                               "/ChallengePopUp/LockText": "Complete level {0} to unlock"})");
        tables.Write("kr", R"({"/Common/LevelText": "레벨"})");
        tables.Write("vi", R"({"/Common/LevelText": "Màn", "/Common/OkText": "Đồng ý"})");
        // Cut off before the closing brace, so the file exists but does not parse.
        tables.Write("xx", R"({"/Common/LevelText": "broken", )");
    }

    TableFolder tables;
    // Needs tables to be built first. It is itself built before SetUp writes the files, so the
    // tests count on tables being read later than the constructor.
    Localization localization{tables.path()};
};

TEST_F(LocalizationTest, LooksUpInTheCurrentLanguageThenEnglishThenTheFallback) {
    struct Case {
        const char* language;
        const char* key;
        const char* fallback;
        const char* expected;
    };
    const Case cases[] = {
        {"en", "/Common/LevelText", nullptr, "Level"},
        {"kr", "/Common/LevelText", nullptr, "레벨"},
        {"kr", "/Common/OkText", nullptr, "OK"},  // untranslated: English rather than a key
        {"vi", "/Common/OkText", "x", "Đồng ý"},
        {"vi", "/Common/Missing", nullptr, "/Common/Missing"},
        {"vi", "/Common/Missing", "Default", "Default"},
        {"en", "/Settings/VersionText", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.key);
        // Also true when the language is already current, as in the second "kr" case.
        EXPECT_TRUE(localization.SetLanguage(c.language));
        // A null fallback picks the Get that returns the key. The test is on the pointer, so an
        // empty fallback is still passed on.
        EXPECT_EQ(c.fallback ? localization.Get(c.key, c.fallback) : localization.Get(c.key),
                  c.expected);
    }
}

TEST_F(LocalizationTest, UnknownCodesFallBackToEnglish) {
    localization.SetLanguage("vi");
    // Besides a code without a table, an empty one, a path and an overlong one must be refused.
    // The first refusal moves from Vietnamese to English; the rest must leave it there.
    for (const char* code : {"fr", "", "../en", "EN-but-much-too-long"}) {
        EXPECT_FALSE(localization.SetLanguage(code)) << code;
        EXPECT_EQ(localization.language(), "en") << code;
    }
    EXPECT_TRUE(Log::Contains("'fr' has no table"));
    EXPECT_EQ(localization.Get("/Common/LevelText"), "Level");
}

TEST_F(LocalizationTest, ABrokenTableIsLoggedAndTextsFallBack) {
    // Still true: the table file is there, even though its content is unusable.
    EXPECT_TRUE(localization.SetLanguage("xx"));
    EXPECT_TRUE(Log::Contains("xx.json: language table is not a JSON object"));
    EXPECT_EQ(localization.Get("/Common/LevelText"), "Level") << "English behind a broken table";

    TableFolder onlyBroken;
    onlyBroken.Write("en", "not json at all");
    Localization broken(onlyBroken.path());
    // With the English table broken as well, only the key or the caller's fallback is left.
    EXPECT_EQ(broken.Get("/Common/LevelText"), "/Common/LevelText");
    EXPECT_EQ(broken.Get("/Common/LevelText", "Level"), "Level");

    TableFolder empty;
    Localization missing(empty.path());
    EXPECT_EQ(missing.Get("/Common/OkText"), "/Common/OkText");
    EXPECT_TRUE(Log::Contains("language table is missing"));
}

TEST_F(LocalizationTest, EntriesThatAreNotTextsAreSkipped) {
    tables.Write("en", R"({"/A/Text": "fine", "/A/Number": 3, "/A/List": ["x"]})");
    // Makes the object read the replaced English table.
    localization.Reload();
    EXPECT_EQ(localization.Get("/A/Text"), "fine");
    // A skipped entry counts as missing, so the key comes back instead of "3".
    EXPECT_EQ(localization.Get("/A/Number"), "/A/Number");
    EXPECT_TRUE(Log::Contains("'/A/Number' is not a text"));
}

TEST_F(LocalizationTest, FormatFillsPlaceholders) {
    EXPECT_EQ(localization.Format("/ChallengePopUp/LockText", 25), "Complete level 25 to unlock");
    EXPECT_EQ(localization.Format("/Common/LevelText"), "Level");
}

TEST_F(LocalizationTest, LanguageChangedFiresOncePerChangeWithTheNewCode) {
    std::vector<std::string> heard;
    auto token =
        localization.languageChanged.Add([&](const std::string& code) { heard.push_back(code); });
    localization.SetLanguage("en");  // already current
    // Only this call and the "fr" one below change the language while the listener is attached.
    // The listener hears the code that took effect, so "fr" arrives as "en".
    localization.SetLanguage("kr");
    localization.SetLanguage("kr");
    localization.SetLanguage("fr");  // falls back to English: a change
    // After this the switch to Vietnamese must go unheard.
    localization.languageChanged.Remove(token);
    localization.SetLanguage("vi");
    EXPECT_EQ(heard, (std::vector<std::string>{"kr", "en"}));
}

TEST_F(LocalizationTest, ListsTheLanguagesThatHaveTables) {
    // In alphabetical order, and "xx" is listed although its table is broken.
    EXPECT_EQ(localization.AvailableLanguages(),
              (std::vector<std::string>{"en", "kr", "vi", "xx"}));
}

TEST(LocalizationFonts, EachLanguageGetsAFontThatDrawsIt) {
    Localization localization;
    const fs::path dejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    const fs::path notoCjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
    if (!fs::exists(dejaVu) || !fs::exists(notoCjk)) {
        // Ends the test here, as the paths below hold only where these packages are installed.
        GTEST_SKIP() << "the font packages are not installed here";
    }
    EXPECT_EQ(localization.FontFor("en").path, dejaVu);
    EXPECT_EQ(localization.FontFor("vi").path, dejaVu);
    FontFace korean = localization.FontFor("kr");
    EXPECT_EQ(korean.path, notoCjk);
    // A .ttc file holds several faces, so the path alone does not say which to draw with.
    EXPECT_EQ(korean.faceIndex, 1) << "the Korean face of the collection";
    EXPECT_EQ(localization.currentFont().path, dejaVu);
    localization.SetLanguage("kr");
    EXPECT_EQ(localization.currentFont().path, notoCjk);
    EXPECT_EQ(localization.FontFor("fr").path, dejaVu) << "other languages use the Latin font";
}

}  // namespace
}  // namespace eng
