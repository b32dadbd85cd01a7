/*
 * Checks the vertices, texture coordinates and areas that UI images turn into. The plain tests
 * call the geometry functions directly for linear and radial fills, sliced borders and aspect
 * fitting, and measure the output with two small helpers. The component tests at the end need a
 * world, so they use the UI fixture to check native sizing and the path from an image component to
 * the draw list. Positions have y pointing up while v runs down the texture, so the bottom-left
 * corner of a full quad has uv (0, 1).
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UITestSupport.h"
#include "engine/ui/ImageGeometry.h"

namespace eng::test {
namespace {

constexpr Rect kFullUv{0, 0, 1, 1};

// Reads the indices three at a time as a triangle list and adds half the absolute cross product of
// each triangle. Taking the absolute value ignores winding, and overlapping triangles would count
// twice, so a matching total also speaks against overlaps.
float Area(const UIGeometry& geometry) {
    float area = 0.0f;
    for (std::size_t i = 0; i + 2 < geometry.indices.size(); i += 3) {
        Vec2 a = geometry.vertices[geometry.indices[i]].position;
        Vec2 b = geometry.vertices[geometry.indices[i + 1]].position;
        Vec2 c = geometry.vertices[geometry.indices[i + 2]].position;
        area += std::fabs(Vec2::Cross(b - a, c - a)) * 0.5f;
    }
    return area;
}

// Smallest box around the vertices, found by widening from an inverted infinite range. It needs at
// least one vertex, as an empty geometry would leave the infinities in the result.
Rect Bounds(const UIGeometry& geometry) {
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (const DrawVertex& v : geometry.vertices) {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y);
        maxY = std::max(maxY, v.position.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// The fill must crop the texture along with the rectangle and not squeeze the whole picture into
// the smaller quad. A quarter from the right starts at x = 100 - 25 = 75 with u = 0.75; forty
// percent from the bottom is 20 high and its top edge has v = 1 - 0.4 = 0.6.
TEST(ImageGeometryTest, LinearFillsCutTheQuadAndItsUvFromTheOrigin) {
    struct Case {
        const char* name;
        FillMethod method;
        int origin;
        float amount;
        Rect expectedRect;
        Vec2 uvAtBottomLeft;
        Vec2 uvAtTopRight;
    };
    const Rect rect{0, 0, 100, 50};
    const Case cases[] = {
        {"quarter from the left",
         FillMethod::Horizontal,
         0,
         0.25f,
         {0, 0, 25, 50},
         {0, 1},
         {0.25f, 0}},
        {"quarter from the right",
         FillMethod::Horizontal,
         1,
         0.25f,
         {75, 0, 25, 50},
         {0.75f, 1},
         {1, 0}},
        {"forty percent from the bottom",
         FillMethod::Vertical,
         0,
         0.4f,
         {0, 0, 100, 20},
         {0, 1},
         {1, 0.6f}},
        {"forty percent from the top",
         FillMethod::Vertical,
         1,
         0.4f,
         {0, 30, 100, 20},
         {0, 0.4f},
         {1, 0}},
    };
    for (const Case& c : cases) {
        UIGeometry geometry;
        ImageGeometry::Filled(geometry, rect, kFullUv, {c.method, c.origin, c.amount, true},
                              Color::White());
        // An assertion and not an expectation, because the lines below index the vertices.
        ASSERT_EQ(geometry.vertices.size(), 4u) << c.name;
        Rect bounds = Bounds(geometry);
        EXPECT_NEAR(bounds.x, c.expectedRect.x, 1e-4f) << c.name;
        EXPECT_NEAR(bounds.y, c.expectedRect.y, 1e-4f) << c.name;
        EXPECT_NEAR(bounds.width, c.expectedRect.width, 1e-4f) << c.name;
        EXPECT_NEAR(bounds.height, c.expectedRect.height, 1e-4f) << c.name;
        // Vertices run bottom-left, bottom-right, top-right, top-left.
        EXPECT_NEAR(geometry.vertices[0].uv.x, c.uvAtBottomLeft.x, 1e-4f) << c.name;
        EXPECT_NEAR(geometry.vertices[0].uv.y, c.uvAtBottomLeft.y, 1e-4f) << c.name;
        EXPECT_NEAR(geometry.vertices[2].uv.x, c.uvAtTopRight.x, 1e-4f) << c.name;
        EXPECT_NEAR(geometry.vertices[2].uv.y, c.uvAtTopRight.y, 1e-4f) << c.name;
    }
}

// Origins run 0 bottom, 1 right, 2 top, 3 left. The output is a fan whose first vertex is the
// centre and whose last is the point where the sweep stops. An eighth clockwise from the bottom
// goes from (50, 0) to the corner (0, 0), a triangle of 50 * 50 / 2 = 1250, which is 0.125 of the
// square's 10000.
TEST(ImageGeometryTest, RadialFillSweepsFromTheOriginInTheChosenDirection) {
    struct Case {
        const char* name;
        int origin;
        bool clockwise;
        float amount;
        Vec2 sweepEnd;
        float areaFraction;
    };
    // A 100x100 square: every multiple of an eighth ends at a corner or an edge middle.
    const Case cases[] = {
        {"an eighth clockwise from the bottom", 0, true, 0.125f, {0, 0}, 0.125f},
        {"a quarter clockwise from the bottom", 0, true, 0.25f, {0, 50}, 0.25f},
        {"a half clockwise from the bottom", 0, true, 0.5f, {50, 100}, 0.5f},
        {"three quarters clockwise from the bottom", 0, true, 0.75f, {100, 50}, 0.75f},
        {"a quarter counter-clockwise from the bottom", 0, false, 0.25f, {100, 50}, 0.25f},
        {"a quarter clockwise from the top", 2, true, 0.25f, {100, 50}, 0.25f},
        {"a quarter clockwise from the left", 3, true, 0.25f, {50, 100}, 0.25f},
        {"an eighth clockwise from the right", 1, true, 0.125f, {100, 0}, 0.125f},
    };
    const Rect rect{0, 0, 100, 100};
    for (const Case& c : cases) {
        UIGeometry geometry;
        ImageGeometry::Filled(geometry, rect, kFullUv,
                              {FillMethod::Radial360, c.origin, c.amount, c.clockwise},
                              Color::White());
        ASSERT_FALSE(geometry.vertices.empty()) << c.name;
        EXPECT_EQ(geometry.vertices.front().position, Vec2(50, 50)) << c.name << ": fan centre";
        Vec2 end = geometry.vertices.back().position;
        EXPECT_NEAR(end.x, c.sweepEnd.x, 1e-3f) << c.name;
        EXPECT_NEAR(end.y, c.sweepEnd.y, 1e-3f) << c.name;
        // End point and area are both needed: the end alone would not show a fan that went the
        // wrong way round or left out a corner.
        EXPECT_NEAR(Area(geometry), c.areaFraction * 10000.0f, 0.5f) << c.name;
    }
}

TEST(ImageGeometryTest, RadialFillStretchesWithTheRectangle) {
    UIGeometry geometry;
    // Half of 200 x 100 is again 10000, and the sweep stops at the middle of the top edge, (100,
    // 100), so the sweep keeps to the rectangle's proportions.
    ImageGeometry::Filled(geometry, {0, 0, 200, 100}, kFullUv,
                          {FillMethod::Radial360, 0, 0.5f, true}, Color::White());
    EXPECT_NEAR(Area(geometry), 10000.0f, 0.5f);
    EXPECT_NEAR(geometry.vertices.back().position.x, 100.0f, 1e-3f);
    EXPECT_NEAR(geometry.vertices.back().position.y, 100.0f, 1e-3f);
    for (const DrawVertex& v : geometry.vertices) {
        // Each vertex must carry the uv that belongs to its position, or the picture would warp as
        // the fill grows.
        Vec2 expected = ImageGeometry::UvAt({0, 0, 200, 100}, kFullUv, v.position);
        EXPECT_NEAR(v.uv.x, expected.x, 1e-5f);
        EXPECT_NEAR(v.uv.y, expected.y, 1e-5f);
    }
}

TEST(ImageGeometryTest, FillAmountEdgesAndNonsense) {
    struct Case {
        float amount;
        std::size_t vertices;
    };
    // Zero, negative and not-a-number amounts give no vertices. One and anything above give a
    // plain quad of 4, even for the radial method, which then needs no fan.
    const Case cases[] = {{0.0f, 0}, {-3.0f, 0}, {NAN, 0}, {1.0f, 4}, {7.0f, 4}};
    for (FillMethod method : {FillMethod::Horizontal, FillMethod::Radial360}) {
        for (const Case& c : cases) {
            UIGeometry geometry;
            ImageGeometry::Filled(geometry, {0, 0, 10, 10}, kFullUv, {method, 0, c.amount, true},
                                  Color::White());
            EXPECT_EQ(geometry.vertices.size(), c.vertices) << "amount " << c.amount;
        }
    }
}

TEST(ImageGeometryTest, SlicedKeepsBordersAndShrinksThemWhenTooSmall) {
    const UIBorders borders{16, 16, 16, 16};
    UIGeometry wide;
    ImageGeometry::Sliced(wide, {0, 0, 200, 100}, kFullUv, {64, 64}, borders, 1.0f, true,
                          Color::White());
    // Nine cells with four vertices of their own each, 36 in all. Cells do not share vertices.
    EXPECT_EQ(wide.vertices.size(), 9u * 4u);
    EXPECT_NEAR(Area(wide), 200.0f * 100.0f, 0.01f);
    // The centre cell spans the inner part and the inner half of the texture.
    const DrawVertex& centreBottomLeft = wide.vertices[4 * 4];
    EXPECT_EQ(centreBottomLeft.position, Vec2(16, 16));
    EXPECT_NEAR(centreBottomLeft.uv.x, 0.25f, 1e-5f);
    EXPECT_NEAR(centreBottomLeft.uv.y, 0.75f, 1e-5f);

    UIGeometry hollow;
    ImageGeometry::Sliced(hollow, {0, 0, 200, 100}, kFullUv, {64, 64}, borders, 1.0f, false,
                          Color::White());
    // With the centre left out, the eight border cells remain.
    EXPECT_EQ(hollow.vertices.size(), 8u * 4u);

    UIGeometry tiny;
    // Two borders of 16 need 32 units but only 20 are there, so they shrink to 10 each and meet in
    // the middle without crossing.
    ImageGeometry::Sliced(tiny, {0, 0, 20, 20}, kFullUv, {64, 64}, borders, 1.0f, true,
                          Color::White());
    Rect bounds = Bounds(tiny);
    EXPECT_FLOAT_EQ(bounds.width, 20.0f);
    EXPECT_EQ(tiny.vertices[0].position, Vec2(0, 0));
    EXPECT_EQ(tiny.vertices[2].position, Vec2(10, 10)) << "each border shrinks to half the size";

    UIGeometry thin;
    // The border scale is 0.5 here, so 16 becomes 8. Vertex 2 is the top-right corner of the first
    // cell, where the border ends.
    ImageGeometry::Sliced(thin, {0, 0, 200, 100}, kFullUv, {64, 64}, borders, 0.5f, true,
                          Color::White());
    EXPECT_EQ(thin.vertices[2].position, Vec2(8, 8))
        << "a pixels-per-unit multiplier of 2 halves borders";
}

TEST(ImageGeometryTest, PreserveAspectFitsInsideAndFollowsThePivot) {
    // The scale is the smaller of 200 / 50 = 4 and 100 / 50 = 2, giving 100 x 100. The 100 units
    // left over in width are shared out by the pivot: 0.5 puts x at 50, and 0 in the next case
    // keeps it at the left edge.
    Rect centred = ImageGeometry::PreserveAspect({0, 0, 200, 100}, {50, 50}, {0.5f, 0.5f});
    EXPECT_EQ(centred, (Rect{50, 0, 100, 100}));
    Rect left = ImageGeometry::PreserveAspect({0, 0, 200, 100}, {50, 50}, {0, 0.5f});
    EXPECT_EQ(left, (Rect{0, 0, 100, 100}));
    // The scale is 1 because the height already fits. Of the 50 spare units in width, half goes to
    // the left, and the vertical pivot has no room to act on.
    Rect tall = ImageGeometry::PreserveAspect({0, 0, 100, 100}, {50, 100}, {0.5f, 1});
    EXPECT_EQ(tall, (Rect{25, 0, 50, 100}));
}

// A separate suite name is required, since GoogleTest does not allow TEST and TEST_F with
// different fixtures in one suite.
class ImageComponentTest : public UITest {};

TEST_F(ImageComponentTest, SetNativeSizeUsesTheSpriteSizeAndUnknownSpritesChangeNothing) {
    // Registers a sprite of known size in the fixture's table, so no image file has to be loaded.
    sprites->sprites["sprites/ui/icon_coin.svg"] = UISprite{TextureId{7}, {96, 80}};
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& icon = MakeBox(canvas, "Icon", {100, 100}, {10, 10});
    auto* image = icon.AddComponent<Image>();
    image->SetSprite("sprites/ui/icon_coin.svg");
    EXPECT_TRUE(image->SetNativeSize());
    EXPECT_EQ(icon.GetComponent<RectTransform>()->sizeDelta, Vec2(96, 80));
    image->SetSprite("sprites/ui/missing.svg");
    EXPECT_FALSE(image->SetNativeSize());
    // The size is still that of the earlier sprite: a failed lookup returns false and leaves the
    // rectangle alone.
    EXPECT_EQ(icon.GetComponent<RectTransform>()->sizeDelta, Vec2(96, 80));
}

TEST_F(ImageComponentTest, DrawsFilledGeometryWithItsTextureAtTheCanvasPlace) {
    sprites->sprites["bar.svg"] = UISprite{TextureId{9}, {100, 20}};
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& bar = MakeBox(canvas, "Bar", {540, 960}, {400, 40});
    auto* image = bar.AddComponent<Image>();
    image->SetSprite("bar.svg");
    image->type = ImageType::Filled;
    // Method and origin stay at their defaults, and the positions below rely on these filling from
    // the left.
    image->SetFillAmount(0.5f);
    DrawList list;
    UISystem::Draw(world, list);
    ASSERT_EQ(list.items().size(), 1u);
    EXPECT_EQ(list.items()[0].texture, TextureId{9});
    EXPECT_EQ(list.items()[0].space, DrawSpace::Screen);
    // The bar is centred on (540, 960) and 400 x 40 in size, so it starts at (340, 940). Half of
    // the width ends at x = 340 + 200 = 540, and the top is at 980.
    EXPECT_EQ(list.vertices()[0].position, Vec2(340, 940));
    EXPECT_EQ(list.vertices()[2].position, Vec2(540, 980));
}

}  // namespace
}  // namespace eng::test
