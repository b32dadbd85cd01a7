#pragma once

#include <SDL.h>

#include <array>
#include <vector>

namespace eng {

// Cuts a triangle down to the part inside a clip rectangle before SDL sees it. SDL's software
// triangle fill reads outside its texture when a textured triangle reaches far past the output
// (a wide hill half off-screen was enough), so triangles that cross the rectangle are handed
// over already cut. Colours and texture coordinates are interpolated along the cut edges, so
// what shows inside the rectangle looks the same.
class TriangleClipper {
public:
    // How far past the rectangle a corner may lie, as a share of the rectangle's own width or
    // height, before the triangle is cut here. SDL's own clipping is left to do the usual
    // overhangs (a sprite half past a mask's edge), where its fill and its copies agree texel
    // for texel; only the far reach that breaks it is cut.
    static constexpr float kSlackShare = 1.0f;
    static constexpr float kMinSlackPixels = 32.0f;

    // A triangle cut by four edges has at most seven corners.
    static constexpr std::size_t kMaxCorners = 7;

    // Whether a corner of the triangle lies farther outside `clip` than the slack.
    static bool Crosses(const std::array<SDL_Vertex, 3>& triangle, const SDL_Rect& clip);

    // Appends the part of `triangle` inside `clip` to `vertices` and its triangles, as indices
    // into `vertices`, to `indices`. Nothing is appended when nothing is inside.
    static void Clip(const std::array<SDL_Vertex, 3>& triangle, const SDL_Rect& clip,
                     std::vector<SDL_Vertex>& vertices, std::vector<int>& indices);
};

}  // namespace eng
