// The shell's own commands beyond the engine basics: ui and tap on the gallery's canvas, and app
// events queued on the input state.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "AutomationTestRig.h"
#include "app/EngineSystems.h"
#include "app/ProjectSettings.h"
#include "engine/Layers.h"
#include "engine/World.h"
#include "engine/i18n/Localization.h"
#include "engine/input/InputState.h"

namespace tovarra {
namespace {

using eng::Json;
using testing::AutomationRig;

// Full paths from the canvas down, as the ui command reports them and as tap expects them.
// Renaming an object in the gallery scene breaks the tests here.
constexpr const char* kLanguageButton = "Canvas/Panel/Buttons/Language";
constexpr const char* kLockedButton = "Canvas/Panel/Buttons/Locked";
constexpr const char* kStatusLabel = "Canvas/Panel/Footer/Status";

// Returns a pointer into the list, or nullptr when no entry has that path. The caller must keep
// the Json alive and unchanged while using it. Entries without a path compare as an empty string,
// so they are passed over instead of throwing.
const Json* FindByPath(const Json& list, std::string_view path) {
    auto found = std::find_if(list.begin(), list.end(),
                              [&](const Json& entry) { return entry.value("path", "") == path; });
    return found == list.end() ? nullptr : &*found;
}

// Each test starts in the gallery scene with English text. Language and layers are shared between
// tests, so TearDown restores both, even after a test that switched the language.
class GalleryUi : public ::testing::Test {
protected:
    void SetUp() override {
        ProjectSettings::Load();
        eng::Localization::Shared().SetLanguage("en");
        ASSERT_TRUE(rig_.app().LoadScene("gallery"));
        // One frame runs so that the scene's components have updated before the first ui or tap
        // command looks at them.
        rig_.Ask(R"({"cmd":"advance","frames":1})");
    }
    void TearDown() override {
        eng::Localization::Shared().SetLanguage("en");
        eng::Layers::ResetToDefaults();
    }

    AutomationRig rig_;
};

TEST_F(GalleryUi, UiListsTheButtonsWithTheirStateAndTheLabelsWithTheirTexts) {
    Json ui = rig_.Ask(R"({"cmd":"ui"})");
    ASSERT_EQ(ui["ok"], true) << ui.dump();
    // The pointers refer into ui, which stays alive to the end of the test.
    const Json* language = FindByPath(ui["buttons"], kLanguageButton);
    const Json* locked = FindByPath(ui["buttons"], kLockedButton);
    ASSERT_NE(language, nullptr) << ui["buttons"].dump();
    ASSERT_NE(locked, nullptr) << ui["buttons"].dump();
    EXPECT_EQ((*language)["interactable"], true);
    EXPECT_EQ((*language)["text"], "Language");
    EXPECT_EQ((*locked)["interactable"], false);
    // All label texts are joined so that each expected text can be looked for without knowing
    // which label holds it. The samples are in several scripts, which also checks that non-Latin
    // text survives the JSON round trip.
    std::string texts;
    for (const Json& label : ui["labels"]) {
        texts += label["text"].get<std::string>() + "\n";
    }
    for (const char* expected : {"Daily Gift", "일일 선물", "Quà hằng ngày", "language en"}) {
        EXPECT_NE(texts.find(expected), std::string::npos) << expected << " in\n" << texts;
    }
    // Colour markup must be stripped from the listed text; a leftover opening tag would show up
    // here.
    EXPECT_EQ(texts.find("<color"), std::string::npos) << "labels are listed as players read them";
}

TEST_F(GalleryUi, ATapClicksLikeAPlayerAndTheScreenShowsIt) {
    Json tapped = rig_.Ask(Json{{"cmd", "tap"}, {"path", kLanguageButton}}.dump());
    ASSERT_EQ(tapped["ok"], true) << tapped.dump();
    EXPECT_EQ(tapped["clicked"], true);
    // Only a change away from English is required, so the test does not depend on which language
    // comes next.
    EXPECT_NE(eng::Localization::Shared().language(), "en");
    Json ui = rig_.Ask(R"({"cmd":"ui"})");
    const Json* status = FindByPath(ui["labels"], kStatusLabel);
    ASSERT_NE(status, nullptr);
    // The label is built from the new language and the click counter, so it proves that the
    // button's handler ran exactly once and the screen caught up, with no advance command in
    // between.
    EXPECT_EQ((*status)["text"],
              "language " + eng::Localization::Shared().language() + "   clicks 1");
}

struct RefusedTap {
    const char* name;
    Json command;
    const char* errorFragment;
};

// Failures print the command that was sent, not the bytes of the struct.
void PrintTo(const RefusedTap& c, std::ostream* out) {
    *out << c.command.dump();
}

class GalleryRefusedTap : public GalleryUi, public ::testing::WithParamInterface<RefusedTap> {};

// The language and the click counter are both checked, since a click would change the status label
// from "clicks 0" even if the language came back to English.
TEST_P(GalleryRefusedTap, AnswersAnErrorWithTheReasonAndClicksNothing) {
    Json answer = rig_.Ask(GetParam().command.dump());
    EXPECT_EQ(answer["ok"], false) << answer.dump();
    ASSERT_TRUE(answer["error"].is_string()) << answer.dump();
    EXPECT_NE(answer["error"].get<std::string>().find(GetParam().errorFragment), std::string::npos)
        << answer.dump();
    EXPECT_EQ(eng::Localization::Shared().language(), "en") << "nothing was clicked";
    Json ui = rig_.Ask(R"({"cmd":"ui"})");
    const Json* status = FindByPath(ui["labels"], kStatusLabel);
    ASSERT_NE(status, nullptr);
    EXPECT_EQ((*status)["text"], "language en   clicks 0");
}

// The cases cover two kinds of refusal: a path that names nothing tappable, and a bad 'path'
// field. Header is given as a path without a button, and it gets the same message as an object
// that does not exist.
INSTANTIATE_TEST_SUITE_P(
    Cases, GalleryRefusedTap,
    ::testing::Values(
        RefusedTap{"Disabled", {{"cmd", "tap"}, {"path", kLockedButton}}, "not interactable"},
        RefusedTap{"NoSuchObject",
                   {{"cmd", "tap"}, {"path", "Canvas/Panel/Buttons/Nope"}},
                   "\"Canvas/Panel/Buttons/Nope\": no button at that path"},
        RefusedTap{"NotAButton",
                   {{"cmd", "tap"}, {"path", "Canvas/Panel/Header"}},
                   "no button at that path"},
        RefusedTap{"Missing", {{"cmd", "tap"}}, "missing 'path'"},
        RefusedTap{"NotText", {{"cmd", "tap"}, {"path", 5}}, "'path' must be a text"},
        RefusedTap{"Empty", {{"cmd", "tap"}, {"path", ""}}, "'path' must not be empty"}),
    [](const ::testing::TestParamInfo<RefusedTap>& info) { return info.param.name; });

// An inactive button is refused with a different reason from a missing one, and it disappears from
// the ui list entirely, whereas a locked button stays listed as not interactable.
TEST_F(GalleryUi, AButtonTurnedOffIsNotVisibleToTaps) {
    eng::GameObject* button = rig_.app().world().Find(kLanguageButton);
    ASSERT_NE(button, nullptr);
    button->SetActive(false);
    Json answer = rig_.Ask(Json{{"cmd", "tap"}, {"path", kLanguageButton}}.dump());
    EXPECT_EQ(answer["ok"], false);
    EXPECT_NE(answer["error"].get<std::string>().find("not visible"), std::string::npos)
        << answer.dump();
    Json ui = rig_.Ask(R"({"cmd":"ui"})");
    EXPECT_EQ(FindByPath(ui["buttons"], kLanguageButton), nullptr);
}

struct AppEventCase {
    const char* name;
    Json command;
    eng::AppEvent queued;
    const char* answered;
    // Set for Resume alone, because a resume is ignored unless the game is already paused.
    bool pausedBefore = false;
};

void PrintTo(const AppEventCase& c, std::ostream* out) {
    *out << c.command.dump();
}

// The rig's world has no input state of its own, so the engine systems are installed here.
// systems_.input is then the object that the app command queues on.
class AppCommand : public ::testing::TestWithParam<AppEventCase> {
protected:
    void SetUp() override {
        systems_ = InstallEngineSystems(rig_.app().world(), {.headless = true});
        ASSERT_NE(systems_.input, nullptr);
    }

    AutomationRig rig_;
    EngineSystems systems_;
};

TEST_P(AppCommand, QueuesTheEventForTheNextFrameOnly) {
    if (GetParam().pausedBefore) {
        // Pausing first makes the later resume a real change. The extra frame takes the pause out
        // of the queue, so that only Resumed is expected in the frame under test.
        ASSERT_EQ(rig_.Ask(R"({"cmd":"app","pause":true})")["ok"], true);
        rig_.Ask(R"({"cmd":"advance","frames":1})");
    }
    Json answer = rig_.Ask(GetParam().command.dump());
    ASSERT_EQ(answer["ok"], true) << answer.dump();
    EXPECT_EQ(answer["event"], GetParam().answered);
    EXPECT_FALSE(systems_.input->HasAppEvent(GetParam().queued)) << "not before the frame starts";
    rig_.Ask(R"({"cmd":"advance","frames":1})");
    // The whole list is compared, so an additional event in the same frame would fail as well.
    EXPECT_EQ(systems_.input->appEvents(), std::vector<eng::AppEvent>{GetParam().queued});
    // A second frame clears the list; an event that stayed would be handled again in each frame.
    rig_.Ask(R"({"cmd":"advance","frames":1})");
    EXPECT_TRUE(systems_.input->appEvents().empty()) << "an event is heard in one frame";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AppCommand,
    ::testing::Values(
        AppEventCase{"Pause", {{"cmd", "app"}, {"pause", true}}, eng::AppEvent::Paused, "Paused"},
        AppEventCase{
            "Resume", {{"cmd", "app"}, {"pause", false}}, eng::AppEvent::Resumed, "Resumed", true},
        AppEventCase{
            "Focus", {{"cmd", "app"}, {"focus", true}}, eng::AppEvent::FocusGained, "FocusGained"},
        AppEventCase{
            "Blur", {{"cmd", "app"}, {"focus", false}}, eng::AppEvent::FocusLost, "FocusLost"}),
    [](const ::testing::TestParamInfo<AppEventCase>& info) { return info.param.name; });

struct RefusedApp {
    const char* name;
    Json command;
    const char* errorFragment;
};

void PrintTo(const RefusedApp& c, std::ostream* out) {
    *out << c.command.dump();
}

class AppCommandRefused : public ::testing::TestWithParam<RefusedApp> {};

TEST_P(AppCommandRefused, QueuesNothing) {
    AutomationRig rig;
    EngineSystems systems = InstallEngineSystems(rig.app().world(), {.headless = true});
    Json answer = rig.Ask(GetParam().command.dump());
    EXPECT_EQ(answer["ok"], false) << answer.dump();
    EXPECT_NE(answer["error"].get<std::string>().find(GetParam().errorFragment), std::string::npos)
        << answer.dump();
    // Queued events become visible only when a frame starts, so a check without this frame would
    // pass even if the refused command had queued something.
    rig.Ask(R"({"cmd":"advance","frames":1})");
    EXPECT_TRUE(systems.input->appEvents().empty());
}

// Exactly one of the two fields must be given, and it must be a real boolean: "yes", 1 and null
// are all refused. NullPause shows that a null field counts as present with the wrong type, not as
// missing.
INSTANTIATE_TEST_SUITE_P(
    Cases, AppCommandRefused,
    ::testing::Values(
        RefusedApp{"Neither", {{"cmd", "app"}}, "give one of 'pause' or 'focus'"},
        RefusedApp{"Both", {{"cmd", "app"}, {"pause", true}, {"focus", true}}, "only one"},
        RefusedApp{
            "TextPause", {{"cmd", "app"}, {"pause", "yes"}}, "'pause' must be true or false"},
        RefusedApp{"NumberFocus", {{"cmd", "app"}, {"focus", 1}}, "'focus' must be true or false"},
        RefusedApp{"NullPause", {{"cmd", "app"}, {"pause", nullptr}}, "'pause' must be true"}),
    [](const ::testing::TestParamInfo<RefusedApp>& info) { return info.param.name; });

// Three commands are sent before a single frame. The resume changes nothing because the game is
// not paused, the first pause counts, and the second repeats a state already asked for, so one
// Paused event remains.
TEST(AppCommandRepeats, AreHeardOnceLikeTheSystemsOwnNotices) {
    AutomationRig rig;
    EngineSystems systems = InstallEngineSystems(rig.app().world(), {.headless = true});
    rig.Ask(R"({"cmd":"app","pause":false})");
    rig.Ask(R"({"cmd":"app","pause":true})");
    rig.Ask(R"({"cmd":"app","pause":true})");
    rig.Ask(R"({"cmd":"advance","frames":1})");
    EXPECT_EQ(systems.input->appEvents(), std::vector<eng::AppEvent>{eng::AppEvent::Paused})
        << "no resume while running, one pause for two";
}

// Without InstallEngineSystems there is no input state in the world, so the command must answer
// with an error instead of accepting an event that nobody would receive.
TEST(AppCommandWithoutInput, SaysThereIsNothingToQueueOn) {
    AutomationRig rig;
    Json answer = rig.Ask(R"({"cmd":"app","pause":true})");
    EXPECT_EQ(answer["ok"], false);
    EXPECT_NE(answer["error"].get<std::string>().find("no input state"), std::string::npos)
        << answer.dump();
}

}  // namespace
}  // namespace tovarra
