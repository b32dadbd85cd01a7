#include "engine/physics/CapsuleCollider2D.h"

#include <array>

#include "engine/ComponentRegistry.h"
#include "engine/physics/ShapeBuilder.h"

namespace eng {
namespace {

// The two end circles overlap the box by half a circle each; at half density the three shapes
// weigh as much as the capsule.
constexpr float kEndCircleDensityScale = 0.5f;

}  // namespace

TOVARRA_REGISTER_COMPONENT(CapsuleCollider2D);

void CapsuleCollider2D::ReflectShape(Archive& archive) {
    archive.Field("size", size_);
    archive.Field("direction", direction_);
}

void CapsuleCollider2D::SetSize(Vec2 size) {
    size_ = size;
    Refresh();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D direction) {
    direction_ = direction;
    Refresh();
}

void CapsuleCollider2D::BuildShapes(ShapeBuilder& builder) const {
    if (!IsUsable(size_) || !(size_.x > 0.0f) || !(size_.y > 0.0f)) {
        builder.Reject("has a size that is not positive");
        return;
    }
    const ShapeFrame& frame = builder.frame();
    // Laid out after scaling so the ends stay round under any scale.
    Vec2 scale = frame.absoluteScale();
    Vec2 size{size_.x * scale.x, size_.y * scale.y};
    Vec2 center{offset().x * frame.scale.x, offset().y * frame.scale.y};
    bool vertical = direction_ == CapsuleDirection2D::Vertical;
    float width = vertical ? size.x : size.y;
    float length = vertical ? size.y : size.x;
    float radius = 0.5f * width;
    float halfSpine = 0.5f * length - radius;  // centre to each end circle's centre
    if (halfSpine <= b2_linearSlop) {
        builder.AddCircle(frame.MapScaled(center), 0.5f * std::max(width, length));
        return;
    }
    Vec2 axis = vertical ? Vec2{0.0f, 1.0f} : Vec2{1.0f, 0.0f};
    Vec2 across = vertical ? Vec2{1.0f, 0.0f} : Vec2{0.0f, 1.0f};
    // The box's own skin would make it stick out past the circles.
    float halfWidth = radius - b2_polygonRadius;
    if (halfWidth > b2_linearSlop) {
        std::array<b2Vec2, 4> corners{
            frame.MapScaled(center - axis * halfSpine - across * halfWidth),
            frame.MapScaled(center - axis * halfSpine + across * halfWidth),
            frame.MapScaled(center + axis * halfSpine + across * halfWidth),
            frame.MapScaled(center + axis * halfSpine - across * halfWidth)};
        builder.AddPolygon(corners, b2_polygonRadius);
    }
    builder.AddCircle(frame.MapScaled(center - axis * halfSpine), radius, kEndCircleDensityScale);
    builder.AddCircle(frame.MapScaled(center + axis * halfSpine), radius, kEndCircleDensityScale);
}

}  // namespace eng
