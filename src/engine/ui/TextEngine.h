#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/render/DrawList.h"

namespace eng {

// Vertical metrics of a font at one size, in the same units as the size.
struct FontLineMetrics {
    float ascent = 0.0f;
    float descent = 0.0f;  // positive, below the baseline
    float lineHeight = 0.0f;
};

// A font file, the face inside it (for collections) and a synthetic style.
struct TextFont {
    std::string path;  // empty: the default font of the current language
    int faceIndex = 0;
    bool bold = false;
    bool italic = false;
    bool operator==(const TextFont&) const = default;
};

// A piece of text drawn into a texture: white glyphs on transparent, tinted when drawn.
struct RasterizedText {
    TextureId texture;
    Vec2 pixels{};           // texture size
    float ascentPixels = 0;  // from the texture's top to the baseline
    float leftPixels = 0;    // from the texture's left edge to the pen's start
};

// Measures and rasterises text. Measurements scale linearly with the size so layout does not
// depend on the screen; rasterising happens at the screen's pixel size.
class TextEngine {
public:
    virtual ~TextEngine() = default;
    virtual float Measure(const TextFont& face, std::string_view utf8, float size) = 0;
    virtual FontLineMetrics Metrics(const TextFont& face, float size) = 0;
    // outlinePixels > 0 draws only the outline ring of that thickness.
    virtual std::optional<RasterizedText> Rasterize(const TextFont& face, std::string_view utf8,
                                                    int pixelSize, int outlinePixels) = 0;
    // Once per frame, so cached textures nobody drew for a while can be released.
    virtual void EndFrame() {}
};

}  // namespace eng
