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
// triangles per segment. Returns false and adds nothing for fewer than two points.
bool BuildStrip(std::span<const Vec2> points, const StripStyle& style,
                std::vector<DrawVertex>& vertices, std::vector<uint32_t>& indices);

}  // namespace render_geometry
}  // namespace eng
