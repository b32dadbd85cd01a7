// sounds: what the silent audio back-end of a headless run was asked to play.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "AutomationTestRig.h"
#include "engine/World.h"
#include "engine/audio/AudioClip.h"
#include "services/SettingPanel.h"
#include "services/SoundManager.h"

namespace tovarra {
namespace {

using eng::Json;
using testing::AutomationRig;

// The rig is built before SetUp runs, so anything it plays on the way up is already in the list of
// sounds. Asking once in SetUp empties that list, which leaves each test with only the sounds it
// starts itself.
class SoundsCommand : public ::testing::Test {
protected:
    void SetUp() override {
        // The flag is static and outlives a test, so it is set here instead of relying on what
        // earlier code left in it.
        SettingPanel::isSFXEnabled = true;
        sound_ = rig_.app().world().CreateObject("Sound").AddComponent<SoundManager>();
        rig_.Ask(R"({"cmd":"sounds"})");  // forget what setting up played
    }

    AutomationRig rig_;
    SoundManager* sound_ = nullptr;
};

TEST_F(SoundsCommand, ListsTheSoundsStartedSinceTheLastCall) {
    sound_->PlaySFX("jump", 0.7f);
    sound_->PlayMusic(eng::AudioClip::Load("game_theme"), 0.34f);
    Json answer = rig_.Ask(R"({"cmd":"sounds"})");
    ASSERT_EQ(answer["ok"], true) << answer.dump();
    ASSERT_EQ(answer["sounds"].size(), 2u) << answer.dump();
    const Json& jump = answer["sounds"][0];
    EXPECT_EQ(jump["clip"], "jump");
    // The volume starts as the float 0.7f, which differs slightly from the double 0.7, hence the
    // tolerance.
    EXPECT_NEAR(jump["volume"].get<double>(), 0.7, 1e-6);
    EXPECT_EQ(jump["category"], "Sfx");
    EXPECT_EQ(jump["kind"], "start");
    EXPECT_EQ(jump["loop"], false);
    EXPECT_TRUE(jump["time"].is_number());
    const Json& music = answer["sounds"][1];
    EXPECT_EQ(music["clip"], "game_theme");
    EXPECT_EQ(music["category"], "Music");
    EXPECT_EQ(music["loop"], true);

    EXPECT_EQ(rig_.Ask(R"({"cmd":"sounds"})")["sounds"], Json::array()) << "each sound once";
}

TEST_F(SoundsCommand, AllListsStopsAndVolumeChangesToo) {
    sound_->PlayMusic(eng::AudioClip::Load("game_theme"), 0.34f);
    sound_->StopMusic();
    sound_->PauseMusic();
    Json answer = rig_.Ask(R"({"cmd":"sounds","all":true})");
    ASSERT_EQ(answer["ok"], true) << answer.dump();
    std::vector<std::string> kinds;
    for (const Json& entry : answer["sounds"]) {
        kinds.push_back(entry["kind"]);
    }
    // Three calls give three entries in call order. StopMusic shows up as "volume", not as a stop,
    // and the next check finds the ducked volume in that entry.
    EXPECT_EQ(kinds, (std::vector<std::string>{"start", "volume", "pause"}));
    EXPECT_NEAR(answer["sounds"][1]["volume"].get<double>(), SoundManager::kDuckedMusicVolume,
                1e-6);
    // The flag has to be a JSON boolean; a string fails the whole command instead of counting as
    // false.
    EXPECT_FALSE(rig_.Ask(R"({"cmd":"sounds","all":"yes"})")["ok"]) << "a mistyped flag";
}

}  // namespace
}  // namespace tovarra
