/*
 * Feeds the level validator small broken hazards and checks that each error names the map, the
 * object and the faulty field. ErrorsOf is the path they share: it writes a prefab and a map that
 * uses it into a scratch folder, validates the map and joins the errors into one text, a line
 * each. NamedLine then looks for a line with the right place and the right problem. The resource
 * root is global, so it points at the scratch folder for the length of a test and is put back
 * afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/Archive.h"
#include "engine/Resources.h"
#include "level/LevelValidator.h"
#include "support/ScratchFolder.h"

namespace tovarra {
namespace {

using eng::Json;

// Maps with one hazard object each, built from small prefabs in a scratch content folder.
class HazardValidationTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot_ = eng::Resources::Root();
        std::filesystem::create_directories(root_ / "prefabs");
        std::filesystem::create_directories(root_ / "levels/Block");
        eng::Resources::SetRoot(root_);
    }
    // Runs before the members are destroyed, so the global root no longer points at the scratch
    // folder when scratch_ goes away.
    void TearDown() override { eng::Resources::SetRoot(previousRoot_); }
    void Write(const std::string& relative, const std::string& text) {
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the validator opens the file.
        std::ofstream(root_ / relative) << text;
    }
    // Builds the smallest map the tests need: a Content group holding a Traps layer with the one
    // object, next to an empty Dynamic group. The object's type, Hazard, matches the prefab file
    // written by ErrorsOf, and the names along the way give the path that kWhere expects, so a
    // rename here must be made there as well.
    static Json Map(const Json& properties) {
        Json object = {{"id", 4}, {"name", "Hazard 1"},      {"type", "Hazard"}, {"x", 0},
                       {"y", 0},  {"properties", properties}};
        Json content = {{"type", "group"},
                        {"name", "Content"},
                        {"id", 1},
                        {"layers", Json::array({{{"type", "objectgroup"},
                                                 {"name", "Traps"},
                                                 {"id", 2},
                                                 {"objects", Json::array({object})}},
                                                {{"type", "group"},
                                                 {"name", "Dynamic"},
                                                 {"id", 3},
                                                 {"layers", Json::array()}}})}};
        return {{"type", "map"}, {"layers", Json::array({content})}};
    }
    std::string ErrorsOf(const char* prefab, const Json& properties = Json::array()) {
        Write("prefabs/Hazard.json", prefab);
        // Every call reuses the same prefab path, so the cache is dropped after the write;
        // otherwise a later case could be judged on the prefab of an earlier one.
        eng::Resources::ClearCache();
        Write("levels/Block/Level 1.tmj", Map(properties).dump());
        LevelValidator::Report report =
            LevelValidator::ValidateFile(root_ / "levels/Block/Level 1.tmj");
        std::string all;
        for (const std::string& line : report.errors) {
            all += line + "\n";
        }
        return all;
    }

    // One line names the map, the object (or a part of it) and then the problem.
    static bool NamedLine(const std::string& errors, const std::string& fragment) {
        std::istringstream lines(errors);
        for (std::string line; std::getline(lines, line);) {
            // Both conditions must hold on the same line; searching the whole text would accept
            // the right problem reported against the wrong object.
            if (line.starts_with(kWhere) && line.find(fragment) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    // The quote before the object's path is left open, so the prefix also fits a part below it,
    // such as a child that follows 'Hazard 1' with a slash and its own name.
    static constexpr const char* kWhere =
        "levels/Block/Level 1.tmj: object 'Level 1/Content/Traps/Hazard 1";

    // Must stay above root_, which is bound to its path: members are initialised in the order they
    // are declared.
    test_support::ScratchFolder scratch_{"hazard-validation"};
    const std::filesystem::path& root_ = scratch_.Path();
    std::filesystem::path previousRoot_;
};

TEST_F(HazardValidationTest, EachBrokenHazardIsNamedByFileObjectAndField) {
    struct Case {
        const char* what;
        const char* prefab;
        const char* fragment;
    };
    // Each row gives a trace label, the prefab text and the part of the message to find. Inside a
    // prefab, parts refer to each other by id and component, so {"id":2,"component":"Arrow"} means
    // the Arrow on the child with id 2.
    const Case cases[] = {
        {"a saw with one waypoint",
         R"({"name":"S","children":[{"name":"B","id":2,"components":[{"type":"Rigidbody2D"}]}],
             "components":[{"type":"Saw","points":[[0,0]],"rb2d":{"id":2,"component":"Rigidbody2D"}}]})",
         "Saw field 'points' has 1 waypoints; a saw needs at least 2"},
        {"a saw with no waypoints at all",
         R"({"name":"S","components":[{"type":"Saw","points":[]}]})",
         "Saw field 'points' has 0 waypoints"},
        {"a saw without a body",
         R"({"name":"S","components":[{"type":"Saw","points":[[0,0],[1,0]]}]})",
         "Saw field 'rb2d' names no body"},
        {"a launcher without arrows",
         R"({"name":"T","components":[{"type":"ArrowTrap","arrows":[]}]})",
         "ArrowTrap field 'arrows' is empty"},
        {"a launcher naming a lost arrow",
         R"({"name":"T","components":[{"type":"ArrowTrap","arrows":[null]}]})",
         "ArrowTrap field 'arrows' entry 0 names no arrow"},
        {"an arrow without a body",
         R"({"name":"T","components":[{"type":"ArrowTrap","arrows":[{"id":2,"component":"Arrow"}]}],
             "children":[{"name":"A","id":2,"components":[{"type":"Arrow"}]}]})",
         "Arrow field 'rb2d' names no body"},
        {"a barrier with three poles",
         R"({"name":"E","components":[{"type":"ElectricTrap","points":[[0,0],[0,1],[0,2]],
             "left":{"id":2},"right":{"id":3},"lightningEffect":{"id":4,"component":"LightningEffect"}}],
             "children":[{"name":"L","id":2},{"name":"R","id":3},{"name":"B","id":4,"components":[
               {"type":"LightningEffect","lightning":{"id":4,"component":"LightningBolt"}},{"type":"LightningBolt"}]}]})",
         "ElectricTrap field 'points' has 3 points; a barrier runs between 2 poles"},
        {"a barrier of no length",
         R"({"name":"E","components":[{"type":"ElectricTrap","points":[[1,1],[1,1]]}]})",
         "ElectricTrap field 'points' puts both poles in one place"},
        {"a barrier without poles", R"({"name":"E","components":[{"type":"ElectricTrap"}]})",
         "ElectricTrap field 'left' names no pole"},
        {"a barrier without its bolt", R"({"name":"E","components":[{"type":"ElectricTrap"}]})",
         "ElectricTrap field 'lightningEffect' names no lightning effect"},
        {"a lightning effect without a bolt",
         R"({"name":"L","components":[{"type":"LightningEffect"}]})",
         "LightningEffect field 'lightning' names no bolt"},
        {"a flame thrower without its flame",
         R"({"name":"F","components":[{"type":"FlameThrower"}]})",
         "FlameThrower field 'flamePS' names no particle system"},
        {"a flame that never lasts",
         R"({"name":"F","components":[{"type":"FlameThrower","duration":0}]})",
         "FlameThrower field 'duration' is 0"},
        {"a rock that is not there", R"({"name":"R","components":[{"type":"SpikeRock"}]})",
         "SpikeRock field '_transform'"},
        {"a chain of bolts without a bolt",
         R"({"name":"C","components":[{"type":"ChainLightning"}]})",
         "ChainLightning field 'boltTemplate'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string errors = ErrorsOf(c.prefab);
        // Looks for one expected line and allows others, since a bare prefab can break several
        // rules at once: the same empty ElectricTrap serves both the missing pole and the missing
        // bolt. A failed row does not stop the loop, and the trace tells which row it was.
        EXPECT_TRUE(NamedLine(errors, c.fragment)) << errors;
    }
}

TEST_F(HazardValidationTest, APolylineOfOnePointGivesASawNoPath) {
    // The prefab alone has two waypoints, which is enough. The map's Saw.points property carries a
    // single point, so a count of 1 in the error shows that the validator judged the value from
    // the map and not the one in the prefab.
    const std::string errors = ErrorsOf(
        R"({"name":"S","children":[{"name":"B","id":2,"components":[{"type":"Rigidbody2D"}]}],
                    "components":[{"type":"Saw","points":[[0,0],[3,0]],"rb2d":{"id":2,"component":"Rigidbody2D"}}]})",
        Json::array({{{"name", "Saw.points"},
                      {"type", "string"},
                      {"value", Json::array({Json::array({0, 0})})}}}));
    EXPECT_NE(errors.find("Saw field 'points' has 1 waypoints"), std::string::npos) << errors;
}

TEST_F(HazardValidationTest, ACompleteHazardPasses) {
    // The same saw as in the test above but without the map property, so its two waypoints and its
    // body on child 2 stand as written.
    const std::string errors = ErrorsOf(
        R"({"name":"S","children":[{"name":"B","id":2,"components":[{"type":"Rigidbody2D"}]}],
                    "components":[{"type":"Saw","points":[[0,0],[3,0]],"rb2d":{"id":2,"component":"Rigidbody2D"}}]})");
    EXPECT_EQ(errors, "");
}

}  // namespace
}  // namespace tovarra
