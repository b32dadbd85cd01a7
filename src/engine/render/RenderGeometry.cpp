#include "engine/render/RenderGeometry.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"

namespace eng::render_geometry {
namespace {

constexpr float kSamePointDistance = 1e-5f;

Vec2 Perpendicular(Vec2 direction) {
    return {-direction.y, direction.x};
}

// Direction of the segment leaving point i, borrowing a neighbour's for repeated points.
std::vector<Vec2> SegmentDirections(std::span<const Vec2> points, bool loop) {
    std::size_t count = points.size();
    std::size_t segments = loop ? count : count - 1;
    std::vector<Vec2> directions(segments);
    for (std::size_t i = 0; i < segments; ++i) {
        Vec2 delta = points[(i + 1) % count] - points[i];
        directions[i] = delta.Length() > kSamePointDistance ? delta.Normalized() : Vec2{};
    }
    Vec2 last{1, 0};
    for (Vec2 direction : directions) {
        if (direction.LengthSquared() > 0) {
            last = direction;
            break;
        }
    }
    for (Vec2& direction : directions) {
        if (direction.LengthSquared() == 0) {
            direction = last;
        }
        last = direction;
    }
    return directions;
}

// Offset from the centre line to the left edge at a point between two segments, for a half
// width of 1.
Vec2 JoinOffset(Vec2 incoming, Vec2 outgoing) {
    Vec2 n1 = Perpendicular(incoming);
    Vec2 n2 = Perpendicular(outgoing);
    Vec2 miter = (n1 + n2).Normalized();
    if (miter.LengthSquared() == 0) {
        return n2;
    }
    float cosine = Vec2::Dot(miter, n2);
    float length = cosine > 1.0f / kMiterLimit ? 1.0f / cosine : kMiterLimit;
    return miter * length;
}

}  // namespace

void PivotedQuad(const GameObject& object, Vec2 size, Vec2 pivot, Vec2 (&corners)[4]) {
    Vec2 origin{-pivot.x * size.x, -pivot.y * size.y};
    const Vec2 local[4] = {origin, origin + Vec2{size.x, 0}, origin + size,
                           origin + Vec2{0, size.y}};
    for (int i = 0; i < 4; ++i) {
        corners[i] = object.TransformPoint(local[i]);
    }
}

std::optional<Rect> BoundsOf(std::span<const Vec2> points) {
    if (points.empty()) {
        return std::nullopt;
    }
    Vec2 low = points[0];
    Vec2 high = points[0];
    for (Vec2 p : points) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    return Rect{low.x, low.y, high.x - low.x, high.y - low.y};
}

Rect Inflate(const Rect& rect, float margin) {
    return {rect.x - margin, rect.y - margin, rect.width + 2 * margin, rect.height + 2 * margin};
}

bool BuildStrip(std::span<const Vec2> points, const StripStyle& style,
                std::vector<DrawVertex>& vertices, std::vector<uint32_t>& indices) {
    std::size_t count = points.size();
    if (count < 2) {
        return false;
    }
    bool loop = style.loop && count >= 3;
    std::vector<Vec2> directions = SegmentDirections(points, loop);
    std::size_t rows = loop ? count + 1 : count;

    std::vector<float> distance(rows, 0.0f);
    for (std::size_t i = 1; i < rows; ++i) {
        distance[i] = distance[i - 1] + Vec2::Distance(points[(i - 1) % count], points[i % count]);
    }
    float total = distance.back();

    uint32_t base = static_cast<uint32_t>(vertices.size());
    for (std::size_t row = 0; row < rows; ++row) {
        std::size_t i = row % count;
        Vec2 offset;
        if (loop) {
            std::size_t incoming = (i + count - 1) % count;
            offset = JoinOffset(directions[incoming], directions[i]);
        } else if (i == 0) {
            offset = Perpendicular(directions.front());
        } else if (i == count - 1) {
            offset = Perpendicular(directions.back());
        } else {
            offset = JoinOffset(directions[i - 1], directions[i]);
        }
        float along = total > 0 ? distance[row] / total : 0.0f;
        float halfWidth = std::max(0.0f, style.widthAt ? style.widthAt(along) : 0.1f) * 0.5f;
        Color color = style.colorAt ? style.colorAt(along) : Color::White();
        float u = style.textureMode == StripTexture::Tile && style.tileLength > 0
                      ? distance[row] / style.tileLength
                      : along;
        u += style.uvOffset;
        vertices.push_back({points[i] + offset * halfWidth, {u, 0.0f}, color});
        vertices.push_back({points[i] - offset * halfWidth, {u, 1.0f}, color});
    }
    for (std::size_t segment = 0; segment + 1 < rows; ++segment) {
        uint32_t left = base + static_cast<uint32_t>(segment * 2);
        uint32_t right = left + 1;
        uint32_t nextLeft = left + 2;
        uint32_t nextRight = left + 3;
        indices.insert(indices.end(), {left, right, nextRight, left, nextRight, nextLeft});
    }
    return true;
}

}  // namespace eng::render_geometry
