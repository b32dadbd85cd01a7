#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <span>

namespace eng {

// An upright, evenly tinted rectangle of two triangles, as a copy from a texture rectangle.
// SDL's software renderer blits such copies several times faster than it fills triangles.
struct QuadBlit {
    SDL_Rect destination{};  // output pixels, top-left origin
    // The texels SDL's triangle fill would spread over the rectangle (the far column and row of
    // the texture coordinates' span are left out, as the fill leaves them); empty untextured.
    SDL_Rect source{};
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    SDL_Color color{255, 255, 255, 255};
};

// Past this many pixels from the origin a corner is left to the triangle path rather than
// risk overflowing the integer rectangle.
inline constexpr float kMaxQuadBlitCoordinatePixels = 1 << 20;

// Recognises six indices into `vertices` as two triangles covering an upright rectangle in one
// colour, with texture coordinates running straight along its sides (mirrored or not). The copy
// covers the pixels and texels SDL's triangle fill would: corners and texture coordinates are
// truncated as its rasteriser does. Texture size 0x0 means untextured. Anything else - rotated,
// skewed, a quarter turn, uneven colour, fewer or more indices - gives nullopt, and so does a
// pair sharing the edge from the top-left to the bottom-right corner, which SDL copies itself.
std::optional<QuadBlit> FindQuadBlit(std::span<const SDL_Vertex> vertices,
                                     std::span<const uint32_t> indices, int textureWidth,
                                     int textureHeight);

// Whether SDL's software renderer would take these six indices for an upright rectangle it
// copies itself (the pair shares the edge from the top-left to the bottom-right corner) while
// their texture coordinates do not run straight along its sides - a quarter-turned sprite,
// which SDL 2.26 copies as if it were not turned. Such pairs must reach SDL one triangle at a
// time.
bool SdlWouldMiscopy(std::span<const SDL_Vertex> vertices, std::span<const uint32_t> indices);

}  // namespace eng
