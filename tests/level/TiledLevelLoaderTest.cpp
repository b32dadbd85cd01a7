/*
 * Checks how Tiled maps become object trees and how broken maps are reported. Most tests build map
 * JSON with one helper and hand it either straight to the converter or, written into a scratch
 * assets folder, to the loader and the validator. Small probe components stand where level
 * elements would, so the outcome can be read from their fields. The resource root, resource cache,
 * component registry and captured log are shared between tests: setup redirects the root and
 * empties the log, and a test that rewrites a file it has already loaded must clear the cache
 * first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneIO.h"
#include "engine/World.h"
#include "level/LevelValidator.h"
#include "level/TiledLevelLoader.h"
#include "support/ScratchFolder.h"

namespace tovarra {
namespace {

using eng::Json;

// Stands in for level elements: takes a drawn shape, a size and a reference.
class MapProbe : public eng::Component {
    TOVARRA_COMPONENT(MapProbe)
public:
    std::vector<eng::Vec2> points;
    eng::Vec2 size{1, 1};
    int keyId = 0;
    eng::Handle<eng::GameObject> target;
    // These names form the contract with the JSON: a prefab's keys and a map property such as
    // "MapProbe.keyId" are matched against them. A drawn polygon lands in points, a drawn
    // rectangle in size, and an object property in target.
    void Reflect(eng::Archive& archive) override {
        archive.Field("points", points);
        archive.Field("size", size);
        archive.Field("keyId", keyId);
        archive.Field("target", target);
    }
};
TOVARRA_REGISTER_COMPONENT(MapProbe);

// Stands in for the real level map when these converter tests run without the game core.
class TapLevelMapProbe : public eng::Component {
    // Registered under the level map's name instead of the class's own, because the converted tree
    // asks for a component of type TapLevelMap.
    TOVARRA_COMPONENT(TapLevelMap)
public:
    int enemyCount = 0;
    void Reflect(eng::Archive& archive) override { archive.Field("enemyCount", enemyCount); }
};

class TiledLevelLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot_ = eng::Resources::Root();
        // The folders must exist before Write runs, as an output stream creates files but no
        // directories.
        std::filesystem::create_directories(root_ / "prefabs");
        std::filesystem::create_directories(root_ / "levels/Block");
        // An object of class Probe in a map resolves to this file by name. Its empty points and
        // unit size make it plain when a drawn shape has replaced them.
        Write("prefabs/Probe.json",
              R"({"name":"Probe","components":[{"type":"MapProbe","points":[],"size":[1,1]}]})");
        eng::Resources::SetRoot(root_);
        // The registry outlives a single test, so the probe goes in only when nothing holds the
        // name yet, be it the game's component or this probe from an earlier test.
        if (!eng::ComponentRegistry::Has("TapLevelMap")) {
            eng::ComponentRegistry::Register<TapLevelMapProbe>();
        }
        eng::Log::ClearCaptured();
    }
    void TearDown() override { eng::Resources::SetRoot(previousRoot_); }
    // The stream is a temporary, so the file is flushed and closed when the statement ends and can
    // be read right after. The parent folder has to be there already.
    void Write(const std::string& relative, const std::string& text) {
        std::ofstream(root_ / relative) << text;
    }

    // Builds the smallest map the converter takes without complaint: a Content group holding an
    // object layer Ground and an empty group Dynamic. Objects passed in therefore end up at
    // "Content/Ground/<name>". The map property puts 2 into the level map's enemyCount. The
    // arguments are taken by value so that they can be moved into the result.
    static Json Map(Json contentObjects, Json extraLayers = Json::array()) {
        Json layers = Json::array();
        layers.push_back({{"type", "group"},
                          {"name", "Content"},
                          {"id", 1},
                          {"layers", Json::array({{{"type", "objectgroup"},
                                                   {"name", "Ground"},
                                                   {"id", 2},
                                                   {"objects", std::move(contentObjects)}},
                                                  {{"type", "group"},
                                                   {"name", "Dynamic"},
                                                   {"id", 3},
                                                   {"layers", Json::array()}}})}});
        for (Json& layer : extraLayers) {
            layers.push_back(std::move(layer));
        }
        return {
            {"orientation", "orthogonal"},
            {"layers", std::move(layers)},
            {"properties",
             Json::array({{{"name", "TapLevelMap.enemyCount"}, {"type", "int"}, {"value", 2}}})}};
    }

    std::filesystem::path previousRoot_;
    // Must stay above root_, which refers to the path inside it: members are initialised in the
    // order they are declared.
    test_support::ScratchFolder scratch_{"tovarra-tiled"};
    const std::filesystem::path& root_ = scratch_.Path();
};

TEST_F(TiledLevelLoaderTest, ConvertsLayoutUnitsShapesPropertiesAndReferences) {
    // Three objects cover the ways a shape is drawn: a polygon, a rectangle and a turned rectangle
    // of no height. Box names its prefab under "class" and the others under "type", so both
    // spellings have to work. Its target property holds 10, the id of Floor.
    Json objects = Json::array({
        {{"id", 10},
         {"name", "Floor"},
         {"type", "Probe"},
         {"x", 64},
         {"y", 320},
         {"polygon",
          Json::array({{{"x", 0}, {"y", 0}}, {{"x", 64}, {"y", 0}}, {{"x", 64}, {"y", 32}}})}},
        {{"id", 11},
         {"name", "Box"},
         {"class", "Probe"},
         {"x", 32},
         {"y", 64},
         {"width", 64},
         {"height", 32},
         {"properties",
          Json::array({{{"name", "MapProbe.keyId"}, {"type", "int"}, {"value", 3}},
                       {{"name", "MapProbe.target"}, {"type", "object"}, {"value", 10}},
                       {{"name", "tag"}, {"type", "string"}, {"value", "Box"}}})}},
        {{"id", 12},
         {"name", "Turned"},
         {"type", "Probe"},
         {"x", 0},
         {"y", 0},
         {"width", 64},
         {"height", 0},
         {"rotation", 90}},
    });
    TiledLevelLoader::Result result =
        TiledLevelLoader::Convert(Map(objects), "levels/Block/Level 1.tmj");
    ASSERT_TRUE(result.tree.has_value());
    // gtest evaluates the streamed message only when the check fails, so front() is called only if
    // there is an error to show.
    EXPECT_TRUE(result.errors.empty()) << result.errors.front();

    eng::World world;
    eng::GameObject* level = eng::SceneIO::ReadTree(world, *result.tree, nullptr, "Level 1");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->name, "Level 1");
    // The component is inspected as JSON because the class registered as TapLevelMap may be the
    // probe or another one, so no cast to a C++ type would hold for both.
    Json written = eng::SceneIO::WriteTree(*level);
    ASSERT_EQ(written["components"].size(), 1u);
    EXPECT_EQ(written["components"][0]["type"], "TapLevelMap");
    EXPECT_EQ(written["components"][0]["enemyCount"], 2)
        << "map properties reach the level-map component";
    EXPECT_EQ(level->child(0)->name, "Content") << "the content group comes first";
    ASSERT_NE(level->Find("Content/Dynamic"), nullptr);

    eng::GameObject* floor = level->Find("Content/Ground/Floor");
    ASSERT_NE(floor, nullptr);
    // The position is 64 / 32 = 2 across and 320 / 32 = 10 down, which is -10 with y pointing up.
    // The polygon's points stay relative to the object, so (64, 32) becomes (2, -1).
    EXPECT_EQ(floor->position(), eng::Vec2(2, -10)) << "32 px a unit, y flipped";
    auto* floorProbe = floor->GetComponent<MapProbe>();
    ASSERT_EQ(floorProbe->points.size(), 3u);
    EXPECT_EQ(floorProbe->points[1], eng::Vec2(2, 0));
    EXPECT_EQ(floorProbe->points[2], eng::Vec2(2, -1));

    eng::GameObject* box = level->Find("Content/Ground/Box");
    ASSERT_NE(box, nullptr);
    // The corner at (32, 64) plus half of 64 by 32 puts the centre at (64, 80) pixels, which is
    // (2, -2.5) in units.
    EXPECT_EQ(box->position(), eng::Vec2(2, -2.5f)) << "rectangles are placed by their centre";
    EXPECT_EQ(box->tag, "Box");
    auto* boxProbe = box->GetComponent<MapProbe>();
    EXPECT_EQ(boxProbe->keyId, 3);
    EXPECT_EQ(boxProbe->size, eng::Vec2(2, 1)) << "a drawn rectangle sizes the prefab";
    EXPECT_EQ(boxProbe->target.Get(), floor) << "object properties become references";

    eng::GameObject* turned = level->Find("Content/Ground/Turned");
    // Unturned, the centre would lie 32 pixels right of the corner. A quarter turn clockwise
    // swings it to 32 pixels below, so it ends at (0, -1), and the clockwise 90 degrees becomes
    // -90 in the world.
    EXPECT_NEAR(turned->position().x, 0.0f, 1e-5) << "turned clockwise about the top-left corner";
    EXPECT_NEAR(turned->position().y, -1.0f, 1e-5);
    EXPECT_FLOAT_EQ(turned->rotation(), -90.0f);
}

TEST_F(TiledLevelLoaderTest, ReportsBrokenMapsWithFileObjectAndField) {
    struct Case {
        const char* name;
        Json map;
        const char* expected;
    };
    // Here the only layer holds objects and is no group; the next map has the Content group but
    // nothing inside it, so each fails at a different stage of the lookup.
    Json noGroup = {
        {"layers",
         Json::array({{{"type", "objectgroup"}, {"name", "Stuff"}, {"objects", Json::array()}}})}};
    Json noDynamic = {
        {"layers",
         Json::array({{{"type", "group"}, {"name", "Content"}, {"layers", Json::array()}}})}};
    const Case cases[] = {
        {"not a map", Json::array(), "no 'layers' array"},
        {"no content group", noGroup, "has no group layer"},
        {"no Dynamic group", noDynamic, "has no layer named 'Dynamic'"},
        {"unknown prefab",
         Map(Json::array({{{"id", 5}, {"name", "Ghost"}, {"type", "Nope"}, {"x", 0}, {"y", 0}}})),
         "object 'Ghost' (id 5) has class 'Nope', but there is no prefab prefabs/Nope.json"},
        {"override of a missing component",
         Map(Json::array(
             {{{"id", 5},
               {"name", "Door"},
               {"type", "Probe"},
               {"x", 0},
               {"y", 0},
               {"properties",
                Json::array({{{"name", "Door.keyId"}, {"type", "int"}, {"value", 1}}})}}})),
         "property 'Door.keyId': the prefab 'Probe' has no component 'Door'"},
        {"reference to a missing object",
         Map(Json::array({{{"id", 5},
                           {"name", "Lever"},
                           {"type", "Probe"},
                           {"x", 0},
                           {"y", 0},
                           {"properties", Json::array({{{"name", "MapProbe.target"},
                                                        {"type", "object"},
                                                        {"value", 99}}})}}})),
         "property 'MapProbe.target' references object id 99"},
        {"coordinate not a number",
         Map(Json::array(
             {{{"id", 5}, {"name", "Bad"}, {"type", "Probe"}, {"x", "left"}, {"y", 0}}})),
         "object 'Bad' (id 5) field 'x' is missing or not a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TiledLevelLoader::Result result =
            TiledLevelLoader::Convert(c.map, "levels/Block/Level 9.tmj");
        // Stops here on an empty list, because the message at the end of the loop body calls
        // front().
        ASSERT_FALSE(result.errors.empty());
        bool found = false;
        for (const std::string& error : result.errors) {
            // One and the same error must hold the expected fragment and begin with the map's
            // file. Other errors may stand beside it, since a broken map can raise more than one.
            found = found || (error.find(c.expected) != std::string::npos &&
                              error.starts_with("levels/Block/Level 9.tmj: "));
        }
        EXPECT_TRUE(found) << result.errors.front();
    }
}

// Separates the two grades of failure. A missing layer structure leaves no tree at all and gives a
// reason in `unusable`; an object whose prefab is unknown is logged, but the tree is still
// delivered.
TEST_F(TiledLevelLoaderTest, AMapWithoutItsContentGroupsIsRefusedWhileABrokenObjectIsLeftOut) {
    struct Case {
        const char* name;
        std::string text;
        const char* reason;  // empty: the map is still played
    };
    Json noGroup = {
        {"layers",
         Json::array({{{"type", "objectgroup"}, {"name", "Stuff"}, {"objects", Json::array()}}})}};
    Json noDynamic = {
        {"layers",
         Json::array({{{"type", "group"}, {"name", "Content"}, {"layers", Json::array()}}})}};
    Json ghost =
        Map(Json::array({{{"id", 5}, {"name", "Ghost"}, {"type", "Nope"}, {"x", 0}, {"y", 0}}}));
    const Case cases[] = {
        {"empty file", "", "levels/Block/Level 4.tmj: not valid JSON"},
        {"empty object", "{}", "levels/Block/Level 4.tmj: map has no 'layers' array"},
        {"no layers at all", R"({"layers":[]})",
         "levels/Block/Level 4.tmj: map has no group layer"},
        {"no content group", noGroup.dump(), "levels/Block/Level 4.tmj: map has no group layer"},
        {"no Dynamic group", noDynamic.dump(),
         "levels/Block/Level 4.tmj: layer 'Content' (the content group) has no layer named "
         "'Dynamic'"},
        {"an object of an unknown prefab", ghost.dump(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case writes to the same path, so without clearing the cache a later case could be
        // judged on an earlier text. The log is emptied for the same reason: an old line naming
        // the file would satisfy the check below.
        eng::Resources::ClearCache();
        eng::Log::ClearCaptured();
        Write("levels/Block/Level 4.tmj", c.text);
        // The name is given without the levels folder and the extension; the messages carry the
        // full relative path.
        TiledLevelLoader::Result loaded = TiledLevelLoader::Load("Block/Level 4");
        EXPECT_EQ(loaded.tree.has_value(), std::string(c.reason).empty());
        EXPECT_TRUE(loaded.unusable.starts_with(c.reason)) << loaded.unusable;
        bool logged = false;
        for (const auto& line : eng::Log::Captured()) {
            // Asked of the playable map too, so a left-out object does not go unnoticed.
            logged = logged || (line.level == eng::LogLevel::Error &&
                                line.text.find("levels/Block/Level 4.tmj") != std::string::npos);
        }
        EXPECT_TRUE(logged) << "every problem is logged with the map's file";
    }
}

TEST_F(TiledLevelLoaderTest, ValidatorPassesGoodMapsAndFailsABrokenCopy) {
    Json good =
        Map(Json::array({{{"id", 4}, {"name", "Floor"}, {"type", "Probe"}, {"x", 0}, {"y", 0}}}));
    Write("levels/Block/Level 1.tmj", good.dump());
    std::ostringstream out;
    // Run returns the number of broken maps, so 0 means all passed. Later, with Level 1 still in
    // place beside two bad files, it returns 2.
    EXPECT_EQ(LevelValidator::Run(out), 0) << out.str();
    EXPECT_NE(out.str().find("ok     levels/Block/Level 1.tmj"), std::string::npos);

    Json broken = good;
    // The path leads through Content and Ground to Floor. It works on a copy, and indexing adds
    // the "properties" key that the object did not have. Text in an integer field can be noticed
    // only by comparing it with the component.
    broken["layers"][0]["layers"][0]["objects"][0]["properties"] =
        Json::array({{{"name", "MapProbe.keyId"}, {"type", "string"}, {"value", "three"}}});
    Write("levels/Block/Level 2.tmj", broken.dump());
    Write("levels/Block/Level 3.tmj", "{ not json");
    std::ostringstream again;
    EXPECT_EQ(LevelValidator::Run(again), 2) << again.str();
    EXPECT_NE(again.str().find("BROKEN levels/Block/Level 2.tmj"), std::string::npos);
    EXPECT_NE(again.str().find("MapProbe field 'keyId'"), std::string::npos) << again.str();
    EXPECT_NE(again.str().find("Level 3.tmj: not valid JSON"), std::string::npos) << again.str();
}

// The property is spelled with a small L where the field keyId has a capital I. The component
// exists, so only a check of the field names can catch it, and the error must give the object's
// path as well as the property.
TEST_F(TiledLevelLoaderTest, APropertyNamingNoFieldIsAnErrorNotSilentlyIgnored) {
    Json map = Map(Json::array(
        {{{"id", 4},
          {"name", "Floor"},
          {"type", "Probe"},
          {"x", 0},
          {"y", 0},
          {"properties",
           Json::array({{{"name", "MapProbe.keyld"}, {"type", "int"}, {"value", 1}}})}}}));
    Write("levels/Block/Level 1.tmj", map.dump());
    const LevelValidator::Report report =
        LevelValidator::ValidateFile(root_ / "levels/Block/Level 1.tmj");
    ASSERT_EQ(report.errors.size(), 1u);
    EXPECT_NE(report.errors[0].find("Content/Ground/Floor'"), std::string::npos)
        << report.errors[0];
    EXPECT_NE(report.errors[0].find("override 'MapProbe.keyld' names no field of MapProbe"),
              std::string::npos)
        << report.errors[0];
}

TEST_F(TiledLevelLoaderTest, KeysDoorsAndLiftsOutsideWhatALevelAllowsAreNamed) {
    struct Case {
        const char* prefab;
        const char* fragment;
    };
    const Case cases[] = {
        {R"({"name":"K","components":[{"type":"Key","id":2}]})",
         "Key field 'id' is 2; a key belongs to hero 0 or 1"},
        {R"({"name":"D","components":[{"type":"Door","id":-1}]})",
         "Door field 'id' is -1; a door belongs to hero 0 or 1"},
        {R"({"name":"L","components":[{"type":"MoveablePlatform","travel":[2,0]}]})",
         "MoveablePlatform field 'travel' moves 2 across"},
    };
    // The odd value sits in the prefab while the map merely places it, so the validator has to
    // judge the finished object and not just the map's own properties. Ids 2 and -1 fall on either
    // side of the allowed 0 and 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefab);
        Write("prefabs/Element.json", c.prefab);
        // Element.json is rewritten for each case under the same name, so the cached copy has to
        // go before validation reads it.
        eng::Resources::ClearCache();
        Write("levels/Block/Level 1.tmj",
              Map(Json::array(
                      {{{"id", 4}, {"name", "Thing"}, {"type", "Element"}, {"x", 0}, {"y", 0}}}))
                  .dump());
        const LevelValidator::Report report =
            LevelValidator::ValidateFile(root_ / "levels/Block/Level 1.tmj");
        // Exactly one error is expected, so the message about the value must not come with a
        // second complaint about the same object.
        ASSERT_EQ(report.errors.size(), 1u) << Json(report.errors).dump();
        EXPECT_NE(report.errors[0].find("Content/Ground/Thing' "), std::string::npos)
            << report.errors[0];
        EXPECT_NE(report.errors[0].find(c.fragment), std::string::npos) << report.errors[0];
    }
}

TEST_F(TiledLevelLoaderTest, AMapOrPrefabNestedThousandsDeepIsOneErrorNotACrash) {
    // The brackets balance, so the depth is the only thing wrong with the text. The object around
    // them adds one level, which makes the 100001 in the messages.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    Write("levels/Block/Level 1.tmj", R"({"layers":)" + deep + "}");
    Write("prefabs/Deep.json", R"({"name":"Deep","components":)" + deep + "}");
    const LevelValidator::Report report =
        LevelValidator::ValidateFile(root_ / "levels/Block/Level 1.tmj");
    ASSERT_EQ(report.errors.size(), 1u);
    EXPECT_NE(report.errors[0].find("levels/Block/Level 1.tmj: nested 100001 levels deep"),
              std::string::npos)
        << report.errors[0];
    // The prefab takes the other route: loading gives null and the reason goes to the log, where
    // the map's error was returned in the report.
    EXPECT_EQ(eng::Resources::LoadJson("prefabs/Deep.json"), nullptr);
    EXPECT_TRUE(eng::Log::Contains("prefabs/Deep.json: nested 100001 levels deep"));
}

}  // namespace
}  // namespace tovarra
