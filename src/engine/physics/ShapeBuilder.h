#pragma once

#include <box2d/box2d.h>

#include <deque>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/physics/ShapeFrame.h"

namespace eng {

// Collects the Box2D shapes of one collider, in its body's frame, refusing anything Box2D would
// assert on (non-finite points, slivers, too many vertices). Problems are logged with the name of
// the collider and its object.
class ShapeBuilder {
public:
    struct Entry {
        const b2Shape* shape;
        float densityScale;
    };

    ShapeBuilder(const ShapeFrame& frame, std::string owner)
        : frame_(frame), owner_(std::move(owner)) {}
    ShapeBuilder(const ShapeBuilder&) = delete;
    ShapeBuilder& operator=(const ShapeBuilder&) = delete;

    const ShapeFrame& frame() const { return frame_; }

    // A convex outline of at most b2_maxPolygonVertices corners (after removing repeats).
    bool AddPolygon(std::span<const b2Vec2> points, float radius, float densityScale = 1.0f);
    bool AddCircle(b2Vec2 center, float radius, float densityScale = 1.0f);
    // An open or closed polyline that collides on both sides.
    bool AddChain(std::span<const b2Vec2> points);

    // Logs "<collider> on '<object>' <problem>; the shape is skipped".
    void Reject(std::string_view problem) const;
    // Quiet variant for pieces of a larger outline: returns false without logging.
    bool quiet = false;

    const std::vector<Entry>& shapes() const { return shapes_; }

private:
    void AddChainShape(const std::vector<b2Vec2>& points, bool loop);

    ShapeFrame frame_;
    std::string owner_;
    std::deque<b2PolygonShape> polygons_;
    std::deque<b2CircleShape> circles_;
    std::vector<std::unique_ptr<b2ChainShape>> chains_;
    std::vector<Entry> shapes_;
};

}  // namespace eng
