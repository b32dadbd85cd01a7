#include "UITestSupport.h"
#include "engine/ui/SafeArea.h"

namespace eng::test {
namespace {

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
        Rect onReferenceScreen;  // 1080x1920: canvas 1080x1920
        Rect onTallScreen;       // 1440x3120 matched by width: canvas 1080x2340
    };
    const Case cases[] = {
        {"centred fixed size",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {200, 100},
         {440, 910, 200, 100},
         {440, 1120, 200, 100}},
        {"top-left corner with offsets",
         {0, 1},
         {0, 1},
         {0, 1},
         {20, -30},
         {100, 50},
         {20, 1840, 100, 50},
         {20, 2260, 100, 50}},
        {"full stretch with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-40, -60},
         {20, 30, 1040, 1860},
         {20, 30, 1040, 2280}},
        {"bottom bar stretched across",
         {0, 0},
         {1, 0},
         {0.5f, 0},
         {0, 50},
         {-100, 200},
         {50, 50, 980, 200},
         {50, 50, 980, 200}},
        {"right edge, pivot on the right",
         {1, 0.5f},
         {1, 0.5f},
         {1, 0.5f},
         {-10, 0},
         {300, 300},
         {770, 810, 300, 300},
         {770, 1020, 300, 300}},
        {"stretched middle, pivot bottom-left",
         {0.25f, 0.25f},
         {0.75f, 0.75f},
         {0, 0},
         {10, 10},
         {0, 0},
         {280, 490, 540, 960},
         {280, 595, 540, 1170}},
    };
    GameObject& canvas = MakeCanvas("Canvas");
    for (const Case& c : cases) {
        GameObject& object = world.CreateObject(c.name, &canvas);
        auto* rect = object.AddComponent<RectTransform>();
        rect->anchorMin = c.anchorMin;
        rect->anchorMax = c.anchorMax;
        rect->pivot = c.pivot;
        rect->anchoredPosition = c.anchoredPosition;
        rect->sizeDelta = c.sizeDelta;

        ui().SetScreenPixels({1080, 1920});
        ExpectRect(rect->CanvasBounds(), c.onReferenceScreen,
                   std::string(c.name) + " at 1080x1920");
        ui().SetScreenPixels({1440, 3120});
        ExpectRect(rect->CanvasBounds(), c.onTallScreen, std::string(c.name) + " at 1440x3120");
    }
}

TEST_F(RectLayoutTest, ScaleFactorBlendsWidthAndHeightMatch) {
    struct Case {
        Vec2 screen;
        float match;
        float expected;
    };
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
    childRect->sizeDelta = {-20, -20};
    ExpectRect(childRect->CanvasBounds(), {450, 920, 180, 80}, "unscaled");

    parent.SetLocalScale({2, 2});
    ExpectRect(childRect->CanvasBounds(), {360, 880, 360, 160}, "parent scaled by 2");

    parent.SetLocalScale({1, 1});
    parent.SetLocalRotation(90);
    ExpectRect(childRect->CanvasBounds(), {500, 870, 80, 180}, "parent turned a quarter");
}

TEST_F(RectLayoutTest, ObjectsWithoutRectTransformPassTheirParentsRectangleThrough) {
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& panel = MakeBox(canvas, "Panel", {540, 960}, {400, 400});
    GameObject& group = world.CreateObject("Group", &panel);
    GameObject& inner = world.CreateObject("Inner", &group);
    auto* rect = inner.AddComponent<RectTransform>();
    rect->Stretch();
    ExpectRect(rect->CanvasBounds(), {340, 760, 400, 400}, "through a plain object");
}

TEST_F(RectLayoutTest, ScreenAndCanvasPointsConvertBothWays) {
    GameObject& canvasObject = MakeCanvas("Canvas");
    auto* canvas = canvasObject.GetComponent<Canvas>();
    ui().SetScreenPixels({2160, 3840});
    Vec2 canvasPoint = canvas->ScreenToCanvas({200, 100});
    EXPECT_NEAR(canvasPoint.x, 100, 1e-3f);
    EXPECT_NEAR(canvasPoint.y, 1870, 1e-3f) << "screen y grows down, canvas y grows up";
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
    rect->SetSizeWithCurrentAnchors({500, 120});
    EXPECT_EQ(rect->sizeDelta, Vec2(500 - 1080, 120));
    EXPECT_NEAR(rect->CanvasBounds().width, 500, 1e-3f);
}

TEST_F(RectLayoutTest, SafeAreaFitsInsideTheInsetsAtAnyScale) {
    struct Case {
        const char* name;
        Vec2 screen;
        SafeInsets insets;
        Rect expected;
    };
    const Case cases[] = {
        {"no insets", {1080, 1920}, {}, {0, 0, 1080, 1920}},
        {"notch and home bar", {1080, 1920}, {0, 100, 0, 50}, {0, 50, 1080, 1770}},
        {"double density", {2160, 3840}, {40, 200, 20, 0}, {20, 0, 1050, 1820}},
    };
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& safe = world.CreateObject("Safe", &canvas);
    auto* safeArea = safe.AddComponent<SafeArea>();
    for (const Case& c : cases) {
        ui().SetScreen({c.screen, c.insets});
        safeArea->Apply();
        ExpectRect(safe.GetComponent<RectTransform>()->CanvasBounds(), c.expected, c.name);
    }
    // The frame keeps it fitted without being asked.
    ui().SetScreen({{1080, 1920}, {0, 300, 0, 0}});
    Frame();
    ExpectRect(safe.GetComponent<RectTransform>()->CanvasBounds(), {0, 0, 1080, 1620},
               "after a frame");
}

}  // namespace
}  // namespace eng::test
