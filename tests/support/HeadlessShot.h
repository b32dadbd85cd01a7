#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/Math.h"
#include "support/SdlSurface.h"

namespace eng {
class SdlRenderDevice;
class World;
}  // namespace eng

namespace tovarra::test {

// Gives a world the real renderer on an offscreen surface and the UI system, for scenes that bring
// their own camera. Null when SDL has no video at all (test skips).
eng::SdlRenderDevice* AddHeadlessRenderer(eng::World& world, int width, int height);

// Gives a world the real renderer on an offscreen surface, the UI system and a main camera, so
// screenshot tests see what a player would. Null when SDL has no video at all (test skips).
eng::SdlRenderDevice* AddHeadlessView(eng::World& world, int width, int height, float cameraSize,
                                      eng::Color background = {0.0f, 0.0f, 0.0f, 1.0f});

// How many different colours a picture holds: an empty frame has one.
int CountDistinctColours(const SDL_Surface& rgba);

// Runs the frames, writes <test temp dir>/<name> and reads it back as RGBA32, or null on failure.
SurfacePtr ShootFrame(eng::World& world, eng::SdlRenderDevice& device, const std::string& name,
                      int frames = 1);

}  // namespace tovarra::test
