/*
 * Lets tests draw a world offscreen and look at the pixels. A renderer, with or without a camera,
 * is added to the world first; ShootFrame then steps the world, saves a picture through the device
 * and loads it back for checks such as counting colours. Failures come back as null, so callers
 * must test each result.
 */
#include "HeadlessShot.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <unordered_set>

#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/ui/UISystem.h"

namespace tovarra::test {

eng::SdlRenderDevice* AddHeadlessRenderer(eng::World& world, int width, int height) {
    eng::SdlDeviceSettings settings;
    settings.headless = true;
    settings.headlessWidth = width;
    settings.headlessHeight = height;
    auto device = eng::SdlRenderDevice::Create(settings);
    if (device == nullptr) {
        return nullptr;
    }
    // The render system takes ownership of the device below, so the pointer is fetched before the
    // move. The caller only borrows it and must not delete it or use it after the world's render
    // system is gone.
    eng::SdlRenderDevice* raw = device.get();
    world.AddSystem(std::make_unique<eng::RenderSystem>(std::move(device)));
    // Labels and world texts are drawn with the UI's text engine.
    world.AddSystem(std::make_unique<eng::UISystem>());
    return raw;
}

eng::SdlRenderDevice* AddHeadlessView(eng::World& world, int width, int height, float cameraSize,
                                      eng::Color background) {
    eng::SdlRenderDevice* raw = AddHeadlessRenderer(world, width, height);
    if (raw == nullptr) {
        return nullptr;
    }
    eng::GameObject& cameraObject = world.CreateObject("Main Camera");
    cameraObject.tag = "MainCamera";
    auto* camera = cameraObject.AddComponent<eng::Camera>();
    camera->orthographicSize = cameraSize;
    camera->backgroundColor = background;
    return raw;
}

int CountDistinctColours(const SDL_Surface& rgba) {
    std::unordered_set<Uint32> colours;
    for (int y = 0; y < rgba.h; ++y) {
        // Rows are stepped by pitch, which is in bytes and may exceed the width times four. Pixels
        // are read as 32-bit values, so the surface must have four bytes per pixel.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(rgba.pixels) +
                                                          y * rgba.pitch);
        colours.insert(row, row + rgba.w);
    }
    return static_cast<int>(colours.size());
}

SurfacePtr ShootFrame(eng::World& world, eng::SdlRenderDevice& device, const std::string& name,
                      int frames) {
    world.StepFrames(frames);
    std::filesystem::path path = std::filesystem::path(::testing::TempDir()) / name;
    if (!device.Screenshot(path.string())) {
        return nullptr;
    }
    SurfacePtr loaded(IMG_Load(path.string().c_str()));
    if (!loaded) {
        return nullptr;
    }
    // The loaded file decides its own pixel format, so the picture is converted to the one layout
    // that pixel checks can rely on.
    return SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

}  // namespace tovarra::test
