#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Archive.h"
#include "engine/render/RendererComponent.h"

namespace eng {

// A control point of a spline shape; tangents are offsets from the point, and two zero
// tangents make the segment between points straight.
struct SplinePoint {
    Vec2 position;
    Vec2 leftTangent;
    Vec2 rightTangent;
    bool operator==(const SplinePoint&) const = default;
};

// A closed (or open) spline through control points: the inside filled with a texture that
// repeats every fillTileSize local units, and the outline drawn as an edge strip of edgeWidth.
class SpriteShapeRenderer : public RendererComponent {
    TOVARRA_COMPONENT(SpriteShapeRenderer)
public:
    std::vector<SplinePoint> controlPoints;
    bool closed = true;
    int segmentsPerCurve = 8;  // samples of each curved segment
    AssetPath fillTexture;
    Vec2 fillTileSize{0, 0};  // local units; {0,0}: the fill sprite's own size
    AssetPath edgeTexture;
    float edgeWidth = 0.2f;
    Color edgeColor = Color::White();
    float edgeTileLength = 1.0f;  // local units per repeat of the edge texture

    void Reflect(Archive& archive) override;
    void Submit(DrawList& list) override;
    std::optional<Rect> WorldBounds() const override;

    // The sampled outline in local units.
    std::vector<Vec2> LocalOutline() const;
    std::vector<Vec2> WorldOutline() const;

private:
    // The fill in local units, rebuilt only when what it depends on changes: ground shapes
    // are big and still, and cutting them along the tile grid is the costly part.
    struct FillCache {
        std::vector<SplinePoint> controlPoints;
        int segmentsPerCurve = 0;
        bool closed = false;
        std::string texture;
        Vec2 tileSize;
        uint32_t textureGeneration = ~0u;
        TextureId textureId;
        std::vector<DrawVertex> vertices;
        std::vector<uint32_t> indices;
    };
    const FillCache& Fill();

    FillCache fill_;

    // The world bounds, asked for every frame by culling; ground shapes rarely move.
    struct BoundsCache {
        std::vector<SplinePoint> controlPoints;
        int segmentsPerCurve = 0;
        bool closed = false;
        float edgeWidth = 0.0f;
        uint32_t transformVersion = 0;
        bool valid = false;
        std::optional<Rect> bounds;
    };
    mutable BoundsCache bounds_;
};

}  // namespace eng

template <>
struct eng::FieldCodec<eng::SplinePoint> {
    static void Write(const SplinePoint& v, Json& out, Archive& a);
    // [x, y] or {"position": [x, y], "leftTangent": [x, y], "rightTangent": [x, y]}.
    static bool Read(const Json& j, SplinePoint& v, Archive& a);
};
