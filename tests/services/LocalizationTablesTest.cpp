// The language tables against each other and against every key code and content use.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace tovarra {
namespace {

namespace fs = std::filesystem;

// Set at build time. The source folder and the reported file names are worked out from its parent,
// so it has to be given without a trailing slash: the parent of "a/assets/" is "a/assets", not
// "a".
const fs::path kAssets = TOVARRA_DEFAULT_ASSETS_DIR;
constexpr const char* kLanguages[] = {"en", "kr", "vi"};

// A file that cannot be opened comes back as an empty text: TableOf then throws in the parser,
// while UsedKeys just finds no key in it.
std::string ReadWhole(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

std::map<std::string, std::string> TableOf(const std::string& language) {
    const nlohmann::json table =
        nlohmann::json::parse(ReadWhole(kAssets / "i18n" / (language + ".json")));
    std::map<std::string, std::string> entries;
    for (const auto& [key, value] : table.items()) {
        // Throws when a value is not a text, so a nested object or a number in a table fails the
        // test that reads it.
        entries[key] = value.get<std::string>();
    }
    return entries;
}

// Every "/Group/Key" written as a whole text in the game's sources and content, with where it
// was seen. Lines naming a prefix (keys completed by a number at run time) are left out.
std::map<std::string, std::string> UsedKeys() {
    // The quotes are part of the match, so a key counts when it fills a whole literal:
    // "/Common/LevelText" matches, "/Common/LevelText/More" and "/common/x" do not. Group 1 is the
    // key without its quotes.
    const std::regex literal(R"re("(/[A-Z][A-Za-z0-9]*/[A-Za-z0-9_]+)")re");
    std::map<std::string, std::string> used;
    const fs::path sources = kAssets.parent_path() / "src";
    for (const fs::path& root : {sources, kAssets}) {
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            const fs::path& file = entry.path();
            const std::string ext = file.extension().string();
            const bool wanted = ext == ".h" || ext == ".cpp" || ext == ".json";
            // The tables are left out of the scan; otherwise each key in one of them would count
            // as used by the game.
            if (!entry.is_regular_file() || !wanted || file.parent_path().filename() == "i18n") {
                continue;
            }
            std::istringstream lines(ReadWhole(file));
            std::string line;
            while (std::getline(lines, line)) {
                if (line.find("Prefix") != std::string::npos) {
                    continue;
                }
                for (std::sregex_iterator it(line.begin(), line.end(), literal), end; it != end;
                     ++it) {
                    // emplace keeps the first sighting, so a key used in several files is reported
                    // with just one of them.
                    used.emplace((*it)[1].str(),
                                 fs::relative(file, kAssets.parent_path()).string());
                }
            }
        }
    }
    return used;
}

TEST(LocalizationTables, EveryLanguageHasTheSameKeys) {
    const auto english = TableOf("en");
    for (const char* language : kLanguages) {
        const auto table = TableOf(language);
        for (const auto& [key, text] : english) {
            EXPECT_TRUE(table.contains(key)) << language << " lacks " << key;
        }
        for (const auto& [key, text] : table) {
            EXPECT_TRUE(english.contains(key)) << language << " has " << key << ", English not";
            EXPECT_FALSE(text.empty()) << language << " leaves " << key << " empty";
        }
    }
}

TEST(LocalizationTables, EveryKeyCodeOrContentUsesIsInEveryTable) {
    const auto used = UsedKeys();
    // Without this floor a wrong folder could give an empty set, and the loops below would pass
    // having checked nothing.
    ASSERT_GT(used.size(), 30u) << "the scan found too few keys to be looking in the right place";
    EXPECT_TRUE(used.contains("/Common/LevelText"));
    for (const char* language : kLanguages) {
        const auto table = TableOf(language);
        for (const auto& [key, where] : used) {
            EXPECT_TRUE(table.contains(key))
                << key << " (used in " << where << ") is missing from " << language << ".json";
        }
    }
}

// A table that is English under another name would read as complete but show nothing new.
TEST(LocalizationTables, KoreanAndVietnameseAreTranslated) {
    const auto english = TableOf("en");
    for (const char* language : {"kr", "vi"}) {
        std::size_t same = 0;
        for (const auto& [key, text] : TableOf(language)) {
            // at() throws for a key English lacks, so this count relies on the tables sharing
            // their keys.
            same += english.at(key) == text ? 1 : 0;
        }
        // Fewer than a tenth may match English: of 200 keys, 19 pass (190 < 200) and 20 do not.
        EXPECT_LT(same * 10, english.size()) << language << " repeats English in " << same;
    }
}

}  // namespace
}  // namespace tovarra
