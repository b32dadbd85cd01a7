#pragma once

#include "engine/ui/UIPainter.h"
#include "engine/ui/UISprite.h"

namespace eng {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

// Origins per method. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
// Radial360: 0 bottom, 1 right, 2 top, 3 left.
struct FillSettings {
    FillMethod method = FillMethod::Horizontal;
    int origin = 0;
    float amount = 1.0f;
    bool clockwise = true;
};

// Builds the triangles of an image inside a rectangle, in layout space.
class ImageGeometry {
public:
    static void Simple(UIGeometry& out, const Rect& rect, const Rect& uv, Color color);
    // borders are in canvas units; they shrink evenly when the rectangle is too small for them.
    static void Sliced(UIGeometry& out, const Rect& rect, const Rect& uv, Vec2 spriteSize,
                       const UIBorders& spriteBorders, float borderScale, bool fillCenter,
                       Color color);
    static void Filled(UIGeometry& out, const Rect& rect, const Rect& uv, const FillSettings& fill,
                       Color color);
    // The largest rectangle of the sprite's aspect inside `rect`, placed by the pivot.
    static Rect PreserveAspect(const Rect& rect, Vec2 spriteSize, Vec2 pivot);
    // uv of a point of `rect`, following the DrawList convention (v grows downwards).
    static Vec2 UvAt(const Rect& rect, const Rect& uv, Vec2 point);
};

}  // namespace eng
