// An empty or short look list, or a fluid of no size, is one validator error naming the file,
// the object and the field, never a crash.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Archive.h"
#include "engine/Resources.h"
#include "level/LevelValidator.h"
#include "support/ScratchFolder.h"

namespace tovarra::test {
namespace {

using eng::Json;

// The words in `what` become the test's name, `prefab` is the JSON text of the faulty element, and
// `fragment` is the part of the error that names the component and the field.
struct TerrainBrokenCase {
    const char* what;
    const char* prefab;
    const char* fragment;
};

class TerrainDataCheckTest : public ::testing::TestWithParam<TerrainBrokenCase> {
protected:
    void SetUp() override {
        // The resource root is shared by the whole process, so it is kept here and put back in
        // TearDown, where the cache is cleared as well to keep these faulty prefabs out of later
        // tests.
        previousRoot_ = eng::Resources::Root();
        // The folders must exist before Write is called, because opening an output file does not
        // create them.
        std::filesystem::create_directories(root_ / "prefabs");
        std::filesystem::create_directories(root_ / "levels/Block");
        eng::Resources::SetRoot(root_);
    }
    void TearDown() override {
        eng::Resources::SetRoot(previousRoot_);
        eng::Resources::ClearCache();
    }
    void Write(const std::string& relative, const std::string& text) {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before the validator reads it.
        std::ofstream(root_ / relative) << text;
    }
    static Json TerrainMap(Json objects) {
        // The arrays are spelled out because a bare brace list of name and value pairs becomes an
        // object. The layer names here also make up the object path expected in the error:
        // "Content", then "Scenery".
        Json content = Json::array(
            {{{"type", "objectgroup"}, {"name", "Scenery"}, {"id", 2}, {"objects", objects}},
             {{"type", "group"}, {"name", "Dynamic"}, {"id", 3}, {"layers", Json::array()}}});
        return {{"orientation", "orthogonal"},
                {"layers", Json::array({{{"type", "group"},
                                         {"name", "Content"},
                                         {"id", 1},
                                         {"layers", std::move(content)}}})}};
    }

    std::filesystem::path previousRoot_;
    test_support::ScratchFolder scratch_{"tovarra-terrain-data"};
    // This refers to a path held by scratch_, so it must stay declared after it: members are
    // initialised in the order of declaration.
    const std::filesystem::path& root_ = scratch_.Path();
};

TEST_P(TerrainDataCheckTest, IsOneErrorNamingFileObjectAndField) {
    const TerrainBrokenCase& c = GetParam();
    // The map's only object has the type "Element", which leads to this prefab, so each case
    // replaces the whole content of the level.
    Write("prefabs/Element.json", c.prefab);
    Write("levels/Block/Level 1.tmj",
          TerrainMap(Json::array(
                         {{{"id", 4}, {"name", "Thing"}, {"type", "Element"}, {"x", 0}, {"y", 0}}}))
              .dump());
    const LevelValidator::Report report =
        LevelValidator::ValidateFile(root_ / "levels/Block/Level 1.tmj");
    // Exactly one error: a fault that is reported twice, or brings others with it, fails too. It
    // is an ASSERT because the first entry is read next.
    ASSERT_EQ(report.errors.size(), 1u) << Json(report.errors).dump();
    EXPECT_NE(report.errors[0].find("Level 1.tmj: object 'Level 1/Content/Scenery/Thing' "),
              std::string::npos)
        << report.errors[0];
    EXPECT_NE(report.errors[0].find(c.fragment), std::string::npos) << report.errors[0];
}

// Joins neighbouring string literals into one prefab, so the argument must itself be made of
// literals. It may hold several components separated by commas, and all of them sit on the object
// with id 1.
#define ONE(COMPONENT) R"({"name":"E","id":1,"components":[)" COMPONENT R"(]})"
#define PICTURE R"({"type":"SpriteRenderer"})"

// Each case has a single fault. Where a component refers to another by "id":1, that one is put on
// the same object so the reference resolves and only the list is wrong. An empty leading list is
// reported as empty, while an empty list that must match another is reported by its count, as with
// the door's 0 entries for 2. For the pool one zero side is enough.
INSTANTIATE_TEST_SUITE_P(
    Broken, TerrainDataCheckTest,
    ::testing::Values(
        TerrainBrokenCase{"ground without looks", ONE(R"({"type":"Ground"})"),
                          "Ground field 'fillTextures' is empty"},
        TerrainBrokenCase{
            "ground with fewer outlines than fills",
            ONE(R"({"type":"Ground","fillTextures":["a.svg","b.svg"],"lineMaterials":["#FFFFFFFF"]})"),
            "Ground field 'lineMaterials' has 1 entries for the 2 of 'fillTextures'"},
        TerrainBrokenCase{"wall without looks", ONE(R"({"type":"BreakableWall"})"),
                          "BreakableWall field 'fillTextures' is empty"},
        TerrainBrokenCase{
            "backdrop with a short light list",
            ONE(PICTURE
                R"(,{"type":"BackGroundManager","backLightImg":{"id":1,"component":"SpriteRenderer"},)"
                R"("bgSprites":["a.svg","b.svg"],"backLightSprites":["a.svg"]})"),
            "BackGroundManager field 'backLightSprites' has 1 entries for the 2 of 'bgSprites'"},
        TerrainBrokenCase{"backdrop without pictures", ONE(R"({"type":"BackGroundManager"})"),
                          "BackGroundManager field 'bgSprites' is empty"},
        TerrainBrokenCase{
            "door with fewer leaves than frames",
            ONE(R"({"type":"Door","frameSprites":["a.svg","b.svg"],"doorSprites":[]})"),
            "Door field 'doorSprites' has 0 entries for the 2 of 'frameSprites'"},
        TerrainBrokenCase{"a pool of no size", ONE(R"({"type":"ParticleFluid","size":[0,1]})"),
                          "ParticleFluid field 'size' is 0 x 1"},
        TerrainBrokenCase{"lava shimmer without colours",
                          ONE(R"({"type":"MetaballRenderer"},{"type":"LavaColorPicker",)"
                              R"("Spawner":{"id":1,"component":"MetaballRenderer"}})"),
                          "LavaColorPicker field 'Colors' is empty"},
        TerrainBrokenCase{"lava without steam", ONE(R"({"type":"LavaEvents"})"),
                          "LavaEvents field 'steamP' is empty"}),
    [](const auto& info) {
        std::string name = info.param.what;
        for (char& ch : name) {
            // GoogleTest allows only letters, digits and underscores here, so "a pool of no size"
            // becomes "a_pool_of_no_size". The cast is needed because isalnum is undefined for
            // negative char values.
            ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        }
        return name;
    });

}  // namespace
}  // namespace tovarra::test
