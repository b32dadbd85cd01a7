/*
 * Checks that the render system skips a frame whose picture would be the same as the last one. A
 * world with one camera and one sprite is stepped over a device that needs no window, and the
 * render system's count of drawn frames is compared before and after. The fixture settles the
 * scene first, so the tests start from a picture already drawn.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"

namespace eng {
namespace {

// An idle screen is drawn once; anything that would change its picture draws it again.
class RepeatedFrameTest : public ::testing::Test {
public:
    void SetUp() override {
        auto owned = std::make_unique<NullRenderDevice>();
        device = owned.get();
        // Ownership passes from here to the render system and then to the world, so the raw
        // pointers are taken before each move and hold only while the world lives.
        auto system = std::make_unique<RenderSystem>(std::move(owned));
        render = system.get();
        world.AddSystem(std::move(system));
        cameraObject = &world.CreateObject("Camera");
        camera = cameraObject->AddComponent<Camera>();
        camera->orthographicSize = 5.0f;
        target = &world.CreateObject("Target");
        renderer = target->AddComponent<SpriteRenderer>();
        renderer->SetSprite({"sprites/engine/solid_orange.svg"});
        world.StepFrames(2);  // the first frame makes the sprite's texture
    }
    void TearDown() override { Screen::ResetToReference(); }

    World world;
    NullRenderDevice* device = nullptr;
    RenderSystem* render = nullptr;
    GameObject* cameraObject = nullptr;
    Camera* camera = nullptr;
    GameObject* target = nullptr;
    SpriteRenderer* renderer = nullptr;
};

TEST_F(RepeatedFrameTest, AnUnchangedFrameIsNotDrawnAgain) {
    const uint64_t drawn = render->framesDrawn();
    world.StepFrames(30);
    EXPECT_EQ(render->framesDrawn(), drawn);
    // Without this the count could stand still simply because nothing had ever been drawn.
    EXPECT_GT(device->trianglesDrawn(), 0u) << "the last picture still stands";
}

TEST_F(RepeatedFrameTest, WhatChangesThePictureDrawsItOnce) {
    struct Case {
        std::string name;
        std::function<void(RepeatedFrameTest&)> change;
    };
    const Case cases[] = {
        {"a sprite moves",
         [](RepeatedFrameTest& t) {
             t.target->SetPosition({0.5f, 0.0f});
         }},
        {"a sprite's colour", [](RepeatedFrameTest& t) { t.renderer->SetAlpha(0.5f); }},
        {"the camera moves",
         [](RepeatedFrameTest& t) {
             t.cameraObject->SetPosition({0.0f, 0.25f});
         }},
        {"the camera zooms", [](RepeatedFrameTest& t) { t.camera->orthographicSize = 4.0f; }},
        {"the output is resized", [](RepeatedFrameTest& t) { t.device->SetOutputSize(600, 900); }},
        {"a texture is made",
         [](RepeatedFrameTest& t) {
             SDL_Surface* pixels =
                 SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32);
             // No sprite uses this texture; making it is enough to call for a redraw. The test
             // still owns the surface and frees it itself.
             t.device->CreateTexture(*pixels);
             SDL_FreeSurface(pixels);
         }},
    };
    for (const Case& c : cases) {
        // The changes pile up in one world, so the count is read afresh for each case. Five steps
        // must add exactly one: the change is noticed, and the four other frames are skipped.
        const uint64_t before = render->framesDrawn();
        c.change(*this);
        world.StepFrames(5);
        EXPECT_EQ(render->framesDrawn(), before + 1) << c.name;
    }
}

}  // namespace
}  // namespace eng
