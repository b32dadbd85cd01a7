#pragma once

#include <string>

#include "engine/Math.h"
#include "engine/render/DrawList.h"

namespace eng {

// A drawable region of a texture, with the size it covers in the world and on a canvas.
struct Sprite {
    std::string path;          // asset path it came from, with any "#slice" suffix
    TextureId texture;         // 0 only when nothing could be loaded at all
    Rect uv{0, 0, 1, 1};       // texture coordinates, y down from the texture's top-left
    Vec2 size{1, 1};           // world units at the sprite's pixels-per-unit
    Vec2 pivot{0.5f, 0.5f};    // fraction of size, from the bottom-left corner
    Vec2 pixelSize{100, 100};  // authored size: reference pixels on a canvas ("native size")
    bool placeholder = false;  // the asset was missing or broken; drawn magenta

    explicit operator bool() const { return static_cast<bool>(texture); }
    // Bottom-left corner relative to the pivot, in world units.
    Vec2 Origin() const { return {-pivot.x * size.x, -pivot.y * size.y}; }
};

}  // namespace eng
