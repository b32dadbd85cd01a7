/*
 * Splits a simple polygon into convex pieces with a limited number of corners. The outline is
 * checked and cleaned, turned counter-clockwise, and kept whole if it already fits; otherwise ears
 * are clipped off as triangles and neighbours are joined again while the result stays convex and
 * within the limit. Pieces are lists of indices into the cleaned points until the end, so shared
 * edges can be matched exactly. The helpers after the clean-up rely on the counter-clockwise
 * order.
 */
#include "engine/physics/ConvexDecomposition.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace eng {
namespace {

constexpr float kWeldDistance = 1.0e-4f;     // m
constexpr float kMinArea = 1.0e-6f;          // m^2
constexpr float kCollinearSine = 1.0e-4f;    // |sin| of a turn below which a corner is straight
constexpr float kInsideTolerance = 1.0e-7f;  // m^2, for point-in-triangle tests
constexpr float kMaxCoordinate = 1.0e6f;

// Twice the signed area of the triangle o, a, b, positive for a left turn: (0,0), (1,0), (0,1)
// gives 1.
float Cross(Vec2 o, Vec2 a, Vec2 b) {
    return Vec2::Cross(a - o, b - o);
}

// Shoelace sum, positive for counter-clockwise order. The unit square from (0,0) adds 0 + 1 + 1 +
// 0, which halves to 1.
float SignedArea(const std::vector<Vec2>& polygon) {
    float twice = 0.0f;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        twice += Vec2::Cross(polygon[i], polygon[(i + 1) % polygon.size()]);
    }
    return 0.5f * twice;
}

// The cross product is both edge lengths times the sine of the turn, so scaling the limit by the
// lengths makes the test independent of size. Edges of 2 and 3 allow 0.0006. A spike that turns
// straight back also counts as straight, as does an edge of no length.
bool IsStraight(Vec2 before, Vec2 corner, Vec2 after) {
    float lengths = (corner - before).Length() * (after - corner).Length();
    return std::fabs(Cross(before, corner, after)) <= kCollinearSine * lengths;
}

std::vector<Vec2> WithoutRepeatsAndStraightCorners(std::span<const Vec2> outline) {
    std::vector<Vec2> points;
    for (Vec2 p : outline) {
        // Measured from the last point kept, not the last one seen. With x at 0, 0.00006 and
        // 0.00012 the second is dropped and the third stays.
        if (points.empty() || Vec2::Distance(p, points.back()) >= kWeldDistance) {
            points.push_back(p);
        }
    }
    while (points.size() > 1 && Vec2::Distance(points.front(), points.back()) < kWeldDistance) {
        points.pop_back();
    }
    bool removed = true;
    // Removing a corner changes the angles at its neighbours, and the erase makes the inner loop
    // step over the next point. Passes repeat until one removes nothing; points in a line shrink
    // to two, which the caller rejects.
    while (removed && points.size() >= 3) {
        removed = false;
        for (std::size_t i = 0; i < points.size() && points.size() >= 3; ++i) {
            std::size_t n = points.size();
            if (IsStraight(points[(i + n - 1) % n], points[i], points[(i + 1) % n])) {
                points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
                removed = true;
            }
        }
    }
    return points;
}

// True only for a proper crossing. A shared end, an end lying on the other segment or an overlap
// along one line gives a zero and does not count.
bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    float d1 = Cross(c, d, a);
    float d2 = Cross(c, d, b);
    float d3 = Cross(a, b, c);
    float d4 = Cross(a, b, d);
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0)) && d1 != 0 && d2 != 0 && d3 != 0 &&
           d4 != 0;
}

bool CrossesItself(const std::vector<Vec2>& polygon) {
    std::size_t n = polygon.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Starts two edges on, because adjacent edges share a corner.
        for (std::size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) {
                continue;  // neighbours through the closing edge
            }
            if (SegmentsCross(polygon[i], polygon[(i + 1) % n], polygon[j], polygon[(j + 1) % n])) {
                return true;
            }
        }
    }
    return false;
}

// Expects a counter-clockwise triangle. The tolerance takes in points on the border, so a corner
// lying on the cut blocks the ear.
bool InsideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(a, b, p) >= -kInsideTolerance && Cross(b, c, p) >= -kInsideTolerance &&
           Cross(c, a, p) >= -kInsideTolerance;
}

using Piece = std::vector<int>;

// Needs at least three points in counter-clockwise order. Each ear takes away one point, so five
// points give three triangles when clipping runs to the end.
bool Triangulate(const std::vector<Vec2>& points, std::vector<Piece>& triangles) {
    std::vector<int> remaining(points.size());
    std::iota(remaining.begin(), remaining.end(), 0);
    while (remaining.size() > 3) {
        std::size_t n = remaining.size();
        bool clipped = false;
        for (std::size_t i = 0; i < n && !clipped; ++i) {
            int a = remaining[(i + n - 1) % n];
            int b = remaining[i];
            int c = remaining[(i + 1) % n];
            if (Cross(points[a], points[b], points[c]) <= 0.0f) {
                continue;  // reflex or straight: not an ear
            }
            // Points at the same position as a corner of the ear are passed over; an outline that
            // touches itself there would otherwise block its own ears.
            bool blocked = std::any_of(remaining.begin(), remaining.end(), [&](int k) {
                return k != a && k != b && k != c && points[k] != points[a] &&
                       points[k] != points[b] && points[k] != points[c] &&
                       InsideTriangle(points[k], points[a], points[b], points[c]);
            });
            if (!blocked) {
                triangles.push_back({a, b, c});
                remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(i));
                clipped = true;
            }
        }
        // No ear is left. A remainder of almost no area is dropped as success; anything larger
        // fails, and the caller discards the triangles.
        if (!clipped) {
            std::vector<Vec2> rest;
            for (int index : remaining) {
                rest.push_back(points[index]);
            }
            return std::fabs(SignedArea(rest)) < kMinArea;  // only a flat sliver is left
        }
    }
    // The last three are taken without a test. If they are flat, the caller drops them after
    // Corners.
    triangles.push_back(remaining);
    return true;
}

// Straight points are not counted against the limit, since Corners leaves them out of the finished
// piece.
std::size_t CornerCount(const std::vector<Vec2>& points, const Piece& piece) {
    std::size_t n = piece.size();
    std::size_t corners = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (!IsStraight(points[piece[(i + n - 1) % n]], points[piece[i]],
                        points[piece[(i + 1) % n]])) {
            ++corners;
        }
    }
    return corners;
}

bool IsConvex(const std::vector<Vec2>& points, const Piece& piece) {
    std::size_t n = piece.size();
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 before = points[piece[(i + n - 1) % n]];
        Vec2 corner = points[piece[i]];
        Vec2 after = points[piece[(i + 1) % n]];
        // A right turn is accepted while it is slight enough to count as straight, so rounding
        // does not prevent a merge.
        if (Cross(before, corner, after) < 0.0f && !IsStraight(before, corner, after)) {
            return false;
        }
    }
    return true;
}

// Joins two pieces that share an edge (u->v in `first`, v->u in `second`).
bool Merge(const Piece& first, const Piece& second, Piece& merged) {
    // Both pieces run counter-clockwise, so a shared edge appears in opposite directions. {0,1,2}
    // and {0,2,3} share 2->0 and 0->2: the result takes 0, 1, 2 from the first and then 3 from the
    // second.
    for (std::size_t i = 0; i < first.size(); ++i) {
        int u = first[i];
        int v = first[(i + 1) % first.size()];
        for (std::size_t j = 0; j < second.size(); ++j) {
            if (second[j] != v || second[(j + 1) % second.size()] != u) {
                continue;
            }
            merged.clear();
            for (std::size_t k = 0; k < first.size(); ++k) {
                merged.push_back(first[(i + 1 + k) % first.size()]);  // v ... u
            }
            for (std::size_t k = 2; k < second.size(); ++k) {
                merged.push_back(second[(j + k) % second.size()]);  // after u, before v
            }
            return true;
        }
    }
    return false;
}

// Greedy: takes the first pair that fits and starts over, because the erase shifts the indices.
// Each merge leaves one piece fewer, so it ends, though not necessarily with the fewest pieces
// possible.
void MergeNeighbours(const std::vector<Vec2>& points, std::vector<Piece>& pieces,
                     std::size_t maxCorners) {
    Piece merged;
    bool changed = true;
    while (changed) {
        changed = false;
        for (std::size_t i = 0; i < pieces.size() && !changed; ++i) {
            for (std::size_t j = i + 1; j < pieces.size() && !changed; ++j) {
                if (Merge(pieces[i], pieces[j], merged) && IsConvex(points, merged) &&
                    CornerCount(points, merged) <= maxCorners) {
                    pieces[i] = merged;
                    pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j));
                    changed = true;
                }
            }
        }
    }
}

std::vector<Vec2> Corners(const std::vector<Vec2>& points, const Piece& piece) {
    std::vector<Vec2> corners;
    std::size_t n = piece.size();
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 before = points[piece[(i + n - 1) % n]];
        Vec2 corner = points[piece[i]];
        Vec2 after = points[piece[(i + 1) % n]];
        if (!IsStraight(before, corner, after)) {
            corners.push_back(corner);
        }
    }
    return corners;
}

}  // namespace

// On failure `problem` is set and `pieces` stays empty. With maxCorners of 3 or more, no piece
// exceeds it.
ConvexPieces DecomposeIntoConvex(std::span<const Vec2> outline, std::size_t maxCorners) {
    ConvexPieces result;
    for (Vec2 p : outline) {
        // Checked first, since a NaN would make the later comparisons meaningless.
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || std::fabs(p.x) > kMaxCoordinate ||
            std::fabs(p.y) > kMaxCoordinate) {
            result.problem = "has a point that is not a usable number";
            return result;
        }
    }
    std::vector<Vec2> points = WithoutRepeatsAndStraightCorners(outline);
    if (points.size() < 3) {
        result.problem = "needs at least three points that are not in a line";
        return result;
    }
    float area = SignedArea(points);
    // Also catches outlines whose halves cancel out: (0,0), (1,1), (1,0), (0,1) crosses itself but
    // sums to 0, so it is reported here.
    if (std::fabs(area) < kMinArea) {
        result.problem = "encloses no area";
        return result;
    }
    // A clockwise outline has no left turns at its outer corners, so the ear and convexity tests
    // would reject it.
    if (area < 0.0f) {
        std::reverse(points.begin(), points.end());
    }
    if (CrossesItself(points)) {
        result.problem = "crosses itself";
        return result;
    }
    Piece whole(points.size());
    std::iota(whole.begin(), whole.end(), 0);
    std::vector<Piece> pieces;
    // A convex outline with too many corners is split as well, for example five corners with a
    // limit of four.
    if (points.size() <= maxCorners && IsConvex(points, whole)) {
        pieces.push_back(whole);
    } else {
        if (!Triangulate(points, pieces)) {
            result.problem = "could not be split into convex pieces";
            return result;
        }
        MergeNeighbours(points, pieces, maxCorners);
    }
    for (const Piece& piece : pieces) {
        std::vector<Vec2> corners = Corners(points, piece);
        // Flat leftovers of the triangulation have fewer than three real corners and form no
        // polygon.
        if (corners.size() >= 3) {
            result.pieces.push_back(std::move(corners));
        }
    }
    return result;
}

}  // namespace eng
