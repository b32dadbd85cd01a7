/*
 * Sends JSON command lines to an automation driver and checks the JSON answers and their effect on
 * the app. Each test builds its own AutomationRig, so none depends on what another left behind in
 * it. Send takes a batch of lines and returns the answers as text, Ask gives the parsed answer to
 * one line, and Execute returns the raw text. The tests go from malformed input through registered
 * commands, stored preferences, time and the clock to the log and the state report.
 */
#include "app/AutomationDriver.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "AutomationTestRig.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"

namespace tovarra {
namespace {

using eng::Json;
using testing::AutomationRig;

// A bad input line and a piece of the error it must produce; a fragment leaves the rest of the
// wording free to change.
struct MalformedCase {
    const char* line;
    const char* errorFragment;
};

// GoogleTest finds this overload by argument type and prints the command line for a failing case,
// where it would otherwise dump the struct's raw bytes.
void PrintTo(const MalformedCase& c, std::ostream* out) {
    *out << c.line;
}

class AutomationMalformedTest : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(AutomationMalformedTest, IsRefusedWithAnErrorAndTheRunGoesOn) {
    AutomationRig rig;
    std::vector<std::string> answers = rig.Send({GetParam().line, R"({"cmd":"state"})"});
    ASSERT_EQ(answers.size(), 2u) << "one answer per command";
    // With exceptions turned off, bad JSON gives a discarded value, so the next assertion fails
    // with the answer's text rather than a parse error.
    Json refused = Json::parse(answers[0], nullptr, false);
    ASSERT_TRUE(refused.is_object()) << answers[0];
    // The default is the failing value: an answer without an ok field reads as true and is caught
    // here.
    EXPECT_EQ(refused.value("ok", true), false) << answers[0];
    ASSERT_TRUE(refused.contains("error") && refused["error"].is_string()) << answers[0];
    EXPECT_NE(refused["error"].get<std::string>().find(GetParam().errorFragment), std::string::npos)
        << answers[0];
    Json next = Json::parse(answers[1], nullptr, false);
    EXPECT_EQ(next.value("ok", false), true) << answers[1];
}

// Several inputs sit past a limit: 2147483648 is one more than a 32-bit int holds, and 1e39 is
// beyond the largest float, about 3.4e38. 1e12 is a whole number in float notation, so it must
// fail on range and not as a non-integer, unlike 1.5. 30 February has the right format but is no
// real date. The screenshot case relies on the rig running without a renderer.
INSTANTIATE_TEST_SUITE_P(
    Inputs, AutomationMalformedTest,
    ::testing::Values(
        MalformedCase{"{", "not valid JSON"}, MalformedCase{"cmd=state", "not valid JSON"},
        MalformedCase{R"({"cmd":"state"} trailing)", "not valid JSON"},
        MalformedCase{"[]", "JSON object"}, MalformedCase{"42", "JSON object"},
        MalformedCase{R"("state")", "JSON object"}, MalformedCase{"{}", "missing 'cmd'"},
        MalformedCase{R"({"cmd":5})", "'cmd' must be a text"},
        MalformedCase{R"({"cmd":"fly"})", "unknown command 'fly'"},
        MalformedCase{R"({"cmd":"advance"})", "give one of 'frames' or 'seconds'"},
        MalformedCase{R"({"cmd":"advance","frames":2,"seconds":1})", "only one"},
        MalformedCase{R"({"cmd":"advance","frames":-1})", "'frames' must be from 0"},
        MalformedCase{R"({"cmd":"advance","frames":1.5})", "'frames' must be an integer"},
        MalformedCase{R"({"cmd":"advance","frames":"ten"})", "'frames' must be an integer"},
        MalformedCase{R"({"cmd":"advance","frames":1e12})", "'frames' must be from 0"},
        MalformedCase{R"({"cmd":"advance","seconds":-0.5})", "'seconds' must be from 0"},
        MalformedCase{R"({"cmd":"advance","seconds":null})", "'seconds' must be a number"},
        MalformedCase{R"({"cmd":"clock","set":"tomorrow"})", "'set' must be a local time"},
        MalformedCase{R"({"cmd":"clock","set":"2026-02-30T10:00:00"})", "local time"},
        MalformedCase{R"({"cmd":"clock","set":20260101})", "'set' must be a text"},
        MalformedCase{R"({"cmd":"clock","set":"2026-01-01T00:00:00","add_seconds":1})", "only one"},
        MalformedCase{R"({"cmd":"clock","add_seconds":"60"})", "'add_seconds' must be a number"},
        MalformedCase{R"({"cmd":"pref_get"})", "missing 'key'"},
        MalformedCase{R"({"cmd":"pref_get","key":7})", "'key' must be a text"},
        MalformedCase{R"({"cmd":"pref_get","key":""})", "must not be empty"},
        MalformedCase{R"({"cmd":"pref_set","key":"Coin"})", "give one of 'int'"},
        MalformedCase{R"({"cmd":"pref_set","key":"Coin","int":1,"text":"1"})", "only one"},
        MalformedCase{R"({"cmd":"pref_set","key":"Coin","int":"5"})", "'int' must be an integer"},
        MalformedCase{R"({"cmd":"pref_set","key":"Coin","int":2.5})", "'int' must be an integer"},
        MalformedCase{R"({"cmd":"pref_set","key":"Coin","int":2147483648})", "'int' must be from"},
        MalformedCase{R"({"cmd":"pref_set","key":"Coin","float":"1.5"})",
                      "'float' must be a number"},
        MalformedCase{R"({"cmd":"pref_set","key":"Coin","float":1e39})", "'float' must be from"},
        MalformedCase{R"({"cmd":"pref_set","key":"Name","text":5})", "'text' must be a text"},
        MalformedCase{R"({"cmd":"pref_set","int":5})", "missing 'key'"},
        MalformedCase{R"({"cmd":"pref_delete"})", "missing 'key'"},
        MalformedCase{R"({"cmd":"screenshot"})", "missing 'path'"},
        MalformedCase{R"({"cmd":"screenshot","path":"/tmp/x.png"})", "no renderer"}));

TEST(AutomationDriver, BlankLinesGetNoAnswerAndEndOfInputEndsTheRun) {
    AutomationRig rig;
    std::vector<std::string> answers =
        rig.Send({"", "   ", R"({"cmd":"advance","frames":3})", "\t", R"({"cmd":"state"})"});
    // Three of the five lines are blank, so just advance and state answer; answers[1] is therefore
    // the state, at frame 3.
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(Json::parse(answers[1])["frame"], 3);
    EXPECT_FALSE(rig.driver().stopped());
}

TEST(AutomationDriver, QuitAnswersThenIgnoresTheRest) {
    AutomationRig rig;
    std::vector<std::string> answers =
        rig.Send({R"({"cmd":"quit"})", R"({"cmd":"advance","frames":10})"});
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], R"({"ok":true})");
    EXPECT_TRUE(rig.driver().stopped());
    EXPECT_TRUE(rig.app().quitRequested());
    // The advance after quit was not run: a frame count of 10 would show that it had been.
    EXPECT_EQ(rig.app().world().time().frameCount, 0u);
}

TEST(AutomationDriver, RegisteredCommandsAnswerWithOkFirstAndHandlerFailuresAreErrors) {
    AutomationRig rig;
    rig.driver().Register("echo", [](const CommandArgs& args) {
        return Json{{"said", args.Text("text")}, {"ok", false}, {"after", 1}};
    });
    rig.driver().Register("boom", [](const CommandArgs&) -> Json {
        throw std::out_of_range("index 9 past the end");
    });
    // An int is not a std::exception and carries no message, so the error can name only the
    // command.
    rig.driver().Register("weird", [](const CommandArgs&) -> Json { throw 42; });
    // Compared as raw text because parsing would lose the order: ok comes first and is forced to
    // true, then after and said in key order.
    EXPECT_EQ(rig.driver().Execute(R"({"cmd":"echo","text":"hi"})"),
              R"({"ok":true,"after":1,"said":"hi"})");
    Json boom = rig.Ask(R"({"cmd":"boom"})");
    EXPECT_EQ(boom["ok"], false);
    EXPECT_EQ(boom["error"], "boom failed: index 9 past the end");
    EXPECT_EQ(rig.Ask(R"({"cmd":"weird"})")["error"], "weird failed");
}

TEST(AutomationDriver, AnswersStayValidJsonWhenTextsCarryBrokenUtf8) {
    AutomationRig rig;
    rig.driver().Register("name", [](const CommandArgs&) {
        // The bytes FF and FE never occur in UTF-8, and the JSON library's dump throws on such
        // text by default, so the driver has to handle it when writing the answer.
        return Json{{"name", std::string("Box\xff\xfe")}};
    });
    Json answer = rig.Ask(R"({"cmd":"name"})");
    ASSERT_TRUE(answer.is_object());
    EXPECT_EQ(answer["ok"], true);
}

TEST(AutomationDriver, PrefSetGetDeleteAndListRoundTrip) {
    AutomationRig rig;
    struct Case {
        const char* set;
        const char* key;
        const char* type;
        Json value;
    };
    // -2147483648 is the smallest 32-bit int. 0.1 has no exact binary form: a float simply widened
    // to double would read about 0.10000000149 and fail the comparison, so the answer must carry
    // the short decimal. The empty text must count as a stored value, not as a missing key.
    const std::vector<Case> cases = {
        {R"({"cmd":"pref_set","key":"Coin","int":250})", "Coin", "int", 250},
        {R"({"cmd":"pref_set","key":"Debt","int":-2147483648})", "Debt", "int", -2147483648LL},
        {R"({"cmd":"pref_set","key":"Volume","float":0.1})", "Volume", "float", 0.1},
        {R"({"cmd":"pref_set","key":"Name","text":"Zoë 🙂"})", "Name", "text", "Zoë 🙂"},
        {R"({"cmd":"pref_set","key":"Empty","text":""})", "Empty", "text", ""},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(rig.Ask(c.set)["ok"], true) << c.set;
    }
    for (const Case& c : cases) {
        Json got = rig.Ask(Json{{"cmd", "pref_get"}, {"key", c.key}}.dump());
        EXPECT_EQ(got["found"], true) << c.key;
        EXPECT_EQ(got["key"], c.key);
        EXPECT_EQ(got["type"], c.type) << c.key;
        EXPECT_EQ(got["value"], c.value) << c.key;
    }
    Json listed = rig.Ask(R"({"cmd":"prefs"})")["prefs"];
    ASSERT_EQ(listed.size(), cases.size());
    EXPECT_EQ(listed[0]["key"], "Coin");  // sorted by key
    // Sorted, the keys are Coin, Debt, Empty, Name, Volume, which puts Volume at index 4.
    EXPECT_EQ(listed[4]["key"], "Volume");
    EXPECT_EQ(listed[4]["value"], 0.1);

    // Another type replaces the value.
    ASSERT_EQ(rig.Ask(R"({"cmd":"pref_set","key":"Coin","text":"many"})")["ok"], true);
    Json replaced = rig.Ask(R"({"cmd":"pref_get","key":"Coin"})");
    EXPECT_EQ(replaced["type"], "text");
    EXPECT_EQ(replaced["value"], "many");
    EXPECT_EQ(rig.app().store().GetString("Coin", ""), "many");

    EXPECT_EQ(rig.Ask(R"({"cmd":"pref_delete","key":"Coin"})")["existed"], true);
    EXPECT_EQ(rig.Ask(R"({"cmd":"pref_delete","key":"Coin"})")["existed"], false);
    Json gone = rig.Ask(R"({"cmd":"pref_get","key":"Coin"})");
    // Reading a missing key is no error: the command succeeds, found is false and value is left
    // out.
    EXPECT_EQ(gone["ok"], true);
    EXPECT_EQ(gone["found"], false);
    EXPECT_FALSE(gone.contains("value"));
    EXPECT_EQ(rig.Ask(R"({"cmd":"prefs"})")["prefs"].size(), cases.size() - 1);
}

TEST(AutomationDriver, PrefCommandsSeeWritesMadeByTheGame) {
    AutomationRig rig;
    // Written straight to the store, past the driver, so an answer from a copy kept by the driver
    // would fail.
    rig.app().store().SetInt("Heart", 4);
    Json got = rig.Ask(R"({"cmd":"pref_get","key":"Heart"})");
    EXPECT_EQ(got["type"], "int");
    EXPECT_EQ(got["value"], 4);
}

TEST(AutomationDriver, AdvanceRunsFixedFramesAndMovesTheWallClockWithThem) {
    AutomationRig rig(
        std::make_unique<eng::ManualWallClock>(eng::LocalDateTime{2026, 3, 1, 9, 0, 0}));
    // 30 frames make 0.5 seconds, so a frame is 1/60 second; 2 more seconds then give 120 frames
    // and a total of 150.
    Json first = rig.Ask(R"({"cmd":"advance","frames":30})");
    EXPECT_EQ(first["frames"], 30);
    EXPECT_EQ(first["frame"], 30);
    EXPECT_NEAR(first["time"].get<double>(), 0.5, 1e-3);
    Json second = rig.Ask(R"({"cmd":"advance","seconds":2})");
    EXPECT_EQ(second["frames"], 120);
    EXPECT_EQ(second["frame"], 150);
    EXPECT_NEAR(second["time"].get<double>(), 2.5, 1e-3);
    EXPECT_EQ(rig.Ask(R"({"cmd":"advance","frames":0})")["frame"], 150);

    Json state = rig.Ask(R"({"cmd":"state"})");
    EXPECT_EQ(state["frame"], 150);
    EXPECT_NEAR(state["unscaledTime"].get<double>(), 2.5, 1e-3);
    EXPECT_EQ(state["timeScale"], 1.0);
    // 2.5 seconds have passed since 09:00:00; the text shows whole seconds and drops the half.
    EXPECT_EQ(state["clock"], "2026-03-01T09:00:02");
    EXPECT_EQ(rig.Ask(R"({"cmd":"clock"})")["clock"], "2026-03-01T09:00:02");
}

TEST(AutomationDriver, TimeScaleSlowsGameTimeButNotFramesOrTheClock) {
    AutomationRig rig;
    rig.app().world().time().timeScale = 0.5f;
    // 4.5 seconds are 270 frames at 60 a second. Game time gets half of that, 2.25, while unscaled
    // time and the clock move by the full 4.5.
    rig.Ask(R"({"cmd":"advance","seconds":4.5})");
    Json state = rig.Ask(R"({"cmd":"state"})");
    EXPECT_EQ(state["frame"], 270);
    EXPECT_NEAR(state["time"].get<double>(), 2.25, 1e-3);
    EXPECT_NEAR(state["unscaledTime"].get<double>(), 4.5, 1e-3);
    EXPECT_EQ(state["timeScale"], 0.5);
    EXPECT_EQ(state["clock"], "2026-01-01T12:00:04");
}

TEST(AutomationDriver, ClockSetAndAddChangeOnlyTheWallClock) {
    AutomationRig rig;
    EXPECT_EQ(rig.Ask(R"({"cmd":"clock","set":"2027-12-31T23:59:30"})")["clock"],
              "2027-12-31T23:59:30");
    // 23:59:30 plus 45 seconds crosses midnight into the new year; the negative step then goes
    // back exactly one day.
    EXPECT_EQ(rig.Ask(R"({"cmd":"clock","add_seconds":45})")["clock"], "2028-01-01T00:00:15");
    EXPECT_EQ(rig.Ask(R"({"cmd":"clock","add_seconds":-86400})")["clock"], "2027-12-31T00:00:15");
    EXPECT_EQ(rig.app().world().clock().Now().ToIso(), "2027-12-31T00:00:15");
    EXPECT_EQ(rig.app().world().time().frameCount, 0u);
    EXPECT_EQ(rig.app().world().time().time, 0.0);
}

TEST(AutomationDriver, ClockCannotBeSetWhileTheSystemClockRuns) {
    AutomationRig rig(std::make_unique<eng::SystemWallClock>());
    Json refused = rig.Ask(R"({"cmd":"clock","add_seconds":60})");
    EXPECT_EQ(refused["ok"], false);
    EXPECT_NE(refused["error"].get<std::string>().find("--clock"), std::string::npos);
    EXPECT_EQ(rig.Ask(R"({"cmd":"clock"})")["ok"], true);
}

TEST(AutomationDriver, LogReturnsEachLineOnce) {
    AutomationRig rig;
    // Takes the lines logged so far, so that the warning is the only one left for the next call.
    rig.Ask(R"({"cmd":"log"})");
    eng::Log::Warn("door {} is stuck", 3);
    Json lines = rig.Ask(R"({"cmd":"log"})")["lines"];
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["level"], "warning");
    EXPECT_EQ(lines[0]["text"], "door 3 is stuck");
    EXPECT_TRUE(rig.Ask(R"({"cmd":"log"})")["lines"].empty());
}

TEST(AutomationDriver, StateContributorsAddFields) {
    AutomationRig rig;
    // This one adds to the top level of the state; the object contributor below runs per object,
    // nested ones included.
    rig.driver().AddStateContributor([](Json& state) { state["wallet"] = Json{{"coins", 12}}; });
    rig.driver().AddObjectStateContributor(
        [](const eng::GameObject& object, Json& entry) { entry["tag"] = object.tag; });
    eng::GameObject& door = rig.app().world().CreateObject("Door");
    door.tag = "Door";
    // Both numbers are exact in binary, so the float position can be compared for equality as JSON
    // doubles.
    door.SetPosition({1.25f, -3.0f});
    rig.app().world().CreateObject("Frame", &door);
    Json state = rig.Ask(R"({"cmd":"state"})");
    EXPECT_EQ(state["wallet"]["coins"], 12);
    // Frame hangs under Door, so the top list has one entry and Frame shows up in its children.
    ASSERT_EQ(state["objects"].size(), 1u);
    const Json& entry = state["objects"][0];
    EXPECT_EQ(entry["name"], "Door");
    EXPECT_EQ(entry["tag"], "Door");
    EXPECT_EQ(entry["active"], true);
    EXPECT_EQ(entry["position"], Json::array({1.25, -3.0}));
    ASSERT_EQ(entry["children"].size(), 1u);
    EXPECT_EQ(entry["children"][0]["name"], "Frame");
    EXPECT_EQ(entry["children"][0]["tag"], "Untagged");
}

}  // namespace
}  // namespace tovarra
