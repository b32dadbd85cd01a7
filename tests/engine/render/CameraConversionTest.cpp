/*
 * Checks how a Camera converts between world, screen, viewport and window coordinates at several
 * output sizes, and how the main camera is chosen. Each OutputCase sets the static Screen size,
 * from which the letterboxed game area follows, and the conversions are then compared with that
 * area. Screen points are pixels measured from the game area's bottom-left corner, not from the
 * window's. TearDown restores the reference size so that later tests do not inherit a case's
 * output.
 */
#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Letterbox.h"
#include "engine/render/Screen.h"

namespace eng {
namespace {

// The game area is fitted to the output, centred, and held in whole pixels. For 1920x1080 the
// width is 1080 * 1080 / 1920 = 607.5, taken as 608, with bars of (1920 - 608) / 2 = 656. For
// 500x500 it is 281.25, taken as 281, and the offset 109.5 becomes 109.
struct OutputCase {
    const char* name;
    int outputWidth;
    int outputHeight;
    Rect content;  // expected letterboxed game area in output pixels, origin bottom-left
};

// Content rectangles worked out by hand from the 1080x1920 reference shape.
const OutputCase kOutputs[] = {
    {"reference", 1080, 1920, {0, 0, 1080, 1920}},
    {"half", 540, 960, {0, 0, 540, 960}},
    {"landscape", 1920, 1080, {656, 0, 608, 1080}},
    {"tall phone", 1080, 2400, {0, 240, 1080, 1920}},
    {"square", 500, 500, {109, 0, 281, 500}},
};

class CameraConversionTest : public ::testing::TestWithParam<OutputCase> {
protected:
    void SetUp() override {
        Screen::SetOutputSize(GetParam().outputWidth, GetParam().outputHeight);
        GameObject& object = world.CreateObject("Camera");
        // Away from the origin, so a conversion that left out the camera's position would fail.
        object.SetPosition({3.0f, -2.0f});
        camera = object.AddComponent<Camera>();
        // Half the view's height: with the camera at y -2 the view runs from -7 to 3.
        camera->orthographicSize = 5.0f;
    }
    void TearDown() override { Screen::ResetToReference(); }

    World world;
    Camera* camera = nullptr;
};

constexpr float kPixelTolerance = 0.01f;

TEST_P(CameraConversionTest, LetterboxKeepsTheReferenceShape) {
    const Letterbox& box = Screen::letterbox();
    EXPECT_EQ(box.content, GetParam().content);
    EXPECT_FLOAT_EQ(Screen::width(), GetParam().content.width);
    EXPECT_FLOAT_EQ(Screen::height(), GetParam().content.height);
}

TEST_P(CameraConversionTest, ViewCentreAndCornersMapToTheGameArea) {
    float width = GetParam().content.width;
    float height = GetParam().content.height;
    // The width follows the shape of the rounded content, so it differs slightly between cases: 5
    // * 1080 / 1920 = 2.8125 for the reference, 5 * 608 / 1080 = 2.8148 for landscape.
    float halfWidth = 5.0f * width / height;

    Vec2 centre = camera->WorldToScreenPoint({3.0f, -2.0f});
    EXPECT_NEAR(centre.x, width / 2, kPixelTolerance);
    EXPECT_NEAR(centre.y, height / 2, kPixelTolerance);

    Vec2 topRight = camera->WorldToScreenPoint({3.0f + halfWidth, 3.0f});
    EXPECT_NEAR(topRight.x, width, kPixelTolerance);
    EXPECT_NEAR(topRight.y, height, kPixelTolerance);

    Vec2 bottomLeft = camera->ScreenToWorldPoint({0.0f, 0.0f});
    EXPECT_NEAR(bottomLeft.x, 3.0f - halfWidth, 1e-4f);
    EXPECT_NEAR(bottomLeft.y, -7.0f, 1e-4f);
}

TEST_P(CameraConversionTest, ScreenAndWorldRoundTrip) {
    // The point (-10, 40) is outside the view in every case, so the conversions must not clamp to
    // the screen.
    const Vec2 points[] = {{0, 0}, {3.5f, -1.25f}, {-10, 40}, {7.75f, 2}};
    for (Vec2 p : points) {
        Vec2 back = camera->ScreenToWorldPoint(camera->WorldToScreenPoint(p));
        EXPECT_NEAR(back.x, p.x, 1e-3f);
        EXPECT_NEAR(back.y, p.y, 1e-3f);
        Vec2 viewport = camera->WorldToViewportPoint(p);
        Vec2 again = camera->ViewportToWorldPoint(viewport);
        EXPECT_NEAR(again.x, p.x, 1e-3f);
        EXPECT_NEAR(again.y, p.y, 1e-3f);
    }
}

TEST_P(CameraConversionTest, WindowPointsSkipTheBars) {
    const Rect& content = GetParam().content;
    float outputHeight = static_cast<float>(GetParam().outputHeight);
    // The game area's top-left corner in SDL window coordinates (y down).
    Vec2 topLeft = Screen::FromWindowPoint(content.x, outputHeight - content.yMax());
    EXPECT_NEAR(topLeft.x, 0.0f, kPixelTolerance);
    EXPECT_NEAR(topLeft.y, content.height, kPixelTolerance);
    // A point on the left bar, when there is one, lies left of the game area.
    if (content.x > 0) {
        // Points on a bar are not clamped to the edge; they come out negative, so callers can tell
        // them from points in the game area.
        EXPECT_LT(Screen::FromWindowPoint(1.0f, outputHeight / 2).x, 0.0f);
    }
}

TEST_P(CameraConversionTest, ViewportRectNarrowsTheView) {
    camera->viewportRect = {0.5f, 0.0f, 0.5f, 1.0f};
    float width = GetParam().content.width;
    float height = GetParam().content.height;
    // The right half of the game area shows the camera's centre at its own centre.
    Vec2 centre = camera->WorldToScreenPoint({3.0f, -2.0f});
    // The view starts at 0.5 and is 0.5 wide, so its middle is at 0.5 + 0.25 = 0.75 of the width.
    EXPECT_NEAR(centre.x, width * 0.75f, kPixelTolerance);
    EXPECT_NEAR(centre.y, height * 0.5f, kPixelTolerance);
    // Half the width at full height halves the aspect, to 540 / 1920 = 0.28125 for the reference.
    EXPECT_NEAR(camera->aspect(), (width * 0.5f) / height, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Outputs, CameraConversionTest, ::testing::ValuesIn(kOutputs),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "tall phone" becomes "tall_phone".
                             for (char& c : name) {
                                 if (c == ' ') {
                                     c = '_';
                                 }
                             }
                             return name;
                         });

TEST(CameraMainTest, PrefersTheTaggedCameraThenTheLowestDepth) {
    World world;
    // Created first but with the higher depth, so picking by creation order would give the wrong
    // camera.
    Camera* deep = world.CreateObject("Deep").AddComponent<Camera>();
    deep->depth = 5;
    Camera* shallow = world.CreateObject("Shallow").AddComponent<Camera>();
    shallow->depth = -1;
    world.StepFrames(1);  // makes this world current
    EXPECT_EQ(Camera::main(), shallow);
    deep->gameObject().tag = "MainCamera";
    EXPECT_EQ(Camera::main(), deep);
    // The tag decides only which camera is main; the list is still ordered by rising depth, -1
    // before 5.
    std::vector<Camera*> order = Camera::AllActive(world);
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0], shallow);
    EXPECT_EQ(order[1], deep);
}

}  // namespace
}  // namespace eng
