/*
 * Renders effects into an offscreen surface and judges the resulting image by counting pixels.
 * SetUp builds the headless view, the sound manager and the effect manager prefab; each test then
 * shows effects, steps some frames, takes a shot and looks at windows around known world points.
 * ToPixel links world positions to the image, and Changed compares against the same background
 * colour the view is cleared with. The counts are loose lower limits, so they tell that something
 * was drawn in the right place, not that it looks exactly right.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Log.h"
#include "engine/SceneIO.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/ui/UIResources.h"
#include "engine/ui/UISystem.h"
#include "level/EffectManager.h"
#include "services/SoundManager.h"
#include "support/HeadlessShot.h"

namespace tovarra {
namespace {

using test::SurfacePtr;

struct Pixel {
    int r, g, b;
};

// Used both as the clear colour in SetUp and as the reference in Changed, so the two cannot drift
// apart.
constexpr Pixel kBackground{40, 44, 72};

// Effects drawn by the real device without a window: the shots land in the test temp folder.
class EffectScreenshotTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;
    // The view is 10 units high, twice the 5.0 passed to AddHeadlessView, which gives 960 / 10 =
    // 96 pixels to a unit. Changing one of these values means changing the other.
    static constexpr float kPixelsPerUnit = kHeight / 10.0f;

    void SetUp() override {
        eng::Screen::ResetToReference();
        eng::UIResources::SetTextEngine(nullptr);
        device_ = test::AddHeadlessView(
            world, kWidth, kHeight, 5.0f,
            {kBackground.r / 255.0f, kBackground.g / 255.0f, kBackground.b / 255.0f, 1.0f});
        // After a skip the test body does not run but TearDown does, so TearDown may not rely on
        // manager or device_ being set.
        if (device_ == nullptr) {
            GTEST_SKIP() << "no SDL video for a headless surface";
        }
        world.CreateObject("Sound").AddComponent<SoundManager>();
        eng::GameObject* root =
            eng::SceneIO::InstantiatePrefab(world, "effects/EffectManager", nullptr);
        ASSERT_NE(root, nullptr);
        manager = root->GetComponent<EffectManager>();
        world.StepFrames(1);
    }
    void TearDown() override {
        // The scene goes before the text engine, so no label is left that could still draw with
        // it.
        world.ClearScene();
        eng::UIResources::SetTextEngine(nullptr);  // its textures belong to this test's device
        eng::Screen::ResetToReference();
    }

    void Show(int type, eng::Vec2 at) {
        EffectAbstract* effect = manager->Get(type);
        // A failure here leaves Show only; the calling test carries on.
        ASSERT_NE(effect, nullptr);
        effect->Active(at);
    }
    SurfacePtr Shoot(const std::string& name) { return test::ShootFrame(world, *device_, name, 1); }
    // World point to image pixel (origin top-left).
    static std::pair<int, int> ToPixel(eng::Vec2 world) {
        // World y points up and image y down, hence the minus below. The point (-1.5, 3) becomes x
        // = 270 - 144 = 126 and y = 480 - 288 = 192.
        return {static_cast<int>(kWidth / 2 + world.x * kPixelsPerUnit),
                static_cast<int>(kHeight / 2 - world.y * kPixelsPerUnit)};
    }
    static Pixel At(SDL_Surface* image, int x, int y) {
        // Rows are stepped by pitch, which may be larger than width * 4. Coordinates are not
        // checked, so the caller must keep them inside the image.
        const auto* bytes = static_cast<const Uint8*>(image->pixels) + y * image->pitch + x * 4;
        return {bytes[0], bytes[1], bytes[2]};
    }
    // Pixels around a world point, within `radius` units, that are not the background.
    static int Changed(SDL_Surface* image, eng::Vec2 centre, float radius) {
        auto [cx, cy] = ToPixel(centre);
        // The area is a square of side 2r, clipped to the image by the loops. A radius of 0.6
        // gives r = 57 pixels.
        int r = static_cast<int>(radius * kPixelsPerUnit);
        int changed = 0;
        for (int y = std::max(0, cy - r); y < std::min(kHeight, cy + r); ++y) {
            for (int x = std::max(0, cx - r); x < std::min(kWidth, cx + r); ++x) {
                Pixel p = At(image, x, y);
                int difference = std::abs(p.r - kBackground.r) + std::abs(p.g - kBackground.g) +
                                 std::abs(p.b - kBackground.b);
                // The three channel differences are summed, so faint blending is ignored: (50, 54,
                // 82) differs by 30 and does not count, (51, 54, 82) differs by 31 and does.
                changed += difference > 30 ? 1 : 0;
            }
        }
        return changed;
    }

    eng::World world;
    eng::SdlRenderDevice* device_ = nullptr;
    EffectManager* manager = nullptr;
};

// Every type but the number, six to a shot, a few frames after it was shown.
TEST_F(EffectScreenshotTest, BurstsDrawAroundWhereTheyWereShown) {
    const eng::Vec2 places[] = {{-1.5f, 3.0f}, {1.5f, 3.0f},   {-1.5f, 0.5f},
                                {1.5f, 0.5f},  {-1.5f, -2.0f}, {1.5f, -2.0f}};
    // Seventeen types fill eighteen places, so type 1 appears twice. Type 3 is left out because it
    // shows a number and has its own test.
    const int shots[][6] = {{0, 1, 2, 6, 10, 17}, {4, 5, 7, 8, 9, 11}, {12, 13, 14, 15, 16, 1}};
    for (int shot = 0; shot < 3; ++shot) {
        for (int i = 0; i < 6; ++i) {
            Show(shots[shot][i], places[i]);
        }
        world.StepFrames(8);
        SurfacePtr image = Shoot("effects_bursts_" + std::to_string(shot) + ".png");
        ASSERT_NE(image, nullptr);
        for (int i = 0; i < 6; ++i) {
            // The places are at least 2.5 units apart, so these 0.6 unit windows do not overlap.
            EXPECT_GT(Changed(image.get(), places[i], 0.6f), 150) << "type " << shots[shot][i];
        }
        EXPECT_EQ(Changed(image.get(), {0.0f, -4.3f}, 0.4f), 0) << "nothing far from any effect";
        // Three seconds let the effects end, so the next shot starts from a plain background.
        world.StepFrames(180);
    }
}

TEST_F(EffectScreenshotTest, NumbersPopUpOverTheirSparkle) {
    EffectAbstract* coin = manager->Get(3);
    coin->Active({0.0f, 2.0f}, 100);
    // The first instance is already active, so this request has to be served by another one.
    EffectAbstract* heart = manager->Get(3);
    heart->Active({0.0f, -1.0f}, std::string("<size=6.4><color=#FFFFFF>-1<sprite=1>"));
    world.StepFrames(30);
    SurfacePtr image = Shoot("effects_numbers.png");
    ASSERT_NE(image, nullptr);
    // The gold "+100" above its coin point, the white "-1" above the hero's.
    auto [gx, gy] = ToPixel({0.0f, 2.3f});
    int gold = 0;
    for (int y = gy - 30; y < gy + 30; ++y) {
        for (int x = gx - 60; x < gx + 60; ++x) {
            Pixel p = At(image.get(), x, y);
            // Gold needs high red and green but low blue, which keeps white pixels out of the
            // count.
            gold += p.r > 200 && p.g > 170 && p.b < 140 ? 1 : 0;
        }
    }
    EXPECT_GT(gold, 150) << "gold digits";
    auto [wx, wy] = ToPixel({0.0f, -0.7f});
    int white = 0;
    for (int y = wy - 35; y < wy + 35; ++y) {
        for (int x = wx - 60; x < wx + 60; ++x) {
            Pixel p = At(image.get(), x, y);
            // Requiring high blue as well keeps gold pixels out.
            white += p.r > 230 && p.g > 230 && p.b > 230 ? 1 : 0;
        }
    }
    EXPECT_GT(white, 100) << "white minus one";
}

TEST_F(EffectScreenshotTest, FireworksDrawOverTheCanvas) {
    manager->PlayFireWork2();
    world.StepFrames(50);
    SurfacePtr image = Shoot("effects_fireworks.png");
    ASSERT_NE(image, nullptr);
    // A radius of 4.9 units is 470 pixels, so after clipping the window covers the full width and
    // rows 10 to 949.
    int changed = Changed(image.get(), {0.0f, 0.0f}, 4.9f);
    EXPECT_GT(changed, 2000) << "confetti and stars across the screen";
}

}  // namespace
}  // namespace tovarra
