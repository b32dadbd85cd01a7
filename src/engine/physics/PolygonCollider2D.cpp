/*
 * Turns a polygon outline into Box2D shapes by splitting it into convex pieces and handing each to
 * the ShapeBuilder. New points only mark the cached split as stale; the next call that needs
 * pieces redoes it. The pieces stay in local space and are mapped at build time, so another scale
 * needs no new split.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/Archive.h"
#include "engine/ComponentRegistry.h"
#include "engine/physics/ShapeBuilder.h"

namespace eng {

TOVARRA_REGISTER_COMPONENT(PolygonCollider2D);

void PolygonCollider2D::ReflectShape(Archive& archive) {
    archive.Field("points", points_);
    // Reading fills points_ without SetPoints, so the old split has to be dropped here.
    if (archive.isReading()) {
        decomposedValid_ = false;
    }
}

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    // Comes before Refresh, so that a rebuild started there cannot pick up the old pieces.
    decomposedValid_ = false;
    Refresh();
}

const ConvexPieces& PolygonCollider2D::Decomposed() const {
    if (!decomposedValid_) {
        decomposed_ = DecomposeIntoConvex(points_, b2_maxPolygonVertices);
        decomposedValid_ = true;
    }
    return decomposed_;
}

const std::vector<std::vector<Vec2>>& PolygonCollider2D::pieces() const {
    return Decomposed().pieces;
}

void PolygonCollider2D::BuildShapes(ShapeBuilder& builder) const {
    const ConvexPieces& decomposed = Decomposed();
    if (!decomposed.problem.empty()) {
        builder.Reject("outline " + decomposed.problem);
        return;
    }
    const ShapeFrame& frame = builder.frame();
    std::vector<b2Vec2> mapped;
    builder.quiet = true;  // slivers too thin for Box2D are dropped without a line each
    std::size_t made = 0;
    for (const std::vector<Vec2>& piece : decomposed.pieces) {
        mapped.clear();
        for (Vec2 corner : piece) {
            mapped.push_back(frame.Map(offset() + corner));
        }
        if (builder.AddPolygon(mapped, b2_polygonRadius)) {
            ++made;
        }
    }
    builder.quiet = false;
    // Losing some pieces is accepted; the outline is rejected only when none became a shape.
    if (made == 0) {
        builder.Reject("outline is too small or too thin at this scale");
    }
}

}  // namespace eng
