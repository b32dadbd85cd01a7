#pragma once

#include <span>

#include "engine/render/DrawList.h"
#include "engine/ui/Affine2.h"

namespace eng {

// Geometry in an element's layout space, before it is placed on the canvas.
struct UIGeometry {
    std::vector<DrawVertex> vertices;
    std::vector<uint32_t> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    // Corners in layout space; uv follows the DrawList convention (v grows downwards).
    void AddQuad(const Rect& rect, const Rect& uv, Color color);
    bool empty() const { return indices.empty(); }
};

// Writes one element's geometry into the frame's draw list: moves it onto the canvas, fades it
// by the element's group alpha and gives it the canvas's sort key.
class UIPainter {
public:
    UIPainter(DrawList& list, const DrawItem& key, const Affine2& toCanvas, float alpha,
              float pixelsPerUnit)
        : list_(list),
          key_(key),
          toCanvas_(toCanvas),
          alpha_(alpha),
          pixelsPerUnit_(pixelsPerUnit) {}

    void Draw(TextureId texture, const UIGeometry& geometry);
    void DrawQuad(TextureId texture, const Rect& rect, const Rect& uv, Color color);

    // Screen pixels per canvas unit, so text and vector sprites can rasterise sharply.
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    float alpha() const { return alpha_; }
    const Affine2& toCanvas() const { return toCanvas_; }

private:
    DrawList& list_;
    DrawItem key_;
    Affine2 toCanvas_;
    float alpha_;
    float pixelsPerUnit_;
    std::vector<DrawVertex> scratch_;
};

}  // namespace eng
