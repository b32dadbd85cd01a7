/*
 * Builds sprites from an asset path with an optional "#slice" suffix. The three path lookups
 * differ only in how Build picks the raster scale; it then joins the cached sidecar settings with
 * the texture from the current TextureCache. Texture coordinates and sizes are worked out in
 * authored pixels, so the raster scale does not change how large a sprite is in the world. A
 * placeholder texture ends the path early, before slices are looked at.
 */
#include "engine/render/SpriteAtlas.h"

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/render/TextureCache.h"

namespace eng {
namespace {

// What a sidecar file adds to an image.
struct SpriteMeta {
    float pixelsPerUnit = SpriteAtlas::kDefaultPixelsPerUnit;
    Vec2 pivot{0.5f, 0.5f};
    std::map<std::string, Rect, std::less<>> slices;  // authored pixels from the top-left
};

// Gives nothing unless the value is an array of exactly two numbers, which lets the caller keep
// its default.
std::optional<Vec2> ReadPair(const Json& value) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
        return std::nullopt;
    }
    return Vec2{value[0].get<float>(), value[1].get<float>()};
}

// Each setting is checked on its own: a bad one logs an error and leaves its default, or drops
// that one slice, while the rest still apply.
SpriteMeta ParseMeta(const std::string& metaPath, const Json& json) {
    SpriteMeta meta;
    if (!json.is_object()) {
        Log::Error("Sprite settings '{}' are not a JSON object", metaPath);
        return meta;
    }
    if (auto it = json.find("pixelsPerUnit"); it != json.end()) {
        if (it->is_number() && it->get<float>() > 0) {
            meta.pixelsPerUnit = it->get<float>();
        } else {
            Log::Error("Sprite settings '{}': pixelsPerUnit must be a positive number", metaPath);
        }
    }
    if (auto it = json.find("pivot"); it != json.end()) {
        if (auto pivot = ReadPair(*it)) {
            meta.pivot = *pivot;
        } else {
            Log::Error("Sprite settings '{}': pivot must be [x, y]", metaPath);
        }
    }
    if (auto it = json.find("slices"); it != json.end() && it->is_object()) {
        for (const auto& [name, rect] : it->items()) {
            if (rect.is_array() && rect.size() == 4 && rect[2].is_number() && rect[3].is_number() &&
                rect[0].is_number() && rect[1].is_number() && rect[2].get<float>() > 0 &&
                rect[3].get<float>() > 0) {
                meta.slices[name] = {rect[0].get<float>(), rect[1].get<float>(),
                                     rect[2].get<float>(), rect[3].get<float>()};
            } else {
                Log::Error("Sprite settings '{}': slice '{}' must be [x, y, w, h]", metaPath, name);
            }
        }
    }
    return meta;
}

// Settings are parsed once per resolved file and kept for the life of the process, defaults
// included when there is no sidecar, so later edits to a sidecar are not picked up. The returned
// reference stays valid because inserting into a std::map does not move its other entries.
const SpriteMeta& MetaFor(const std::string& imagePath) {
    static std::map<std::string, SpriteMeta, std::less<>> cache;
    std::string file = Resources::Resolve(imagePath).string();
    if (auto it = cache.find(file); it != cache.end()) {
        return it->second;
    }
    SpriteMeta meta;
    std::string metaPath = imagePath + ".json";
    if (Resources::Exists(metaPath)) {
        if (const Json* json = Resources::LoadJson(metaPath)) {
            meta = ParseMeta(metaPath, *json);
        }
    }
    return cache.emplace(std::move(file), std::move(meta)).first->second;
}

enum class Density { World, Screen, Explicit };

Sprite Build(std::string_view fullPath, Density density, float explicitScale) {
    std::string path(fullPath);
    std::string sliceName;
    // Splits at the first '#': "sprites/icons.svg#coin" loads "sprites/icons.svg" and looks up
    // "coin". The texture and the sidecar are both found by the part before it.
    if (std::size_t hash = path.find('#'); hash != std::string::npos) {
        sliceName = path.substr(hash + 1);
        path.resize(hash);
    }
    TextureCache& cache = TextureCache::Current();
    const SpriteMeta& meta = MetaFor(path);
    float scale = explicitScale;
    if (density == Density::World) {
        // Output pixels per world unit over authored pixels per world unit gives output pixels per
        // authored pixel: 50 over 100 rasterises at 0.5.
        scale = cache.worldPixelsPerUnit() / meta.pixelsPerUnit;
    } else if (density == Density::Screen) {
        scale = cache.screenDensity();
    }
    const Texture& texture = cache.Load(path, scale);
    if (texture.placeholder) {
        // The placeholder keeps the full requested path, so the caller can still tell which asset
        // failed.
        Sprite placeholder = SpriteAtlas::Placeholder();
        placeholder.path = std::string(fullPath);
        return placeholder;
    }
    Rect region{0, 0, texture.authoredSize.x, texture.authoredSize.y};
    if (!sliceName.empty()) {
        auto it = meta.slices.find(sliceName);
        if (it == meta.slices.end()) {
            Log::Error("Sprite '{}' has no slice '{}'; drawing the whole image", path, sliceName);
        } else {
            region = it->second;
        }
    }
    Sprite sprite;
    sprite.path = std::string(fullPath);
    sprite.texture = texture.id;
    // A slice [64, 0, 32, 32] of a 128 by 64 image gives uv {0.5, 0, 0.25, 0.5}, and at 100 pixels
    // per unit a size of 0.32 by 0.32.
    sprite.uv = {region.x / texture.authoredSize.x, region.y / texture.authoredSize.y,
                 region.width / texture.authoredSize.x, region.height / texture.authoredSize.y};
    sprite.pixelSize = {region.width, region.height};
    sprite.size = sprite.pixelSize / meta.pixelsPerUnit;
    // The pivot is a fraction of the sprite's own size, so the image and all its slices share one
    // setting.
    sprite.pivot = meta.pivot;
    return sprite;
}

}  // namespace

Sprite SpriteAtlas::Get(std::string_view path) {
    return Build(path, Density::World, 1.0f);
}

Sprite SpriteAtlas::GetForScreen(std::string_view path) {
    return Build(path, Density::Screen, 1.0f);
}

Sprite SpriteAtlas::GetScaled(std::string_view path, float scale) {
    return Build(path, Density::Explicit, scale);
}

Sprite SpriteAtlas::Placeholder() {
    Sprite sprite;
    sprite.texture = TextureCache::Current().Placeholder().id;
    sprite.size = {1, 1};
    sprite.pixelSize = {kDefaultPixelsPerUnit, kDefaultPixelsPerUnit};
    sprite.placeholder = true;
    return sprite;
}

}  // namespace eng
