/*
 * Checks the language tables in the default assets folder rather than ones made up for a test. The
 * files are parsed directly to compare keys, placeholders and script between languages, and a
 * default Localization is then asked for particular keys and one formatted text. English is the
 * reference: a key added there must be added to the Korean and Vietnamese tables too.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>

#include "engine/i18n/Localization.h"

namespace eng {
namespace {

const std::filesystem::path kTables = std::filesystem::path(TOVARRA_DEFAULT_ASSETS_DIR) / "i18n";

nlohmann::json ReadTable(const char* code) {
    std::ifstream file(kTables / (std::string(code) + ".json"));
    // With exceptions off, a missing or malformed file gives a discarded value, which is_object()
    // reports as false.
    return nlohmann::json::parse(file, nullptr, false);
}

std::set<std::string> Placeholders(const std::string& text) {
    static const std::regex placeholder(R"(\{\d+\})");
    // A set ignores order and repeats, so a translation may move or reuse a number: "{1} {0} {0}"
    // gives {0} and {1}.
    std::set<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder);
         it != std::sregex_iterator(); ++it) {
        found.insert(it->str());
    }
    return found;
}

bool HasHangul(const std::string& text) {
    // Hangul syllables U+AC00 to U+D7A3 start with the UTF-8 lead bytes 0xEA to 0xED.
    return std::any_of(text.begin(), text.end(), [](char c) {
        // Char may be signed, and then 0xEB would be negative and miss the range. Continuation
        // bytes lie in 0x80 to 0xBF and so never match by themselves.
        auto byte = static_cast<unsigned char>(c);
        return byte >= 0xEA && byte <= 0xED;
    });
}

// "/Group/Key"; the mode names are looked up as "Common/Mode" + number, without the slash.
const std::regex kKeyShape(R"(/[A-Za-z]+/[A-Za-z0-9]+|Common/Mode\d)");

TEST(ShippedTables, EveryLanguageHasEveryKeyWithTheSamePlaceholders) {
    nlohmann::json english = ReadTable("en");
    ASSERT_TRUE(english.is_object());
    for (const char* code : {"kr", "vi"}) {
        SCOPED_TRACE(code);
        nlohmann::json table = ReadTable(code);
        ASSERT_TRUE(table.is_object());
        // Equal sizes together with the contains check below mean the same set of keys, with no
        // extras in the translation.
        EXPECT_EQ(table.size(), english.size());
        for (const auto& [key, text] : english.items()) {
            EXPECT_TRUE(std::regex_match(key, kKeyShape)) << key;
            // Stops before table[key], which would insert a null for a missing key and make get
            // throw.
            ASSERT_TRUE(table.contains(key)) << key;
            const std::string translated = table[key].get<std::string>();
            EXPECT_FALSE(translated.empty()) << key;
            EXPECT_EQ(Placeholders(translated), Placeholders(text.get<std::string>())) << key;
        }
    }
}

TEST(ShippedTables, TranslationsAreRealAndTheKeysTheScreensAskForExist) {
    Localization localization;
    // Includes mode names without the leading slash, since the lookup uses the key exactly as
    // given.
    const char* const keys[] = {"/Common/LevelText",
                                "/Message/ComingSoonText",
                                "/Common/ComingSoonText",
                                "/Settings/VersionText",
                                "/Common/RandomLevelText2",
                                "/ChallengePopUp/LockText",
                                "/Common/TitleAchievement0",
                                "/Common/TitleAchievement4",
                                "/Rate/ThankForReviewText",
                                "/NewMode/NewModeUnlockedText",
                                "/Common/MessageText",
                                "/Common/FreeSpinIn",
                                "Common/Mode0",
                                "Common/Mode6"};
    for (const char* key : keys) {
        EXPECT_TRUE(localization.Has(key)) << key;
    }
    int hangulTexts = 0;
    int sameAsEnglish = 0;
    nlohmann::json english = ReadTable("en");
    nlohmann::json korean = ReadTable("kr");
    nlohmann::json vietnamese = ReadTable("vi");
    for (const auto& [key, text] : english.items()) {
        // A bool adds 0 or 1, so this counts texts with at least one Hangul syllable.
        hangulTexts += HasHangul(korean[key].get<std::string>());
        sameAsEnglish += vietnamese[key] == text;
    }
    // Multiplies before dividing to keep the integer result exact enough: for 100 texts the bound
    // is 90, so at least 91 must contain Hangul.
    EXPECT_GT(hangulTexts, static_cast<int>(english.size()) * 9 / 10) << "Korean texts in Hangul";
    // Up to four texts may be the same in both languages.
    EXPECT_LT(sameAsEnglish, 5) << "Vietnamese texts left in English";
    ASSERT_TRUE(localization.SetLanguage("vi"));
    // Needs both the Vietnamese text and its placeholder to be right.
    EXPECT_EQ(localization.Format("/ChallengePopUp/LockText", 20), "Hoàn thành màn 20 để mở khóa");
}

}  // namespace
}  // namespace eng
