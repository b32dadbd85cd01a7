/*
 * Renders two checkpoint posts to an image and judges them by the colour of single pixels. SetUp
 * adds a headless view to the world and keeps its device, MakePost places the posts, Shoot draws a
 * frame, and At turns a world position into a pixel of it. One post is given the lit look by hand,
 * so both states appear in the same shot.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/ProjectSettings.h"
#include "engine/GameObject.h"
#include "engine/SceneIO.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UISystem.h"
#include "hero/CheckPoint.h"
#include "support/HeadlessShot.h"

namespace tovarra::test {
namespace {

using test::SurfacePtr;

struct Pixel {
    int r, g, b;
};

// The post drawn by the real device without a window, passed and not: the shot lands in the
// test temp folder.
class CheckPointScreenshotTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;
    static constexpr float kViewSize = 2.0f;
    // The orthographic size is half the view's height, so 960 pixels cover 4 units, or 240 pixels
    // per unit.
    static constexpr float kPixelsPerUnit = kHeight / (2.0f * kViewSize);
    // The middle of the lantern's left pane, from the post's foot.
    static constexpr eng::Vec2 kPane{-0.075f, 1.52f};
    // The feet are 1.4 units apart, inside a view that is 540 / 240 = 2.25 units wide, and low
    // enough for the lanterns to sit near mid-height.
    static constexpr eng::Vec2 kDarkPost{-0.7f, -1.5f};
    static constexpr eng::Vec2 kLitPost{0.7f, -1.5f};

    void SetUp() override {
        ASSERT_TRUE(ProjectSettings::Load());
        device_ = test::AddHeadlessView(world, kWidth, kHeight, kViewSize);
        if (device_ == nullptr) {
            // Skipping in SetUp also keeps the test body from running, which would dereference the
            // null device.
            GTEST_SKIP() << "no SDL video for a headless surface";
        }
    }
    void TearDown() override { eng::Screen::ResetToReference(); }

    CheckPoint& MakePost(eng::Vec2 at) {
        eng::GameObject* object = eng::SceneIO::InstantiatePrefab(world, "CheckPoint", nullptr);
        object->SetPosition(at);
        return *object->GetComponent<CheckPoint>();
    }
    SurfacePtr Shoot(const std::string& name) { return test::ShootFrame(world, *device_, name, 1); }
    // The view is centred on the world's origin and image rows count downwards, so y is
    // subtracted. The dark pane at (-0.775, 0.02) lands near column 84, row 475. The position must
    // lie inside the view, as no bounds are checked.
    static Pixel At(SDL_Surface* image, eng::Vec2 world) {
        const int x = static_cast<int>(kWidth / 2 + world.x * kPixelsPerUnit);
        const int y = static_cast<int>(kHeight / 2 - world.y * kPixelsPerUnit);
        // Rows are `pitch` bytes apart, which may be more than the width needs. The image must
        // hold four bytes per pixel with red, green and blue first.
        const auto* bytes = static_cast<const Uint8*>(image->pixels) + y * image->pitch + x * 4;
        return {bytes[0], bytes[1], bytes[2]};
    }

    eng::World world;
    eng::SdlRenderDevice* device_ = nullptr;
};

TEST_F(CheckPointScreenshotTest, APassedLanternGlowsWarmWhereAnUnpassedOneIsDark) {
    MakePost(kDarkPost);
    CheckPoint& lit = MakePost(kLitPost);
    // The look a finished light-up leaves behind.
    lit.screenOnSR->color.a = 1.0f;
    SurfacePtr shot = Shoot("checkpoint_posts.png");
    // At reads the surface without a null check, so the test has to end here if there is no image.
    ASSERT_NE(shot, nullptr);
    const Pixel dark = At(shot.get(), kDarkPost + kPane);
    const Pixel warm = At(shot.get(), kLitPost + kPane);
    EXPECT_LT(dark.r, 90) << "unlit glass is dark";
    EXPECT_GT(dark.b, dark.r) << "and cool";
    EXPECT_GT(warm.r, 200) << "lit glass is bright";
    EXPECT_GT(warm.r, warm.b + 60) << "and warm";
    // Checks a point 0.6 above the foot, well below the pane, so a shot with nothing but lanterns
    // would fail.
    const Pixel pole = At(shot.get(), kDarkPost + eng::Vec2{0.0f, 0.6f});
    EXPECT_GT(pole.r, pole.b) << "the wooden pole is drawn";
}

}  // namespace
}  // namespace tovarra::test
