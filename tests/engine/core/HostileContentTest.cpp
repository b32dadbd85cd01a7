// Content and commands written to break the reader get one clear error each, never a crash, a
// wrapped number or a megabyte of error text.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/AutomationDriver.h"
#include "engine/GameObject.h"
#include "engine/JsonLimits.h"
#include "engine/Log.h"
#include "engine/SceneIO.h"
#include "engine/World.h"
#include "engine/core/TestComponents.h"

namespace eng::test {
namespace {

// Wraps the number 1 in the given number of arrays: Nested(2) gives [[1]].
std::string Nested(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') + "1" +
           std::string(static_cast<std::size_t>(depth), ']');
}

class HostileContentTest : public ::testing::Test {
protected:
    void SetUp() override { Log::ClearCaptured(); }
    // Splices the fields into a scene tree of one object with one Everything component and reads
    // it through SceneIO. The fields must be valid JSON members joined by commas, since
    // Json::parse runs before the reader under test. Gives null if no tree was read or it holds no
    // such component.
    Everything* Read(const std::string& fields) {
        const std::string text =
            R"({"name":"A","components":[{"type":"Everything",)" + fields + "}]}";
        GameObject* root = SceneIO::ReadTree(world, Json::parse(text), nullptr, "hostile.json");
        return root != nullptr ? root->GetComponent<Everything>() : nullptr;
    }
    World world;
};

TEST_F(HostileContentTest, NumbersOutsideTheirFieldAreRefusedNotWrapped) {
    struct Case {
        const char* fields;
        const char* field;
    };
    // 4294967297 is 2^32 + 1 and would read as 1 if cut to 32 bits; 4294967296 would read as 0.
    // The lowest 64-bit integer also has zeros in its low 32 bits, so only the log line tells a
    // refusal from a wrap there. A float ends near 3.4e38, which puts 1e39 out of range.
    const Case refused[] = {
        {R"("count": 2.5)", "count"},
        {R"("count": 1e30)", "count"},
        {R"("count": 4294967297)", "count"},
        {R"("count": -9223372036854775808)", "count"},
        {R"("flag": 2)", "flag"},
        {R"("flag": 4294967296)", "flag"},
        {R"("speed": 1e39)", "speed"},
        {R"("mood": 4294967297)", "mood"},
        {R"("mask": 4294967297)", "mask"},
        {R"("offset": [1e39, 0])", "offset"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.fields);
        // Several cases name the same field, so an earlier case's message must not satisfy this
        // one.
        Log::ClearCaptured();
        Everything* read = Read(c.fields);
        ASSERT_NE(read, nullptr);
        EXPECT_TRUE(Log::Contains(std::string("hostile.json: object 'A' Everything field '") +
                                  c.field + "'"));
        // A refused field keeps its default while the component itself is still created. The mask
        // and offset cases are judged by their log line alone.
        EXPECT_EQ(read->count, 0);
        EXPECT_FALSE(read->flag);
        EXPECT_EQ(read->speed, 0.0f);
        EXPECT_EQ(read->mood, Mood::Calm);
    }
}

TEST_F(HostileContentTest, WholeNumbersWrittenAsFloatsAndZeroOrOneFlagsStillRead) {
    Everything* read = Read(R"("count": 2.0, "flag": 1, "speed": 0.5, "mood": 2)");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->count, 2);
    EXPECT_TRUE(read->flag);
    EXPECT_EQ(read->speed, 0.5f);
    EXPECT_EQ(read->mood, Mood::Sleepy);
    // A fractional form without a fraction, such as 2.0, is no error, so nothing may be logged
    // either.
    EXPECT_TRUE(Log::Captured().empty());
}

TEST_F(HostileContentTest, AnErrorQuotesOnlyTheStartOfAHugeValue) {
    // A string of 1,048,576 characters in a number field: the message has to be cut to under 200
    // characters and show the cut with dots.
    const std::string huge(1 << 20, 'x');
    ASSERT_NE(Read(R"("count": ")" + huge + "\""), nullptr);
    ASSERT_EQ(Log::Captured().size(), 1u);
    EXPECT_LT(Log::Captured()[0].text.size(), 200u);
    EXPECT_NE(Log::Captured()[0].text.find("..."), std::string::npos);
}

TEST(JsonLimitsTest, DocumentsNestedTooDeepAreRefusedBeforeParsing) {
    std::string error;
    // A discarded value is how ParseJson reports failure. The message gives the full depth, not
    // just the limit that was passed.
    EXPECT_TRUE(ParseJson(Nested(100000), error).is_discarded());
    EXPECT_NE(error.find("nested 100000 levels deep"), std::string::npos) << error;
    // The limit is inclusive: a document exactly kMaxJsonDepth deep still parses.
    EXPECT_FALSE(ParseJson(Nested(kMaxJsonDepth), error).is_discarded()) << error;
    // Counted here are the outer object, the array under "b" and the object in it, which makes 3.
    EXPECT_EQ(JsonNestingDepth(R"({"a":"[[[[[[", "b":[{}]})"), 3)
        << "brackets inside strings do not count";
    EXPECT_EQ(JsonNestingDepth(R"(["\"[[", 1])"), 1) << "an escaped quote does not end a string";
    EXPECT_TRUE(ParseJson("{\"a\":", error).is_discarded());
    EXPECT_EQ(error, "not valid JSON");
}

TEST(JsonLimitsTest, ADriverLineNestedTooDeepIsAnsweredWithAnError) {
    tovarra::AutomationDriver driver;
    const std::string line = R"({"cmd":"advance","frames":)" + Nested(100000) + "}";
    // Json::parse throws on malformed text, so this also demands that the refusal is itself valid
    // JSON.
    const Json answer = Json::parse(driver.Execute(line));
    EXPECT_EQ(answer["ok"], false);
    EXPECT_NE(answer["error"].get<std::string>().find("nested"), std::string::npos);
}

}  // namespace
}  // namespace eng::test
