/*
 * Turns UTF-8 text into widths, line metrics and textures through SDL_ttf. Requests pass through
 * FileFor, which picks a font file, and Font, which opens it at a given point size; both remember
 * their results. Measure and Metrics use one fixed point size and scale the outcome, while
 * Rasterize opens the font at the pixel size asked for. Textures belong to the factory that made
 * them, so Rasterize checks for a changed factory first, and EndFrame must run once per frame for
 * unused textures to age out.
 */
#include "engine/ui/TtfTextEngine.h"

#include <fmt/format.h>

#include <cmath>
#include <filesystem>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/UIResources.h"

namespace eng {
namespace {

constexpr const char* kSystemFontFolder = "/usr/share/fonts";
constexpr const char* kLastResortFonts[] = {
    "truetype/dejavu/DejaVuSans-Bold.ttf",
    "truetype/dejavu/DejaVuSans.ttf",
};
// Used only when no font file can be opened at all.
constexpr float kEstimatedAdvanceEm = 0.55f;
// The estimates are in ems, so they are multiplied by the requested size: at size 20 the ascent is
// 16, the descent 4 and the line height 24.
constexpr float kEstimatedAscentEm = 0.8f;
constexpr float kEstimatedDescentEm = 0.2f;
constexpr float kEstimatedLineEm = 1.2f;

int StyleBits(const TextFont& face) {
    return (face.bold ? TTF_STYLE_BOLD : 0) | (face.italic ? TTF_STYLE_ITALIC : 0);
}

// The error_code overload reports a missing or unreadable path as false instead of throwing.
bool IsFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// Counts the bytes that do not have the UTF-8 continuation form 10xxxxxx. "é" is stored as C3 A9,
// and only C3 is counted, giving 1.
std::size_t CountCodepoints(std::string_view text) {
    std::size_t count = 0;
    for (char c : text) {
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

}  // namespace

void TtfTextEngine::FontCloser::operator()(TTF_Font* font) const {
    // Closing after the last TTF_Quit would touch freed FreeType state.
    if (font != nullptr && TTF_WasInit() > 0) {
        TTF_CloseFont(font);
    }
}

TtfTextEngine::TtfTextEngine(FactoryProvider factories) : factories_(std::move(factories)) {
    if (!factories_) {
        // The provider is called again on each use rather than once here, so a later change of
        // device is noticed.
        factories_ = [] { return &TextureCache::Current().factory(); };
    }
}

TtfTextEngine::~TtfTextEngine() {
    // The device that made the textures may be gone already (its cache is no longer the
    // current one); its textures went with it and must not be released through it.
    if (!textures_.empty()) {
        DropTextures(factories_() == factory_);
    }
    // Fonts must close before TTF_Quit. Left to the member's own destruction they would come after
    // it, where FontCloser skips them.
    fonts_.clear();
    if (initialised_) {
        TTF_Quit();
    }
}

// The map is emptied either way; without release the texture handles are merely forgotten, not
// handed back to the factory.
void TtfTextEngine::DropTextures(bool release) {
    if (release && factory_ != nullptr) {
        for (auto& [key, cached] : textures_) {
            factory_->DestroyTexture(cached.text.texture);
        }
    }
    textures_.clear();
}

TextureFactory* TtfTextEngine::CurrentFactory() {
    TextureFactory* current = factories_();
    if (current != factory_) {
        // Textures of another device mean nothing to this one, and that one may be gone.
        DropTextures(false);
        factory_ = current;
    }
    return factory_;
}

// An absolute path is tried only as it stands. A relative one is looked up under the assets first,
// so a game's own font wins over a system font with the same relative path.
std::string TtfTextEngine::ResolveFontFile(const std::string& path) {
    if (path.empty()) {
        return {};
    }
    std::filesystem::path candidate(path);
    if (candidate.is_absolute()) {
        return IsFile(candidate) ? path : std::string{};
    }
    if (std::filesystem::path underAssets = Resources::Resolve(path); IsFile(underAssets)) {
        return underAssets.string();
    }
    if (std::filesystem::path underSystem = std::filesystem::path(kSystemFontFolder) / path;
        IsFile(underSystem)) {
        return underSystem.string();
    }
    return {};
}

// The answer is remembered under the requested path and face index, fallbacks and failures
// included, so the folders are searched and the warning logged once per font.
TtfTextEngine::FontFile TtfTextEngine::FileFor(const TextFont& face) {
    TextFont wanted = face.path.empty() ? UIResources::DefaultFont() : face;
    std::string key = wanted.path + "#" + std::to_string(wanted.faceIndex);
    if (auto it = resolvedFiles_.find(key); it != resolvedFiles_.end()) {
        return it->second;
    }
    FontFile file{ResolveFontFile(wanted.path), wanted.faceIndex};
    if (file.file.empty()) {
        Log::Warn("font '{}' not found; using a fallback font", wanted.path);
        // The requested index belongs to the missing file, so the fallback uses its first face.
        file.faceIndex = 0;
        for (const char* fallback : kLastResortFonts) {
            file.file = ResolveFontFile(fallback);
            if (!file.file.empty()) {
                break;
            }
        }
    }
    return resolvedFiles_.emplace(std::move(key), file).first->second;
}

// Returns a pointer owned by fonts_, which stays valid until the engine is destroyed because
// entries are not evicted. Null means that no file was found, SDL_ttf did not start or the file
// did not open.
TTF_Font* TtfTextEngine::Font(const TextFont& face, int pointSize) {
    const FontFile file = FileFor(face);
    if (file.file.empty()) {
        return nullptr;
    }
    // Style is part of the key because it is set on the opened font itself; bold and regular text
    // need separate handles.
    FontKey key{file.file, file.faceIndex, pointSize, StyleBits(face)};
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        return it->second.get();
    }
    if (!initialised_) {
        if (TTF_Init() != 0) {
            Log::Error("SDL_ttf cannot start: {}", TTF_GetError());
            return nullptr;
        }
        initialised_ = true;
    }
    FontPtr font(TTF_OpenFontIndex(file.file.c_str(), pointSize, file.faceIndex));
    if (!font) {
        // A failed open is tried again on the next call, but insert reports true only the first
        // time, so each file is logged once.
        if (failedFiles_.insert(file.file).second) {
            Log::Error("font '{}' cannot be opened: {}", file.file, TTF_GetError());
        }
        return nullptr;
    }
    TTF_SetFontStyle(font.get(), StyleBits(face));
    TTF_SetFontHinting(font.get(), TTF_HINTING_LIGHT);
    TTF_Font* raw = font.get();
    fonts_.emplace(std::move(key), std::move(font));
    return raw;
}

// The cached width is for kMeasurePointSize and is scaled on return, so one entry serves all
// sizes: 320 pixels at 64 points becomes 80 at size 16. The negated comparison also turns away a
// NaN size.
float TtfTextEngine::Measure(const TextFont& face, std::string_view utf8, float size) {
    if (utf8.empty() || !(size > 0.0f)) {
        return 0.0f;
    }
    FontFile file = FileFor(face);
    std::string key = fmt::format("{}#{}#{}#", file.file, file.faceIndex, StyleBits(face));
    key += utf8;
    auto it = measured_.find(key);
    if (it == measured_.end()) {
        // Starts from the estimate, which stays if the font or the measuring call fails. Ten
        // characters give 0.55 * 10 * 64 = 352.
        float width = kEstimatedAdvanceEm * static_cast<float>(CountCodepoints(utf8)) *
                      static_cast<float>(kMeasurePointSize);
        if (TTF_Font* font = Font(face, kMeasurePointSize)) {
            int w = 0;
            int h = 0;
            // SDL_ttf needs a terminated string, which a string_view does not promise.
            std::string text(utf8);
            if (TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0) {
                width = static_cast<float>(w);
            }
        }
        // A full cache is dropped whole, which bounds memory without tracking the age of entries.
        if (measured_.size() >= kMeasureCacheEntries) {
            measured_.clear();
        }
        it = measured_.emplace(std::move(key), width).first;
    }
    return it->second * size / static_cast<float>(kMeasurePointSize);
}

FontLineMetrics TtfTextEngine::Metrics(const TextFont& face, float size) {
    if (!(size > 0.0f)) {
        return {};
    }
    TTF_Font* font = Font(face, kMeasurePointSize);
    if (font == nullptr) {
        return {kEstimatedAscentEm * size, kEstimatedDescentEm * size, kEstimatedLineEm * size};
    }
    float scale = size / static_cast<float>(kMeasurePointSize);
    // SDL_ttf gives the descent as a negative offset from the baseline; it is negated to match the
    // positive estimate above.
    return {static_cast<float>(TTF_FontAscent(font)) * scale,
            static_cast<float>(-TTF_FontDescent(font)) * scale,
            static_cast<float>(TTF_FontLineSkip(font)) * scale};
}

std::optional<RasterizedText> TtfTextEngine::Rasterize(const TextFont& face, std::string_view utf8,
                                                       int pixelSize, int outlinePixels) {
    TextureFactory* factory = CurrentFactory();
    if (utf8.empty() || factory == nullptr || !factory->keepsPixels()) {
        return std::nullopt;
    }
    // Clamping comes before the key is built, so requests for 600 and 512 pixels share one
    // texture.
    pixelSize = std::clamp(pixelSize, 1, kLargestPixelSize);
    outlinePixels = std::clamp(outlinePixels, 0, kLargestOutlinePixels);
    FontFile file = FileFor(face);
    std::string key = fmt::format("{}#{}#{}#{}#{}#", file.file, file.faceIndex, StyleBits(face),
                                  pixelSize, outlinePixels);
    key += utf8;
    if (auto it = textures_.find(key); it != textures_.end()) {
        it->second.lastUsedFrame = frame_;
        return it->second.text;
    }
    TTF_Font* font = Font(face, pixelSize);
    if (font == nullptr) {
        return std::nullopt;
    }
    // Read before outlining: SDL_ttf grows the ascent by twice the outline, while the glyphs
    // only move down by one outline width inside the surface.
    int ascent = TTF_FontAscent(font);
    TTF_SetFontOutline(font, outlinePixels);
    std::string text(utf8);
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    // The font is shared through fonts_, so the outline is reset even when rendering failed;
    // otherwise it would leak into later measurements and renders.
    TTF_SetFontOutline(font, 0);
    if (surface == nullptr) {
        return std::nullopt;
    }
    RasterizedText result;
    result.texture = factory->CreateTexture(*surface);
    result.pixels = {static_cast<float>(surface->w), static_cast<float>(surface->h)};
    // With an ascent of 40 and an outline of 3, the baseline lies 43 pixels below the surface's
    // top and the text starts 3 pixels from its left edge.
    result.ascentPixels = static_cast<float>(ascent + outlinePixels);
    result.leftPixels = static_cast<float>(outlinePixels);
    SDL_FreeSurface(surface);
    // A failed texture is not cached, so the next call tries again.
    if (!result.texture) {
        return std::nullopt;
    }
    textures_.emplace(std::move(key), CachedText{result, frame_});
    return result;
}

void TtfTextEngine::EndFrame() {
    ++frame_;
    for (auto it = textures_.begin(); it != textures_.end();) {
        // Text last used in frame 10 survives while frame_ is at most 130 and is destroyed when it
        // reaches 131.
        if (frame_ - it->second.lastUsedFrame > kFramesKeptUnused) {
            if (factory_ != nullptr) {
                factory_->DestroyTexture(it->second.text.texture);
            }
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eng
