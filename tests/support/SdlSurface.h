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

// A square texture whose texels all differ from their neighbours, so a copy that picks one
// texel off shows. The left half is opaque and the right half fades out, so both the plain and
// the blended copy run; `blue` tells two such textures apart.
inline SurfacePtr PatternTexture(int side, Uint8 blue) {
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32));
    for (int y = 0; y < side; ++y) {
        auto* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < side; ++x) {
            Uint8* texel = row + x * 4;
            texel[0] = static_cast<Uint8>(x * 16 + 8);
            texel[1] = static_cast<Uint8>(y * 16 + 8);
            texel[2] = static_cast<Uint8>((x + y) % 2 == 0 ? blue : 255 - blue);
            texel[3] = static_cast<Uint8>(x < side / 2 ? 255 : (side - x) * 28);
        }
    }
    return surface;
}

}  // namespace tovarra::test
