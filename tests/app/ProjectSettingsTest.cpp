/*
 * Checks how project settings reach the engine's shared layer, collision and tag tables. Some
 * tests load the shipped file through Load and compare it with the names the game code uses;
 * others hand Apply a small JSON object and read the result back through Layers. Apply returns how
 * many entries it refused and logs them under the source label it was given, so the tests check
 * the count, the log and the surviving entries together. The tables and the captured log are
 * static state, so the fixture resets them around each test.
 */
#include "app/ProjectSettings.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/common/GameTags.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/SceneIO.h"
#include "engine/Tags.h"
#include "engine/World.h"

namespace tovarra {
namespace {

using eng::Json;
using eng::Layers;

class ProjectSettingsTest : public ::testing::Test {
protected:
    // The log is cleared as well as the layers, because several tests search it and would
    // otherwise match messages left by an earlier test.
    void SetUp() override {
        Layers::ResetToDefaults();
        eng::Log::ClearCaptured();
    }
    // Load changes tables that outlive the fixture, so both layers and tags go back to their
    // defaults before another test runs.
    void TearDown() override {
        Layers::ResetToDefaults();
        eng::Tags::ResetToDefaults();
    }
};

TEST_F(ProjectSettingsTest, TheShippedTagsCoverTheGameAndAnUndeclaredTagIsAContentError) {
    ASSERT_TRUE(ProjectSettings::Load());
    for (std::string_view tag : {tags::kHero,          tags::kGround,
                                 tags::kGrass,         tags::kWater,
                                 tags::kSaw,           tags::kFire,
                                 tags::kRope,          tags::kMovealong,
                                 tags::kWindZone,      tags::kKey,
                                 tags::kDoor,          tags::kPrison,
                                 tags::kShield,        tags::kBox,
                                 tags::kLever,         tags::kReflex,
                                 tags::kCrystal,       tags::kGoblin,
                                 tags::kPlatform,      tags::kCheckPoint,
                                 eng::Tags::kUntagged, eng::Tags::kMainCamera}) {
        EXPECT_TRUE(eng::Tags::IsDeclared(tag)) << tag << " is named in code but not declared";
    }
    eng::World world;
    // Tags are case-sensitive: "saw" is not the declared "Saw", so reading the object must log the
    // source label, the object name and the field.
    eng::SceneIO::ReadTree(world, Json::parse(R"({"name":"Blade","tag":"saw"})"), nullptr,
                           "typo.json");
    EXPECT_TRUE(eng::Log::Contains("typo.json: object 'Blade' field 'tag'"))
        << "a misspelt hazard tag would silently never kill";
    // The first read left a message on purpose. Without this clear, the empty-log check below
    // would fail even though the correctly spelt tag reads without complaint.
    eng::Log::ClearCaptured();
    eng::SceneIO::ReadTree(world, Json::parse(R"({"name":"Blade","tag":"Saw"})"), nullptr,
                           "fine.json");
    EXPECT_TRUE(eng::Log::Captured().empty());
}

TEST_F(ProjectSettingsTest, TheShippedFileNamesTheGameLayersAndSeparatesSomePairs) {
    ASSERT_TRUE(ProjectSettings::Load());
    for (const char* name : {"Default", "Ground", "Hero", "Enemy", "Item", "Trigger", "Bullet",
                             "Laser", "Platform", "Box", "Coin", "Water", "UI"}) {
        EXPECT_GE(Layers::NameToLayer(name), 0) << name;
    }
    // These two indices are pinned exactly, while the names above only have to resolve to some
    // layer, since an unknown name gives -1.
    EXPECT_EQ(Layers::NameToLayer("Hero"), 16);
    EXPECT_EQ(Layers::NameToLayer("HeroRiding"), 24);
    int coin = Layers::NameToLayer("Coin");
    int hero = Layers::NameToLayer("Hero");
    int ground = Layers::NameToLayer("Ground");
    EXPECT_FALSE(Layers::Collides(coin, coin));
    EXPECT_TRUE(Layers::Collides(hero, ground));
    EXPECT_FALSE(Layers::Collides(Layers::NameToLayer("HeroRiding"), ground));
    EXPECT_FALSE(eng::Log::Contains("project.json")) << "the shipped file has no broken entry";
}

TEST_F(ProjectSettingsTest, PairsAreSymmetricAndMayUseNamesOrIndices) {
    Json settings = Json::parse(R"({
        "layers": {"8": "Ground", "16": "Hero", "13": "Enemy"},
        "nonColliding": [["Hero", "Enemy"], [8, 8], ["Ground", 16]]
    })");
    // Zero means no entry was refused: a pair may hold two names, two numbers or one of each.
    EXPECT_EQ(ProjectSettings::Apply(settings, "test.json"), 0);
    EXPECT_FALSE(Layers::Collides(16, 13));
    EXPECT_FALSE(Layers::Collides(13, 16));
    EXPECT_FALSE(Layers::Collides(8, 8));
    EXPECT_FALSE(Layers::Collides(16, 8));
    // Enemy and Ground each appear in a listed pair, but never together, so 13 and 8 still
    // collide. Likewise Hero still collides with itself, because only the pair 8, 8 was listed.
    EXPECT_TRUE(Layers::Collides(13, 8));
    EXPECT_TRUE(Layers::Collides(16, 16));
    EXPECT_EQ(Layers::LayerToName(0), "Default") << "unnamed layers keep the engine's names";
}

TEST_F(ProjectSettingsTest, BrokenEntriesAreLoggedAndSkippedWhileTheRestApplies) {
    Json settings = Json::parse(R"({
        "layers": {"8": "Ground", "32": "TooHigh", "x": "NotAnIndex", "9": 5, "-1": "Negative"},
        "nonColliding": [["Ground", "Ground"], ["Ground"], ["Ground", "Nowhere"], "Ground",
                         [40, 8], ["Ground", "Ground", "Ground"]]
    })");
    // Four layer entries fail: index 32, index "x", the number 5 as a name, and index -1. Five
    // pairs fail: one with a single member, one naming Nowhere, a bare string, one with index 40,
    // and one with three members. Together that makes 9.
    EXPECT_EQ(ProjectSettings::Apply(settings, "broken.json"), 9);
    EXPECT_EQ(Layers::NameToLayer("Ground"), 8);
    EXPECT_EQ(Layers::NameToLayer("TooHigh"), -1);
    EXPECT_EQ(Layers::LayerToName(9), "");
    // The valid Ground pair still applies although the entries after it are refused.
    EXPECT_FALSE(Layers::Collides(8, 8));
    EXPECT_TRUE(eng::Log::Contains("broken.json"));
    EXPECT_TRUE(eng::Log::Contains("Nowhere"));
}

TEST_F(ProjectSettingsTest, FieldsOfTheWrongShapeAreSkippedWhole) {
    Json settings = Json::parse(R"({"layers": ["Default", "Ground"], "nonColliding": {"a": 1}})");
    // Each field counts once however much it holds: the layers array is one refusal and the
    // nonColliding object is the other.
    EXPECT_EQ(ProjectSettings::Apply(settings, "shape.json"), 2);
    EXPECT_EQ(Layers::NameToLayer("Ground"), -1);
    EXPECT_TRUE(Layers::Collides(0, 0));
}

TEST_F(ProjectSettingsTest, AMissingOrUnreadableFileFallsBackToTheDefaults) {
    // Altered state is planted first, so the checks below prove that a failed Load resets the
    // tables instead of leaving them as they were.
    Layers::SetName(8, "Stale");
    Layers::SetCollides(0, 0, false);
    EXPECT_FALSE(ProjectSettings::Load("no-such-project.json"));
    EXPECT_EQ(Layers::NameToLayer("Stale"), -1);
    EXPECT_TRUE(Layers::Collides(0, 0));
    EXPECT_EQ(Layers::LayerToName(0), "Default");
    EXPECT_TRUE(eng::Log::Contains("no-such-project.json"));
}

}  // namespace
}  // namespace tovarra
