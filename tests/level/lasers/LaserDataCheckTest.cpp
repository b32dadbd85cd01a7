// Broken laser data in a level is a validator error naming the file, the object and the field.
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

// One broken prefab: what becomes the test's name, prefab is the JSON text written to disk, and
// fragment is the part of the message that has to name the component and field.
struct BrokenCase {
    const char* what;
    const char* prefab;
    const char* fragment;
};

// Builds a small resource tree in a scratch folder and points the resource root at it. The root is
// static and shared with other tests, so it is saved before the change and put back afterwards.
class LaserDataCheckTest : public ::testing::TestWithParam<BrokenCase> {
protected:
    void SetUp() override {
        previousRoot_ = eng::Resources::Root();
        std::filesystem::create_directories(root_ / "prefabs");
        std::filesystem::create_directories(root_ / "levels/Block");
        eng::Resources::SetRoot(root_);
    }
    void TearDown() override {
        eng::Resources::SetRoot(previousRoot_);
        // The cases all write their prefab under the same name, so anything cached from one must
        // not answer for the next, nor for tests that use the real root.
        eng::Resources::ClearCache();
    }
    void Write(const std::string& relative, const std::string& text) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the validator reads a complete file.
        std::ofstream(root_ / relative) << text;
    }
    // The smallest level the cases need: a Content group with an object layer called Lasers and an
    // empty Dynamic group. These layer names, along with the file and object names, make up the
    // path expected in the error, Level 1/Content/Lasers/Thing.
    static Json Map(Json objects) {
        Json content = Json::array(
            {{{"type", "objectgroup"},
              {"name", "Lasers"},
              {"id", 2},
              {"objects", std::move(objects)}},
             {{"type", "group"}, {"name", "Dynamic"}, {"id", 3}, {"layers", Json::array()}}});
        return {{"orientation", "orthogonal"},
                {"layers", Json::array({{{"type", "group"},
                                         {"name", "Content"},
                                         {"id", 1},
                                         {"layers", std::move(content)}}})}};
    }

    std::filesystem::path previousRoot_;
    // Must stay above root_, which is a reference into this object and is bound in declaration
    // order.
    test_support::ScratchFolder scratch_{"tovarra-laser-data"};
    const std::filesystem::path& root_ = scratch_.Path();
};

TEST_P(LaserDataCheckTest, IsOneErrorNamingFileObjectAndField) {
    const BrokenCase& c = GetParam();
    // The file name matches the type of the object placed in the level below, which is how the
    // broken prefab gets into it.
    Write("prefabs/Element.json", c.prefab);
    Write(
        "levels/Block/Level 1.tmj",
        Map(Json::array({{{"id", 4}, {"name", "Thing"}, {"type", "Element"}, {"x", 0}, {"y", 0}}}))
            .dump());
    const LevelValidator::Report report =
        LevelValidator::ValidateFile(root_ / "levels/Block/Level 1.tmj");
    // Exactly one error: a single broken field must not set off follow-up complaints. It is fatal
    // because errors[0] is read next.
    ASSERT_EQ(report.errors.size(), 1u) << Json(report.errors).dump();
    EXPECT_NE(report.errors[0].find("Level 1.tmj: object 'Level 1/Content/Lasers/Thing' "),
              std::string::npos)
        << report.errors[0];
    EXPECT_NE(report.errors[0].find(c.fragment), std::string::npos) << report.errors[0];
}

// A trap whose posts and collider are all there, to break one piece at a time.
#define LASER_TRAP(FIELDS, FAR_POST)                                                  \
    R"({"name":"T","id":1,"components":[{"type":"EdgeCollider2D","isTrigger":true},)" \
    R"({"type":"LaserTrap","left":{"id":2},"right":{"id":3},)" FIELDS R"(}],)"        \
    R"("children":[{"name":"A","id":2},{"name":"B","id":3,"position":)" FAR_POST R"(}]})"
// Points at the trap's own object, id 1, where LASER_TRAP puts the edge collider.
#define WHOLE_EDGE R"("edgeCollider2D":{"id":1,"component":"EdgeCollider2D"})"
// FIELDS is pasted in after a valid lr entry, so a case can name the key again with null and the
// later value counts. LASER_TRAP relies on the same for its right post. The mask is not supplied
// here, so each case has to give one.
#define BEAM(COMPONENT, FIELDS)                                                       \
    R"({"name":"C","id":1,"components":[{"type":"LineRenderer"},{"type":")" COMPONENT \
    R"(","lr":{"id":1,"component":"LineRenderer"},)" FIELDS R"(}]})"
// The left end is fixed at x = -2, so RIGHT_END sets the length of the slot: [2,0] makes it 4 long
// and [-2,0] makes it 0. The handle body is object 4 and the mirror object 5.
#define BAR(FIELDS, RIGHT_END)                                                                                \
    R"({"name":"M","id":1,"components":[{"type":"MirrorControlBar","left":{"id":2},"right":{"id":3},)" FIELDS \
    R"(}],"children":[{"name":"L","id":2,"position":[-2,0]},)"                                                \
    R"({"name":"R","id":3,"position":)" RIGHT_END R"(},)"                                                     \
    R"({"name":"H","id":4,"components":[{"type":"Rigidbody2D"}]},)"                                           \
    R"({"name":"G","id":5,"components":[{"type":"RotateMirror"}]}]})"
// Both references a working bar needs. The cases that test a missing one write out just the other,
// so the field is absent and not null.
#define WHOLE_BAR R"("barRB":{"id":4,"component":"Rigidbody2D"},"rotateMirror":{"id":5})"

// The cases cover several ways of being broken: a reference that is null or left out, a list entry
// that is null, a number or layer mask of 0, two ends on one spot, and a list that is too short.
INSTANTIATE_TEST_SUITE_P(
    Broken, LaserDataCheckTest,
    ::testing::Values(
        BrokenCase{"laser posts on one spot", LASER_TRAP(WHOLE_EDGE, "[0,0]"),
                   "LaserTrap field 'span' puts both posts on one spot"},
        BrokenCase{"laser without its collider", LASER_TRAP(R"("edgeCollider2D":null)", "[0,2]"),
                   "LaserTrap field 'edgeCollider2D' names no edge collider"},
        BrokenCase{"laser without a far post", LASER_TRAP(WHOLE_EDGE R"(,"right":null)", "[0,2]"),
                   "LaserTrap field 'right' names no post"},
        BrokenCase{"laser sparks naming nothing", LASER_TRAP(WHOLE_EDGE R"(,"ps":[null])", "[0,2]"),
                   "LaserTrap field 'ps' entry 0 names no particle system"},
        BrokenCase{"crystal without a line", BEAM("Crystal", R"("lr":null,"mask":256)"),
                   "Crystal field 'lr' names no line renderer"},
        BrokenCase{"crystal with no rays", BEAM("Crystal", R"("mask":256,"bounceLimit":0)"),
                   "Crystal field 'bounceLimit' is 0"},
        BrokenCase{"frost laser hitting nothing", BEAM("FrostLaser", R"("mask":0)"),
                   "FrostLaser field 'mask' names no layer"},
        BrokenCase{
            "receiver driving nothing",
            R"({"name":"R","id":1,"components":[{"type":"BoxCollider2D","isTrigger":true},)"
            R"({"type":"CrystalReceiver","colorType":"Cyan","bc":{"id":1,"component":"BoxCollider2D"}}]})",
            "CrystalReceiver field 'colorType' is Cyan, and nothing of that colour"},
        BrokenCase{"mirror bar of no length", BAR(WHOLE_BAR, "[-2,0]"),
                   "MirrorControlBar field 'right' lies 0 right of the left end"},
        BrokenCase{"mirror bar without a handle", BAR(R"("rotateMirror":{"id":5})", "[2,0]"),
                   "MirrorControlBar field 'barRB' names no handle body"},
        BrokenCase{"mirror bar turning nothing",
                   BAR(R"("barRB":{"id":4,"component":"Rigidbody2D"})", "[2,0]"),
                   "MirrorControlBar field 'rotateMirror' names no mirror"},
        BrokenCase{"mirror axis without z",
                   R"({"name":"G","components":[{"type":"RotateMirror","axis":[0,0]}]})",
                   "RotateMirror field 'axis' has 2 numbers"}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) {
        // GoogleTest accepts only letters, digits and underscores in a test name, so "laser posts
        // on one spot" becomes laser_posts_on_one_spot. The texts must still differ from each
        // other after this.
        std::string name = info.param.what;
        for (char& ch : name) {
            // isalnum is undefined for negative values, which a plain char can hold, hence the
            // cast.
            if (!std::isalnum(static_cast<unsigned char>(ch))) {
                ch = '_';
            }
        }
        return name;
    });

}  // namespace
}  // namespace tovarra::test
