#pragma once

#include <optional>
#include <vector>

#include "engine/Archive.h"
#include "engine/render/RenderGeometry.h"
#include "engine/render/RendererComponent.h"

namespace eng {

using LineTextureMode = render_geometry::StripTexture;

// A polyline of constant-per-end width and colour, drawn as a strip. Points are local to the
// object unless useWorldSpace. A texture runs along the line and can scroll.
class LineRenderer : public RendererComponent {
    TOVARRA_COMPONENT(LineRenderer)
public:
    std::vector<Vec2> positions;
    Color startColor = Color::White();
    Color endColor = Color::White();
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    bool useWorldSpace = true;
    bool loop = false;
    AssetPath texture;
    LineTextureMode textureMode = LineTextureMode::Stretch;
    float tileLength = 1.0f;          // world units per repeat in Tile mode
    float textureOffset = 0.0f;       // along the line, in texture repeats
    float textureScrollSpeed = 0.0f;  // repeats per second added to textureOffset (scaled time)

    void Reflect(Archive& archive) override;
    void Update() override;
    void Submit(DrawList& list) override;
    std::optional<Rect> WorldBounds() const override;

    int positionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int count) {
        positions.resize(static_cast<std::size_t>(std::max(0, count)));
    }
    void SetPosition(int index, Vec2 position);
    Vec2 GetPosition(int index) const;
    void SetPositions(std::vector<Vec2> points) { positions = std::move(points); }
    // The drawn points in world space.
    std::vector<Vec2> WorldPoints() const;

    // The triangles Submit would add, for tests and tools.
    void BuildGeometry(std::vector<DrawVertex>& vertices, std::vector<uint32_t>& indices) const;

private:
    TextureId TextureToUse() const;
};

}  // namespace eng

TOVARRA_ENUM_NAMES(eng::LineTextureMode, "Stretch", "Tile");
