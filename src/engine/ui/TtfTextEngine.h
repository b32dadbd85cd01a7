#pragma once

#include <SDL_ttf.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>

#include "engine/ui/TextEngine.h"

namespace eng {

// Turns a rendered text surface into a texture of the active render device and back.
struct SurfaceUploader {
    std::function<TextureId(SDL_Surface& surface)> upload;
    std::function<void(TextureId texture)> release;
};

// Text through SDL_ttf. Layout measures at one fixed size and scales, so it is the same on
// every screen; drawing renders whole runs into textures at the screen's pixel size and keeps
// them while they are in use. A font that cannot be opened falls back to the default fonts,
// and without any font text is measured by an estimate and not drawn.
class TtfTextEngine : public TextEngine {
public:
    static constexpr int kMeasurePointSize = 64;
    static constexpr int kLargestPixelSize = 512;
    static constexpr int kLargestOutlinePixels = 32;
    static constexpr uint64_t kFramesKeptUnused = 120;
    static constexpr std::size_t kMeasureCacheEntries = 8192;

    explicit TtfTextEngine(SurfaceUploader uploader = {});
    ~TtfTextEngine() override;
    TtfTextEngine(const TtfTextEngine&) = delete;
    TtfTextEngine& operator=(const TtfTextEngine&) = delete;

    float Measure(const FontFace& face, std::string_view utf8, float size) override;
    FontLineMetrics Metrics(const FontFace& face, float size) override;
    std::optional<RasterizedText> Rasterize(const FontFace& face, std::string_view utf8,
                                            int pixelSize, int outlinePixels) override;
    void EndFrame() override;

    void SetUploader(SurfaceUploader uploader);
    // Where a face's file is found: absolute, under the assets folder or under the system
    // font folder; empty when none of these exists.
    static std::string ResolveFontFile(const std::string& path);
    std::size_t cachedTextureCount() const { return textures_.size(); }

private:
    struct FontCloser {
        void operator()(TTF_Font* font) const;
    };
    using FontPtr = std::unique_ptr<TTF_Font, FontCloser>;
    using FontKey = std::tuple<std::string, int, int>;  // file, point size, style
    struct CachedText {
        RasterizedText text;
        uint64_t lastUsedFrame = 0;
    };

    TTF_Font* Font(const FontFace& face, int pointSize);
    std::string FileFor(const FontFace& face);
    void ReleaseAll();

    SurfaceUploader uploader_;
    std::map<FontKey, FontPtr> fonts_;
    std::set<std::string> failedFiles_;
    std::unordered_map<std::string, std::string> resolvedFiles_;
    std::unordered_map<std::string, float> measured_;
    std::unordered_map<std::string, CachedText> textures_;
    uint64_t frame_ = 0;
    bool initialised_ = false;
};

}  // namespace eng
