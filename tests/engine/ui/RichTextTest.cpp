/*
 * Checks how RichText::Parse splits marked-up text into runs of text, sprites and line breaks,
 * each carrying its own size and colour. Most cases sit in one table that feeds a single
 * parameterised test, and the small builders T, S and Br write the expected runs briefly. Separate
 * tests cover parsing with tags switched off, the plain-text form, and very deep nesting. The rule
 * running through the table is that a tag the parser cannot use stays visible as text instead of
 * being lost.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/ui/RichText.h"

namespace eng::test {
namespace {

// The size in force before a tag changes it, and the one that relative sizes are computed from.
constexpr float kBase = 40.0f;
constexpr Color kWhite = Color::White();
constexpr Color kRed{1, 0, 0, 1};

// Builds an expected text run. The kind is not set, so this relies on a new RichRun being a Text
// run.
RichRun T(std::string text, float size = kBase, Color color = kWhite, bool bold = false) {
    RichRun run;
    run.text = std::move(text);
    run.size = size;
    run.color = color;
    run.bold = bold;
    return run;
}

// A sprite run carries size and colour too, because an icon takes the style of the tags open
// around it.
RichRun S(int index, float size = kBase, Color color = kWhite) {
    RichRun run;
    run.kind = RichRunKind::Sprite;
    run.sprite = index;
    run.size = size;
    run.color = color;
    return run;
}

// A line break has a size as well; the defaults stand for a break outside any open tag.
RichRun Br(float size = kBase, Color color = kWhite) {
    RichRun run;
    run.kind = RichRunKind::LineBreak;
    run.size = size;
    run.color = color;
    return run;
}

// Spells out the runs for a failure message, so that got and wanted can be compared field by
// field.
std::string Describe(const std::vector<RichRun>& runs) {
    std::string out;
    for (const RichRun& run : runs) {
        const char* kind = run.kind == RichRunKind::Text     ? "T"
                           : run.kind == RichRunKind::Sprite ? "S"
                                                             : "Br";
        out += fmt::format("{}('{}' #{} size {} rgba {:.3f},{:.3f},{:.3f},{:.3f}{}) ", kind,
                           run.text, run.sprite, run.size, run.color.r, run.color.g, run.color.b,
                           run.color.a, run.bold ? " bold" : "");
    }
    return out;
}

// One row of the table. The name also becomes part of the test's name, so two rows must not share
// one.
struct Case {
    const char* name;
    const char* source;
    std::vector<RichRun> expected;
};

class RichTextParse : public ::testing::TestWithParam<Case> {};

TEST_P(RichTextParse, ProducesTheExpectedRuns) {
    const Case& c = GetParam();
    std::vector<RichRun> runs = RichText::Parse(c.source, kBase, kWhite);
    EXPECT_EQ(runs, c.expected) << "got " << Describe(runs) << "\nwanted " << Describe(c.expected);
}

// The alpha byte 0x80 is 128, so it comes out as 128/255, a little more than one half.
const Color kHalfGreen{0, 1, 0, 128.0f / 255.0f};
const Color kBrown{0x63 / 255.0f, 0x23 / 255.0f, 0x1B / 255.0f, 1};

// Neighbouring text of the same style is expected as one run: "a" in #F00 and "b" in red join to
// "ab", and dropped closing tags leave "xyz" whole. Sizes start from the base of 40, so 50% gives
// 20, +10 gives 50 and -15 gives 25. In "x<y <size=30>z" the first bracket has no end of its own,
// so it stays as text and the tag after it still works.
INSTANTIATE_TEST_SUITE_P(
    Table, RichTextParse,
    ::testing::Values(
        Case{"plain", "Hello", {T("Hello")}},
        Case{"amount with coin icon", "100<sprite=0>", {T("100"), S(0)}},
        Case{"sprite by index attribute", "<sprite index=2>x", {S(2), T("x")}},
        Case{"styled icon after sized coloured text",
             "<size=6.4><color=#FFFFFF>-1<sprite=1>",
             {T("-1", 6.4f), S(1, 6.4f)}},
        Case{"closing size returns to the base",
             "<size=34>Lives</size> left",
             {T("Lives", 34), T(" left")}},
        Case{"percent of the base size", "<size=50%>half</size>", {T("half", 20)}},
        Case{
            "relative size", "<size=+10>big</size><size=-15>small", {T("big", 50), T("small", 25)}},
        Case{"nested colours close in order",
             "<color=#FF0000>red <color=#00FF0080>green</color> red</color> base",
             {T("red ", 40, kRed), T("green", 40, kHalfGreen), T(" red", 40, kRed), T(" base")}},
        Case{"short hex and named colours",
             "<color=#F00>a</color><color=red>b",
             {T("ab", 40, kRed)}},
        Case{"format with a line break and an open style",
             "{0}\n<size=25><color=#63231B>{1} {2}",
             {T("{0}"), Br(), T("{1} {2}", 25, kBrown)}},
        Case{"br tags in every spelling",
             "a<br>b<br/>c<BR />d",
             {T("a"), Br(), T("b"), Br(), T("c"), Br(), T("d")}},
        Case{"bold", "<b>bold</b> plain", {T("bold", 40, kWhite, true), T(" plain")}},
        Case{"unknown tag shown as text", "<foo>bar", {T("<foo>bar")}},
        Case{"bad size shown as text", "<size=abc>x", {T("<size=abc>x")}},
        Case{"bad colour shown as text", "<color=#GG0000>x", {T("<color=#GG0000>x")}},
        Case{"negative sprite shown as text", "<sprite=-1>", {T("<sprite=-1>")}},
        Case{"empty brackets shown as text", "<>", {T("<>")}},
        Case{"unterminated tag shown as text", "<size=30 hello", {T("<size=30 hello")}},
        Case{"lone angle brackets", "a < b > c", {T("a < b > c")}},
        Case{"a bad tag before a good one", "x<y <size=30>z", {T("x<y "), T("z", 30)}},
        Case{"closing tag with nothing open is dropped", "x</size>y</color>z", {T("xyz")}},
        Case{"sizes are clamped",
             "<size=99999>x<size=0>y",
             {T("x", RichText::kLargestSize), T("y", RichText::kSmallestSize)}},
        Case{"carriage returns vanish", "a\r\nb", {T("a"), Br(), T("b")}}),
    [](const ::testing::TestParamInfo<Case>& info) {
        // GoogleTest accepts just letters, digits and underscores in these names, so "br tags in
        // every spelling" becomes "br_tags_in_every_spelling".
        std::string name;
        for (const char* p = info.param.name; *p != '\0'; ++p) {
            // The cast matters because isalnum is undefined for negative values, which a plain
            // char may hold.
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        }
        return name;
    });

// The newline still becomes a break: the last argument switches off the tags, not the line
// splitting.
TEST(RichTextTest, TagsAreLiteralWhenRichTextIsOff) {
    EXPECT_EQ(RichText::Parse("<b>x</b>\ny", kBase, kWhite, false),
              (std::vector<RichRun>{T("<b>x</b>"), Br(), T("y")}));
}

TEST(RichTextTest, PlainTextDropsTagsAndSprites) {
    // The sprite leaves no gap or placeholder, <br> turns into a newline, and the unknown tag is
    // kept because Parse treats it as text.
    EXPECT_EQ(RichText::PlainText("Get 100<sprite=0>\n<size=30>now</size><br><bad>"),
              "Get 100\nnow\n<bad>");
}

TEST(RichTextTest, DeepNestingStopsBeingParsedInsteadOfGrowingWithoutBound) {
    std::string source;
    // A hundred open tags are more than the parser will nest. The surplus ones must turn up
    // literally in the last run, right before the "x".
    for (int i = 0; i < 100; ++i) {
        source += "<size=20>";
    }
    source += "x";
    std::vector<RichRun> runs = RichText::Parse(source, kBase, kWhite);
    ASSERT_FALSE(runs.empty());
    EXPECT_EQ(runs.back().text.back(), 'x');
    EXPECT_NE(runs.back().text.find("<size=20>"), std::string::npos)
        << "tags past the nesting limit are shown as text";
}

}  // namespace
}  // namespace eng::test
