#pragma once

#include <vector>

#include "engine/physics/Collider2D.h"

namespace eng {

// A line through `points` (local space plus offset) that is solid from both sides; bodies slide
// along it without catching on the joints. Ending on the first point closes it into a loop.
class EdgeCollider2D : public Collider2D {
    TOVARRA_COMPONENT(EdgeCollider2D)
public:
    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);

protected:
    void ReflectShape(Archive& archive) override;
    void BuildShapes(ShapeBuilder& builder) const override;

private:
    std::vector<Vec2> points_{{-0.5f, 0.0f}, {0.5f, 0.0f}};
};

}  // namespace eng
