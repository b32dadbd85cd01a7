/*
 * Builds and caches ready-to-draw textures for quad copies. Find looks a key up and, if it holds
 * no texture yet and the pixel budget has room, has Prepare resample, tint and mirror the source
 * pixels and upload the result. Each ask stamps the entry with the current frame number; NextFrame
 * drops entries with an older stamp, and Forget those made from one source texture. The running
 * pixel total grows in Find and shrinks in those two, so it matches the textures held.
 */
#include "engine/render/PreparedCopies.h"

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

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

// Pitch is in bytes and may include padding, so the step to row y is taken on a byte pointer
// before the cast. Whole Uint32 values fit only 32-bit pixels.
Uint32* Row(SDL_Surface& surface, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface.pixels) + y * surface.pitch);
}

// Mirroring the scaled result whole picks the same texels as SDL's fill with its texture
// coordinates reversed.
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

// Empty rectangles are refused too, so a source that passes has at least one texel to read.
bool Inside(const SDL_Rect& rect, const SDL_Surface& surface) {
    return rect.x >= 0 && rect.y >= 0 && rect.w > 0 && rect.h > 0 && rect.x + rect.w <= surface.w &&
           rect.y + rect.h <= surface.h;
}

// The texel SDL's triangle fill shows at a pixel: pixel centres spread linearly over the span,
// rounded down.
int SampledTexel(int pixel, int spanTexels, int pixels) {
    // For 3 texels over 6 pixels, pixel 2 gives 5 * 3 / 12 = 1 and pixel 5 gives 11 * 3 / 12 = 2,
    // so the result stays below spanTexels. The product is taken in 64 bits to keep large sizes
    // from overflowing an int.
    return static_cast<int>((2 * static_cast<int64_t>(pixel) + 1) * spanTexels /
                            (2 * static_cast<int64_t>(pixels)));
}

// Tint and fade as SDL modulates: each channel times the colour's, over 255, rounded down.
Uint32 Modulate(Uint32 argb, const SDL_Color& color) {
    auto channel = [argb](int shift, Uint8 factor) {
        // A channel of 200 under a factor of 128 becomes 25600 / 255 = 100.
        return ((argb >> shift & 0xffu) * factor / kFullChannel) << shift;
    };
    return channel(24, color.a) | channel(16, color.r) | channel(8, color.g) | channel(0, color.b);
}

void Resample(SDL_Surface& pixels, const PreparedCopyKey& key, SDL_Surface& made) {
    // The column mapping is the same for every row, so it is worked out once.
    std::vector<int> columns(static_cast<std::size_t>(key.width));
    for (int x = 0; x < key.width; ++x) {
        columns[x] = key.source.x + SampledTexel(x, key.source.w, key.width);
    }
    const SDL_Color& color = key.color;
    bool modulated = color.r != kFullChannel || color.g != kFullChannel ||
                     color.b != kFullChannel || color.a != kFullChannel;
    for (int y = 0; y < key.height; ++y) {
        const Uint32* from = Row(pixels, key.source.y + SampledTexel(y, key.source.h, key.height));
        Uint32* to = Row(made, y);
        for (int x = 0; x < key.width; ++x) {
            Uint32 texel = from[columns[x]];
            to[x] = modulated ? Modulate(texel, color) : texel;
        }
    }
}

}  // namespace

bool PreparedCopyKey::operator==(const PreparedCopyKey& other) const {
    return texture == other.texture && SameRect(source, other.source) && width == other.width &&
           height == other.height && flip == other.flip && color.r == other.color.r &&
           color.g == other.color.g && color.b == other.color.b && color.a == other.color.a;
}

// Mixes the same fields operator== compares, so equal keys get equal hashes.
std::size_t PreparedCopies::KeyHash::operator()(const PreparedCopyKey& key) const {
    std::size_t seed = key.texture;
    for (int value : {key.source.x, key.source.y, key.source.w, key.source.h, key.width, key.height,
                      static_cast<int>(key.flip)}) {
        HashIn(seed, static_cast<std::size_t>(value));
    }
    // Alpha is widened before the shift, as 128 or more shifted by 24 would not fit an int.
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
    // The entry is created even if no texture follows. A copy refused for budget or failure stays
    // with a null texture and zero pixels, so erasing it gives nothing back, and the next ask
    // tries again.
    Entry& entry = entries_[key];
    entry.lastAskedFrame = frame_;
    if (entry.texture == nullptr) {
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
        // frame_ still numbers the frame that is ending: if it is 7, an entry asked for at 7 stays
        // and one last asked for at 6 goes. Advancing it first would make every entry stale.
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
    // Resample reads rows as 32-bit values without bounds checks, so the format and the source
    // rectangle are checked before it runs.
    if (made == nullptr || pixels.format->format != SDL_PIXELFORMAT_ARGB8888 ||
        !Inside(key.source, pixels)) {
        Log::Warn("A prepared copy {}x{} could not be made: {}", key.width, key.height,
                  made == nullptr ? SDL_GetError() : "unexpected source pixels");
        return nullptr;
    }
    Resample(pixels, key, *made);
    Mirror(*made, key.flip);
    // The texture gets its own copy of the pixels, so the surface can be freed on return.
    TexturePtr texture(SDL_CreateTextureFromSurface(&renderer_, made.get()));
    if (texture == nullptr) {
        Log::Warn("A prepared copy could not become a texture: {}", SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeNearest);
    return texture;
}

}  // namespace eng
