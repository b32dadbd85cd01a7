#pragma once

#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace eng {

// Remembers a texture's alpha so a draw can ask whether the texels it copies are all opaque:
// those need no blending, which SDL's software renderer does per pixel at several times the cost
// of a plain copy. Answers are kept per rectangle, since sprites copy the same ones every frame.
class OpaqueRegions {
public:
    // Reads the alpha of every pixel; a surface that cannot be read counts as not opaque anywhere.
    explicit OpaqueRegions(SDL_Surface& surface);

    // True when every texel of `region` (clipped to the texture) has full alpha; false for an
    // empty region.
    bool Opaque(const SDL_Rect& region);

    int width() const { return width_; }
    int height() const { return height_; }

private:
    bool Scan(const SDL_Rect& region) const;

    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> alpha_;  // row-major, width_ per row
    std::unordered_map<uint64_t, bool> answers_;
};

}  // namespace eng
