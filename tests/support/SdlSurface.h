#pragma once

#include <SDL.h>

#include <memory>

namespace tovarra::test {

// Shared so test files that read pixels back do not each define their own deleter, which would
// clash once several of them are compiled together.
struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

}  // namespace tovarra::test
