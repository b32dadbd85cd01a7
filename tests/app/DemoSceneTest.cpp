/*
 * Runs the demo scene without a window and checks its layout, its layers, its physics and its
 * screenshots. The fixture loads the project settings and then the scene; the tests send JSON
 * commands through the rig and read the answers, or look at the world directly. Scene time moves
 * on through the advance command, so positions are read after it has run. The layer table is
 * shared by the whole process, which is why it is reset after each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "AutomationTestRig.h"
#include "app/EngineSystems.h"
#include "app/ProjectSettings.h"
#include "engine/Layers.h"

namespace tovarra {
namespace {

using eng::Json;
using testing::AutomationRig;

constexpr int kDemoBoxes = 5;
constexpr double kBoxHalfHeight = 0.5;
constexpr double kGroundTop = 0.0;
// Box2D keeps a skin of about a centimetre around polygons, so boxes rest a little high.
constexpr double kRestTolerance = 0.03;

// Searches only the top level of the list, not the children. The pointer leads into `list`, so the
// parsed answer must outlive it; null means that no entry has the name.
const Json* FindByName(const Json& list, std::string_view name) {
    for (const Json& entry : list) {
        if (entry.value("name", "") == name) {
            return &entry;
        }
    }
    return nullptr;
}

class DemoScene : public ::testing::Test {
protected:
    void SetUp() override {
        ProjectSettings::Load();
        ASSERT_TRUE(rig_.app().LoadScene("demo"));
    }
    void TearDown() override { eng::Layers::ResetToDefaults(); }

    AutomationRig rig_;
};

TEST_F(DemoScene, StateNamesTheSceneAndListsRootsWithTheirChildren) {
    Json state = rig_.Ask(R"({"cmd":"state"})");
    EXPECT_EQ(state["scene"], "demo");
    const Json& objects = state["objects"];
    for (const char* name : {"Main Camera", "Ground", "Boxes", "Entry Zone"}) {
        EXPECT_NE(FindByName(objects, name), nullptr) << name;
    }
    const Json* boxes = FindByName(objects, "Boxes");
    ASSERT_NE(boxes, nullptr);
    ASSERT_EQ((*boxes)["children"].size(), static_cast<std::size_t>(kDemoBoxes));
    // A set drops equal values, so five entries for five boxes prove that no two start at the same
    // height.
    std::set<double> heights;
    for (const Json& box : (*boxes)["children"]) {
        heights.insert(box["position"][1].get<double>());
    }
    EXPECT_EQ(heights.size(), static_cast<std::size_t>(kDemoBoxes)) << "boxes start apart";
    const Json* zone = FindByName(objects, "Entry Zone");
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ((*zone)["entries"], 0);
}

TEST_F(DemoScene, ObjectsSitOnTheProjectLayers) {
    eng::World& world = rig_.app().world();
    ASSERT_NE(world.Find("Ground"), nullptr);
    EXPECT_EQ(world.Find("Ground")->layer, eng::Layers::NameToLayer("Ground"));
    EXPECT_EQ(world.Find("Boxes/Box 1")->layer, eng::Layers::NameToLayer("Box"));
    EXPECT_EQ(world.Find("Entry Zone")->layer, eng::Layers::NameToLayer("Trigger"));
}

TEST_F(DemoScene, BoxesLandOnTheGroundAndEachEntersTheZoneOnce) {
    rig_.Ask(R"({"cmd":"advance","seconds":2})");
    Json state = rig_.Ask(R"({"cmd":"state"})");
    const Json* boxes = FindByName(state["objects"], "Boxes");
    ASSERT_NE(boxes, nullptr);
    for (const Json& box : (*boxes)["children"]) {
        SCOPED_TRACE(box.dump());
        // The position is the box's centre: ground at 0 plus half a height of 0.5, so 0.47 to 0.53
        // passes.
        EXPECT_NEAR(box["position"][1].get<double>(), kGroundTop + kBoxHalfHeight, kRestTolerance);
        ASSERT_TRUE(box.contains("velocity"));
        EXPECT_LT(std::hypot(box["velocity"][0].get<double>(), box["velocity"][1].get<double>()),
                  0.05);
    }
    // The zone counts entries of all boxes together; a box that bounced out and in again would
    // push the count above 5.
    EXPECT_EQ((*FindByName(state["objects"], "Entry Zone"))["entries"], kDemoBoxes);
}

TEST_F(DemoScene, HeadlessScreenshotsShowTheSceneOnceAFrameRan) {
    EngineSystems systems = InstallEngineSystems(rig_.app().world(), {.headless = true});
    ASSERT_NE(systems.render, nullptr);
    std::filesystem::path shot = std::filesystem::path(::testing::TempDir()) / "demo-shot.png";
    // A picture left by an earlier run would satisfy the size check below even if nothing was
    // written now.
    std::filesystem::remove(shot);
    rig_.Ask(R"({"cmd":"advance","frames":1})");
    Json answer = rig_.Ask(Json{{"cmd", "screenshot"}, {"path", shot.string()}}.dump());
    ASSERT_EQ(answer["ok"], true) << answer.dump();
    EXPECT_EQ(answer["path"], shot.string());
    EXPECT_GT(std::filesystem::file_size(shot), 100u);
    Json refused = rig_.Ask(R"({"cmd":"screenshot","path":"/no/such/folder/shot.png"})");
    EXPECT_EQ(refused["ok"], false);
    EXPECT_NE(refused["error"].get<std::string>().find("/no/such/folder/shot.png"),
              std::string::npos);
}

}  // namespace
}  // namespace tovarra
