#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextureFactory.h"

namespace eng {

// One rasterised image.
struct Texture {
    TextureId id;
    int width = 0;  // pixels of the rasterised image
    int height = 0;
    Vec2 authoredSize{0, 0};   // the file's own size: SVG user units or PNG pixels
    bool placeholder = false;  // the file was missing or unreadable
};

// Loads SVG and PNG images from the assets folder, rasterised at a requested scale and cached
// per (path, pixel size). Each render device owns one; the most recently created device's cache
// is Current(). Without any device a built-in cache measures images but makes no textures, so
// headless game code can still ask for sprite sizes.
class TextureCache {
public:
    static constexpr int kMaxTextureSidePixels = 4096;
    // Scales are rounded to this step so small zoom changes reuse the same raster.
    static constexpr float kScaleStep = 0.125f;

    explicit TextureCache(TextureFactory& factory);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    static TextureCache& Current();

    // Rasterises at `scale` output pixels per authored pixel. A missing or broken file logs an
    // error once and returns the magenta placeholder, never nullptr.
    const Texture& Load(std::string_view path, float scale = 1.0f);
    // The authored size without rasterising (SVG user units or PNG pixels); {0,0} when missing.
    Vec2 AuthoredSize(std::string_view path);
    const Texture& Placeholder();
    // A 1x1 white texture, for shapes that want a texture slot filled.
    const Texture& White();

    // A camera zoom changes the world density every frame; sprites are rasterised again only
    // once it has moved by more than this factor, so zooming neither stutters nor fills memory.
    static constexpr float kDensityChangeFactor = 1.25f;

    // Density of the output, kept here so sprites can pick their raster scale: output pixels per
    // canvas reference pixel, and output pixels per world unit through the main camera.
    float screenDensity() const { return screenDensity_; }
    float worldPixelsPerUnit() const { return worldPixelsPerUnit_; }
    void SetDensity(float screenDensity, float worldPixelsPerUnit);
    // No raster is made larger than the output (pixels of its longer side): nothing is ever
    // drawn bigger than the screen, and a larger picture only costs time and memory.
    void SetOutputSide(int pixels);
    int maxSidePixels() const { return maxSide_; }
    // Changes whenever the densities change, so holders of sprites know to fetch them again.
    uint32_t generation() const { return generation_; }

    // While deferred, vector images get their texture id and size at once but their pixels only
    // when RealisePending runs, so headless runs that never take a picture rasterise nothing.
    void SetDeferred(bool deferred);
    bool deferred() const { return deferred_; }
    // Rasterises every image whose pixels were put off; before anything is drawn.
    void RealisePending();
    std::size_t pendingCount() const { return pending_.size(); }

    TextureFactory& factory() { return factory_; }
    // Frees every texture (e.g. before the device goes away).
    void Clear();
    std::size_t size() const { return textures_.size(); }

private:
    using Key = std::tuple<std::string, int, int>;
    // What Load answered for a path as asked and a scale, so asking again each frame builds no
    // file names. Compares with string views, so a lookup allocates nothing.
    struct AskedKey {
        std::string path;
        float scale;
    };
    struct AskedOrder {
        using is_transparent = void;
        template <typename A, typename B>
        bool operator()(const A& a, const B& b) const {
            const std::string_view left(a.path);
            const std::string_view right(b.path);
            return left != right ? left < right : a.scale < b.scale;
        }
    };
    struct AskedView {
        std::string_view path;
        float scale;
    };
    const Texture& LoadUncached(std::string_view path, float scale);
    const Texture& Rasterise(const std::string& path, Vec2 authored, int width, int height);
    Texture MakeSolid(uint8_t r, uint8_t g, uint8_t b, int side);
    uint32_t nextMeasuredId_ = 1u << 31;  // ids for factories that keep no pixels

    TextureFactory& factory_;
    std::map<Key, Texture> textures_;
    std::map<std::string, Vec2, std::less<>> authoredSizes_;
    Texture placeholder_;
    Texture white_;
    float screenDensity_ = 1.0f;
    float worldPixelsPerUnit_ = 100.0f;
    uint32_t generation_ = 0;
    bool deferred_ = false;
    int maxSide_ = kMaxTextureSidePixels;
    std::map<AskedKey, const Texture*, AskedOrder> asked_;
    uint32_t askedRoot_ = 0;
    std::vector<Key> pending_;
};

}  // namespace eng
