#pragma once

#include "engine/physics/Collider2D.h"

namespace eng {

// A circle centred on the offset; scaled by the larger axis of the object's scale.
class CircleCollider2D : public Collider2D {
    TOVARRA_COMPONENT(CircleCollider2D)
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    void ReflectShape(Archive& archive) override;
    void BuildShapes(ShapeBuilder& builder) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace eng
