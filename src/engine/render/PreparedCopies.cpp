#include "engine/render/PreparedCopies.h"

#include <algorithm>
#include <utility>

#include "engine/Log.h"

namespace eng {

namespace {

constexpr Uint8 kFullChannel = 255;

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

void HashIn(std::size_t& seed, std::size_t value) {
    // Boost's combine: spreads small, similar integers over the whole word.
    seed ^= value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
}

Uint32* Row(SDL_Surface& surface, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface.pixels) + y * surface.pitch);
}

// Mirrors the made copy the way SDL mirrors a copy: the scaled result is flipped whole.
void Mirror(SDL_Surface& surface, SDL_RendererFlip flip) {
    if ((flip & SDL_FLIP_HORIZONTAL) != 0) {
        for (int y = 0; y < surface.h; ++y) {
            std::reverse(Row(surface, y), Row(surface, y) + surface.w);
        }
    }
    if ((flip & SDL_FLIP_VERTICAL) != 0) {
        for (int top = 0, bottom = surface.h - 1; top < bottom; ++top, --bottom) {
            std::swap_ranges(Row(surface, top), Row(surface, top) + surface.w,
                             Row(surface, bottom));
        }
    }
}

}  // namespace

bool PreparedCopyKey::operator==(const PreparedCopyKey& other) const {
    return texture == other.texture && SameRect(source, other.source) && width == other.width &&
           height == other.height && flip == other.flip && color.r == other.color.r &&
           color.g == other.color.g && color.b == other.color.b && color.a == other.color.a;
}

std::size_t PreparedCopies::KeyHash::operator()(const PreparedCopyKey& key) const {
    std::size_t seed = key.texture;
    for (int value : {key.source.x, key.source.y, key.source.w, key.source.h, key.width, key.height,
                      static_cast<int>(key.flip)}) {
        HashIn(seed, static_cast<std::size_t>(value));
    }
    HashIn(seed, static_cast<std::size_t>(key.color.r) | key.color.g << 8 | key.color.b << 16 |
                     static_cast<std::size_t>(key.color.a) << 24);
    return seed;
}

PreparedCopies::PreparedCopies(SDL_Renderer& renderer, std::size_t budgetPixels)
    : renderer_(renderer), budgetPixels_(budgetPixels) {}

PreparedCopies::~PreparedCopies() = default;

bool PreparedCopies::Worthwhile(const PreparedCopyKey& key) {
    bool scaled = key.source.w != key.width || key.source.h != key.height;
    bool tinted = key.color.r != kFullChannel || key.color.g != kFullChannel ||
                  key.color.b != kFullChannel || key.color.a != kFullChannel;
    return scaled || tinted || key.flip != SDL_FLIP_NONE;
}

SDL_Texture* PreparedCopies::Find(const PreparedCopyKey& key, SDL_Surface& pixels) {
    auto [it, added] = entries_.try_emplace(key);
    Entry& entry = it->second;
    bool askedLastFrame = !added && entry.lastAskedFrame + 1 == frame_;
    entry.lastAskedFrame = frame_;
    if (entry.texture == nullptr && askedLastFrame) {
        std::size_t pixelCount = static_cast<std::size_t>(key.width) * key.height;
        if (preparedPixels_ + pixelCount <= budgetPixels_) {
            entry.texture = Prepare(key, pixels);
            if (entry.texture != nullptr) {
                entry.pixels = pixelCount;
                preparedPixels_ += pixelCount;
            }
        }
    }
    return entry.texture.get();
}

void PreparedCopies::NextFrame() {
    std::erase_if(entries_, [this](const auto& item) {
        const Entry& entry = item.second;
        bool stale = entry.lastAskedFrame < frame_;
        if (stale) {
            preparedPixels_ -= entry.pixels;
        }
        return stale;
    });
    ++frame_;
}

void PreparedCopies::Forget(uint32_t texture) {
    std::erase_if(entries_, [this, texture](const auto& item) {
        bool made = item.first.texture == texture;
        if (made) {
            preparedPixels_ -= item.second.pixels;
        }
        return made;
    });
}

PreparedCopies::TexturePtr PreparedCopies::Prepare(const PreparedCopyKey& key,
                                                   SDL_Surface& pixels) const {
    SurfacePtr made(
        SDL_CreateRGBSurfaceWithFormat(0, key.width, key.height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (made == nullptr) {
        Log::Warn("A prepared copy {}x{} could not be made: {}", key.width, key.height,
                  SDL_GetError());
        return nullptr;
    }
    // Without blending the blit writes the tinted, faded texels themselves.
    SDL_SetSurfaceBlendMode(&pixels, SDL_BLENDMODE_NONE);
    SDL_SetSurfaceColorMod(&pixels, key.color.r, key.color.g, key.color.b);
    SDL_SetSurfaceAlphaMod(&pixels, key.color.a);
    SDL_Rect source = key.source;
    SDL_Rect whole{0, 0, key.width, key.height};
    int result = SDL_BlitScaled(&pixels, &source, made.get(), &whole);
    SDL_SetSurfaceColorMod(&pixels, kFullChannel, kFullChannel, kFullChannel);
    SDL_SetSurfaceAlphaMod(&pixels, kFullChannel);
    if (result != 0) {
        Log::Warn("A prepared copy could not be drawn: {}", SDL_GetError());
        return nullptr;
    }
    Mirror(*made, key.flip);
    TexturePtr texture(SDL_CreateTextureFromSurface(&renderer_, made.get()));
    if (texture == nullptr) {
        Log::Warn("A prepared copy could not become a texture: {}", SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeNearest);
    return texture;
}

}  // namespace eng
