/*
 * Turns the drops of a fluid into one list of tinted triangles. Submit has Collect split the drops
 * into liquid and frozen centres, then runs BuildBlob three times into the same buffers, so the
 * order of the calls decides what covers what inside a single draw item. BuildBlob sums the drops'
 * kernels on a grid and cuts each cell along the chosen level. WorldBounds builds nothing and pads
 * the fluid's own reach instead. Without a source or drops, nothing is added to the list and there
 * are no bounds.
 */
#include "engine/render/MetaballRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/Archive.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/physics/ParticleFluid.h"

namespace eng {

TOVARRA_REGISTER_COMPONENT(MetaballRenderer);

namespace {

// The field of one drop at squared distance d2: 1 at the centre, falling smoothly to 0 at
// `radius` (a compact kernel, so far drops cost nothing and the blob has a clear edge).
float Kernel(float d2, float r2) {
    // Past the radius t would be negative and so would its cube, and a far drop would eat into its
    // neighbours' field. Inside, half the squared radius gives 0.5 cubed, or 0.125.
    if (d2 >= r2) {
        return 0.0f;
    }
    const float t = 1.0f - d2 / r2;
    return t * t * t;
}

// The points must not be empty, since the first one seeds both extremes; BuildBlob checks that
// before calling.
Rect BoundsOf(const std::vector<Vec2>& points, float margin) {
    float minX = points.front().x;
    float maxX = minX;
    float minY = points.front().y;
    float maxY = minY;
    for (const Vec2& p : points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX - margin, minY - margin, maxX - minX + 2 * margin, maxY - minY + 2 * margin};
}

}  // namespace

void MetaballRenderer::Reflect(Archive& archive) {
    RendererComponent::Reflect(archive);
    archive.Field("fluid", fluid);
    archive.Field("cellSize", cellSize);
    archive.Field("blobRadius", blobRadius);
    archive.Field("threshold", threshold);
    archive.Field("edgeThreshold", edgeThreshold);
    archive.Field("edgeColor", edgeColor);
    archive.Field("frozenColor", frozenColor);
}

// An assigned fluid wins over one on the same object. The result may be null, which both callers
// check.
ParticleFluid* MetaballRenderer::Source() const {
    if (ParticleFluid* set = fluid.Get()) {
        return set;
    }
    return gameObject().GetComponent<ParticleFluid>();
}

void MetaballRenderer::Collect(std::vector<Vec2>& liquid, std::vector<Vec2>& frozen) const {
    const ParticleFluid* source = Source();
    if (source == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < source->DropCount(); ++i) {
        (source->IsDropFrozen(i) ? frozen : liquid).push_back(source->DropPosition(i));
    }
}

std::optional<Rect> MetaballRenderer::WorldBounds() const {
    // Asked every frame by culling, headless too: the pool's reach, not a walk over the drops.
    const ParticleFluid* source = Source();
    if (source == nullptr || source->DropCount() == 0) {
        return std::nullopt;
    }
    const Rect reach = source->Reach();
    return Rect{reach.x - blobRadius, reach.y - blobRadius, reach.width + 2 * blobRadius,
                reach.height + 2 * blobRadius};
}

void MetaballRenderer::Submit(DrawList& list) {
    std::vector<Vec2> liquid;
    std::vector<Vec2> frozen;
    Collect(liquid, frozen);
    auto tinted = [this](Color c) {
        return Color{c.r * color.r, c.g * color.g, c.b * color.b, c.a * color.a};
    };
    // With the defaults, a lone drop of radius 0.2 is filled out to about 0.09 units and its
    // outline reaches about 0.115, so a thin ring of edgeColor stays visible.
    std::vector<DrawVertex> vertices;
    std::vector<uint32_t> indices;
    // Outline first, then the fill over it; frozen drops last, as stone lies on the liquid.
    BuildBlob(liquid, blobRadius, cellSize, edgeThreshold, tinted(edgeColor), vertices, indices);
    BuildBlob(liquid, blobRadius, cellSize, threshold, tinted(Color::White()), vertices, indices);
    BuildBlob(frozen, blobRadius, cellSize, threshold, tinted(frozenColor), vertices, indices);
    if (!indices.empty()) {
        list.AddTriangles(MakeItem(), vertices, indices);
    }
}

void MetaballRenderer::BuildBlob(const std::vector<Vec2>& centres, float radius, float cell,
                                 float level, Color tint, std::vector<DrawVertex>& vertices,
                                 std::vector<uint32_t>& indices) {
    // Written as negated comparisons so that NaN is turned away along with zero and negative
    // values; the divisions by step below need a positive cell.
    if (centres.empty() || !(radius > 0.0f) || !(cell > 0.0f) || !(level > 0.0f)) {
        return;
    }
    const Rect area = BoundsOf(centres, radius);
    const float across = std::max(area.width, area.height);
    // The grid keeps the asked cell until the longer side passes kMaxCellsAcross of them: 0.07
    // holds up to 11.2 units, and an area 16 units across gets steps of 0.1.
    const float step = std::max(cell, across / static_cast<float>(kMaxCellsAcross));
    // These count corners, one more than cells: a width of 0.4 at step 0.07 needs 6 cells and so 7
    // corners.
    const int nx = static_cast<int>(std::ceil(area.width / step)) + 1;
    const int ny = static_cast<int>(std::ceil(area.height / step)) + 1;
    const float r2 = radius * radius;
    const int reach = static_cast<int>(std::ceil(radius / step));

    // The field on the grid's corners, spread drop by drop over the corners each one reaches.
    std::vector<float> field(static_cast<std::size_t>(nx) * static_cast<std::size_t>(ny), 0.0f);
    auto at = [nx](int x, int y) {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(nx) +
               static_cast<std::size_t>(x);
    };
    for (const Vec2& c : centres) {
        const int cx = static_cast<int>((c.x - area.x) / step);
        const int cy = static_cast<int>((c.y - area.y) / step);
        // A drop lies between corner cy and the next one, hence the extra 1 on the upper side; the
        // clamps keep the indices inside the field.
        for (int y = std::max(0, cy - reach); y <= std::min(ny - 1, cy + reach + 1); ++y) {
            for (int x = std::max(0, cx - reach); x <= std::min(nx - 1, cx + reach + 1); ++x) {
                const Vec2 corner{area.x + static_cast<float>(x) * step,
                                  area.y + static_cast<float>(y) * step};
                field[at(x, y)] += Kernel((corner - c).LengthSquared(), r2);
            }
        }
    }
    // The kernel peaks at 1, so `level` is measured against one lone drop's peak.
    const float iso = std::min(level, 1.0f) * 0.5f;

    // At most six slots are filled: two opposite inside corners plus a crossing on each of the
    // four edges. That case joins both corners into one polygon.
    std::array<Vec2, 8> polygon{};
    for (int y = 0; y + 1 < ny; ++y) {
        for (int x = 0; x + 1 < nx; ++x) {
            const Vec2 origin{area.x + static_cast<float>(x) * step,
                              area.y + static_cast<float>(y) * step};
            // Corners counter-clockwise from the bottom left.
            const std::array<Vec2, 4> corner = {origin, origin + Vec2{step, 0.0f},
                                                origin + Vec2{step, step},
                                                origin + Vec2{0.0f, step}};
            const std::array<float, 4> value = {field[at(x, y)], field[at(x + 1, y)],
                                                field[at(x + 1, y + 1)], field[at(x, y + 1)]};
            int inside = 0;
            for (float v : value) {
                inside += v >= iso ? 1 : 0;
            }
            if (inside == 0) {
                continue;
            }
            // Walk the cell's edge, keeping inside corners and the crossings between them; the
            // result is convex for every case, so a fan fills it.
            std::size_t count = 0;
            for (int i = 0; i < 4; ++i) {
                const int j = (i + 1) % 4;
                const bool inI = value[static_cast<std::size_t>(i)] >= iso;
                const bool inJ = value[static_cast<std::size_t>(j)] >= iso;
                if (inI) {
                    polygon[count++] = corner[static_cast<std::size_t>(i)];
                }
                if (inI != inJ) {
                    const float a = value[static_cast<std::size_t>(i)];
                    const float b = value[static_cast<std::size_t>(j)];
                    // The two ends lie on different sides of iso, so b - a is not zero. With a
                    // 0.2, b 0.6 and iso 0.3, the crossing sits a quarter of the way along.
                    const float t = std::clamp((iso - a) / (b - a), 0.0f, 1.0f);
                    polygon[count++] = Vec2::Lerp(corner[static_cast<std::size_t>(i)],
                                                  corner[static_cast<std::size_t>(j)], t);
                }
            }
            // The buffers may already hold earlier blobs, so the indices must start from the
            // current vertex count.
            const auto base = static_cast<uint32_t>(vertices.size());
            for (std::size_t k = 0; k < count; ++k) {
                vertices.push_back({polygon[k], {0.0f, 0.0f}, tint});
            }
            // Five polygon points give the triangles 0-1-2, 0-2-3 and 0-3-4, all sharing the first
            // point.
            for (uint32_t k = 1; k + 1 < count; ++k) {
                indices.push_back(base);
                indices.push_back(base + k);
                indices.push_back(base + k + 1);
            }
        }
    }
}

}  // namespace eng
