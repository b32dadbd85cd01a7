/*
 * Checks that the texture cache can put off rasterising, and that it limits rasters to the output
 * size. While deferral is on, a load returns an id and size at once and leaves the pixels pending
 * until they are realised. Ids must survive that step, since draw lists may already refer to them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/SdlRenderDevice.h"
#include "engine/render/TextureCache.h"

namespace eng {
namespace {

constexpr const char* kSquare = "sprites/engine/solid_orange.svg";  // 100 x 100 authored

class TextureDeferTest : public ::testing::Test {
protected:
    void SetUp() override {
        SdlDeviceSettings settings;
        settings.headless = true;
        settings.headlessWidth = 64;
        settings.headlessHeight = 64;
        device = SdlRenderDevice::Create(settings);
        ASSERT_NE(device, nullptr);
    }
    std::unique_ptr<SdlRenderDevice> device;
};

TEST_F(TextureDeferTest, APutOffImageHasItsIdAndSizeAtOnceAndItsPixelsWhenRealised) {
    TextureCache& cache = device->textures();
    cache.SetDeferred(true);
    const Texture& texture = cache.Load(kSquare, 0.5f);
    EXPECT_TRUE(texture.id);
    EXPECT_EQ(texture.width, 50);
    EXPECT_EQ(texture.height, 50);
    EXPECT_EQ(cache.pendingCount(), 1u);
    // A repeated request must find the pending entry instead of queueing a second one.
    EXPECT_EQ(cache.Load(kSquare, 0.5f).id, texture.id) << "asked again, still one raster";
    EXPECT_EQ(cache.pendingCount(), 1u);

    // Keeps the id from before realising, so that a change made in place would be noticed.
    const TextureId id = texture.id;
    cache.RealisePending();
    EXPECT_EQ(cache.pendingCount(), 0u);
    const Texture& realised = cache.Load(kSquare, 0.5f);
    EXPECT_EQ(realised.id, id) << "draw lists made before keep pointing at the right texture";
    EXPECT_EQ(realised.width, 50);

    cache.SetDeferred(false);
    // Uses a new scale, as 0.5 is already cached and would need no raster.
    cache.Load(kSquare, 0.25f);
    EXPECT_EQ(cache.pendingCount(), 0u) << "drawing again rasterises at once";
}

TEST_F(TextureDeferTest, NoRasterIsLargerThanTheOutput) {
    TextureCache& cache = device->textures();
    cache.SetOutputSide(64);
    // 400 pixels would be needed at scale 4, so the limit of 64 applies; the 50 asked for next is
    // under it.
    const Texture& capped = cache.Load(kSquare, 4.0f);
    EXPECT_EQ(capped.width, 64);
    EXPECT_EQ(capped.height, 64);
    EXPECT_EQ(cache.Load(kSquare, 0.5f).width, 50) << "smaller rasters are left as asked";
}

}  // namespace
}  // namespace eng
