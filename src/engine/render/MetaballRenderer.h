#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Handle.h"
#include "engine/render/RendererComponent.h"

namespace eng {

class ParticleFluid;

// Draws the drops of a ParticleFluid as merged blobs: every drop spreads a soft field, and
// where the summed field passes `threshold` the liquid is filled (marching squares over a grid
// of `cellSize`). A second, lower threshold drawn first in `edgeColor` gives the blob its
// outline. Frozen drops are a field of their own, drawn in `frozenColor`. The geometry is
// triangles, so the software and GPU devices draw it alike, and it is built only when a frame
// is drawn.
class MetaballRenderer : public RendererComponent {
    TOVARRA_COMPONENT(MetaballRenderer)
public:
    static constexpr int kMaxCellsAcross = 160;  // a huge pool gets coarser cells, not more

    Handle<ParticleFluid> fluid;  // empty: the ParticleFluid on this object
    float cellSize = 0.07f;       // world units
    float blobRadius = 0.2f;      // how far a drop's field reaches, world units
    float threshold = 1.0f;
    float edgeThreshold = 0.6f;  // lower than threshold: the outline around the fill
    Color edgeColor = Color::White();
    Color frozenColor{0.45f, 0.45f, 0.45f, 1.0f};

    void Reflect(Archive& archive) override;
    void Submit(DrawList& list) override;
    std::optional<Rect> WorldBounds() const override;

    // The triangles of the iso-area of the drops' field at `level`, in world units: exposed so
    // the shape can be checked without a render device.
    static void BuildBlob(const std::vector<Vec2>& centres, float radius, float cell, float level,
                          Color tint, std::vector<DrawVertex>& vertices,
                          std::vector<uint32_t>& indices);

private:
    ParticleFluid* Source() const;
    void Collect(std::vector<Vec2>& liquid, std::vector<Vec2>& frozen) const;
};

}  // namespace eng
