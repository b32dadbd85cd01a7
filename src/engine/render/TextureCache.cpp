/*
 * Turns an image path and a scale into a texture of a fitting pixel size, and keeps it for later
 * calls. Load first looks in asked_, which remembers the answer for an exact path and scale; on a
 * miss LoadUncached works out the pixel size and looks in textures_, and Rasterise makes what is
 * not there. asked_ holds pointers to entries of textures_ or to the placeholder, so it must be
 * emptied whenever those go away. Pixels go to the factory, and the generation counter tells
 * holders of texture ids when to fetch them again.
 */
#include "engine/render/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/render/SvgSize.h"

namespace eng {
namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Stands in when no device exists: sizes are known, pixels are never needed.
class MeasuringFactory final : public TextureFactory {
public:
    TextureId CreateTexture(SDL_Surface&) override { return {next_++}; }
    bool UpdateTexture(TextureId, SDL_Surface&) override { return true; }
    void DestroyTexture(TextureId) override {}
    // Makes the cache number its textures itself and skip creating and destroying them through the
    // factory.
    bool keepsPixels() const override { return false; }

private:
    uint32_t next_ = 1;
};

// The order matters: Current answers with the last entry, the newest installed cache.
std::vector<TextureCache*>& Installed() {
    static std::vector<TextureCache*> caches;
    return caches;
}

bool IsSvg(std::string_view path) {
    if (path.size() < 4) {
        return false;
    }
    // The copy gives SDL_strcasecmp the terminating zero that a view need not have.
    std::string extension(path.substr(path.size() - 4));
    return SDL_strcasecmp(extension.c_str(), ".svg") == 0;
}

// Takes ownership of `loaded` and frees it after a conversion. Null passes through, so a loader's
// result can be handed in unchecked.
SurfacePtr ToRgba(SDL_Surface* loaded) {
    if (loaded == nullptr) {
        return nullptr;
    }
    SurfacePtr original(loaded);
    if (original->format->format == SDL_PIXELFORMAT_RGBA32) {
        return original;
    }
    return SurfacePtr(SDL_ConvertSurfaceFormat(original.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

// `file` is a resolved file name; cache keys use it too, so changing the assets root between
// tests never serves a stale image.
SurfacePtr LoadImage(const std::string& file, int width, int height) {
    const std::string& path = file;
    SDL_RWops* stream = SDL_RWFromFile(file.c_str(), "rb");
    if (stream == nullptr) {
        return nullptr;
    }
    // An SVG is rasterised straight at the asked size, where 0 x 0 means its natural size. This
    // loader leaves the stream open, so it is closed here; IMG_Load_RW below closes it itself
    // through its second argument.
    if (IsSvg(path)) {
        SurfacePtr surface = ToRgba(IMG_LoadSizedSVG_RW(stream, width, height));
        SDL_RWclose(stream);
        return surface;
    }
    SurfacePtr surface = ToRgba(IMG_Load_RW(stream, 1));
    if (surface == nullptr || (surface->w == width && surface->h == height) || width <= 0) {
        return surface;
    }
    SurfacePtr scaled(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    // The unscaled image is still usable, so the caller has to read the real size from the
    // surface.
    if (scaled == nullptr) {
        return surface;
    }
    // Copies alpha as it is. With blending on, half-transparent white would be mixed with the
    // empty target and come out grey.
    SDL_SetSurfaceBlendMode(surface.get(), SDL_BLENDMODE_NONE);
    SDL_BlitScaled(surface.get(), nullptr, scaled.get(), nullptr);
    return scaled;
}

}  // namespace

TextureCache::TextureCache(TextureFactory& factory) : factory_(factory) {
    Installed().push_back(this);
}

TextureCache::~TextureCache() {
    // Clear calls the factory, so the factory must outlive the cache.
    Clear();
    auto& caches = Installed();
    // Removed by value rather than popped, so caches may be destroyed in any order.
    caches.erase(std::remove(caches.begin(), caches.end(), this), caches.end());
}

TextureCache& TextureCache::Current() {
    auto& caches = Installed();
    if (!caches.empty()) {
        return *caches.back();
    }
    // Both the list and the factory are built before the fallback and so are destroyed after it,
    // which its destructor relies on.
    static MeasuringFactory measuring;
    static TextureCache fallback(measuring);
    // The fallback answers only while no device exists; it never counts as installed.
    caches.erase(std::remove(caches.begin(), caches.end(), &fallback), caches.end());
    return fallback;
}

namespace {

// Whether `wanted` is far enough from `current` to be worth new rasters.
bool NeedsNewDensity(float current, float wanted) {
    // Compares with the last accepted density, so small changes in one direction add up until they
    // pass the factor, while jitter around one value causes no new rasters.
    float ratio = wanted / current;
    return ratio > TextureCache::kDensityChangeFactor ||
           ratio < 1.0f / TextureCache::kDensityChangeFactor;
}

}  // namespace

void TextureCache::SetDensity(float screenDensity, float worldPixelsPerUnit) {
    // Written as a negation so that NaN is turned away too.
    if (!(screenDensity > 0) || !(worldPixelsPerUnit > 0)) {
        return;
    }
    bool changed = false;
    if (NeedsNewDensity(screenDensity_, screenDensity)) {
        screenDensity_ = screenDensity;
        changed = true;
    }
    if (NeedsNewDensity(worldPixelsPerUnit_, worldPixelsPerUnit)) {
        worldPixelsPerUnit_ = worldPixelsPerUnit;
        changed = true;
    }
    if (changed) {
        ++generation_;
    }
}

void TextureCache::SetOutputSide(int pixels) {
    const int side = std::clamp(pixels, 1, kMaxTextureSidePixels);
    if (side != maxSide_) {
        maxSide_ = side;
        // The remembered answers were computed under the old limit. textures_ can stay, since its
        // keys hold the actual pixel size.
        asked_.clear();
    }
}

Vec2 TextureCache::AuthoredSize(std::string_view path) {
    std::string file = Resources::Resolve(path).string();
    if (auto it = authoredSizes_.find(file); it != authoredSizes_.end()) {
        return it->second;
    }
    Vec2 size{0, 0};
    if (!path.empty() && Resources::Exists(path)) {
        std::optional<Vec2> declared;
        if (IsSvg(path)) {
            if (std::optional<std::string> text = Resources::LoadText(path)) {
                declared = ReadSvgSize(*text);
            }
        }
        if (declared) {
            // Other images, and an SVG without a declared size, have to be decoded to learn their
            // size.
            size = *declared;
        } else if (SurfacePtr natural = LoadImage(file, 0, 0)) {
            size = {static_cast<float>(natural->w), static_cast<float>(natural->h)};
        }
    }
    // One bad side zeroes both, which is why LoadUncached can test x alone.
    if (size.x <= 0 || size.y <= 0) {
        Log::Error("Image '{}' is missing or unreadable; drawing a placeholder", path);
        size = {0, 0};
    }
    // Failures are stored as well, so a missing file is logged once and not looked for again until
    // Clear.
    authoredSizes_.emplace(std::move(file), size);
    return size;
}

const Texture& TextureCache::Load(std::string_view path, float scale) {
    // A new assets root can make the same path mean another file. The other maps use resolved file
    // names as keys and need no reset.
    if (askedRoot_ != Resources::rootGeneration()) {
        asked_.clear();
        askedRoot_ = Resources::rootGeneration();
    }
    if (auto it = asked_.find(AskedView{path, scale}); it != asked_.end()) {
        return *it->second;
    }
    const Texture& texture = LoadUncached(path, scale);
    // A placeholder answer is remembered too, so a failed image is not retried on each call.
    asked_.emplace(AskedKey{std::string(path), scale}, &texture);
    return texture;
}

const Texture& TextureCache::LoadUncached(std::string_view path, float scale) {
    Vec2 authored = AuthoredSize(path);
    if (authored.x <= 0) {
        return Placeholder();
    }
    // Rounds to whole steps, at least one, so nearby scales share a texture: 2.3 steps become 2,
    // and 0.2 become 1.
    float step = std::max(kScaleStep, std::round(scale / kScaleStep) * kScaleStep);
    float longest = std::max(authored.x, authored.y);
    // Limits the longer side and thereby keeps the proportions: 400 x 100 with a limit of 200 gets
    // a step of at most 0.5, so 200 x 50. The clamp below then matters for thin images, where 1000
    // x 1 at 0.2 would round to a height of 0.
    step = std::min(step, static_cast<float>(maxSide_) / longest);
    int width = std::clamp(static_cast<int>(std::lround(authored.x * step)), 1, maxSide_);
    int height = std::clamp(static_cast<int>(std::lround(authored.y * step)), 1, maxSide_);
    std::string key = Resources::Resolve(path).string();
    if (auto it = textures_.find(Key{key, width, height}); it != textures_.end()) {
        return it->second;
    }
    return Rasterise(key, authored, width, height);
}

const Texture& TextureCache::Rasterise(const std::string& path, Vec2 authored, int width,
                                       int height) {
    Texture texture;
    texture.authoredSize = authored;
    texture.width = width;
    texture.height = height;
    if (!factory_.keepsPixels()) {
        texture.id = {nextMeasuredId_++};
        return textures_.emplace(Key{path, width, height}, texture).first->second;
    }
    // The entry already carries the final width and height although its pixels are 1 x 1, so sizes
    // can be relied on before RealisePending runs.
    if (deferred_ && IsSvg(path)) {
        // A transparent stand-in holds the id until the pixels are wanted.
        SurfacePtr standIn(SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32));
        texture.id = standIn != nullptr ? factory_.CreateTexture(*standIn) : TextureId{};
        if (!texture.id) {
            return Placeholder();
        }
        pending_.emplace_back(path, width, height);
        return textures_.emplace(Key{path, width, height}, texture).first->second;
    }
    SurfacePtr surface = LoadImage(path, width, height);
    if (surface == nullptr) {
        Log::Error("Image '{}' could not be rasterised at {}x{}: {}", path, width, height,
                   IMG_GetError());
        return Placeholder();
    }
    // LoadImage may have returned the image unscaled. The key keeps the asked size, so the next
    // lookup still finds this entry.
    texture.width = surface->w;
    texture.height = surface->h;
    texture.id = factory_.CreateTexture(*surface);
    if (!texture.id) {
        return Placeholder();
    }
    return textures_.emplace(Key{path, width, height}, texture).first->second;
}

void TextureCache::SetDeferred(bool deferred) {
    deferred_ = deferred;
    if (!deferred_) {
        RealisePending();
    }
}

void TextureCache::RealisePending() {
    std::vector<Key> pending = std::move(pending_);
    pending_.clear();
    for (const Key& key : pending) {
        auto it = textures_.find(key);
        if (it == textures_.end()) {
            continue;  // cleared meanwhile
        }
        const auto& [path, width, height] = key;
        Texture& texture = it->second;
        SurfacePtr surface = LoadImage(path, width, height);
        // Updates in place, so ids handed out while loading was deferred stay valid.
        if (surface == nullptr || !factory_.UpdateTexture(texture.id, *surface)) {
            Log::Error("Image '{}' could not be rasterised at {}x{}: {}", path, width, height,
                       IMG_GetError());
            continue;
        }
        texture.width = surface->w;
        texture.height = surface->h;
    }
}

// If the surface or texture cannot be made, the id stays unset, and Placeholder and White try
// again on their next call.
Texture TextureCache::MakeSolid(uint8_t r, uint8_t g, uint8_t b, int side) {
    Texture texture;
    texture.width = side;
    texture.height = side;
    texture.authoredSize = {static_cast<float>(side), static_cast<float>(side)};
    if (!factory_.keepsPixels()) {
        texture.id = {nextMeasuredId_++};
        return texture;
    }
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32));
    if (surface != nullptr) {
        SDL_FillRect(surface.get(), nullptr, SDL_MapRGBA(surface->format, r, g, b, 255));
        texture.id = factory_.CreateTexture(*surface);
    }
    return texture;
}

const Texture& TextureCache::Placeholder() {
    if (!placeholder_.id) {
        placeholder_ = MakeSolid(255, 0, 255, 4);
        placeholder_.placeholder = true;
    }
    return placeholder_;
}

const Texture& TextureCache::White() {
    if (!white_.id) {
        white_ = MakeSolid(255, 255, 255, 1);
    }
    return white_;
}

// References returned by Load point into textures_ and must not be used after this. Textures of a
// factory that keeps no pixels were never created through it, so there is nothing to destroy.
void TextureCache::Clear() {
    if (factory_.keepsPixels()) {
        for (auto& [key, texture] : textures_) {
            factory_.DestroyTexture(texture.id);
        }
        if (placeholder_.id) {
            factory_.DestroyTexture(placeholder_.id);
        }
        if (white_.id) {
            factory_.DestroyTexture(white_.id);
        }
    }
    textures_.clear();
    asked_.clear();
    pending_.clear();
    authoredSizes_.clear();
    placeholder_ = {};
    white_ = {};
    // Tells caches such as the sprite shape's fill that their stored texture ids are out of date.
    ++generation_;
}

}  // namespace eng
