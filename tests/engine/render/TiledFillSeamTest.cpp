// A tiled ground fill must cover its shape without gaps: at the tile boundaries the software
// triangle fill once let the background show through as thin lines.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/SpriteShapeRenderer.h"
#include "support/HeadlessShot.h"

namespace eng {
namespace {

constexpr Color kBackground{1.0f, 0.0f, 1.0f, 1.0f};

bool IsBackground(const SDL_Surface* image, int x, int y) {
    const auto* bytes = static_cast<const Uint8*>(image->pixels) + y * image->pitch + x * 4;
    return bytes[0] > 200 && bytes[1] < 60 && bytes[2] > 200;
}

struct FillCase {
    const char* name;
    float cameraSize;
    Vec2 offset;  // where the shape sits, so tile lines fall between pixels differently
};

class TiledFillSeamTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(TiledFillSeamTest, NoBackgroundShowsInsideTheFill) {
    const FillCase& fill = GetParam();
    World world;
    SdlRenderDevice* device =
        tovarra::test::AddHeadlessView(world, 540, 960, fill.cameraSize, kBackground);
    if (device == nullptr) {
        GTEST_SKIP() << "no video";
    }
    GameObject& ground = world.CreateObject("Ground");
    ground.SetPosition(fill.offset);
    auto* shape = ground.AddComponent<SpriteShapeRenderer>();
    // Far larger than the view, so every pixel of the view lies inside the fill.
    const float half = 40.0f;
    shape->controlPoints = {{{-half, -half}, {}, {}},
                            {{half, -half}, {}, {}},
                            {{half, half}, {}, {}},
                            {{-half, half}, {}, {}}};
    shape->fillTexture = {"sprites/level/ground_fill.svg"};
    shape->fillTileSize = {2.0f, 2.0f};
    shape->edgeWidth = 0.0f;

    tovarra::test::SurfacePtr image =
        tovarra::test::ShootFrame(world, *device, std::string("seam_") + fill.name + ".png");
    ASSERT_NE(image, nullptr);
    int holes = 0;
    for (int y = 0; y < image->h; ++y) {
        for (int x = 0; x < image->w; ++x) {
            holes += IsBackground(image.get(), x, y) ? 1 : 0;
        }
    }
    EXPECT_EQ(holes, 0) << "pixels of background inside the fill";
}

INSTANTIATE_TEST_SUITE_P(Views, TiledFillSeamTest,
                         ::testing::Values(FillCase{"level_view", 8.9f, {0.0f, 0.0f}},
                                           FillCase{"shifted", 8.9f, {0.37f, -0.61f}},
                                           FillCase{"zoomed_out", 14.0f, {0.11f, 0.23f}},
                                           FillCase{"close", 3.0f, {0.05f, 0.5f}}),
                         [](const ::testing::TestParamInfo<FillCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace eng
