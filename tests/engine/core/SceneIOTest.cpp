/*
 * Runs SceneIO against a live World: JSON trees are read into GameObjects, written back, placed
 * from prefab files and cloned, and the resulting objects are inspected. The Everything component
 * carries fields of many kinds, and its Awake notes what its target was, which shows the order of
 * reading and waking. Problems in the content surface through the captured Log, which is shared
 * state, so the fixture empties it before a test and the table of broken inputs empties it again
 * before each case.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "TestComponents.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneIO.h"
#include "engine/Tags.h"
#include "engine/World.h"
#include "support/ScratchFolder.h"

namespace eng::test {
namespace {

// Sets every field that Everything reflects. Both references point at objects further down the
// same tree: "target" by id, "peer" by a path that starts with the root's own name plus a
// component type. The peer sits on an inactive object, so it must resolve without being awake.
const char* kTree = R"({
  "name": "Level", "id": 1, "tag": "Root", "position": [1, 2], "rotation": 30, "scale": [2, 2],
  "components": [{
    "type": "Everything", "count": 7, "speed": 1.5, "flag": true, "text": "héllo", "mood": "Sleepy",
    "offset": [3, -4], "tint": "#FF000080", "mask": ["Default", "Water"], "numbers": [1, 2, 3],
    "path": [[0, 0], [1, 1]], "target": {"id": 2}, "peer": {"path": "Content/Other", "component": "Everything"},
    "sprite": "sprites/hero.svg"
  }],
  "children": [
    {"name": "Content", "id": 2, "children": [
      {"name": "Other", "active": false, "components": [{"type": "Everything", "count": 99}]}
    ]}
  ]
})";

class SceneIOTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Messages left by an earlier test would break the check for zero entries and could
        // satisfy a Contains by accident.
        Log::ClearCaptured();
        // These trees use tags of their own; a project's declared tags are not theirs.
        Tags::ResetToDefaults();
    }
    World world;
};

TEST_F(SceneIOTest, ReadsEveryFieldKindAndResolvesReferencesBeforeAwake) {
    GameObject* root = SceneIO::ReadTree(world, Json::parse(kTree), nullptr, "test.json");
    ASSERT_NE(root, nullptr);
    auto* e = root->GetComponent<Everything>();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(root->tag, "Root");
    EXPECT_EQ(root->localPosition(), Vec2(1, 2));
    EXPECT_FLOAT_EQ(root->localRotation(), 30.0f);
    EXPECT_EQ(e->count, 7);
    EXPECT_FLOAT_EQ(e->speed, 1.5f);
    EXPECT_TRUE(e->flag);
    EXPECT_EQ(e->text, "héllo");
    EXPECT_EQ(e->mood, Mood::Sleepy);
    EXPECT_EQ(e->offset, Vec2(3, -4));
    EXPECT_FLOAT_EQ(e->tint.r, 1.0f);
    // The last hex pair of #FF000080 is alpha: 0x80 is 128, so about 0.502.
    EXPECT_NEAR(e->tint.a, 128.0f / 255.0f, 1e-6);
    EXPECT_TRUE(e->mask.Contains(0));
    EXPECT_TRUE(e->mask.Contains(Layers::NameToLayer("Water")));
    EXPECT_EQ(e->numbers, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(e->path.size(), 2u);
    EXPECT_EQ(e->sprite.path, "sprites/hero.svg");
    EXPECT_EQ(e->target.Get(), root->Find("Content"));
    EXPECT_EQ(e->awakeSawTargetName, "Content") << "fields are read before Awake";
    ASSERT_TRUE(e->peer);
    // The root's own component has count 7, so 99 shows that the path led to the one on Other.
    EXPECT_EQ(e->peer->count, 99);
    EXPECT_FALSE(root->Find("Content/Other")->activeSelf());
    EXPECT_FALSE(e->peer->isAwake()) << "inactive objects are not awoken";
    // A field that was refused and left at its default would have logged something.
    EXPECT_EQ(Log::Captured().size(), 0u);
}

TEST_F(SceneIOTest, WriteThenReadGivesTheSameTree) {
    GameObject* root = SceneIO::ReadTree(world, Json::parse(kTree), nullptr, "test.json");
    Json written = SceneIO::WriteTree(*root);
    GameObject* again = SceneIO::ReadTree(world, written, nullptr, "written.json");
    ASSERT_NE(again, nullptr);
    // The comparison is on JSON text, so ids and references must also come out the same after the
    // second read.
    EXPECT_EQ(SceneIO::WriteTree(*again).dump(), written.dump());
    // Both trees live in one world and come from the same ids, so the reference must resolve to
    // the Content of its own tree, not that of the first.
    EXPECT_EQ(again->GetComponent<Everything>()->target.Get(), again->Find("Content"));
}

TEST_F(SceneIOTest, PlacedPrefabKeepsItsOwnActiveFlagUnlessThePlacementSetsOne) {
    const test_support::ScratchFolder scratch("tovarra-sceneio");
    const auto& root = scratch.Path();
    std::filesystem::create_directories(root / "prefabs");
    // The temporary stream closes at the end of the statement, so the prefab is complete on disk
    // before ReadTree opens it.
    std::ofstream(root / "prefabs/Lamp.json")
        << R"({"name":"Lamp","components":[{"type":"Everything","count":3}]})";
    std::ofstream(root / "prefabs/Hidden.json") << R"({"name":"Hidden","active":false})";
    // Held by value, so that SetRoot below cannot change it.
    const auto previous = Resources::Root();
    Resources::SetRoot(root);
    // Covers the four combinations of a prefab with or without its own flag and a placement with
    // or without one. The placement's name replaces the prefab's, which is how Find tells the
    // copies apart.
    GameObject* level = SceneIO::ReadTree(world, Json::parse(R"({"name":"Level","children":[
        {"prefab":"Lamp","name":"Plain"},
        {"prefab":"Lamp","name":"Off","active":false},
        {"prefab":"Hidden","name":"StaysHidden"},
        {"prefab":"Hidden","name":"Shown","active":true}]})"),
                                          nullptr, "level.json");
    // Put back before the first ASSERT, which leaves the test on failure and would otherwise hand
    // the scratch root to later tests.
    Resources::SetRoot(previous);
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(level->Find("Plain")->activeSelf());
    EXPECT_TRUE(level->Find("Plain")->GetComponent<Everything>()->isAwake());
    EXPECT_FALSE(level->Find("Off")->activeSelf());
    EXPECT_FALSE(level->Find("StaysHidden")->activeSelf());
    EXPECT_TRUE(level->Find("Shown")->activeSelf());
}

TEST_F(SceneIOTest, InstantiateRemapsInsideReferencesAndKeepsOutsideOnes) {
    GameObject& outside = world.CreateObject("Outside");
    auto* outsidePeer = outside.AddComponent<Everything>();
    GameObject& original = world.CreateObject("Original");
    GameObject& inner = world.CreateObject("Inner", &original);
    auto* e = original.AddComponent<Everything>();
    // One reference into the subtree that gets cloned and one out of it, since the two must be
    // treated differently.
    e->target = &inner;
    e->peer = outsidePeer;
    e->count = 5;

    GameObject* copy = SceneIO::Instantiate(original, nullptr);
    ASSERT_NE(copy, nullptr);
    auto* copied = copy->GetComponent<Everything>();
    EXPECT_EQ(copied->count, 5);
    EXPECT_EQ(copied->target.Get(), copy->Find("Inner")) << "inside reference points at the copy";
    EXPECT_NE(copied->target.Get(), &inner);
    EXPECT_EQ(copied->peer.Get(), outsidePeer) << "outside reference is kept";
}

TEST_F(SceneIOTest, BrokenContentIsReportedWithFileObjectAndFieldAndSkipped) {
    struct Case {
        const char* name;
        const char* json;
        // Only a part of the message, so the wording around it may change.
        const char* logFragment;
    };
    const Case cases[] = {
        {"wrong field type", R"({"name":"A","components":[{"type":"Everything","count":"many"}]})",
         "broken.json: object 'A' Everything field 'count'"},
        {"unknown component", R"({"name":"A","components":[{"type":"NoSuchThing"}]})",
         "unknown component type 'NoSuchThing'"},
        {"component without type", R"({"name":"A","components":[{"count":1}]})",
         "without a 'type'"},
        {"children not an array", R"({"name":"A","children":5})", "'children' is not an array"},
        {"bad colour", R"({"name":"A","components":[{"type":"Everything","tint":"#GG0000"}]})",
         "field 'tint'"},
        {"unknown enum name", R"({"name":"A","components":[{"type":"Everything","mood":"Happy"}]})",
         "field 'mood'"},
        {"unknown layer", R"({"name":"A","layer":"Nowhere"})", "unknown layer"},
        {"missing prefab", R"({"name":"A","children":[{"prefab":"prefabs/DoesNotExist"}]})",
         "cannot be loaded"},
        {"prefab not a text", R"({"name":"A","children":[{"prefab":5}]})",
         "'prefab' is not a text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, a message from the previous case could make the current one pass.
        Log::ClearCaptured();
        GameObject* root = SceneIO::ReadTree(world, Json::parse(c.json), nullptr, "broken.json");
        ASSERT_NE(root, nullptr) << "the rest of the tree still loads";
        EXPECT_TRUE(Log::Contains(c.logFragment))
            << (Log::Captured().empty() ? "" : Log::Captured()[0].text);
        // Some cases end up with no Everything at all, so the check applies only where one was
        // created. Count stays 0 there: "many" is refused, and the other cases never set it.
        if (auto* e = root->GetComponent<Everything>()) {
            EXPECT_EQ(e->count, 0) << "a broken field keeps its default";
        }
    }
}

}  // namespace
}  // namespace eng::test
