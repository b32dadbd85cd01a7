/*
 * Checks how a RectTransform turns anchors, pivot, position and size into a rectangle, and how the
 * Canvas maps that rectangle to screen points and back. The tests build a small object tree under
 * a canvas, set the output through the static Screen, and compare CanvasBounds with rectangles
 * worked out by hand. Here y grows upwards and one canvas unit covers scaleFactor() screen points.
 * Screen is shared state, so a test that needs a particular output size sets it before it reads a
 * layout or converts a point.
 */
#include <fmt/format.h>

#include "UITestSupport.h"
#include "engine/render/Screen.h"
#include "engine/ui/SafeArea.h"

namespace eng::test {
namespace {

// Compares the four numbers separately, so a failure shows which one is off. The tolerance absorbs
// rounding from factors such as 4/3. The context names the case, because a failure is reported at
// these lines and not at the caller's.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& context) {
    constexpr float kTolerance = 0.01f;
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << context;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << context;
    EXPECT_NEAR(actual.width, expected.width, kTolerance) << context;
    EXPECT_NEAR(actual.height, expected.height, kTolerance) << context;
}

class RectLayoutTest : public UITest {};

TEST_F(RectLayoutTest, AnchorsPivotsAndStretchAtTwoResolutions) {
    struct Case {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Rect canvasRect;  // the same on every screen: the canvas is always 1080x1920
    };
    // The size is the anchor span plus sizeDelta, and the pivot sits at its own fraction of that
    // span, moved by anchoredPosition. For the bottom bar the span is 1080 by 0, so the size is
    // 980 by 200, the pivot is at (540, 50) and x is 540 - 490 = 50. In the last case the anchors
    // span 270..810 and 480..1440, so the bottom-left pivot lands on (280, 490).
    const Case cases[] = {
        {"centred fixed size",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {200, 100},
         {440, 910, 200, 100}},
        {"top-left corner with offsets",
         {0, 1},
         {0, 1},
         {0, 1},
         {20, -30},
         {100, 50},
         {20, 1840, 100, 50}},
        {"full stretch with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-40, -60},
         {20, 30, 1040, 1860}},
        {"bottom bar stretched across",
         {0, 0},
         {1, 0},
         {0.5f, 0},
         {0, 50},
         {-100, 200},
         {50, 50, 980, 200}},
        {"right edge, pivot on the right",
         {1, 0.5f},
         {1, 0.5f},
         {1, 0.5f},
         {-10, 0},
         {300, 300},
         {770, 810, 300, 300}},
        {"stretched middle, pivot bottom-left",
         {0.25f, 0.25f},
         {0.75f, 0.75f},
         {0, 0},
         {10, 10},
         {0, 0},
         {280, 490, 540, 960}},
    };
    struct Resolution {
        int width;
        int height;
        // Screen points per canvas unit, the smaller of the two ratios to 1080x1920. For 1440x3120
        // that is the smaller of 1.333 and 1.625, so 4/3.
        float pixelsPerUnit;
    };
    // The last output is letterboxed to a 1440x2560 game area.
    const Resolution resolutions[] = {
        {1080, 1920, 1.0f}, {1620, 2880, 1.5f}, {1440, 3120, 4.0f / 3.0f}};
    GameObject& canvasObject = MakeCanvas("Canvas");
    auto* canvas = canvasObject.GetComponent<Canvas>();
    for (const Case& c : cases) {
        GameObject& object = world.CreateObject(c.name, &canvasObject);
        auto* rect = object.AddComponent<RectTransform>();
        rect->anchorMin = c.anchorMin;
        rect->anchorMax = c.anchorMax;
        rect->pivot = c.pivot;
        rect->anchoredPosition = c.anchoredPosition;
        rect->sizeDelta = c.sizeDelta;
        for (const Resolution& r : resolutions) {
            // The output changes after the element is set up, so the same object has to give the
            // right answer at three sizes without being rebuilt.
            Screen::SetOutputSize(r.width, r.height);
            std::string context = fmt::format("{} at {}x{}", c.name, r.width, r.height);
            Rect bounds = rect->CanvasBounds();
            ExpectRect(bounds, c.canvasRect, context);
            // A position goes through CanvasToScreen, while width and height are lengths and need
            // just the scale. The expected corner has no offset for the letterbox bars, so these
            // screen points count from the corner of the game area and not of the whole output.
            Vec2 low = canvas->CanvasToScreen({bounds.x, bounds.y});
            ExpectRect(
                {low.x, low.y, bounds.width * canvas->scaleFactor(),
                 bounds.height * canvas->scaleFactor()},
                {c.canvasRect.x * r.pixelsPerUnit, c.canvasRect.y * r.pixelsPerUnit,
                 c.canvasRect.width * r.pixelsPerUnit, c.canvasRect.height * r.pixelsPerUnit},
                context + " in screen points");
        }
    }
}

TEST_F(RectLayoutTest, AnotherReferenceShapeFollowsTheMatchAndDrawsOntoTheDevicesPixels) {
    GameObject& canvasObject = MakeCanvas("Canvas");
    auto* canvas = canvasObject.GetComponent<Canvas>();
    canvas->referenceResolution = {1080, 1440};
    GameObject& corner = world.CreateObject("Corner", &canvasObject);
    auto* rect = corner.AddComponent<RectTransform>();
    // Anchored and pivoted at the top-right corner, the box moves with the canvas size, so its
    // left and bottom edges reveal which size the match produced.
    rect->anchorMin = rect->anchorMax = rect->pivot = {1, 1};
    rect->anchoredPosition = {-10, -10};
    rect->sizeDelta = {100, 100};
    corner.AddComponent<Image>();

    // Matching the width gives a scale of 1080 / 1080 = 1, so the canvas keeps 1920 units of
    // height and the box starts at x = 1080 - 10 - 100 = 970.
    canvas->matchWidthOrHeight = 0.0f;
    EXPECT_EQ(canvas->canvasSize(), Vec2(1080, 1920));
    ExpectRect(rect->CanvasBounds(), {970, 1810, 100, 100}, "matching the width");

    // Matching the height gives 1920 / 1440 = 4/3, so the width shrinks to 1080 / (4/3) = 810
    // units and the box starts at x = 810 - 10 - 100 = 700.
    canvas->matchWidthOrHeight = 1.0f;
    EXPECT_NEAR(canvas->canvasSize().x, 810, 1e-3f);
    EXPECT_NEAR(canvas->canvasSize().y, 1440, 1e-3f);
    ExpectRect(rect->CanvasBounds(), {700, 1330, 100, 100}, "matching the height");

    DrawList list;
    UISystem::Draw(world, list);
    // The single Image becomes one quad. Vertex 0 lies on its left edge at 700 and vertex 2 on its
    // top edge at 1330 + 100 = 1430. Both are multiplied by 4/3 because the draw list holds output
    // pixels, not canvas units.
    ASSERT_EQ(list.vertices().size(), 4u);
    EXPECT_NEAR(list.vertices()[0].position.x, 700 * 4.0f / 3.0f, 1e-2f);
    EXPECT_NEAR(list.vertices()[2].position.y, 1430 * 4.0f / 3.0f, 1e-2f);
}

TEST_F(RectLayoutTest, ScaleFactorBlendsWidthAndHeightMatch) {
    struct Case {
        Vec2 screen;
        float match;
        float expected;
    };
    // The 2160x960 rows tell the blend from a plain average: the ratios are 2 and 0.5, and a match
    // of 0.5 must give their geometric mean 1, not 1.25. At 540x960 both ratios are 0.5, so the
    // match makes no difference.
    const Case cases[] = {
        {{1080, 1920}, 0.5f, 1.0f},   {{2160, 3840}, 0.0f, 2.0f}, {{1440, 3120}, 0.0f, 4.0f / 3.0f},
        {{1440, 3120}, 1.0f, 1.625f}, {{2160, 960}, 0.5f, 1.0f},  {{2160, 960}, 1.0f, 0.5f},
        {{540, 960}, 0.25f, 0.5f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Canvas::ComputeScaleFactor(c.screen, Canvas::kReferencePixels, c.match),
                    c.expected, 1e-4f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
}

TEST_F(RectLayoutTest, ChildrenFollowParentScaleAndRotationAboutThePivot) {
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& parent = MakeBox(canvas, "Parent", {540, 960}, {200, 100});
    GameObject& child = world.CreateObject("Child", &parent);
    auto* childRect = child.AddComponent<RectTransform>();
    childRect->Stretch();
    // On a stretched element a negative sizeDelta is a margin, here 10 units on each side, so
    // 200x100 becomes 180x80.
    childRect->sizeDelta = {-20, -20};
    ExpectRect(childRect->CanvasBounds(), {450, 920, 180, 80}, "unscaled");

    // The centre (540, 960) stays put while the child grows to 360x160, which puts its lower-left
    // corner at (540 - 180, 960 - 80).
    parent.SetLocalScale({2, 2});
    ExpectRect(childRect->CanvasBounds(), {360, 880, 360, 160}, "parent scaled by 2");

    // The scale returns to 1 first so that the turn is checked alone. A quarter turn swaps width
    // and height round the same centre, and CanvasBounds reports the upright box of the turned
    // element.
    parent.SetLocalScale({1, 1});
    parent.SetLocalRotation(90);
    ExpectRect(childRect->CanvasBounds(), {500, 870, 80, 180}, "parent turned a quarter");
}

TEST_F(RectLayoutTest, ObjectsWithoutRectTransformPassTheirParentsRectangleThrough) {
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& panel = MakeBox(canvas, "Panel", {540, 960}, {400, 400});
    // Group gets no RectTransform, so Inner has to stretch over Panel, whose lower-left corner is
    // (540 - 200, 960 - 200).
    GameObject& group = world.CreateObject("Group", &panel);
    GameObject& inner = world.CreateObject("Inner", &group);
    auto* rect = inner.AddComponent<RectTransform>();
    rect->Stretch();
    ExpectRect(rect->CanvasBounds(), {340, 760, 400, 400}, "through a plain object");
}

TEST_F(RectLayoutTest, ScreenAndCanvasPointsConvertBothWays) {
    GameObject& canvasObject = MakeCanvas("Canvas");
    auto* canvas = canvasObject.GetComponent<Canvas>();
    Screen::SetOutputSize(2160, 3840);
    Vec2 canvasPoint = canvas->ScreenToCanvas({200, 100});
    EXPECT_NEAR(canvasPoint.x, 100, 1e-3f);
    EXPECT_NEAR(canvasPoint.y, 50, 1e-3f);
    Vec2 back = canvas->CanvasToScreen(canvasPoint);
    EXPECT_NEAR(back.x, 200, 1e-3f);
    EXPECT_NEAR(back.y, 100, 1e-3f);
}

TEST_F(RectLayoutTest, SetSizeWithCurrentAnchorsKeepsStretching) {
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& bar = world.CreateObject("Bar", &canvas);
    auto* rect = bar.AddComponent<RectTransform>();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 0};
    // The anchors must be set before this call, because sizeDelta is worked out from their span.
    // Horizontally they span 1080, so reaching 500 takes -580; vertically they coincide, so 120 is
    // stored as it is.
    rect->SetSizeWithCurrentAnchors({500, 120});
    EXPECT_EQ(rect->sizeDelta, Vec2(500 - 1080, 120));
    EXPECT_NEAR(rect->CanvasBounds().width, 500, 1e-3f);
}

TEST_F(RectLayoutTest, SafeAreaFitsInsideTheDevicesSafeRectangleAtAnyScale) {
    struct Case {
        const char* name;
        int width;
        int height;
        Rect safe;  // screen points
        Rect expected;
    };
    // The device's rectangle is divided by the scale and cut to the canvas. At double density 40,
    // 2100 and 3640 become 20, 1050 and 1820. In the last case y runs from -50 to 950, of which
    // 0..950 remains.
    const Case cases[] = {
        {"the whole screen", 1080, 1920, {0, 0, 1080, 1920}, {0, 0, 1080, 1920}},
        {"notch and home bar", 1080, 1920, {0, 50, 1080, 1770}, {0, 50, 1080, 1770}},
        {"double density", 2160, 3840, {40, 0, 2100, 3640}, {20, 0, 1050, 1820}},
        {"reported past the edges", 1080, 1920, {-50, -50, 2000, 1000}, {0, 0, 1080, 950}},
    };
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& safe = world.CreateObject("Safe", &canvas);
    // The test adds no RectTransform itself, yet reads one below, so it has to come with SafeArea.
    auto* safeArea = safe.AddComponent<SafeArea>();
    for (const Case& c : cases) {
        Screen::SetOutputSize(c.width, c.height);
        Screen::SetSafeArea(c.safe);
        safeArea->Apply();
        ExpectRect(safe.GetComponent<RectTransform>()->CanvasBounds(), c.expected, c.name);
    }
    // The frame keeps it fitted without being asked.
    Screen::SetOutputSize(1080, 1920);
    Screen::SetSafeArea({0, 0, 1080, 1620});
    // Apply is not called this time. A layout left over from the last case would still be 950 tall
    // and fail the check.
    Frame();
    ExpectRect(safe.GetComponent<RectTransform>()->CanvasBounds(), {0, 0, 1080, 1620},
               "after a frame");
}

TEST_F(RectLayoutTest, ScreenPointsOfAnElementFollowItsPlaceScaleAndTurn) {
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& panel = MakeBox(canvas, "Panel", {540, 960}, {400, 200});
    // MakeBox counts the position from the parent's lower-left corner, which is (340, 860) for the
    // panel.
    GameObject& icon = MakeBox(panel, "Icon", {300, 150}, {40, 40});  // at (640, 1010)
    auto* rect = icon.GetComponent<RectTransform>();
    Screen::SetOutputSize(2160, 3840);
    EXPECT_EQ(rect->ScreenPosition(), Vec2(1280, 2020));
    // The icon's 40 units are 80 screen points at this output, so it reaches 40 points to either
    // side: 30 is inside and 50 is outside.
    EXPECT_TRUE(rect->ContainsScreenPoint({1280 + 30, 2020}));
    EXPECT_FALSE(rect->ContainsScreenPoint({1280 + 50, 2020}));

    panel.SetLocalRotation(180);  // the icon swings round the panel's centre to (440, 910)
    Vec2 turned = rect->ScreenPosition();
    EXPECT_NEAR(turned.x, 880, 1e-2f);
    EXPECT_NEAR(turned.y, 1820, 1e-2f);
    // Twenty points to the right are 10 canvas units, but the panel's half turn reverses the
    // direction, so the layout x drops from 640 to 630.
    auto local = rect->ScreenToLayout({880 + 20, 1820});
    ASSERT_TRUE(local.has_value());
    EXPECT_NEAR(local->x, 640 - 10, 1e-2f) << "right on screen is left in the turned layout";

    // A scale of zero cannot be undone, so there is no layout point to return, and the hit test
    // has to answer false.
    panel.SetLocalScale({0, 0});
    EXPECT_FALSE(rect->ScreenToLayout({880, 1820}).has_value());
    EXPECT_FALSE(rect->ContainsScreenPoint({880, 1820}));
}

}  // namespace
}  // namespace eng::test
