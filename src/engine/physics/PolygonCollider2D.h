#pragma once

#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/ConvexDecomposition.h"

namespace eng {

// A polygon outline in local space (plus offset), convex or not: Box2D takes only convex pieces
// of up to eight corners, so the outline is split once and the pieces are reused until the
// points change. A new collider is a unit square.
class PolygonCollider2D : public Collider2D {
    TOVARRA_COMPONENT(PolygonCollider2D)
public:
    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);
    // The convex pieces the outline was split into (empty when it was unusable).
    const std::vector<std::vector<Vec2>>& pieces() const;

protected:
    void ReflectShape(Archive& archive) override;
    void BuildShapes(ShapeBuilder& builder) const override;

private:
    const ConvexPieces& Decomposed() const;

    std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    mutable ConvexPieces decomposed_;
    mutable bool decomposedValid_ = false;
};

}  // namespace eng
