/*
 * Draws a polyline as a triangle strip whose width and colour blend from one end to the other.
 * WorldPoints brings the points into world space for both WorldBounds and BuildGeometry, so
 * culling and drawing work from the same positions. Submit builds the geometry afresh on each call
 * and adds it to the draw list as one item, while Update only moves the texture offset.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/render/SpriteAtlas.h"

namespace eng {

TOVARRA_REGISTER_COMPONENT(LineRenderer);

void LineRenderer::Reflect(Archive& archive) {
    RendererComponent::Reflect(archive);
    archive.Field("positions", positions);
    archive.Field("startColor", startColor);
    archive.Field("endColor", endColor);
    archive.Field("startWidth", startWidth);
    archive.Field("endWidth", endWidth);
    archive.Field("useWorldSpace", useWorldSpace);
    archive.Field("loop", loop);
    archive.Field("texture", texture);
    archive.Field("textureMode", textureMode);
    archive.Field("tileLength", tileLength);
    archive.Field("textureOffset", textureOffset);
    archive.Field("textureScrollSpeed", textureScrollSpeed);
}

void LineRenderer::Update() {
    // fmod keeps the sign: 0.9 plus a step of 0.2 becomes 0.1, while a negative speed leaves the
    // offset between -1 and 0.
    if (textureScrollSpeed != 0.0f) {
        // Kept small so float precision holds over long sessions.
        textureOffset = std::fmod(textureOffset + textureScrollSpeed * time().deltaTime(), 1.0f);
    }
}

void LineRenderer::SetPosition(int index, Vec2 position) {
    // The list does not grow here, so SetPositionCount or SetPositions must have made room first;
    // a bad index is logged and changes nothing.
    if (index < 0 || index >= positionCount()) {
        Log::Error("LineRenderer on '{}': point {} is outside 0..{}", gameObject().Path(), index,
                   positionCount() - 1);
        return;
    }
    positions[static_cast<std::size_t>(index)] = position;
}

Vec2 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) {
        return {};
    }
    return positions[static_cast<std::size_t>(index)];
}

std::vector<Vec2> LineRenderer::WorldPoints() const {
    if (useWorldSpace) {
        return positions;
    }
    std::vector<Vec2> points;
    points.reserve(positions.size());
    for (Vec2 p : positions) {
        points.push_back(gameObject().TransformPoint(p));
    }
    return points;
}

std::optional<Rect> LineRenderer::WorldBounds() const {
    // Below two points there is no segment to bound, and returning here also keeps the dereference
    // of box below valid.
    if (positions.size() < 2) {
        return std::nullopt;
    }
    std::vector<Vec2> points = WorldPoints();
    std::optional<Rect> box = render_geometry::BoundsOf(points);
    // Half the widest width, stretched by the miter limit, leaves room for corners where a joint
    // reaches past the strip's plain edge.
    return render_geometry::Inflate(
        *box, std::max(startWidth, endWidth) * render_geometry::kMiterLimit * 0.5f);
}

void LineRenderer::BuildGeometry(std::vector<DrawVertex>& vertices,
                                 std::vector<uint32_t>& indices) const {
    std::vector<Vec2> points = WorldPoints();
    render_geometry::StripStyle style;
    style.widthAt = [this](float t) { return Lerp(startWidth, endWidth, t); };
    Color tint = color;
    // The renderer's own color scales the blend channel by channel, so a blended alpha of 0.5
    // under a color alpha of 0.5 draws at 0.25.
    style.colorAt = [this, tint](float t) {
        Color c = Color::Lerp(startColor, endColor, t);
        return Color{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
    };
    style.loop = loop;
    if (!texture.empty()) {
        // Untextured lines keep one shared strip; seams only matter for a texture.
        style.textureMode = textureMode;
        style.tileLength = tileLength;
        style.uvOffset = textureOffset;
    }
    render_geometry::BuildStrip(points, style, vertices, indices);
}

TextureId LineRenderer::TextureToUse() const {
    if (texture.empty()) {
        return {};
    }
    return SpriteAtlas::Get(texture.path).texture;
}

void LineRenderer::Submit(DrawList& list) {
    std::vector<DrawVertex> vertices;
    std::vector<uint32_t> indices;
    BuildGeometry(vertices, indices);
    if (!indices.empty()) {
        list.AddTriangles(MakeItem(TextureToUse()), vertices, indices);
    }
}

}  // namespace eng
