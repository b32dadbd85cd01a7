// The file standing in for remote configuration: bad files are named and change nothing.
#include "services/RemoteConfigFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/common/PrefInfo.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "services/AnalyticsManager.h"
#include "services/Config.h"
#include "support/ScratchFolder.h"

namespace tovarra {
namespace {

namespace fs = std::filesystem;

// PrefInfo's store and Config's flags are static, so each test gets an empty store in memory and
// both flags off, and resets them for the next.
class RemoteConfigFileTest : public ::testing::Test {
public:
    void SetUp() override {
        store_ = eng::KeyValueStore::OpenInMemory();
        PrefInfo::SetStore(store_.get());
        Config::homeAd = false;
        Config::focusAd = false;
        eng::Log::ClearCaptured();
    }
    void TearDown() override {
        // Detached before store_ is destroyed with the fixture, since PrefInfo was given a plain
        // pointer to it.
        PrefInfo::SetStore(nullptr);
        Config::homeAd = false;
        Config::focusAd = false;
    }
    // Writes to the same file each time, so a second call replaces the first text. The temporary
    // stream closes at the end of its statement, so the text is written before the path is
    // returned.
    fs::path Write(const std::string& text) {
        fs::path file = folder_ / "remote.json";
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
    // Error lines that name `file` and contain `fragment`.
    static int ErrorsNaming(const fs::path& file, const std::string& fragment) {
        int count = 0;
        for (const auto& line : eng::Log::Captured()) {
            // Each line adds 0 or 1: level, path and reason have to meet in the same line to
            // count.
            count += line.level == eng::LogLevel::Error &&
                     line.text.find(file.string()) != std::string::npos &&
                     line.text.find(fragment) != std::string::npos;
        }
        return count;
    }

    test_support::ScratchFolder folder_{"tovarra-remote"};
    std::unique_ptr<eng::KeyValueStore> store_;
};

// Each case builds its own path or file, loads it and applies the result anyway, which has to
// leave the store empty.
TEST_F(RemoteConfigFileTest, ABadFileIsNamedWithItsReasonAndChangesNothing) {
    struct Case {
        const char* what;
        std::function<fs::path(RemoteConfigFileTest&)> make;
        const char* reason;
    };
    const Case cases[] = {
        {"missing", [](RemoteConfigFileTest& t) { return t.folder_ / "nowhere.json"; },
         "there is no such file"},
        {"a folder", [](RemoteConfigFileTest& t) { return t.folder_.Path(); },
         "it is a folder, not a file"},
        {"empty", [](RemoteConfigFileTest& t) { return t.Write(""); }, "not valid JSON"},
        {"not JSON", [](RemoteConfigFileTest& t) { return t.Write("level_show_rate = 12"); },
         "not valid JSON"},
        {"nested too deeply",
         [](RemoteConfigFileTest& t) {
             // 100000 arrays inside one object make 100001 levels. Nesting this deep could exhaust
             // the stack of a recursive parser, so the file is refused with the depth as its
             // reason.
             return t.Write(R"({"Config":)" + std::string(100000, '[') + std::string(100000, ']') +
                            "}");
         },
         "nested 100001 levels deep"},
        {"an array", [](RemoteConfigFileTest& t) { return t.Write(R"([{"NewGame":"x"}])"); },
         "expected a JSON object of remote keys, found array"},
        {"a bare number", [](RemoteConfigFileTest& t) { return t.Write("12"); },
         "expected a JSON object of remote keys, found number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so the count of one below cannot include a line from the case
        // before.
        eng::Log::ClearCaptured();
        fs::path file = c.make(*this);
        RemoteConfigFile remote = RemoteConfigFile::Load(file);
        EXPECT_FALSE(remote.IsLoaded());
        EXPECT_TRUE(remote.values().empty());
        EXPECT_EQ(ErrorsNaming(file, c.reason), 1) << "one error line with the path and reason";
        AnalyticsManager::ApplyRemoteConfig(remote);
        EXPECT_TRUE(store_->All().empty()) << "the defaults stay in force";
    }
}

TEST_F(RemoteConfigFileTest, AKeyOfTheWrongFormIsLeftOutAndTheOthersApply) {
    // Five entries break a rule of their own: a text for a number, 99999999 above the limit of
    // 604800, a number for a text, a text that is no JSON object, and an unknown key.
    // SkinRescueSkip alone is good.
    fs::path file = Write(R"({
        "level_show_rate": "twelve",
        "TimeBetweenPopup": 99999999,
        "NewGame": 5,
        "Config": "not json",
        "SkinRescueSkip": "No thanks",
        "Sparkle": true
    })");
    RemoteConfigFile remote = RemoteConfigFile::Load(file);
    // Wrong entries do not make the file fail as a whole; they are dropped one by one.
    EXPECT_TRUE(remote.IsLoaded());
    EXPECT_EQ(ErrorsNaming(file, "'level_show_rate' must be a whole number"), 1);
    EXPECT_EQ(ErrorsNaming(file, "'TimeBetweenPopup' must be a whole number from 0 to 604800"), 1);
    EXPECT_EQ(ErrorsNaming(file, "'NewGame' must be a text"), 1);
    EXPECT_EQ(ErrorsNaming(file, "'Config' must be a JSON object"), 1);
    EXPECT_TRUE(eng::Log::Contains("'Sparkle' is no remote key"));
    AnalyticsManager::ApplyRemoteConfig(remote);
    // A single entry in the store shows that none of the rejected keys was written, not even with
    // a default.
    ASSERT_EQ(store_->All().size(), 1u);
    EXPECT_EQ(PrefInfo::GetString("SkinRescueSkip", ""), "No thanks");
}

TEST_F(RemoteConfigFileTest, AGoodFileIsCopiedIntoTheProfileAndConfig) {
    struct Case {
        const char* what;
        const char* text;
    };
    // Values as the service's texts, or in their natural JSON form.
    const Case cases[] = {
        {"as texts", R"({"level_show_rate":"12","TimeBetweenPopup":"45","NewGame":"com.example",
                         "PopUpInternet":"RETRY","Config":"{\"homeAd\":true}"})"},
        {"as numbers and objects", R"({"level_show_rate":12,"TimeBetweenPopup":45,
                         "NewGame":"com.example","PopUpInternet":"RETRY","Config":{"homeAd":true,"focusAd":true}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both cases share the store and the flags, so they are reset here; otherwise the second
        // could pass on the values of the first.
        store_->DeleteAll();
        Config::homeAd = false;
        Config::focusAd = false;
        eng::Log::ClearCaptured();
        AnalyticsManager::ApplyRemoteConfig(RemoteConfigFile::Load(Write(c.text)));
        // The fallbacks 10 and 90 differ from the expected 12 and 45, so a key that was not stored
        // fails the check.
        EXPECT_EQ(PrefInfo::GetInt("level_show_rate", 10), 12);
        EXPECT_EQ(PrefInfo::GetInt("TimeBetweenPopup", 90), 45);
        EXPECT_EQ(PrefInfo::GetString("NewGame", ""), "com.example");
        EXPECT_EQ(PrefInfo::GetString("PopUpInternet", ""), "RETRY");
        EXPECT_FALSE(store_->HasKey("SkinRescueSkip")) << "a key the file leaves out is untouched";
        EXPECT_TRUE(Config::homeAd);
        // The first case leaves focusAd out and it stays false; string_view compares the
        // characters of the name, not the pointers.
        EXPECT_EQ(Config::focusAd, std::string_view(c.what) == "as numbers and objects");
        for (const auto& line : eng::Log::Captured()) {
            EXPECT_EQ(line.level, eng::LogLevel::Info) << line.text;
        }
    }
}

TEST_F(RemoteConfigFileTest, ConfigFlagsTheRemoteValueLeavesOutTakeTheirDefaults) {
    // Both flags start true, so the false below comes from applying the empty object and not from
    // their starting value.
    Config::homeAd = true;
    Config::focusAd = true;
    AnalyticsManager::ApplyRemoteConfig(RemoteConfigFile::Load(Write(R"({"Config":{}})")));
    EXPECT_FALSE(Config::homeAd);
    EXPECT_FALSE(Config::focusAd);
}

}  // namespace
}  // namespace tovarra
