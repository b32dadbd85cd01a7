// The consent form a player answers in a window: agree, refuse, or close it by the back key.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/World.h"
#include "platform/StandInConsentService.h"
#include "services/ConsentPanel.h"
#include "support/HeadlessGame.h"

namespace tovarra::test {
namespace {

using eng::Json;

constexpr const char* kChoices = "Canvas/Panels/ConsentPanel/Card/Card/Panel/Choices/";
// The intro and loader have handed over to the main scene by then.
constexpr int kMainSceneFrames = 700;
// The back key is taken only this long after a panel opened.
constexpr double kBackReadySeconds = 1.2;

// One way to end the form, with the answer the callback should receive for it.
struct PanelCase {
    const char* name;
    // A choice to tap, or none for the back key.
    const char* choice;
    // Three outcomes: true for agreeing, false for refusing, and nullopt for a form closed without
    // an answer.
    std::optional<bool> answer;
};

// Runs a headless game by JSON commands, while the panel itself is opened directly in C++. The
// game must first be advanced to the main scene, since the panel instance is looked up only then.
class ConsentPanelTest : public ::testing::TestWithParam<PanelCase> {
protected:
    Json Ask(const Json& command) { return game.Ask(command.dump()); }
    void Advance(double seconds) { Ask({{"cmd", "advance"}, {"seconds", seconds}}); }

    HeadlessGame game;
};

TEST_P(ConsentPanelTest, ThePlayersAnswerIsTheOneHeard) {
    Ask({{"cmd", "advance"}, {"frames", kMainSceneFrames}});
    ConsentPanel* panel = ConsentPanel::Instance();
    ASSERT_NE(panel, nullptr);
    // In the BackKey case the expected answer equals the starting value of answer, so only this
    // count proves that the callback ran. It also catches a second call.
    int heard = 0;
    std::optional<bool> answer;
    panel->SetUp([&](std::optional<bool> given) {
        ++heard;
        answer = given;
    });
    // Needed for the back key, which is ignored earlier; the tap cases wait as well, so every case
    // runs the same timeline.
    Advance(kBackReadySeconds);
    ASSERT_TRUE(panel->isOpen());
    if (GetParam().choice != nullptr) {
        const Json tap = Ask({{"cmd", "tap"}, {"path", std::string(kChoices) + GetParam().choice}});
        ASSERT_EQ(tap["ok"], true) << tap.dump();
    } else {
        // Down and up are separate commands, so the key is not left held after the press.
        Ask({{"cmd", "press"}, {"key", "back"}, {"down", true}});
        Ask({{"cmd", "press"}, {"key", "back"}, {"down", false}});
    }
    Advance(0.5);
    EXPECT_FALSE(panel->isOpen());
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(answer, GetParam().answer);
}

INSTANTIATE_TEST_SUITE_P(Answers, ConsentPanelTest,
                         ::testing::Values(PanelCase{"Agree", "Choice 1", true},
                                           PanelCase{"Refuse", "Choice 2", false},
                                           PanelCase{"BackKey", nullptr, std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

// Tests the service without a game: the storage functions work on a local string, and the
// presenter shows nothing but keeps the callback, so the test decides when and how the form is
// answered.
TEST(ConsentForm, TheFormsAnswerIsStoredAndAClosedFormStoresNothing) {
    // Declared before the service, whose storage functions hold references to it, so it outlives
    // them.
    std::string stored;
    StandInConsentService service({.read = [&] { return stored; },
                                   .write = [&](const std::string& text) { stored = text; },
                                   .erase = [&] { stored.clear(); }},
                                  "2878", true);
    StandInConsentService::FormAnswer pending;
    service.SetFormPresenter([&](StandInConsentService::FormAnswer answer) { pending = answer; });
    std::string error = "unset";
    service.RequestConsentInfoUpdate(false, [](const std::string&) {});
    service.LoadAndShowConsentFormIfRequired([&](const std::string& e) { error = e; });
    ASSERT_TRUE(pending);
    EXPECT_TRUE(service.isFormShowing());
    // Closing without a choice reports an error and leaves ads disallowed, which keeps the
    // question open for the second request below.
    pending(std::nullopt);
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(service.CanRequestAds());
    EXPECT_EQ(stored, "");

    service.LoadAndShowConsentFormIfRequired([&](const std::string& e) { error = e; });
    // A refusal is an answer too: ads may be requested afterwards, and the stored text is the one
    // built for false with the same provider string the service was given.
    pending(false);
    EXPECT_EQ(error, "");
    EXPECT_TRUE(service.CanRequestAds());
    EXPECT_EQ(stored, StandInConsentService::AdditionalConsentFor(false, "2878"));
}

}  // namespace
}  // namespace tovarra::test
