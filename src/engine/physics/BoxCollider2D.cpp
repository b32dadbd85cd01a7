/*
 * Supplies the box's fields and its one polygon; the setters store values unchecked, and
 * BuildShapes rejects bad ones when the fixtures are built.
 */
#include "engine/physics/BoxCollider2D.h"

#include <array>

#include "engine/Archive.h"
#include "engine/ComponentRegistry.h"
#include "engine/physics/ShapeBuilder.h"

namespace eng {

TOVARRA_REGISTER_COMPONENT(BoxCollider2D);

void BoxCollider2D::ReflectShape(Archive& archive) {
    archive.Field("size", size_);
    archive.Field("edgeRadius", edgeRadius_);
}

void BoxCollider2D::SetSize(Vec2 size) {
    size_ = size;
    Refresh();
}

void BoxCollider2D::SetEdgeRadius(float radius) {
    edgeRadius_ = radius;
    Refresh();
}

void BoxCollider2D::BuildShapes(ShapeBuilder& builder) const {
    if (!IsUsable(size_) || !(size_.x > 0.0f) || !(size_.y > 0.0f)) {
        builder.Reject("has a size that is not positive");
        return;
    }
    if (!IsUsable(edgeRadius_) || edgeRadius_ < 0.0f) {
        builder.Reject("has a negative or unusable edge radius");
        return;
    }
    const ShapeFrame& frame = builder.frame();
    Vec2 half = size_ * 0.5f;
    // The corners run counter-clockwise and are mapped one by one. A size of 2 by 1 at offset (3,
    // 0) spans (2, -0.5) to (4, 0.5) before mapping.
    std::array<b2Vec2, 4> corners{
        frame.Map(offset() + Vec2{-half.x, -half.y}), frame.Map(offset() + Vec2{half.x, -half.y}),
        frame.Map(offset() + Vec2{half.x, half.y}), frame.Map(offset() + Vec2{-half.x, half.y})};
    // The edge radius is added to Box2D's own polygon skin, so a radius of zero leaves an ordinary
    // box.
    builder.AddPolygon(corners, b2_polygonRadius + edgeRadius_ * frame.radiusScale());
}

}  // namespace eng
