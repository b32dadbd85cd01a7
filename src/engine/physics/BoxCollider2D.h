#pragma once

#include "engine/physics/Collider2D.h"

namespace eng {

// A rectangle of `size` centred on the offset; edgeRadius rounds it outwards.
class BoxCollider2D : public Collider2D {
    TOVARRA_COMPONENT(BoxCollider2D)
public:
    Vec2 size() const { return size_; }
    void SetSize(Vec2 size);
    float edgeRadius() const { return edgeRadius_; }
    void SetEdgeRadius(float radius);

protected:
    void ReflectShape(Archive& archive) override;
    void BuildShapes(ShapeBuilder& builder) const override;

private:
    Vec2 size_{1.0f, 1.0f};
    float edgeRadius_ = 0.0f;
};

}  // namespace eng
