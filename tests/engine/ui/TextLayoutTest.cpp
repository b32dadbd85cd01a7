/*
 * Checks how TextLayout breaks parsed rich text into lines and places the pieces in a box. A
 * FixedWidthTextEngine stands in for real fonts, so widths and baselines can be worked out by
 * hand: a character is half its size wide and the ascent is 0.8 of the size. Source strings go
 * through RichText::Parse first, and the resulting runs then go to Arrange, or to ArrangeToFit
 * when the size itself is to be found. As y grows upwards, later lines have lower baselines.
 */
#include "UITestSupport.h"
#include "engine/ui/TextLayout.h"

namespace eng::test {
namespace {

constexpr float kSize = 10.0f;  // a character is 5 wide, a line 10 tall

class TextLayoutTest : public ::testing::Test {
protected:
    // Parses and arranges in one step with the fixture's engine. The null argument means that no
    // sprite aspects are supplied, and sprites then come out square.
    TextLayoutResult Arrange(const std::string& source, Rect box,
                             TextAlignment alignment = TextAlignment::TopLeft, bool wrap = true) {
        TextLayoutOptions options;
        options.alignment = alignment;
        options.wrap = wrap;
        return TextLayout::Arrange(RichText::Parse(source, kSize, Color::White()), box, options,
                                   engine, nullptr);
    }
    // Just the text pieces, in order. Sprites and empty lines do not appear, so this list can be
    // shorter than lineWidths.
    static std::vector<std::string> Texts(const TextLayoutResult& result) {
        std::vector<std::string> texts;
        for (const PlacedText& placed : result.texts) {
            texts.push_back(placed.text);
        }
        return texts;
    }
    FixedWidthTextEngine engine;
};

TEST_F(TextLayoutTest, WrapsAtSpacesAndSplitsWordsLongerThanALine) {
    struct Case {
        const char* name;
        const char* source;
        float width;
        std::vector<float> lineWidths;
        std::vector<std::string> texts;
    };
    // Spaces at a break count for neither line: at width 50, "aaaa bbbb" measures 45 and "cccc"
    // 20. At width 22 four characters of 5 fit, so the long word splits into 20, 20 and 10. "pay
    // 100" alone would fit into 40, but the icon makes it 45, and as it may not part from its
    // number both move down, giving 15 and 15 + 10 = 25.
    const Case cases[] = {
        {"fits on one line", "aaaa bbbb", 100, {45}, {"aaaa bbbb"}},
        {"breaks at the space", "aaaa bbbb cccc", 50, {45, 20}, {"aaaa bbbb", "cccc"}},
        {"spaces at the break vanish", "aaaa    bbbb", 30, {20, 20}, {"aaaa", "bbbb"}},
        {"long word split by characters", "abcdefghij", 22, {20, 20, 10}, {"abcd", "efgh", "ij"}},
        {"CJK breaks between characters",
         "日本語テキスト",
         16,
         {15, 15, 5},
         {"日本語", "テキス", "ト"}},
        {"explicit breaks keep empty lines", "a\n\nb", 100, {5, 0, 5}, {"a", "b"}},
        {"icon stays glued to its number", "pay 100<sprite=0>", 40, {15, 25}, {"pay", "100"}},
    };
    for (const Case& c : cases) {
        TextLayoutResult result = Arrange(c.source, {0, 0, c.width, 100});
        EXPECT_EQ(result.lineWidths, c.lineWidths) << c.name;
        EXPECT_EQ(Texts(result), c.texts) << c.name;
    }
}

TEST_F(TextLayoutTest, WithoutWrappingALongLineOverflows) {
    TextLayoutResult result =
        Arrange("aaaa bbbb cccc", {0, 0, 50, 100}, TextAlignment::TopLeft, false);
    // Fourteen characters of 5 make 70, wider than the box of 50. The line is kept whole and the
    // result reports that it does not fit.
    EXPECT_EQ(result.lineWidths, std::vector<float>{70});
    EXPECT_FALSE(result.fits);
}

TEST_F(TextLayoutTest, AlignmentPlacesLinesInTheBox) {
    // One line "abcd": 20 wide, 10 tall (ascent 8) in a 100x50 box at (10, 20).
    struct Case {
        TextAlignment alignment;
        float x;
        float baseline;
    };
    // The box's top is at 70, so a top line has its baseline at 70 - 8 = 62. A middle line fills
    // 40..50 with its baseline at 42, and a bottom line fills 20..30 with its baseline at 22.
    // Centred text starts at 10 + (100 - 20) / 2 = 50.
    const Case cases[] = {
        {TextAlignment::TopLeft, 10, 62},      {TextAlignment::TopCenter, 50, 62},
        {TextAlignment::TopRight, 90, 62},     {TextAlignment::MiddleLeft, 10, 42},
        {TextAlignment::MiddleCenter, 50, 42}, {TextAlignment::BottomRight, 90, 22},
    };
    for (const Case& c : cases) {
        TextLayoutResult result = Arrange("abcd", {10, 20, 100, 50}, c.alignment);
        ASSERT_EQ(result.texts.size(), 1u);
        EXPECT_FLOAT_EQ(result.texts[0].x, c.x) << static_cast<int>(c.alignment);
        EXPECT_FLOAT_EQ(result.texts[0].baseline, c.baseline) << static_cast<int>(c.alignment);
    }
}

TEST_F(TextLayoutTest, LinesStackDownwardsWithTheirSpacing) {
    TextLayoutOptions options;
    options.alignment = TextAlignment::TopLeft;
    options.lineSpacing = 1.5f;
    TextLayoutResult result = TextLayout::Arrange(RichText::Parse("a\nb", kSize, Color::White()),
                                                  {0, 0, 100, 100}, options, engine, nullptr);
    ASSERT_EQ(result.texts.size(), 2u);
    // A line advances by 10 * 1.5 = 15, and the last line counts in full too, so the content is 30
    // tall and not 25.
    EXPECT_FLOAT_EQ(result.texts[0].baseline - result.texts[1].baseline, 15.0f);
    EXPECT_FLOAT_EQ(result.contentSize.y, 30.0f);
}

TEST_F(TextLayoutTest, MixedSizesShareABaselineAndTheTallestSetsTheLine) {
    TextLayoutResult result = Arrange("a<size=20>B</size>c", {0, 0, 100, 100});
    ASSERT_EQ(result.texts.size(), 3u);
    EXPECT_FLOAT_EQ(result.texts[0].baseline, result.texts[1].baseline);
    // The big letter's ascent is 20 * 0.8 = 16, and that sets the baseline for the small letters
    // on the line as well.
    EXPECT_FLOAT_EQ(result.texts[1].baseline, 100 - 16.0f);
    EXPECT_FLOAT_EQ(result.texts[2].x, 15.0f) << "5 for 'a' and 10 for the big 'B'";
    EXPECT_FLOAT_EQ(result.contentSize.y, 20.0f);
}

TEST_F(TextLayoutTest, SpritesTakeTheirAspectAndSitOnTheBaseline) {
    TextLayoutOptions options;
    options.alignment = TextAlignment::TopLeft;
    // Gives width over height by sprite index: sprite 1 is twice as wide as tall, the others are
    // square.
    auto wide = [](int index) { return index == 1 ? 2.0f : 1.0f; };
    TextLayoutResult result =
        TextLayout::Arrange(RichText::Parse("x<sprite=1><sprite=0>y", kSize, Color::White()),
                            {0, 0, 100, 100}, options, engine, wide);
    ASSERT_EQ(result.sprites.size(), 2u);
    EXPECT_EQ(result.sprites[0].index, 1);
    // The pieces follow each other without gaps: "x" ends at 5, the wide sprite at 25, the square
    // one at 35, where "y" starts.
    EXPECT_FLOAT_EQ(result.sprites[0].box.x, 5.0f);
    EXPECT_FLOAT_EQ(result.sprites[0].box.width, 20.0f);
    EXPECT_FLOAT_EQ(result.sprites[1].box.x, 25.0f);
    EXPECT_FLOAT_EQ(result.sprites[1].box.width, 10.0f);
    float baseline = result.texts[0].baseline;
    // A sprite's lower edge lies a little under the baseline, by a share of the text size.
    EXPECT_FLOAT_EQ(result.sprites[0].box.y, baseline - kSize * TextLayout::kSpriteDropEm);
    ASSERT_EQ(result.texts.size(), 2u);
    EXPECT_FLOAT_EQ(result.texts[1].x, 35.0f);
}

TEST_F(TextLayoutTest, AutoSizePicksTheLargestSizeThatFits) {
    struct Case {
        const char* name;
        Rect box;
        float expectedSize;
    };
    // "aaaa bbbb" at size s is 4.5 s wide on one line (s tall) or 2 s wide on two (2 s tall).
    const Case cases[] = {
        {"height limits one line", {0, 0, 50, 10}, 10.0f},
        {"width limits one line", {0, 0, 45, 100}, 22.5f},
        {"the maximum when there is room", {0, 0, 1000, 1000}, 40.0f},
        {"the minimum when nothing fits", {0, 0, 5, 5}, 4.0f},
    };
    // For the 50x10 box one line at size 10 is 45 wide, while two lines would allow just 5. For
    // the 45x100 box two lines at 22.5 are 45 wide. Splitting the words at size 25 would give at
    // most four lines, no more than 100 tall, so expecting 22.5 also means that a size which
    // splits words does not count as fitting.
    for (const Case& c : cases) {
        TextLayoutOptions options;
        TextLayoutResult result =
            TextLayout::ArrangeToFit(RichText::Parse("aaaa bbbb", 40, Color::White()), c.box,
                                     options, engine, nullptr, 40, 4, 40);
        // The runs were parsed at size 40, so the scale times 40 is the size that was chosen. The
        // tolerance leaves room for a search that stops close to the exact value.
        EXPECT_NEAR(result.sizeScale * 40, c.expectedSize, 0.05f) << c.name;
    }
}

}  // namespace
}  // namespace eng::test
