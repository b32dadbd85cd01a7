// The achievements' data file: the shipped file and what a broken one reports.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "economy/AchievementDataScripableObject.h"
#include "engine/Resources.h"
#include "support/ScratchFolder.h"

namespace tovarra {
namespace {

namespace fs = std::filesystem;

TEST(ShippedAchievementsTest, FiveAchievementsOfTenRisingTiersEachRaisedByItsOwnPlay) {
    std::vector<std::string> problems;
    const AchievementDataScripableObject data =
        AchievementDataScripableObject::Load(AchievementDataScripableObject::kFile, problems);
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    ASSERT_GE(data.Count(), 5);
    // One flag for each named kind, indexed by the enum value. The names and the enum therefore
    // have to stay in the same order and of the same length.
    std::vector<bool> kinds(kAchievementKindNames.size(), false);
    for (int i = 0; i < data.Count(); ++i) {
        const AchievementData& one = *data.Get(i);
        // An id is the place in the list, which is why the lookup by index and the stored id must
        // agree.
        EXPECT_EQ(one.id, i);
        kinds[static_cast<std::size_t>(one.raisedBy)] = true;
    }
    for (std::size_t kind = 0; kind < kinds.size(); ++kind) {
        EXPECT_TRUE(kinds[kind]) << "nothing is raised by " << kAchievementKindNames[kind];
    }
    // The first index past the end gives null, so callers can probe without comparing with the
    // count first.
    EXPECT_EQ(data.Get(data.Count()), nullptr);
}

class AchievementFileTest : public ::testing::Test {
protected:
    // Points the resource root at a scratch folder with one stub icon, because loading checks that
    // the named icon exists. The stream is a temporary and closes at the end of its statement, so
    // the file is complete before it is read.
    void SetUp() override {
        previousRoot_ = eng::Resources::Root();
        fs::create_directories(scratch_.Path() / "sprites");
        std::ofstream(scratch_.Path() / "sprites/icon.svg") << "<svg/>";
        eng::Resources::SetRoot(scratch_.Path());
    }
    void TearDown() override { eng::Resources::SetRoot(previousRoot_); }

    // Each case its own file: content files are read once per path.
    std::vector<std::string> ProblemsOf(const std::string& text) {
        // The counter is raised before use, so names start at achievements1.json and are not
        // repeated within a test.
        const std::string file = "achievements" + std::to_string(++files_) + ".json";
        std::ofstream(scratch_.Path() / file) << text;
        std::vector<std::string> problems;
        // Replaces the result of the call before, so loaded_ always belongs to the latest file.
        loaded_ = AchievementDataScripableObject::Load(file, problems);
        return problems;
    }
    // Given text replaces all the fields after the id and is not merged with the good ones. A case
    // that breaks one field must therefore spell out the others too.
    static std::string Entry(int id, const std::string& changed = {}) {
        std::string fields = R"("title": "Win {0} levels", "raisedBy": "levelsWon", )"
                             R"("icon": "sprites/icon.svg", )"
                             R"("targets": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10], )"
                             R"("rewards": [5, 10, 11, 20, 1, 2, 3, 4, 100, 200])";
        return "{\"id\": " + std::to_string(id) + ", " + (changed.empty() ? fields : changed) + "}";
    }

    test_support::ScratchFolder scratch_{"tovarra-achievements"};
    // The root is shared by the whole test program, so it is kept here and restored in TearDown.
    fs::path previousRoot_;
    AchievementDataScripableObject loaded_;
    int files_ = 0;
};

TEST_F(AchievementFileTest, AGoodFileLoadsEveryTier) {
    // The good entry has rewards that drop from 20 to 1 between tiers and still loads without a
    // problem: only targets have to rise.
    EXPECT_TRUE(ProblemsOf("{\"achievements\": [" + Entry(0) + "]}").empty());
    ASSERT_EQ(loaded_.Count(), 1);
    const AchievementData& one = *loaded_.Get(0);
    EXPECT_EQ(one.targets[9], 10);
    EXPECT_EQ(one.rewards[2], 11);
    EXPECT_EQ(one.raisedBy, AchievementKind::LevelsWon);
    // Format puts the given text in place of {0}, so the title "Win {0} levels" becomes "Win 7
    // levels".
    EXPECT_EQ(AchievementData::Format(one.title, "7"), "Win 7 levels");
}

TEST_F(AchievementFileTest, EachBrokenEntryIsNamedByFileEntryAndFieldAndStopsTheList) {
    struct BrokenCase {
        std::string fields;
        std::string expected;
    };
    const std::string rest = R"("icon": "sprites/icon.svg", "rewards": [1,1,1,1,1,1,1,1,1,1])";
    const std::string rising = R"("targets": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10])";
    // Each row has one fault among otherwise good fields, so the single expected message can come
    // from nothing else. The repeated 5 at targets[5] shows that equal tiers are refused, and the
    // -1 at targets[9] shows that the sign is reported before the order.
    const std::vector<BrokenCase> cases{
        {R"("title": "Win {0}", "raisedBy": "levelsWon", "targets": [1, 2, 3], )" + rest,
         R"(field "targets" is not a list of 10 numbers)"},
        {R"("title": "Win {0}", "raisedBy": "levelsWon", "targets": [1, 2, 3, 4, 5, 5, 7, 8, 9, 10], )" +
             rest,
         R"(field "targets[5]" is not above the tier before)"},
        {R"("title": "Win {0}", "raisedBy": "levelsWon", "targets": [1, 2, 3, 4, 5, 6, 7, 8, 9, -1], )" +
             rest,
         R"(field "targets[9]" is not a whole number above 0)"},
        {R"("title": "Win {0}", "raisedBy": "jumps", )" + rising + ", " + rest,
         R"(field "raisedBy" names "jumps", which is no kind of play)"},
        {R"("title": "Win levels", "raisedBy": "spins", )" + rising + ", " + rest,
         R"(field "title" has no "{0}")"},
        {R"("raisedBy": "spins", )" + rising + ", " + rest, R"(field "title" is missing)"},
        {R"("title": "Win {0}", "raisedBy": "spins", "icon": "sprites/none.svg", )" + rising +
             R"(, "rewards": [1,1,1,1,1,1,1,1,1,1])",
         R"(field "icon" names "sprites/none.svg")"},
    };
    for (const BrokenCase& row : cases) {
        SCOPED_TRACE(row.fields);
        // The broken entry stands between two good ones. One problem and a count of 1 show that
        // loading kept entry 0, reported entry 1 and did not go on to entry 2.
        const std::vector<std::string> problems =
            ProblemsOf("{\"achievements\": [" + Entry(0) + ", " + Entry(1, row.fields) + ", " +
                       Entry(2) + "]}");
        // Asserted before the message is indexed. The two searches then check the place and the
        // reason separately, leaving the wording between them free.
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find(".json: achievements[1]: "), std::string::npos) << problems[0];
        EXPECT_NE(problems[0].find(row.expected), std::string::npos) << problems[0];
        // Ids are places in the list: nothing after a broken entry may take its place.
        EXPECT_EQ(loaded_.Count(), 1);
    }
}

TEST_F(AchievementFileTest, AnIdOutOfPlaceAndAFileWithoutAListAreNamed) {
    // A single entry with id 1 sits at place 0, so id and place disagree although the entry is
    // otherwise good.
    std::vector<std::string> problems = ProblemsOf("{\"achievements\": [" + Entry(1) + "]}");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find(R"(achievements[0]: field "id" is 1, not its place)"),
              std::string::npos)
        << problems[0];
    // A valid JSON object without the expected list gives one problem for the file as a whole, and
    // the count below shows that nothing is left over from the load before.
    problems = ProblemsOf(R"({"list": []})");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find(R"(field "achievements" is missing or not a list)"),
              std::string::npos);
    EXPECT_EQ(loaded_.Count(), 0);
}

}  // namespace
}  // namespace tovarra
