/*
 * Answers whether a rectangle of a texture is fully opaque. The constructor copies the alpha
 * channel once, so the surface is not needed afterwards; Opaque then looks up a remembered answer
 * and falls back to Scan for a new rectangle.
 */
#include "engine/render/OpaqueRegions.h"

#include <algorithm>
#include <memory>

namespace eng {

namespace {

constexpr uint8_t kFullAlpha = 255;
constexpr int kKeyFieldBits = 16;
// Scrolling texture coordinates ask about a new rectangle every frame; past this many answers
// the old ones are dropped rather than kept for ever.
constexpr std::size_t kMaxRememberedRegions = 4096;

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

uint64_t KeyOf(const SDL_Rect& region) {
    // Going through uint16_t stops a negative value from spreading its sign bits over the other
    // fields: -1 becomes 0xFFFF. Keys are distinct only while the fields fit in 16 bits.
    auto field = [](int value) { return static_cast<uint64_t>(static_cast<uint16_t>(value)); };
    return field(region.x) | field(region.y) << kKeyFieldBits |
           field(region.w) << (2 * kKeyFieldBits) | field(region.h) << (3 * kKeyFieldBits);
}

}  // namespace

OpaqueRegions::OpaqueRegions(SDL_Surface& surface) {
    std::unique_ptr<SDL_Surface, SurfaceFree> argb(
        SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_ARGB8888, 0));
    // Leaving here keeps the size at 0 by 0, so Scan clips any region to nothing and answers
    // false.
    if (argb == nullptr || SDL_LockSurface(argb.get()) != 0) {
        return;
    }
    width_ = argb->w;
    height_ = argb->h;
    alpha_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    for (int row = 0; row < height_; ++row) {
        // The pitch counts bytes and may include padding, so the row is found on a byte pointer
        // before the cast to pixels.
        const auto* pixels = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(argb->pixels) + row * argb->pitch);
        uint8_t* out = alpha_.data() + static_cast<std::size_t>(row) * width_;
        for (int column = 0; column < width_; ++column) {
            out[column] = static_cast<uint8_t>(pixels[column] >> 24);
        }
    }
    SDL_UnlockSurface(argb.get());
}

bool OpaqueRegions::Opaque(const SDL_Rect& region) {
    uint64_t key = KeyOf(region);
    auto found = answers_.find(key);
    if (found != answers_.end()) {
        return found->second;
    }
    bool opaque = Scan(region);
    // Clearing before the insert keeps the table at or below the limit; a dropped answer is simply
    // scanned again.
    if (answers_.size() >= kMaxRememberedRegions) {
        answers_.clear();
    }
    answers_.emplace(key, opaque);
    return opaque;
}

bool OpaqueRegions::Scan(const SDL_Rect& region) const {
    // Only the part on the texture counts: x -4 with width 10 checks columns 0 to 5.
    int left = std::max(region.x, 0);
    int top = std::max(region.y, 0);
    int right = std::min(region.x + region.w, width_);
    int bottom = std::min(region.y + region.h, height_);
    if (left >= right || top >= bottom) {
        return false;
    }
    for (int row = top; row < bottom; ++row) {
        const uint8_t* begin = alpha_.data() + static_cast<std::size_t>(row) * width_;
        if (!std::all_of(begin + left, begin + right,
                         [](uint8_t alpha) { return alpha == kFullAlpha; })) {
            return false;
        }
    }
    return true;
}

}  // namespace eng
