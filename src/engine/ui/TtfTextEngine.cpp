#include "engine/ui/TtfTextEngine.h"

#include <cmath>
#include <filesystem>

#include "engine/Log.h"
#include "engine/Resources.h"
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
constexpr float kEstimatedAscentEm = 0.8f;
constexpr float kEstimatedDescentEm = 0.2f;
constexpr float kEstimatedLineEm = 1.2f;

int StyleBits(const FontFace& face) {
    return (face.bold ? TTF_STYLE_BOLD : 0) | (face.italic ? TTF_STYLE_ITALIC : 0);
}

std::string FaceKey(const std::string& file, const FontFace& face, std::string_view text) {
    std::string key = file;
    key += face.bold ? "|b" : "|-";
    key += face.italic ? "i|" : "-|";
    key += text;
    return key;
}

bool IsFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

std::size_t CountCodepoints(std::string_view text) {
    std::size_t count = 0;
    for (char c : text) {
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

}  // namespace

void TtfTextEngine::FontCloser::operator()(TTF_Font* font) const {
    // Closing after TTF_Quit would touch freed FreeType state; at that point the process is
    // going away anyway.
    if (font != nullptr && TTF_WasInit() > 0) {
        TTF_CloseFont(font);
    }
}

TtfTextEngine::TtfTextEngine(SurfaceUploader uploader) : uploader_(std::move(uploader)) {}

TtfTextEngine::~TtfTextEngine() {
    ReleaseAll();
    fonts_.clear();
}

void TtfTextEngine::SetUploader(SurfaceUploader uploader) {
    ReleaseAll();
    uploader_ = std::move(uploader);
}

void TtfTextEngine::ReleaseAll() {
    if (uploader_.release) {
        for (auto& [key, cached] : textures_) {
            uploader_.release(cached.text.texture);
        }
    }
    textures_.clear();
}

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

std::string TtfTextEngine::FileFor(const FontFace& face) {
    std::string wanted = face.path.empty() ? UIResources::DefaultFontPath() : face.path;
    if (auto it = resolvedFiles_.find(wanted); it != resolvedFiles_.end()) {
        return it->second;
    }
    std::string file = ResolveFontFile(wanted);
    if (file.empty()) {
        Log::Warn("font '{}' not found; using a fallback font", wanted);
        for (const char* fallback : kLastResortFonts) {
            file = ResolveFontFile(fallback);
            if (!file.empty()) {
                break;
            }
        }
    }
    resolvedFiles_.emplace(wanted, file);
    return file;
}

TTF_Font* TtfTextEngine::Font(const FontFace& face, int pointSize) {
    const std::string file = FileFor(face);
    if (file.empty()) {
        return nullptr;
    }
    FontKey key{file, pointSize, StyleBits(face)};
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        return it->second.get();
    }
    if (!initialised_ && TTF_WasInit() == 0 && TTF_Init() != 0) {
        Log::Error("SDL_ttf cannot start: {}", TTF_GetError());
        return nullptr;
    }
    initialised_ = true;
    FontPtr font(TTF_OpenFont(file.c_str(), pointSize));
    if (!font) {
        if (failedFiles_.insert(file).second) {
            Log::Error("font '{}' cannot be opened: {}", file, TTF_GetError());
        }
        return nullptr;
    }
    TTF_SetFontStyle(font.get(), StyleBits(face));
    TTF_SetFontHinting(font.get(), TTF_HINTING_LIGHT);
    TTF_Font* raw = font.get();
    fonts_.emplace(std::move(key), std::move(font));
    return raw;
}

float TtfTextEngine::Measure(const FontFace& face, std::string_view utf8, float size) {
    if (utf8.empty() || !(size > 0.0f)) {
        return 0.0f;
    }
    std::string file = FileFor(face);
    std::string key = FaceKey(file, face, utf8);
    auto it = measured_.find(key);
    if (it == measured_.end()) {
        float width =
            kEstimatedAdvanceEm * static_cast<float>(CountCodepoints(utf8)) * kMeasurePointSize;
        if (TTF_Font* font = Font(face, kMeasurePointSize)) {
            int w = 0;
            int h = 0;
            std::string text(utf8);
            if (TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0) {
                width = static_cast<float>(w);
            }
        }
        if (measured_.size() >= kMeasureCacheEntries) {
            measured_.clear();
        }
        it = measured_.emplace(std::move(key), width).first;
    }
    return it->second * size / kMeasurePointSize;
}

FontLineMetrics TtfTextEngine::Metrics(const FontFace& face, float size) {
    if (!(size > 0.0f)) {
        return {};
    }
    TTF_Font* font = Font(face, kMeasurePointSize);
    if (font == nullptr) {
        return {kEstimatedAscentEm * size, kEstimatedDescentEm * size, kEstimatedLineEm * size};
    }
    float scale = size / kMeasurePointSize;
    return {static_cast<float>(TTF_FontAscent(font)) * scale,
            static_cast<float>(-TTF_FontDescent(font)) * scale,
            static_cast<float>(TTF_FontLineSkip(font)) * scale};
}

std::optional<RasterizedText> TtfTextEngine::Rasterize(const FontFace& face, std::string_view utf8,
                                                       int pixelSize, int outlinePixels) {
    if (utf8.empty() || !uploader_.upload) {
        return std::nullopt;
    }
    pixelSize = std::clamp(pixelSize, 1, kLargestPixelSize);
    outlinePixels = std::clamp(outlinePixels, 0, kLargestOutlinePixels);
    std::string key = FaceKey(FileFor(face), face, utf8) + "|" + std::to_string(pixelSize) + "|" +
                      std::to_string(outlinePixels);
    if (auto it = textures_.find(key); it != textures_.end()) {
        it->second.lastUsedFrame = frame_;
        return it->second.text;
    }
    TTF_Font* font = Font(face, pixelSize);
    if (font == nullptr) {
        return std::nullopt;
    }
    TTF_SetFontOutline(font, outlinePixels);
    std::string text(utf8);
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    int ascent = TTF_FontAscent(font);
    TTF_SetFontOutline(font, 0);
    if (surface == nullptr) {
        return std::nullopt;
    }
    RasterizedText result;
    result.texture = uploader_.upload(*surface);
    result.pixels = {static_cast<float>(surface->w), static_cast<float>(surface->h)};
    result.ascentPixels = static_cast<float>(ascent + outlinePixels);
    result.leftPixels = static_cast<float>(outlinePixels);
    SDL_FreeSurface(surface);
    if (!result.texture) {
        return std::nullopt;
    }
    textures_.emplace(std::move(key), CachedText{result, frame_});
    return result;
}

void TtfTextEngine::EndFrame() {
    ++frame_;
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame_ - it->second.lastUsedFrame > kFramesKeptUnused) {
            if (uploader_.release) {
                uploader_.release(it->second.text.texture);
            }
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eng
