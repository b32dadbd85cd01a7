// The result screen's share button and the consent check every result makes, played through
// the game as a player would reach them.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Resources.h"
#include "platform/StandInConsentService.h"
#include "support/HeadlessGame.h"

namespace tovarra::test {
namespace {

using eng::Json;

// Scene path of the button as the tap command expects it; it must match the object names in the
// scene.
constexpr const char* kShare = "Canvas/Panels/ResultPanel/View/Share";
constexpr double kResultSeconds = 4.0;

// Plays the game through JSON commands sent as text and judges it by the JSON answers, without
// touching the panel's objects.
class ResultShareTest : public ::testing::Test {
protected:
    // The consent script is set through a static call and would outlast the fixture, so it is put
    // back here, also after a failed ASSERT.
    ~ResultShareTest() override { StandInConsentService::SetScript(ConsentScript::Given); }

    Json Ask(const Json& command) { return game.Ask(command.dump()); }
    void WinLevelThree() {
        std::ifstream in(eng::Resources::Root() / "levels" / "Block" / "Level 3.replay");
        ASSERT_TRUE(in);
        for (std::string line; std::getline(in, line);) {
            // Each line of the recording is one command. Blank lines are skipped, and so is quit,
            // which would end the game before its result could be inspected.
            if (!line.empty() && line.find("\"quit\"") == std::string::npos) {
                game.Ask(line);
            }
        }
        Ask({{"cmd", "advance"}, {"seconds", kResultSeconds}});
        // Stops here if the recording no longer wins the level.
        ASSERT_TRUE(game.State().value("isLevelWon", false));
    }

    HeadlessGame game;
};

TEST_F(ResultShareTest, TheShareButtonSharesTheGamesLink) {
    WinLevelThree();
    // Nothing has been shared yet, so the single entry found later must come from the tap.
    EXPECT_EQ(Ask({{"cmd", "shares"}})["shares"], Json::array());
    const Json tap = Ask({{"cmd", "tap"}, {"path", kShare}});
    ASSERT_EQ(tap["ok"], true) << tap.dump();
    const Json shares = Ask({{"cmd", "shares"}})["shares"];
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_FALSE(shares[0]["url"].get<std::string>().empty());
}

TEST_F(ResultShareTest, APlayerWhoRefusedIsNotAskedAgainByALevelResult) {
    ASSERT_EQ(Ask({{"cmd", "consent"}, {"answer", "refused"}})["ok"], true);
    // Gives the game two frames to take up the refusal before the reference answer is read.
    Ask({{"cmd", "advance"}, {"frames", 2}});
    const Json before = Ask({{"cmd", "consent"}});
    ASSERT_EQ(before["adsInitialised"], true) << before.dump();
    ASSERT_EQ(before["adConsent"], false);
    // A form shown again would now be answered yes, so asking again would show.
    ASSERT_EQ(Ask({{"cmd", "consent"}, {"answer", "given"}})["ok"], true);
    WinLevelThree();
    const Json after = Ask({{"cmd", "consent"}});
    // Compares the whole stored text with the earlier one, so a consent that was cleared and asked
    // for again would be noticed.
    EXPECT_EQ(after["text"], before["text"]) << "the refusal was not wiped";
    EXPECT_EQ(after["asking"], false);
    EXPECT_EQ(after["adConsent"], false);
}

}  // namespace
}  // namespace tovarra::test
