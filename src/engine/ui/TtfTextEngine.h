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

class TextureFactory;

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

    // Where textures go; by default the current render device's (through its texture cache).
    using FactoryProvider = std::function<TextureFactory*()>;

    explicit TtfTextEngine(FactoryProvider factories = {});
    ~TtfTextEngine() override;
    TtfTextEngine(const TtfTextEngine&) = delete;
    TtfTextEngine& operator=(const TtfTextEngine&) = delete;

    float Measure(const TextFont& face, std::string_view utf8, float size) override;
    FontLineMetrics Metrics(const TextFont& face, float size) override;
    std::optional<RasterizedText> Rasterize(const TextFont& face, std::string_view utf8,
                                            int pixelSize, int outlinePixels) override;
    void EndFrame() override;

    // Where a font file is found: absolute, under the assets folder or under the system font
    // folder; empty when none of these exists.
    static std::string ResolveFontFile(const std::string& path);
    std::size_t cachedTextureCount() const { return textures_.size(); }

private:
    struct FontCloser {
        void operator()(TTF_Font* font) const;
    };
    using FontPtr = std::unique_ptr<TTF_Font, FontCloser>;
    using FontKey = std::tuple<std::string, int, int, int>;  // file, face, point size, style
    struct FontFile {
        std::string file;  // empty: no usable font at all
        int faceIndex = 0;
    };
    struct CachedText {
        RasterizedText text;
        uint64_t lastUsedFrame = 0;
    };

    TTF_Font* Font(const TextFont& face, int pointSize);
    FontFile FileFor(const TextFont& face);
    TextureFactory* CurrentFactory();
    void DropTextures(bool release);

    FactoryProvider factories_;
    TextureFactory* factory_ = nullptr;
    std::map<FontKey, FontPtr> fonts_;
    std::set<std::string> failedFiles_;
    std::unordered_map<std::string, FontFile> resolvedFiles_;
    std::unordered_map<std::string, float> measured_;
    std::unordered_map<std::string, CachedText> textures_;
    uint64_t frame_ = 0;
    bool initialised_ = false;
};

}  // namespace eng
