/*
 * Checks how a sound registry is built from JSON: which entry wins, what is dropped, and how clips
 * are picked from its pools. The tests parse small registries written inline and look at the
 * resulting prefab. For broken input they also search the captured log, which has to be cleared
 * before parsing.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/Log.h"
#include "engine/Random.h"
#include "services/SoundPrefab.h"

namespace tovarra {
namespace {

// The JSON comes from the text alone; the file name is passed along so that error messages can
// quote it.
std::shared_ptr<const SoundPrefab> ParseText(const std::string& text) {
    return SoundPrefab::Parse(eng::Json::parse(text), "sounds/Test.json");
}

bool Logged(const std::string& part) {
    for (const eng::LogLine& line : eng::Log::Captured()) {
        if (line.text.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST(SoundPrefabTest, OfTwoEntriesWithOneNameTheLaterWins) {
    auto prefab = ParseText(R"({"clips": [
        {"name": "clickSFX", "clip": "click"},
        {"name": "popUpOpen", "clip": "popup_open"},
        {"name": "clickSFX", "clip": "pop"}]})");
    ASSERT_TRUE(prefab->GetClip(SFX::clickSFX));
    EXPECT_EQ(prefab->GetClip(SFX::clickSFX)->name(), "pop");
    EXPECT_EQ(prefab->GetClip(SFX::popUpOpen)->name(), "popup_open");
    // A name without an entry gives a null clip.
    EXPECT_FALSE(prefab->GetClip(SFX::comboSlice));
}

TEST(SoundPrefabTest, BrokenEntriesAreLeftOutAndNamedWithFileAndField) {
    eng::Log::ClearCaptured();
    auto prefab = ParseText(R"({"clips": [
        {"name": "noSuchName", "clip": "click"},
        {"name": "clap", "clip": "no_such_sound"},
        {"name": "clap"},
        {"name": "wrong", "clip": "wrong"}],
      "winClips": ["win", 7]})");
    // Four entries go in and the last alone survives. The messages below count by position in the
    // JSON, from 0, and not by position in the filtered list.
    ASSERT_EQ(prefab->clips.size(), 1u);
    EXPECT_EQ(prefab->clips[0].name, SFX::wrong);
    ASSERT_EQ(prefab->winClips.size(), 1u);
    EXPECT_TRUE(Logged("sounds/Test.json")) << "errors name the file";
    EXPECT_TRUE(Logged("clips[0].name"));
    EXPECT_TRUE(Logged("clips[1].clip"));
    EXPECT_TRUE(Logged("no_such_sound"));
    EXPECT_TRUE(Logged("clips[2].clip"));
    EXPECT_TRUE(Logged("winClips[1]"));
}

TEST(SoundPrefabTest, PoolsPickAmongTheirOwnClipsAndEmptyOnesGiveNone) {
    auto prefab = ParseText(R"({"winClips": ["win", "cheer"], "killClips": ["die", "saw"]})");
    // A fixed seed makes the draws the same on each run, and 40 of them leave ample room for both
    // clips to turn up.
    eng::Random random(3);
    bool sawEach[2] = {false, false};
    for (int i = 0; i < 40; ++i) {
        const std::string name = prefab->GetWinClip(random)->name();
        ASSERT_TRUE(name == "win" || name == "cheer") << name;
        sawEach[name == "win" ? 0 : 1] = true;
    }
    EXPECT_TRUE(sawEach[0] && sawEach[1]);
    EXPECT_FALSE(prefab->GetLoseClip(random));
    // Kill clips are picked by index from 0, so 1 is the second. An index past the end or below 0
    // gives no clip.
    EXPECT_EQ(prefab->GetKillClip(1)->name(), "saw");
    EXPECT_FALSE(prefab->GetKillClip(2));
    EXPECT_FALSE(prefab->GetKillClip(-1));
}

}  // namespace
}  // namespace tovarra
