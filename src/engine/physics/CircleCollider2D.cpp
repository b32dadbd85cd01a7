/*
 * Supplies the circle's radius field and its single shape; SetRadius stores any value, and the
 * check waits until the shape is built.
 */
#include "engine/physics/CircleCollider2D.h"

#include "engine/Archive.h"
#include "engine/ComponentRegistry.h"
#include "engine/physics/ShapeBuilder.h"

namespace eng {

TOVARRA_REGISTER_COMPONENT(CircleCollider2D);

void CircleCollider2D::ReflectShape(Archive& archive) {
    archive.Field("radius", radius_);
}

void CircleCollider2D::SetRadius(float radius) {
    radius_ = radius;
    Refresh();
}

void CircleCollider2D::BuildShapes(ShapeBuilder& builder) const {
    // Zero, negative, non-finite and oversized radii all end here, before Box2D sees them.
    if (!IsUsable(radius_) || !(radius_ > 0.0f)) {
        builder.Reject("has a radius that is not positive");
        return;
    }
    const ShapeFrame& frame = builder.frame();
    builder.AddCircle(frame.Map(offset()), radius_ * frame.radiusScale());
}

}  // namespace eng
