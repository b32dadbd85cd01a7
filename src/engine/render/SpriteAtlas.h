#pragma once

#include <string_view>

#include "engine/render/Sprite.h"

namespace eng {

// Sprites by asset path, through the current texture cache.
//
// "sprites/hero/body.svg" is the whole image. An optional sidecar "sprites/hero/body.svg.json"
// sets {"pixelsPerUnit": 100, "pivot": [0.5, 0], "slices": {"name": [x, y, w, h]}}; slices are
// in authored pixels from the image's top-left and are named as "sprites/icons.svg#coin".
// Without a sidecar a sprite has kDefaultPixelsPerUnit and a centred pivot.
class SpriteAtlas {
public:
    static constexpr float kDefaultPixelsPerUnit = 100.0f;

    // Rasterised for the world at the cache's world density. A missing file logs an error and
    // gives the magenta placeholder of one world unit, flagged `placeholder`.
    static Sprite Get(std::string_view path);
    // Rasterised for a canvas at the cache's screen density.
    static Sprite GetForScreen(std::string_view path);
    // Rasterised at an explicit scale (output pixels per authored pixel).
    static Sprite GetScaled(std::string_view path, float scale);
    static Sprite Placeholder();
};

}  // namespace eng
