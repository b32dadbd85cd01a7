// The settings and language screens driven as a player would, through `ui` and `tap`.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "core/common/GameMode.h"
#include "core/common/PrefInfo.h"
#include "engine/i18n/Localization.h"
#include "services/AnalyticsManager.h"
#include "support/HeadlessGame.h"

namespace tovarra {
namespace {

using eng::Json;

constexpr int kSettingsStartUpFrames = 720;
// Both card paths end in a slash, so an object's name is appended directly: kSettingsCard +
// "Sound" is the path of the sound switch.
constexpr const char* kSettingsCard = "Canvas/Panels/SettingPanel/View/Card/";
constexpr const char* kLanguageCard = "Canvas/Panels/LanguagePanel/View/Card/";
constexpr const char* kHomeSettings = "Canvas/Menu/Home/View/Settings";

// Drives a whole headless game through JSON commands: Ask sends one and returns the parsed answer,
// and the other helpers are built on it. The language and the sent analytics events live outside
// the game object, so SetUp resets them for each test and TearDown puts English back for whatever
// runs next. The unlocked level has to be stored before the Intro scene loads, because start-up
// reads it to choose where it ends.
class SettingsDrivenTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Localization::Shared().SetLanguage("en");
        AnalyticsManager::ClearSentEvents();
        // Past the first level, so start-up ends on the home screen.
        Ask({{"cmd", "pref_set"},
             {"key", PrefInfo::TotalUnlockedLevelKey(GameMode::Block)},
             {"int", 3}});
        ASSERT_TRUE(game.app().LoadScene("Intro"));
        Ask({{"cmd", "advance"}, {"frames", kSettingsStartUpFrames}});
    }
    void TearDown() override { eng::Localization::Shared().SetLanguage("en"); }

    Json Ask(const Json& command) { return game.Ask(command.dump()); }
    // A fatal assertion leaves only this helper, not the test that called it, so after a failed
    // tap the test goes on and may report follow-up failures. The two frames afterwards give the
    // game time to act on the tap before the next query.
    void Tap(const std::string& path) {
        const Json answer = Ask({{"cmd", "tap"}, {"path", path}});
        ASSERT_TRUE(answer.value("ok", false)) << path << ": " << answer.dump();
        Ask({{"cmd", "advance"}, {"frames", 2}});
    }
    // A key that is not stored reads as -1, which cannot be mistaken for a switch's 0 or 1.
    int Pref(const std::string& key) {
        const Json answer = Ask({{"cmd", "pref_get"}, {"key", key}});
        return answer.value("found", false) ? answer["value"].get<int>() : -1;
    }
    std::string TextPref(const std::string& key) {
        return Ask({{"cmd", "pref_get"}, {"key", key}}).value("value", "");
    }
    // The label at `path`, or "" when it is not shown.
    std::string LabelAt(const std::string& path) {
        // The label list is fetched anew on each call, so the answer reflects the frame just
        // reached. A label that is listed with an empty text gives the same "" as one that is
        // missing.
        const Json ui = Ask({{"cmd", "ui"}});
        for (const Json& label : ui["labels"]) {
            if (label.value("path", "") == path) {
                return label.value("text", "");
            }
        }
        return "";
    }
    // The open panels in the order the game reports them; the tests take the last one as the panel
    // on top.
    std::vector<std::string> Panels() {
        return Ask({{"cmd", "state"}})["panels"].get<std::vector<std::string>>();
    }

    test::HeadlessGame game{false};
};

TEST_F(SettingsDrivenTest, EverySwitchFollowsTheTapIntoTheProfileAndTheLabel) {
    Tap(kHomeSettings);
    ASSERT_EQ(Panels().back(), "SettingPanel");
    struct Row {
        const char* object;
        const char* key;
    };
    // Each row starts on, so the first tap must store 0 and the second 1. The object's name and
    // the preference key are listed apart because they can differ, as with "Sound" and "SoundOn".
    for (const Row& row :
         {Row{"Sound", "SoundOn"}, Row{"Music", "MusicOn"}, Row{"Vibration", "Vibration"}}) {
        SCOPED_TRACE(row.object);
        const std::string path = std::string(kSettingsCard) + row.object;
        EXPECT_EQ(LabelAt(path + "/On"), "On");
        Tap(path);
        EXPECT_EQ(Pref(row.key), 0);
        EXPECT_EQ(LabelAt(path + "/Off"), "Off");
        EXPECT_EQ(LabelAt(path + "/On"), "") << "one face of a switch at a time";
        Tap(path);
        EXPECT_EQ(Pref(row.key), 1);
        EXPECT_EQ(LabelAt(path + "/On"), "On");
    }
    Tap(std::string(kSettingsCard) + "Settings Layout/Close");
    // Closing the settings may leave no panel open, and back() on an empty vector is undefined,
    // hence the check for empty first.
    EXPECT_NE(Panels().empty() ? "" : Panels().back(), "SettingPanel");
}

TEST_F(SettingsDrivenTest, VietnameseRelabelsTheScreenAtOnceAndEnglishComesBack) {
    Tap(kHomeSettings);
    EXPECT_EQ(LabelAt(std::string(kSettingsCard) + "Title"), "Settings");
    Tap(std::string(kSettingsCard) + "Language");
    ASSERT_EQ(Panels().back(), "LanguagePanel");
    Tap(std::string(kLanguageCard) + "Languages/Vietnamese");
    EXPECT_EQ(TextPref("Language"), "vi");
    // The language panel is still open here, so these labels belong to screens beneath it. They
    // must change without being closed and opened again.
    EXPECT_EQ(LabelAt(std::string(kSettingsCard) + "Title"), "Cài đặt");
    EXPECT_EQ(LabelAt(std::string(kSettingsCard) + "Sound/Caption"), "Âm thanh");
    EXPECT_EQ(LabelAt(std::string(kSettingsCard) + "Language/Code"), "VI");
    EXPECT_EQ(LabelAt("Canvas/Menu/Home/View/Settings/Caption"), "Cài đặt")
        << "the home card beneath follows too";
    const Json ui = Ask({{"cmd", "ui"}});
    // Text keys start with a slash, as in "/Common/GameText0". A shown label that starts with one
    // therefore had no text found for its key.
    for (const Json& label : ui["labels"]) {
        const std::string text = label.value("text", "");
        EXPECT_FALSE(text.starts_with("/")) << label.dump() << " shows a key, not a text";
    }
    Tap(std::string(kLanguageCard) + "Languages/English");
    EXPECT_EQ(TextPref("Language"), "en");
    EXPECT_EQ(LabelAt(std::string(kSettingsCard) + "Title"), "Settings");
    EXPECT_TRUE(AnalyticsManager::WasSent("Panel_LanguageOpen"));
    EXPECT_TRUE(AnalyticsManager::WasSent("Panel_LanguageSwitch_vi"));
    EXPECT_TRUE(AnalyticsManager::WasSent("Panel_LanguageSwitch_en"));
}

TEST_F(SettingsDrivenTest, FromThePausePanelTheSettingsPauseTheLevelAndResumeIt) {
    // The level is started by command rather than through the home screen; half a second of play
    // then passes before the pause button is tapped.
    ASSERT_TRUE(Ask({{"cmd", "play"}, {"mode", "Block"}, {"level", 5}}).value("ok", false));
    Ask({{"cmd", "advance"}, {"seconds", 0.5}});
    Tap("Canvas/GameUI/View/Safe Area/Pause");
    Tap("Canvas/Panels/PausePanel/Settings Button/Settings");
    EXPECT_EQ(Panels().back(), "SettingPanel");
    // The game's clock is stopped while the settings are open over a level. Taps still work, since
    // Tap advances by frames.
    EXPECT_EQ(Ask({{"cmd", "state"}})["timeScale"], 0.0);
    // Any text will do: this shows that the layout with a Resume button is up, without tying the
    // test to its wording.
    EXPECT_NE(LabelAt(std::string(kSettingsCard) + "Pause Layout/Resume/Caption"), "");
    Tap(std::string(kSettingsCard) + "Pause Layout/Resume");
    EXPECT_EQ(Ask({{"cmd", "state"}})["timeScale"], 1.0);
    // Resume has to close the settings and the pause panel under them, leaving the game's own UI
    // on top.
    EXPECT_EQ(Panels().back(), "GameUI");
}

}  // namespace
}  // namespace tovarra

namespace tovarra {
namespace {

// The stored language is the one the first screen speaks: here level 1's tutorial.
TEST(StoredLanguage, AStoredKoreanIsAppliedAtStart) {
    // Starting from English means that Korean can only come from the stored preference, which is
    // written before the Intro scene loads.
    eng::Localization::Shared().SetLanguage("en");
    test::HeadlessGame game(false);
    game.Ask(R"({"cmd":"pref_set","key":"Language","text":"kr"})");
    ASSERT_TRUE(game.app().LoadScene("Intro"));
    game.Ask(R"({"cmd":"advance","frames":720})");
    const Json ui = game.Ask(R"({"cmd":"ui"})");
    std::string tutorial;
    for (const Json& label : ui["labels"]) {
        if (label.value("path", "") == "Canvas/OnScreenKeys/Safe Area/Move Text") {
            tutorial = label.value("text", "");
        }
    }
    EXPECT_EQ(tutorial, eng::Localization::Shared().Get("/Common/GameText0"));
    EXPECT_EQ(eng::Localization::Shared().language(), "kr");
    // If the stored language were ignored, the tutorial and the lookup above would both be English
    // and would still agree. This check and the one on the language code rule that out.
    EXPECT_NE(tutorial, "Press the arrows to move");
    // The localization object is shared by the whole process, so later tests would otherwise start
    // in Korean.
    eng::Localization::Shared().SetLanguage("en");
}

}  // namespace
}  // namespace tovarra
