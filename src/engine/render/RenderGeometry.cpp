/*
 * Builds the vertices and index triples for strips and tiled fills, and works out the corner and
 * bounding rectangles around them. A strip goes from points to segment directions, then to one
 * cross-section row per point, and the rows are emitted either with shared vertices or cut at
 * texture seams. A fill takes index triples such as Triangulate returns and clips each triangle
 * against the tile grid. Nothing is kept between calls: results are appended to the caller's
 * vectors, so new indices start from the vertex count found there.
 */
#include "engine/render/RenderGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/GameObject.h"

namespace eng::render_geometry {
namespace {

// Neighbours this close count as one point, since normalising so short a step would give a
// direction made mostly of rounding error.
constexpr float kSamePointDistance = 1e-5f;

// A quarter turn counter-clockwise: (1, 0) gives (0, 1), which puts the result on the left when
// looking along the direction.
Vec2 Perpendicular(Vec2 direction) {
    return {-direction.y, direction.x};
}

// Direction of the segment leaving point i, borrowing a neighbour's for repeated points.
std::vector<Vec2> SegmentDirections(std::span<const Vec2> points, bool loop) {
    std::size_t count = points.size();
    // The subtraction is unsigned and would wrap on an empty span; BuildStrip turns away fewer
    // than two points before calling.
    std::size_t segments = loop ? count : count - 1;
    std::vector<Vec2> directions(segments);
    for (std::size_t i = 0; i < segments; ++i) {
        Vec2 delta = points[(i + 1) % count] - points[i];
        // A zero vector marks a segment without a direction until the passes below fill it in.
        directions[i] = delta.Length() > kSamePointDistance ? delta.Normalized() : Vec2{};
    }
    // Leading gaps take the first real direction and later gaps the one before them, so none, up,
    // none, right becomes up, up, up, right. If all points coincide, every segment points along
    // (1, 0).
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
    // On a full reversal the two normals cancel and leave no middle direction, so the outgoing
    // segment's own normal is used.
    if (miter.LengthSquared() == 0) {
        return n2;
    }
    // This is the cosine of half the turn, and an offset 1/cosine long keeps both edges at the
    // full half width. A 90 degree turn gives 0.707 and a length of 1.414; from 120 degrees on the
    // cosine is 0.5 or less and the length stays at kMiterLimit.
    float cosine = Vec2::Dot(miter, n2);
    float length = cosine > 1.0f / kMiterLimit ? 1.0f / cosine : kMiterLimit;
    return miter * length;
}

}  // namespace

void PivotedQuad(const GameObject& object, Vec2 size, Vec2 pivot, Vec2 (&corners)[4]) {
    // The pivot is a fraction of the size and lands on the object's local zero: size (2, 4) with
    // pivot (0.5, 0.5) starts at (-1, -2).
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
    // Starting from the first point, not from zero, keeps the world origin out of the box. A
    // single point gives a rectangle of zero size.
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

namespace {

// One cross-section of a strip. Here u may still lie outside 0..1; EmitCutRows brings it into
// range. The left edge gets v = 0 and the right edge v = 1.
struct StripRow {
    Vec2 left;
    Vec2 right;
    Color color;
    float u;
};

DrawVertex Vertex(Vec2 position, float u, float v, Color color) {
    return {position, {u, v}, color};
}

void EmitSharedRows(const std::vector<StripRow>& rows, std::vector<DrawVertex>& vertices,
                    std::vector<uint32_t>& indices) {
    // Taken before anything is appended, so row r owns vertices base + 2r (left) and base + 2r + 1
    // (right).
    uint32_t base = static_cast<uint32_t>(vertices.size());
    for (const StripRow& row : rows) {
        vertices.push_back(Vertex(row.left, row.u, 0.0f, row.color));
        vertices.push_back(Vertex(row.right, row.u, 1.0f, row.color));
    }
    for (std::size_t segment = 0; segment + 1 < rows.size(); ++segment) {
        uint32_t left = base + static_cast<uint32_t>(segment * 2);
        // Both triangles share the diagonal from this row's left to the next row's right and wind
        // the same way. With left = 0 they are 0, 1, 3 and 0, 3, 2.
        indices.insert(indices.end(), {left, left + 1, left + 3, left, left + 3, left + 2});
    }
}

StripRow LerpRow(const StripRow& a, const StripRow& b, float t) {
    return {Vec2::Lerp(a.left, b.left, t), Vec2::Lerp(a.right, b.right, t),
            Color::Lerp(a.color, b.color, t), Lerp(a.u, b.u, t)};
}

// One quad per stretch between texture seams, each with its own 0..1 range.
void EmitCutRows(const std::vector<StripRow>& rows, std::vector<DrawVertex>& vertices,
                 std::vector<uint32_t>& indices) {
    for (std::size_t segment = 0; segment + 1 < rows.size(); ++segment) {
        const StripRow& a = rows[segment];
        const StripRow& b = rows[segment + 1];
        // Cuts are fractions of the way from a to b. With u running from 0.5 to 2.5 the seams 1
        // and 2 fall at 0.25 and 0.75, giving three pieces.
        std::vector<float> cuts{0.0f};
        float low = std::min(a.u, b.u);
        float high = std::max(a.u, b.u);
        // Rows with the same u have no seam between them, and the division below would be by zero.
        if (high - low > 1e-6f) {
            for (float seam = std::floor(low) + 1.0f; seam < high; seam += 1.0f) {
                cuts.push_back((seam - a.u) / (b.u - a.u));
            }
        }
        cuts.push_back(1.0f);
        // Seams are walked upwards in u, so if u fell from a to b their fractions would come out
        // in descending order.
        std::sort(cuts.begin(), cuts.end());
        for (std::size_t piece = 0; piece + 1 < cuts.size(); ++piece) {
            StripRow from = LerpRow(a, b, cuts[piece]);
            StripRow to = LerpRow(a, b, cuts[piece + 1]);
            // The middle of the piece picks its tile, because an end lies right on a seam. A piece
            // from 1 to 2 has its middle at 1.5, so tile 1 is subtracted and it runs from 0 to 1;
            // the clamp takes off rounding error.
            float tile = std::floor((from.u + to.u) * 0.5f);
            float u0 = Clamp01(from.u - tile);
            float u1 = Clamp01(to.u - tile);
            // Pieces share no vertices, since the same seam needs u = 1 on one side and u = 0 on
            // the other.
            uint32_t base = static_cast<uint32_t>(vertices.size());
            vertices.push_back(Vertex(from.left, u0, 0.0f, from.color));
            vertices.push_back(Vertex(from.right, u0, 1.0f, from.color));
            vertices.push_back(Vertex(to.left, u1, 0.0f, to.color));
            vertices.push_back(Vertex(to.right, u1, 1.0f, to.color));
            indices.insert(indices.end(), {base, base + 1, base + 3, base, base + 3, base + 2});
        }
    }
}

}  // namespace

bool BuildStrip(std::span<const Vec2> points, const StripStyle& style,
                std::vector<DrawVertex>& vertices, std::vector<uint32_t>& indices) {
    std::size_t count = points.size();
    if (count < 2) {
        return false;
    }
    // Two points cannot enclose anything, so a loop of two is drawn as an open strip.
    bool loop = style.loop && count >= 3;
    std::vector<Vec2> directions = SegmentDirections(points, loop);
    // A loop repeats its first point as a last row, because that point needs one u at the start
    // and another at the end.
    std::size_t rowCount = loop ? count + 1 : count;

    std::vector<float> distance(rowCount, 0.0f);
    for (std::size_t i = 1; i < rowCount; ++i) {
        // Running length up to each row. A loop with sides 3, 4 and 5 gives 0, 3, 7 and 12, and
        // the fractions 0, 0.25, 0.58 and 1.
        distance[i] = distance[i - 1] + Vec2::Distance(points[(i - 1) % count], points[i % count]);
    }
    float total = distance.back();

    std::vector<StripRow> rows;
    rows.reserve(rowCount);
    bool withinOneTile = true;
    for (std::size_t row = 0; row < rowCount; ++row) {
        std::size_t i = row % count;
        Vec2 offset;
        if (loop) {
            // Adding count first keeps the unsigned index from wrapping at point 0, which then
            // joins the last segment to the first. The closing row gets the same offset, so the
            // ends meet.
            offset = JoinOffset(directions[(i + count - 1) % count], directions[i]);
        } else if (i == 0) {
            offset = Perpendicular(directions.front());
        } else if (i == count - 1) {
            offset = Perpendicular(directions.back());
        } else {
            offset = JoinOffset(directions[i - 1], directions[i]);
        }
        // The total is zero when all points coincide; every row then counts as the start.
        float along = total > 0 ? distance[row] / total : 0.0f;
        // Without a width function the strip is 0.1 wide. A negative width becomes zero, so the
        // edges never swap sides.
        float halfWidth = std::max(0.0f, style.widthAt ? style.widthAt(along) : 0.1f) * 0.5f;
        Color color = style.colorAt ? style.colorAt(along) : Color::White();
        float u = style.textureMode == StripTexture::Tile && style.tileLength > 0
                      ? distance[row] / style.tileLength
                      : along;
        u += style.uvOffset;
        // The tolerance keeps rounding at the ends from forcing cuts. One row outside the range
        // sends the whole strip to EmitCutRows, as an offset of 0.25 does to a stretched strip
        // that then ends at 1.25.
        withinOneTile = withinOneTile && u >= -1e-5f && u <= 1.0f + 1e-5f;
        rows.push_back({points[i] + offset * halfWidth, points[i] - offset * halfWidth, color, u});
    }
    if (withinOneTile) {
        EmitSharedRows(rows, vertices, indices);
    } else {
        EmitCutRows(rows, vertices, indices);
    }
    return true;
}

namespace {

float SignedArea(std::span<const Vec2> polygon) {
    float area = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        area += Vec2::Cross(polygon[i], polygon[(i + 1) % polygon.size()]);
    }
    return area * 0.5f;
}

// Expects a, b, c counter-clockwise, which Triangulate ensures. Points on an edge count as inside.
bool InsideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    float d1 = Vec2::Cross(b - a, p - a);
    float d2 = Vec2::Cross(c - b, p - b);
    float d3 = Vec2::Cross(a - c, p - c);
    return d1 >= 0 && d2 >= 0 && d3 >= 0;
}

// A convex polygon of at most a triangle cut by four edges, kept off the heap because fills
// clip thousands of these per shape.
struct SmallPolygon {
    // Cutting a convex polygon along a line adds at most one corner, so a triangle cut four times
    // has at most seven. Add drops points beyond the capacity.
    static constexpr std::size_t kCapacity = 16;
    std::array<Vec2, kCapacity> points;
    std::size_t count = 0;
    void Add(Vec2 p) {
        if (count < kCapacity) {
            points[count++] = p;
        }
    }
};

// Sutherland-Hodgman against one axis-aligned edge: keeps points where sign*(coord - limit) >= 0.
SmallPolygon ClipAgainst(const SmallPolygon& polygon, int axis, float limit, float sign) {
    SmallPolygon out;
    auto side = [&](Vec2 p) { return sign * ((axis == 0 ? p.x : p.y) - limit); };
    for (std::size_t i = 0; i < polygon.count; ++i) {
        Vec2 current = polygon.points[i];
        Vec2 next = polygon.points[(i + 1) % polygon.count];
        float sc = side(current);
        float sn = side(next);
        if (sc >= 0) {
            out.Add(current);
        }
        if ((sc >= 0) != (sn >= 0)) {
            // The two sides differ in sign, so the divisor is not zero. Going from 0 to 4 with
            // limit 1 gives sides -1 and 3, a fraction of 0.25, and a new point at 1.
            out.Add(Vec2::Lerp(current, next, sc / (sc - sn)));
        }
    }
    return out;
}

}  // namespace

std::vector<uint32_t> Triangulate(std::span<const Vec2> polygon) {
    std::vector<uint32_t> triangles;
    std::size_t count = polygon.size();
    if (count < 3) {
        return triangles;
    }
    std::vector<uint32_t> remaining(count);
    for (std::size_t i = 0; i < count; ++i) {
        remaining[i] = static_cast<uint32_t>(i);
    }
    if (SignedArea(polygon) < 0) {
        // Only the order of the indices is turned round, so they still refer to the caller's
        // points and the corner tests can assume counter-clockwise.
        std::reverse(remaining.begin(), remaining.end());
    }
    // An outline that crosses itself may have no ear left, and the search would circle forever.
    // When the guard runs out, the triangles found so far are returned.
    std::size_t guard = count * count + 8;
    std::size_t i = 0;
    while (remaining.size() > 3 && guard-- > 0) {
        std::size_t n = remaining.size();
        uint32_t ia = remaining[(i + n - 1) % n];
        uint32_t ib = remaining[i % n];
        uint32_t ic = remaining[(i + 1) % n];
        Vec2 a = polygon[ia];
        Vec2 b = polygon[ib];
        Vec2 c = polygon[ic];
        float turn = Vec2::Cross(b - a, c - b);
        bool convex = turn > 1e-9f;
        bool ear = convex;
        for (std::size_t k = 0; ear && k < n; ++k) {
            uint32_t other = remaining[k];
            if (other != ia && other != ib && other != ic &&
                InsideTriangle(polygon[other], a, b, c)) {
                ear = false;
            }
        }
        if (ear) {
            triangles.insert(triangles.end(), {ia, ib, ic});
            // The index stays put and now names the next corner. A square 0, 1, 2, 3 gives 3, 0, 1
            // here and leaves 1, 2, 3 for the end.
            remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(i % n));
        } else if (std::fabs(turn) <= 1e-9f) {
            // Dropping this corner loses no area. A repeated point also has a turn of zero and
            // leaves the same way.
            remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(i % n));  // collinear
        } else {
            ++i;
        }
        if (!remaining.empty()) {
            i %= remaining.size();
        }
    }
    // Each pass removes at most one corner, so the loop stops at exactly three unless the guard
    // ran out first.
    if (remaining.size() == 3) {
        triangles.insert(triangles.end(), {remaining[0], remaining[1], remaining[2]});
    }
    return triangles;
}

void AddTiledTriangles(std::span<const Vec2> points, std::span<const uint32_t> triangles,
                       Vec2 tileSize, Rect uv, Color color, int maxTiles,
                       std::vector<DrawVertex>& vertices, std::vector<uint32_t>& indices) {
    if (tileSize.x <= 0 || tileSize.y <= 0) {
        return;
    }
    // Counts over all triangles of the call, including cells of a bounding box that the triangle
    // itself misses.
    int visited = 0;
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        SmallPolygon triangle;
        triangle.Add(points[triangles[t]]);
        triangle.Add(points[triangles[t + 1]]);
        triangle.Add(points[triangles[t + 2]]);
        std::optional<Rect> box = BoundsOf(std::span<const Vec2>(triangle.points.data(), 3));
        // A tile so small that the triangle would cover more cells than allowed grows until it
        // fits, so the fill degrades instead of vanishing or overflowing the cell counts.
        double cells = (static_cast<double>(box->width) / tileSize.x + 2.0) *
                       (static_cast<double>(box->height) / tileSize.y + 2.0);
        if (cells > maxTiles) {
            // With 400 cells against 100 allowed both sides double. The larger size also holds for
            // the triangles that follow.
            tileSize = tileSize * static_cast<float>(std::sqrt(cells / std::max(maxTiles, 1)));
        }
        const Vec2 overlap = tileSize * kTileOverlapShare;
        // Rounding down, not towards zero, puts -0.5 in column -1, so cells left of and below the
        // origin keep their full size.
        int firstColumn = static_cast<int>(std::floor(box->x / tileSize.x));
        int lastColumn = static_cast<int>(std::floor(box->xMax() / tileSize.x));
        int firstRow = static_cast<int>(std::floor(box->y / tileSize.y));
        int lastRow = static_cast<int>(std::floor(box->yMax() / tileSize.y));
        for (int row = firstRow; row <= lastRow; ++row) {
            for (int column = firstColumn; column <= lastColumn; ++column) {
                if (++visited > maxTiles) {
                    return;
                }
                float left = column * tileSize.x;
                float bottom = row * tileSize.y;
                SmallPolygon piece = ClipAgainst(triangle, 0, left, 1.0f);
                // Left and bottom are cut exactly on the grid, right and top a little beyond it:
                // with tiles 1 wide, column 2 covers 2.0 to 3.05.
                piece = ClipAgainst(piece, 0, left + tileSize.x + overlap.x, -1.0f);
                piece = ClipAgainst(piece, 1, bottom, 1.0f);
                piece = ClipAgainst(piece, 1, bottom + tileSize.y + overlap.y, -1.0f);
                if (piece.count < 3) {
                    continue;
                }
                uint32_t base = static_cast<uint32_t>(vertices.size());
                for (std::size_t k = 0; k < piece.count; ++k) {
                    Vec2 p = piece.points[k];
                    // A point in the overlap would pass 1, so it is clamped to stay within the uv
                    // rectangle.
                    float fx = Clamp01((p.x - left) / tileSize.x);
                    float fy = Clamp01((p.y - bottom) / tileSize.y);
                    vertices.push_back(
                        {p, {uv.x + fx * uv.width, uv.y + (1.0f - fy) * uv.height}, color});
                }
                // A fan from the first corner is enough because the piece is convex; five corners
                // give three triangles.
                for (uint32_t k = 1; k + 1 < piece.count; ++k) {
                    indices.insert(indices.end(), {base, base + k, base + k + 1});
                }
            }
        }
    }
}

}  // namespace eng::render_geometry
