/*
 * Builds image shapes by cutting a layout rectangle and its uv rectangle in matching proportions.
 * Sliced and Filled fall back to Simple when there is nothing to cut. Partial fills either trim a
 * single quad or go to RadialFill, which lays a triangle fan around the centre. Layout y grows
 * upwards while v grows downwards, so the vertical axis is flipped wherever the two are paired.
 */
#include "engine/ui/ImageGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace eng {
namespace {

constexpr float kFullTurnDegrees = 360.0f;
// Directions from the centre to the corners, counterclockwise from the right: 45 is top right, 225
// is bottom left.
constexpr float kCornerDegrees[] = {45.0f, 135.0f, 225.0f, 315.0f};
// Where the sweep starts for each radial origin: bottom, right, top, left.
constexpr float kRadialStartDegrees[] = {-90.0f, 0.0f, 90.0f, 180.0f};

float PositiveModulo(float value, float modulus) {
    float result = std::fmod(value, modulus);
    // fmod keeps the sign of its first argument, so -315 by 360 stays -315 and needs a full turn
    // added to become 45.
    return result < 0.0f ? result + modulus : result;
}

// The point where a ray from the centre of the square [-1, 1]^2 leaves it.
Vec2 SquareBoundary(float degrees) {
    Vec2 direction{std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad)};
    // Dividing by the larger component pushes the unit vector out to the nearest side: 30 degrees,
    // about (0.87, 0.5), becomes (1, 0.58). That component is at least about 0.7, so the division
    // cannot hit zero.
    float reach = std::max(std::fabs(direction.x), std::fabs(direction.y));
    return direction / reach;
}

float Amount(float amount) {
    return std::isfinite(amount) ? Clamp01(amount) : 0.0f;
}

void AddPolygonFan(UIGeometry& out, const Rect& rect, const Rect& uv, const std::vector<Vec2>& ring,
                   Color color) {
    Vec2 center = rect.Center();
    auto toRect = [&](Vec2 unit) {
        return Vec2{center.x + unit.x * rect.width * 0.5f, center.y + unit.y * rect.height * 0.5f};
    };
    // Indices are offset by the vertices already in the geometry. The centre sits at base, and
    // ring point number i, counted from 1, at base + i.
    auto base = static_cast<uint32_t>(out.vertices.size());
    out.vertices.push_back({center, ImageGeometry::UvAt(rect, uv, center), color});
    for (Vec2 unit : ring) {
        Vec2 p = toRect(unit);
        out.vertices.push_back({p, ImageGeometry::UvAt(rect, uv, p), color});
    }
    // The ring is not closed automatically: n points give n - 1 triangles, each joining the centre
    // to two neighbours.
    for (uint32_t i = 1; i < ring.size(); ++i) {
        out.indices.push_back(base);
        out.indices.push_back(base + i);
        out.indices.push_back(base + i + 1);
    }
}

void RadialFill(UIGeometry& out, const Rect& rect, const Rect& uv, const FillSettings& fill,
                Color color) {
    int origin = std::clamp(fill.origin, 0, 3);
    float start = kRadialStartDegrees[origin];
    float sweep = Amount(fill.amount) * kFullTurnDegrees;
    // Angles grow counterclockwise because layout y points up, so a clockwise fill subtracts them.
    float direction = fill.clockwise ? -1.0f : 1.0f;

    std::vector<float> stops{0.0f};
    std::array<float, 4> corners{};
    for (std::size_t k = 0; k < 4; ++k) {
        // Restates each corner as the degrees travelled from the start before reaching it.
        // Clockwise from the bottom (-90), the bottom left corner at 225 gives -315, which wraps
        // to 45.
        corners[k] = PositiveModulo((kCornerDegrees[k] - start) * direction, kFullTurnDegrees);
    }
    // Table order is not travel order, and unsorted stops would make the fan fold back over
    // itself.
    std::sort(corners.begin(), corners.end());
    for (float corner : corners) {
        // Each corner passed needs its own ring point, or the fan would cut straight across it. An
        // amount of 0.25 from the bottom sweeps 90 degrees and gets the stops 0, 45 and 90. The
        // strict comparisons avoid doubling the end points.
        if (corner > 0.0f && corner < sweep) {
            stops.push_back(corner);
        }
    }
    stops.push_back(sweep);

    std::vector<Vec2> ring;
    ring.reserve(stops.size());
    for (float travelled : stops) {
        ring.push_back(SquareBoundary(start + direction * travelled));
    }
    AddPolygonFan(out, rect, uv, ring, color);
}

}  // namespace

Vec2 ImageGeometry::UvAt(const Rect& rect, const Rect& uv, Vec2 point) {
    // A rectangle without width or height maps to a fixed edge instead of dividing by zero.
    float u = rect.width != 0.0f ? (point.x - rect.x) / rect.width : 0.0f;
    float v = rect.height != 0.0f ? (point.y - rect.y) / rect.height : 0.0f;
    return {uv.x + u * uv.width, uv.y + (1.0f - v) * uv.height};
}

void ImageGeometry::Simple(UIGeometry& out, const Rect& rect, const Rect& uv, Color color) {
    out.AddQuad(rect, uv, color);
}

void ImageGeometry::Sliced(UIGeometry& out, const Rect& rect, const Rect& uv, Vec2 spriteSize,
                           const UIBorders& spriteBorders, float borderScale, bool fillCenter,
                           Color color) {
    if (spriteSize.x <= 0.0f || spriteSize.y <= 0.0f || spriteBorders.IsZero()) {
        Simple(out, rect, uv, color);
        return;
    }
    float scale = std::isfinite(borderScale) && borderScale > 0.0f ? borderScale : 1.0f;
    float left = spriteBorders.left * scale;
    float right = spriteBorders.right * scale;
    float bottom = spriteBorders.bottom * scale;
    float top = spriteBorders.top * scale;
    float width = std::fabs(rect.width);
    float height = std::fabs(rect.height);
    // Both borders shrink by the same factor so that they just meet: 30 and 10 in a width of 20
    // become 15 and 5, leaving the middle column empty.
    if (left + right > width && left + right > 0.0f) {
        float shrink = width / (left + right);
        left *= shrink;
        right *= shrink;
    }
    if (bottom + top > height && bottom + top > 0.0f) {
        float shrink = height / (bottom + top);
        bottom *= shrink;
        top *= shrink;
    }
    const float xs[4] = {rect.x, rect.x + left, rect.xMax() - right, rect.xMax()};
    const float ys[4] = {rect.y, rect.y + bottom, rect.yMax() - top, rect.yMax()};
    // The uv cuts use the borders before scaling and shrinking, so a corner shows the same part of
    // the sprite however thin it is drawn.
    const float us[4] = {uv.x, uv.x + spriteBorders.left / spriteSize.x * uv.width,
                         uv.xMax() - spriteBorders.right / spriteSize.x * uv.width, uv.xMax()};
    // Listed from the bottom edge, which has the largest v, so that each entry lines up with the
    // same entry of ys.
    const float vs[4] = {uv.yMax(), uv.yMax() - spriteBorders.bottom / spriteSize.y * uv.height,
                         uv.y + spriteBorders.top / spriteSize.y * uv.height, uv.y};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (!fillCenter && row == 1 && column == 1) {
                continue;
            }
            Rect cell{xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]};
            // A zero border, or borders that use up the whole rectangle, leave cells with no area.
            if (cell.width <= 0.0f || cell.height <= 0.0f) {
                continue;
            }
            // The cell's uv rectangle has its top edge (smaller v) first.
            Rect cellUv{us[column], vs[row + 1], us[column + 1] - us[column],
                        vs[row] - vs[row + 1]};
            out.AddQuad(cell, cellUv, color);
        }
    }
}

void ImageGeometry::Filled(UIGeometry& out, const Rect& rect, const Rect& uv,
                           const FillSettings& fill, Color color) {
    float amount = Amount(fill.amount);
    if (amount <= 0.0f) {
        return;
    }
    // A full fill is a plain quad for each method, so RadialFill only sees partial sweeps.
    if (amount >= 1.0f) {
        Simple(out, rect, uv, color);
        return;
    }
    Rect part = rect;
    switch (fill.method) {
        case FillMethod::Horizontal:
            part.width = rect.width * amount;
            // Any origin other than 1 fills from the left. With origin 1, a quarter of a 200 wide
            // rectangle at x 0 is 50 wide and starts at 150.
            if (fill.origin == 1) {
                part.x = rect.xMax() - part.width;
            }
            break;
        case FillMethod::Vertical:
            part.height = rect.height * amount;
            if (fill.origin == 1) {
                part.y = rect.yMax() - part.height;
            }
            break;
        case FillMethod::Radial360:
            RadialFill(out, rect, uv, fill, color);
            return;
        default:
            Simple(out, rect, uv, color);
            return;
    }
    // The uv rectangle begins at the top left, hence yMax for its minimum. Cutting it along with
    // the quad uncovers the sprite gradually instead of squeezing it.
    Vec2 uvMin = UvAt(rect, uv, {part.x, part.yMax()});
    Vec2 uvMax = UvAt(rect, uv, {part.xMax(), part.y});
    out.AddQuad(part, Rect{uvMin.x, uvMin.y, uvMax.x - uvMin.x, uvMax.y - uvMin.y}, color);
}

Rect ImageGeometry::PreserveAspect(const Rect& rect, Vec2 spriteSize, Vec2 pivot) {
    if (spriteSize.x <= 0.0f || spriteSize.y <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) {
        return rect;
    }
    float spriteAspect = spriteSize.x / spriteSize.y;
    float rectAspect = rect.width / rect.height;
    Rect fitted = rect;
    // A rectangle wider than the sprite keeps its height and loses width; otherwise the reverse. A
    // square sprite in 200 by 100 becomes 100 by 100, moved right by 50 for a pivot of 0.5.
    if (rectAspect > spriteAspect) {
        fitted.width = rect.height * spriteAspect;
        fitted.x = rect.x + (rect.width - fitted.width) * Clamp01(pivot.x);
    } else {
        fitted.height = rect.width / spriteAspect;
        fitted.y = rect.y + (rect.height - fitted.height) * Clamp01(pivot.y);
    }
    return fitted;
}

}  // namespace eng
