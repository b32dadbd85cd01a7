// The switch prefabs drawn by the real device without a window: every symbol shows its
// channel's colour where it sits. The shot lands in the test temp folder.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/ProjectSettings.h"
#include "engine/Layers.h"
#include "engine/SceneIO.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/ui/UIResources.h"
#include "engine/ui/UISystem.h"
#include "level/ChannelSymbol.h"
#include "level/ColorType.h"
#include "level/Lever.h"
#include "services/SoundManager.h"
#include "support/HeadlessShot.h"

namespace tovarra::test {
namespace {

using test::SurfacePtr;

constexpr int kWidth = 540;
constexpr int kHeight = 960;
// The view is 10 units high, twice the 5.0f given to AddHeadlessView, which makes 96 pixels a unit
// and a width of 5.625 units. DistanceToColour relies on this, so the two must change together.
constexpr float kPixelsPerUnit = kHeight / 10.0f;
// How far a drawn symbol's centre may be from its channel's colour, summed over r, g and b.
constexpr int kColourTolerance = 45;

class SwitchScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ProjectSettings::Load());
        device_ = test::AddHeadlessView(world, kWidth, kHeight, 5.0f, {0.16f, 0.17f, 0.28f, 1.0f});
        if (device_ == nullptr) {
            // A machine that cannot provide the headless surface skips the test instead of failing
            // it.
            GTEST_SKIP() << "no SDL video for a headless surface";
        }
        world.CreateObject("Sound").AddComponent<SoundManager>();
    }
    void TearDown() override {
        // The shared text engine keeps textures of this device; let it go while the device
        // still lives.
        eng::UIResources::SetTextEngine(nullptr);
        // Screen and layers are shared by the whole process, so they go back to their defaults for
        // the tests that follow.
        eng::Screen::ResetToReference();
        eng::Layers::ResetToDefaults();
    }

    eng::GameObject* Put(const std::string& prefab, eng::Vec2 at, const std::string& override,
                         ColorType channel) {
        eng::Json node = {{"name", prefab},
                          {"prefab", prefab},
                          {"active", true},
                          {"position", {at.x, at.y}},
                          {"overrides", {{override, std::string(NameOf(channel))}}}};
        return eng::SceneIO::ReadTree(world, node, nullptr, "screenshot scene");
    }

    SurfacePtr Shoot(const std::string& name) { return test::ShootFrame(world, *device_, name, 2); }

    // The world origin is the image centre and rows count downwards, so y is subtracted: a point
    // at (1, 2) lands on pixel (366, 288). The point must lie inside the image, as nothing clamps
    // it.
    static int DistanceToColour(SDL_Surface* image, eng::Vec2 at, eng::Color colour) {
        const int x = static_cast<int>(kWidth / 2 + at.x * kPixelsPerUnit);
        const int y = static_cast<int>(kHeight / 2 - at.y * kPixelsPerUnit);
        // Rows are stepped by pitch because a row may take more bytes than its pixels. Four bytes
        // a pixel, with r, g and b first, are assumed.
        const auto* bytes = static_cast<const Uint8*>(image->pixels) + y * image->pitch + x * 4;
        // The three differences are summed, so being 15 off in each already uses up the tolerance
        // of 45.
        return std::abs(bytes[0] - static_cast<int>(colour.r * 255)) +
               std::abs(bytes[1] - static_cast<int>(colour.g * 255)) +
               std::abs(bytes[2] - static_cast<int>(colour.b * 255));
    }

    eng::World world;
    eng::SdlRenderDevice* device_ = nullptr;
};

TEST_F(SwitchScreenshotTest, EverySymbolShowsItsChannelsColour) {
    struct Placed {
        eng::GameObject* symbol;
        ColorType channel;
    };
    std::vector<Placed> placed;
    // Seven levers in a row run from x -2.34 to 2.34. The edge of the image is at about 2.81, so
    // an eighth at 3.12 would lie outside it.
    for (int i = 0; i < kColorTypeCount; ++i) {
        const auto channel = static_cast<ColorType>(i);
        eng::GameObject* lever = Put("Lever", {-2.34f + 0.78f * static_cast<float>(i), 2.5f},
                                     "Lever.colorType", channel);
        // Plates take two rows: four at x -2.1, -0.7, 0.7 and 2.1, then the rest from -1.4
        // onwards, two units lower.
        const eng::Vec2 plateAt = i < 4
                                      ? eng::Vec2{-2.1f + 1.4f * static_cast<float>(i), 0.0f}
                                      : eng::Vec2{-1.4f + 1.4f * static_cast<float>(i - 4), -2.0f};
        eng::GameObject* plate = Put("LeverButton", plateAt, "LeverButton.colorType", channel);
        ASSERT_NE(lever, nullptr);
        ASSERT_NE(plate, nullptr);
        placed.push_back({lever->Find("Symbol"), channel});
        placed.push_back({plate->Find("Symbol"), channel});
    }
    ASSERT_NE(Put("LeverScreen", {-1.5f, -3.8f}, "LeverScreen.isActive", ColorType::Red), nullptr);
    // Drawn but not measured: `placed` holds just the symbols of levers and plates.
    ASSERT_NE(Put("Wire", {0.3f, -3.6f}, "ChannelSymbol.colorType", ColorType::Cyan), nullptr);
    // One shot serves every sample, so the whole scene must be in place before it.
    SurfacePtr image = Shoot("switches_channels.png");
    ASSERT_NE(image, nullptr);
    for (const Placed& p : placed) {
        SCOPED_TRACE(p.symbol->Path() + " " + std::string(NameOf(p.channel)));
        ASSERT_NE(p.symbol, nullptr);
        EXPECT_LE(DistanceToColour(image.get(), p.symbol->position(), LookOf(p.channel).color),
                  kColourTolerance);
    }
}

}  // namespace
}  // namespace tovarra::test
