/*
 * Checks a collider's points and radii and turns them into Box2D polygon, circle and chain shapes.
 * Each add method tests the numbers first, then the geometry, and on failure calls Reject and
 * returns false with nothing stored. The shapes live in one container per type, while shapes_
 * holds pointers to them in the order added, so the builder must outlive the use of those
 * pointers.
 */
#include "engine/physics/ShapeBuilder.h"

#include <algorithm>

#include "engine/Log.h"

namespace eng {
namespace {

// Box2D welds corners closer than half a slop and asserts on what is left; ours is stricter so
// whatever passes here is safe there.
constexpr float kWeldDistance = b2_linearSlop;
constexpr float kMinPolygonArea = 1.0e-5f;  // m^2
constexpr float kMinCircleRadius = 0.5f * b2_linearSlop;
constexpr std::size_t kMaxHullInput = 64;

bool Finite(b2Vec2 v) {
    return IsUsable(FromB2(v));
}

bool AllFinite(std::span<const b2Vec2> points) {
    return std::all_of(points.begin(), points.end(), Finite);
}

// Positive when b lies left of the line from o through a, zero when the three are in line.
float Cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) {
    return b2Cross(a - o, b - o);
}

// Strictly convex, counter-clockwise hull of the points with near repeats welded together.
std::vector<b2Vec2> ConvexHull(std::span<const b2Vec2> points) {
    std::vector<b2Vec2> unique;
    for (b2Vec2 p : points) {
        bool repeated = std::any_of(unique.begin(), unique.end(), [&](b2Vec2 q) {
            return b2DistanceSquared(p, q) < kWeldDistance * kWeldDistance;
        });
        if (!repeated) {
            unique.push_back(p);
        }
    }
    if (unique.size() < 3) {
        return {};
    }
    // The two passes below each walk the points in this order, so ties in x must be settled by y.
    std::sort(unique.begin(), unique.end(),
              [](b2Vec2 a, b2Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<b2Vec2> hull(2 * unique.size());
    std::size_t count = 0;
    for (b2Vec2 p : unique) {
        // Popping on zero also removes corners along a straight edge: after (0,0) and (1,0), the
        // point (2,0) gives 0 and (1,0) is dropped.
        while (count >= 2 && Cross(hull[count - 2], hull[count - 1], p) <= 0.0f) {
            --count;
        }
        hull[count++] = p;
    }
    // Keeps the upper pass from popping the last point of the lower hull, which it starts from.
    const std::size_t lowerCount = count + 1;
    for (std::size_t i = unique.size() - 1; i > 0; --i) {
        b2Vec2 p = unique[i - 1];
        while (count >= lowerCount && Cross(hull[count - 2], hull[count - 1], p) <= 0.0f) {
            --count;
        }
        hull[count++] = p;
    }
    // The upper pass ends on the first point again, so that repeat goes. Points all in one line
    // leave just their two ends, which AddPolygon rejects.
    hull.resize(count - 1);
    return hull;
}

// Shoelace sum, positive for the counter-clockwise order ConvexHull gives: a unit square sums to 2
// and yields 1.
float Area(const std::vector<b2Vec2>& polygon) {
    float twiceArea = 0.0f;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        twiceArea += b2Cross(polygon[i], polygon[(i + 1) % polygon.size()]);
    }
    return 0.5f * twiceArea;
}

}  // namespace

void ShapeBuilder::Reject(std::string_view problem) const {
    if (!quiet) {
        Log::Error("{} {}; the shape is skipped", owner_, problem);
    }
}

bool ShapeBuilder::AddPolygon(std::span<const b2Vec2> points, float radius, float densityScale) {
    // The finite test on the radius is needed beside the sign test, since NaN < 0 is false.
    if (points.size() > kMaxHullInput || !AllFinite(points) || !std::isfinite(radius) ||
        radius < 0.0f) {
        Reject("has corners or a radius that are not usable numbers");
        return false;
    }
    std::vector<b2Vec2> hull = ConvexHull(points);
    if (hull.size() < 3 || Area(hull) < kMinPolygonArea) {
        Reject("encloses no area");
        return false;
    }
    if (hull.size() > static_cast<std::size_t>(b2_maxPolygonVertices)) {
        Reject("has more corners than a convex piece may have");
        return false;
    }
    // A deque leaves its elements in place when it grows at the end, so pointers already in
    // shapes_ stay valid.
    b2PolygonShape& shape = polygons_.emplace_back();
    shape.Set(hull.data(), static_cast<int32>(hull.size()));
    shape.m_radius = radius;
    shapes_.push_back({&shape, densityScale});
    return true;
}

bool ShapeBuilder::AddCircle(b2Vec2 center, float radius, float densityScale) {
    if (!Finite(center) || !IsUsable(radius) || radius < kMinCircleRadius) {
        Reject("has no usable radius or centre");
        return false;
    }
    b2CircleShape& shape = circles_.emplace_back();
    shape.m_p = center;
    shape.m_radius = radius;
    shapes_.push_back({&shape, densityScale});
    return true;
}

bool ShapeBuilder::AddChain(std::span<const b2Vec2> points) {
    if (!AllFinite(points)) {
        Reject("has points that are not usable numbers");
        return false;
    }
    std::vector<b2Vec2> cleaned;
    for (b2Vec2 p : points) {
        // Compares with the last kept point alone, so a line may return to an earlier point.
        if (cleaned.empty() ||
            b2DistanceSquared(p, cleaned.back()) >= kWeldDistance * kWeldDistance) {
            cleaned.push_back(p);
        }
    }
    // A loop needs three corners plus the repeated first one: A, B, C, A becomes a loop of three,
    // while A, B, A stays an open chain.
    bool loop = cleaned.size() >= 4 &&
                b2DistanceSquared(cleaned.front(), cleaned.back()) < kWeldDistance * kWeldDistance;
    if (loop) {
        cleaned.pop_back();
    }
    if (cleaned.size() < 2) {
        Reject("needs at least two distinct points");
        return false;
    }
    // Box2D chains collide on one side only; a second chain running the other way makes the
    // line solid from both sides while keeping the smooth joints between segments.
    AddChainShape(cleaned, loop);
    std::reverse(cleaned.begin(), cleaned.end());
    AddChainShape(cleaned, loop);
    return true;
}

void ShapeBuilder::AddChainShape(const std::vector<b2Vec2>& points, bool loop) {
    auto chain = std::make_unique<b2ChainShape>();
    auto count = static_cast<int32>(points.size());
    if (loop) {
        chain->CreateLoop(points.data(), count);
    } else {
        // Neighbour points that carry the end segments straight on, so the ends do not act as
        // corners: for (0,0), (1,0) they are (-1,0) and (2,0).
        b2Vec2 before = 2.0f * points[0] - points[1];
        b2Vec2 after = 2.0f * points[points.size() - 1] - points[points.size() - 2];
        chain->CreateChain(points.data(), count, before, after);
    }
    shapes_.push_back({chain.get(), 1.0f});
    chains_.push_back(std::move(chain));
}

}  // namespace eng
