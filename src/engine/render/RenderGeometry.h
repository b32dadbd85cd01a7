#pragma once

#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "engine/Math.h"
#include "engine/render/DrawList.h"

namespace eng {

class GameObject;

// Shared geometry for the world renderers.
namespace render_geometry {

// Corners (bottom-left, bottom-right, top-right, top-left) of a size-by-pivot rectangle on the
// object, in world space.
void PivotedQuad(const GameObject& object, Vec2 size, Vec2 pivot, Vec2 (&corners)[4]);
std::optional<Rect> BoundsOf(std::span<const Vec2> points);
Rect Inflate(const Rect& rect, float margin);

// How a strip's texture runs along its length.
enum class StripTexture { Stretch, Tile };

struct StripStyle {
    // Width and colour at a fraction 0..1 of the strip's length.
    std::function<float(float)> widthAt;
    std::function<Color(float)> colorAt;
    bool loop = false;
    StripTexture textureMode = StripTexture::Stretch;
    float tileLength = 1.0f;  // world units per texture repeat in Tile mode
    float uvOffset = 0.0f;    // added to u, for scrolling textures
};

// The widest a corner may bulge, as a multiple of the half width, before it is cut off.
inline constexpr float kMiterLimit = 2.0f;

// A triangle strip along `points`: two vertices per point (one more pair closes a loop), two
// triangles per segment. Where the texture repeats or scrolls, segments are cut at every seam
// into separate quads so texture coordinates stay within 0..1. Indices count from the start of
// `vertices`. Returns false and adds nothing for fewer than two points.
bool BuildStrip(std::span<const Vec2> points, const StripStyle& style,
                std::vector<DrawVertex>& vertices, std::vector<uint32_t>& indices);

// Triangles of a simple polygon (either winding) by ear clipping, as index triples into
// `polygon`; empty when it has fewer than three corners or cannot be cut.
std::vector<uint32_t> Triangulate(std::span<const Vec2> polygon);

// Fills triangles with a texture repeating every `tileSize` world units from the world origin,
// cutting them along the tile grid. Stops adding once `maxTiles` grid cells were visited.
// Each piece reaches a little into the next cell up and to the right, under the piece drawn
// there later: rasterisers that round the two sides of a shared edge differently would
// otherwise leave a line of background between cells.
inline constexpr float kTileOverlapShare = 0.05f;  // of a tile's width and height
void AddTiledTriangles(std::span<const Vec2> points, std::span<const uint32_t> triangles,
                       Vec2 tileSize, Rect uv, Color color, int maxTiles,
                       std::vector<DrawVertex>& vertices, std::vector<uint32_t>& indices);

}  // namespace render_geometry
}  // namespace eng
