#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/Math.h"

namespace eng {

// A texture known to the active render device; 0 draws untextured (flat colour).
struct TextureId {
    uint32_t value = 0;
    bool operator==(const TextureId&) const = default;
    explicit operator bool() const { return value != 0; }
};

struct DrawVertex {
    Vec2 position;  // world units for world items, reference-resolution pixels for screen items
    Vec2 uv;  // 0..1 across the texture; repeats are made by splitting geometry, not by wrapping
    Color color;
    bool operator==(const DrawVertex&) const = default;
};

enum class DrawSpace { World, Screen };

// How an item's pixels combine with what is already drawn.
enum class BlendMode { Alpha, Additive, Multiply, Opaque };

// One batch of indexed triangles with a sort key. Everything the game shows (sprites, shapes,
// lines, trails, particles, skeleton parts, UI, text) ends up as these.
struct DrawItem {
    DrawSpace space = DrawSpace::World;
    int sortingLayer = 0;
    int orderInLayer = 0;
    uint64_t sequence = 0;  // submission order breaks ties, so equal keys keep a stable look
    TextureId texture;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    // Clip rectangle in the item's own space (world units for world items, reference pixels for
    // screen items); width 0: no clip. Scroll views and sprite masks use it.
    Rect clip{};
    BlendMode blend = BlendMode::Alpha;
    bool operator==(const DrawItem&) const = default;
};

// Collects the frame's geometry; the render device sorts the items and draws them.
class DrawList {
public:
    void Clear() {
        vertices_.clear();
        indices_.clear();
        items_.clear();
        sequence_ = 0;
    }

    // Appends triangles; indices are relative to the given vertices.
    void AddTriangles(const DrawItem& key, std::span<const DrawVertex> vertices,
                      std::span<const uint32_t> indices) {
        DrawItem item = key;
        item.sequence = sequence_++;
        item.firstIndex = static_cast<uint32_t>(indices_.size());
        item.indexCount = static_cast<uint32_t>(indices.size());
        uint32_t base = static_cast<uint32_t>(vertices_.size());
        vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
        for (uint32_t index : indices) {
            indices_.push_back(base + index);
        }
        items_.push_back(item);
    }

    // A quad from four corners in order bottom-left, bottom-right, top-right, top-left.
    void AddQuad(const DrawItem& key, const Vec2 (&corners)[4], Color color,
                 Rect uv = {0, 0, 1, 1}) {
        const DrawVertex vertices[4] = {
            {corners[0], {uv.x, uv.yMax()}, color},
            {corners[1], {uv.xMax(), uv.yMax()}, color},
            {corners[2], {uv.xMax(), uv.y}, color},
            {corners[3], {uv.x, uv.y}, color},
        };
        static constexpr uint32_t kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
        AddTriangles(key, vertices, kQuadIndices);
    }

    const std::vector<DrawVertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    const std::vector<DrawItem>& items() const { return items_; }
    bool operator==(const DrawList&) const = default;

private:
    std::vector<DrawVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<DrawItem> items_;
    uint64_t sequence_ = 0;
};

}  // namespace eng
