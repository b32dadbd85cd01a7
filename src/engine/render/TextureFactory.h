#pragma once

#include "engine/render/DrawList.h"

struct SDL_Surface;

namespace eng {

// Turns pixels into textures the device can draw. Render devices implement it; the texture
// cache and text rendering go through it.
class TextureFactory {
public:
    virtual ~TextureFactory() = default;
    // Copies the surface's pixels; returns an empty id (and logs) on failure.
    virtual TextureId CreateTexture(SDL_Surface& surface) = 0;
    // Replaces a texture's pixels, e.g. a label whose text changed; false when the id is unknown.
    virtual bool UpdateTexture(TextureId id, SDL_Surface& surface) = 0;
    virtual void DestroyTexture(TextureId id) = 0;
    // False for devices that never show pixels; the cache then only measures images.
    virtual bool keepsPixels() const { return true; }
};

}  // namespace eng
