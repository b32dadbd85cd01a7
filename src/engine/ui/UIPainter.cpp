/*
 * Builds textured quads in layout space and passes them to the frame's draw list. Draw transforms
 * and fades a copy in scratch_, so the caller's geometry stays unchanged and can be painted again.
 */
#include "engine/ui/UIPainter.h"

namespace eng {

void UIGeometry::AddQuad(const Rect& rect, const Rect& uv, Color color) {
    auto base = static_cast<uint32_t>(vertices.size());
    vertices.push_back({{rect.x, rect.y}, {uv.x, uv.yMax()}, color});
    vertices.push_back({{rect.xMax(), rect.y}, {uv.xMax(), uv.yMax()}, color});
    vertices.push_back({{rect.xMax(), rect.yMax()}, {uv.xMax(), uv.y}, color});
    vertices.push_back({{rect.x, rect.yMax()}, {uv.x, uv.y}, color});
    // Two triangles share the diagonal from corner 0 to corner 2. Adding base makes a second quad
    // start at index 4 rather than reuse the first quad's corners.
    for (uint32_t offset : {0u, 1u, 2u, 0u, 2u, 3u}) {
        indices.push_back(base + offset);
    }
}

void UIPainter::Draw(TextureId texture, const UIGeometry& geometry) {
    if (geometry.empty() || alpha_ <= 0.0f) {
        return;
    }
    scratch_.assign(geometry.vertices.begin(), geometry.vertices.end());
    for (DrawVertex& vertex : scratch_) {
        vertex.position = toCanvas_.Apply(vertex.position);
        vertex.color.a *= alpha_;
    }
    DrawItem key = key_;
    key.texture = texture;
    list_.AddTriangles(key, scratch_, geometry.indices);
}

void UIPainter::DrawQuad(TextureId texture, const Rect& rect, const Rect& uv, Color color) {
    UIGeometry quad;
    quad.AddQuad(rect, uv, color);
    Draw(texture, quad);
}

}  // namespace eng
