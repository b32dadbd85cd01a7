/*
 * Turns the stored points into a single Box2D chain, handed over in list order when the collider's
 * shapes are built.
 */
#include "engine/physics/EdgeCollider2D.h"

#include "engine/Archive.h"
#include "engine/ComponentRegistry.h"
#include "engine/physics/ShapeBuilder.h"

namespace eng {

TOVARRA_REGISTER_COMPONENT(EdgeCollider2D);

void EdgeCollider2D::ReflectShape(Archive& archive) {
    archive.Field("points", points_);
}

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    Refresh();
}

void EdgeCollider2D::BuildShapes(ShapeBuilder& builder) const {
    std::vector<b2Vec2> mapped;
    mapped.reserve(points_.size());
    for (Vec2 point : points_) {
        // The offset belongs to the object's local space, so it is added before the frame maps the
        // point.
        mapped.push_back(builder.frame().Map(offset() + point));
    }
    builder.AddChain(mapped);
}

}  // namespace eng
