#pragma once

#include "engine/Archive.h"
#include "engine/physics/Collider2D.h"

namespace eng {

enum class CapsuleDirection2D { Vertical, Horizontal };

// A rectangle of `size` with round ends along `direction`; a capsule no longer than it is wide
// is a circle. Built from a box and two circles (the circles at half density, so the mass is
// that of the capsule's area).
class CapsuleCollider2D : public Collider2D {
    TOVARRA_COMPONENT(CapsuleCollider2D)
public:
    Vec2 size() const { return size_; }
    void SetSize(Vec2 size);
    CapsuleDirection2D direction() const { return direction_; }
    void SetDirection(CapsuleDirection2D direction);

protected:
    void ReflectShape(Archive& archive) override;
    void BuildShapes(ShapeBuilder& builder) const override;

private:
    Vec2 size_{0.5f, 1.0f};
    CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

}  // namespace eng

TOVARRA_ENUM_NAMES(eng::CapsuleDirection2D, "Vertical", "Horizontal");
