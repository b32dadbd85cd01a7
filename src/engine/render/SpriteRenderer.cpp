#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/render/RenderGeometry.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/TextureCache.h"

namespace eng {

TOVARRA_REGISTER_COMPONENT(SpriteRenderer);

namespace {

// Tiling stops at this many tiles a side, so a tiny sprite stretched over a level stays cheap.
constexpr int kMaxTilesPerSide = 256;

}  // namespace

void SpriteRenderer::Reflect(Archive& archive) {
    RendererComponent::Reflect(archive);
    archive.Field("sprite", sprite);
    archive.Field("flipX", flipX);
    archive.Field("flipY", flipY);
    archive.Field("drawMode", drawMode);
    archive.Field("size", size);
    archive.Field("maskInteraction", maskInteraction);
}

void SpriteRenderer::SetSprite(const AssetPath& path) {
    sprite = path;
    loadedOnce_ = false;
}

float SpriteRenderer::SharpenScale(Vec2 drawn, Vec2 own) {
    if (own.x <= 0 || own.y <= 0 || drawn.x <= 0 || drawn.y <= 0) {
        return 1.0f;
    }
    const float enlargement = std::max(drawn.x / own.x, drawn.y / own.y);
    if (!(enlargement > kSharpenAboveScale)) {
        return 1.0f;
    }
    // Whole steps keep the number of rasters per sprite small.
    const float steps = std::ceil(std::log(enlargement) / std::log(kSharpenStep) - 1e-3f);
    return std::min(std::pow(kSharpenStep, steps), kSharpestScale);
}

void SpriteRenderer::EnsureLoaded() const {
    TextureCache& cache = TextureCache::Current();
    uint32_t generation = cache.generation();
    const bool stretched = drawMode == SpriteDrawMode::Simple && size.x > 0 && size.y > 0;
    // Compared as set, so a sprite whose size stays put costs no raster arithmetic per frame.
    const Vec2 stretchedTo = stretched ? size : Vec2{0, 0};
    if (loadedOnce_ && loadedPath_ == sprite.path && loadedGeneration_ == generation &&
        loadedStretch_.x == stretchedTo.x && loadedStretch_.y == stretchedTo.y) {
        return;
    }
    loadedStretch_ = stretchedTo;
    bool pathChanged = !loadedOnce_ || loadedPath_ != sprite.path;
    loadedOnce_ = true;
    loadedPath_ = sprite.path;
    loadedGeneration_ = generation;
    if (sprite.empty()) {
        loaded_ = Sprite{};
        loaded_.texture = {};
        return;
    }
    loaded_ = SpriteAtlas::Get(sprite.path);
    if (loaded_.placeholder && pathChanged) {
        Log::Error("SpriteRenderer on '{}': sprite '{}' is missing", gameObject().Path(),
                   sprite.path);
    }
    if (stretched && !loaded_.placeholder && loaded_.pixelSize.x > 0) {
        const float sharpen = SharpenScale(size, loaded_.size);
        if (sharpen > 1.0f) {
            // Output pixels per authored pixel at the world density, then enlarged.
            const float density = cache.worldPixelsPerUnit() * loaded_.size.x / loaded_.pixelSize.x;
            loaded_ = SpriteAtlas::GetScaled(sprite.path, density * sharpen);
        }
    }
}

const Sprite& SpriteRenderer::loadedSprite() const {
    EnsureLoaded();
    return loaded_;
}

Vec2 SpriteRenderer::DrawnSize() const {
    return DrawnSize(loadedSprite());
}

Vec2 SpriteRenderer::DrawnSize(const Sprite& loaded) const {
    return size.x > 0 && size.y > 0 ? size : loaded.size;
}

std::optional<Rect> SpriteRenderer::WorldBounds() const {
    const Sprite& loaded = loadedSprite();
    if (!loaded) {
        return std::nullopt;
    }
    // The sprite is looked up once per call: each lookup compares its path.
    const Vec2 drawn = DrawnSize(loaded);
    const uint32_t version = gameObject().transformVersion();
    if (bounds_.valid && bounds_.transformVersion == version && bounds_.drawn == drawn &&
        bounds_.pivot == loaded.pivot) {
        return bounds_.bounds;
    }
    Vec2 corners[4];
    render_geometry::PivotedQuad(gameObject(), drawn, loaded.pivot, corners);
    std::optional<Rect> box = render_geometry::BoundsOf(corners);
    bounds_ = {version, drawn, loaded.pivot, box.has_value(), box.value_or(Rect{})};
    return box;
}

void SpriteRenderer::Submit(DrawList& list) {
    const Sprite& loaded = loadedSprite();
    if (!loaded) {
        return;
    }
    DrawItem key = MakeItem(loaded.texture);
    if (maskInteraction == MaskInteraction::VisibleInsideMask) {
        if (std::optional<Rect> bounds = WorldBounds()) {
            if (const SpriteMask* mask = SpriteMask::FindFor(world(), *bounds)) {
                key.clip = *mask->WorldBounds();
            } else {
                return;  // inside no mask: nothing shows
            }
        }
    }
    if (drawMode == SpriteDrawMode::Tiled && size.x > 0 && size.y > 0 && !loaded.placeholder) {
        SubmitTiled(list, key, loaded);
        return;
    }
    Vec2 drawn = DrawnSize(loaded);
    Vec2 origin{-loaded.pivot.x * drawn.x, -loaded.pivot.y * drawn.y};
    Vec2 local[4] = {origin, origin + Vec2{drawn.x, 0}, origin + drawn, origin + Vec2{0, drawn.y}};
    Vec2 corners[4];
    for (int i = 0; i < 4; ++i) {
        // Flipping mirrors about the pivot, so a flipped hero turns on the spot.
        Vec2 p{flipX ? -local[i].x : local[i].x, flipY ? -local[i].y : local[i].y};
        corners[i] = gameObject().TransformPoint(p);
    }
    // A placeholder stays magenta whatever the tint, so a missing file is easy to spot.
    Color tint = loaded.placeholder ? Color::White().WithAlpha(color.a) : color;
    list.AddQuad(key, corners, tint, loaded.uv);
}

void SpriteRenderer::SubmitTiled(DrawList& list, const DrawItem& key, const Sprite& loaded) const {
    Vec2 area = size;
    Vec2 tile = loaded.size;
    if (tile.x <= 0 || tile.y <= 0) {
        return;
    }
    // Clamped as floats first: a tiny tile over a huge area must not overflow the count.
    auto tilesAlong = [](float length, float tileLength) {
        float count = std::ceil(length / tileLength - 1e-4f);
        return static_cast<int>(std::clamp(count, 0.0f, static_cast<float>(kMaxTilesPerSide)));
    };
    int columns = tilesAlong(area.x, tile.x);
    int rows = tilesAlong(area.y, tile.y);
    if (columns == 0 || rows == 0) {
        return;
    }
    if (columns == kMaxTilesPerSide || rows == kMaxTilesPerSide) {
        // Past the cap the tiles grow, so the area stays covered.
        tile = {area.x / static_cast<float>(columns), area.y / static_cast<float>(rows)};
    }
    Vec2 origin{-loaded.pivot.x * area.x, -loaded.pivot.y * area.y};
    std::vector<DrawVertex> vertices;
    std::vector<uint32_t> indices;
    vertices.reserve(static_cast<std::size_t>(columns * rows) * 4);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            Vec2 low{column * tile.x, row * tile.y};
            Vec2 high{std::min(area.x, low.x + tile.x), std::min(area.y, low.y + tile.y)};
            // A cut tile shows the bottom-left part of the sprite.
            float uWidth = loaded.uv.width * (high.x - low.x) / tile.x;
            float vHeight = loaded.uv.height * (high.y - low.y) / tile.y;
            float uLeft = loaded.uv.x;
            float vBottom = loaded.uv.yMax();
            Vec2 cornerLocal[4] = {low, {high.x, low.y}, high, {low.x, high.y}};
            Vec2 cornerUv[4] = {{uLeft, vBottom},
                                {uLeft + uWidth, vBottom},
                                {uLeft + uWidth, vBottom - vHeight},
                                {uLeft, vBottom - vHeight}};
            uint32_t base = static_cast<uint32_t>(vertices.size());
            for (int i = 0; i < 4; ++i) {
                Vec2 p = origin + cornerLocal[i];
                p = {flipX ? -p.x : p.x, flipY ? -p.y : p.y};
                vertices.push_back({gameObject().TransformPoint(p), cornerUv[i], color});
            }
            indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    }
    list.AddTriangles(key, vertices, indices);
}

}  // namespace eng
