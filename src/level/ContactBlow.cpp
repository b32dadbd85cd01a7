/*
 * Reduces a collision to one number: the maximum of a floor, the solver's normal impulses and the
 * mover's momentum along the first contact normal.
 */
#include "level/ContactBlow.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Rigidbody2D.h"

namespace tovarra {

float ContactBlow::Hardest(const eng::Collision2D& collision,
                           std::span<const eng::ContactPoint2D> points,
                           const eng::Rigidbody2D* mover, float floor) {
    float hardest = floor;
    for (const eng::ContactPoint2D& point : points) {
        hardest = std::max(hardest, point.normalImpulse);
    }
    // The empty test guards points.front(). A mass of 2 closing at 5 gives 10, which outranks a
    // solver impulse of 3.
    if (!points.empty() && mover != nullptr && mover->bodyType() == eng::RigidbodyType2D::Dynamic) {
        const float along =
            std::abs(eng::Vec2::Dot(collision.relativeVelocity, points.front().normal));
        hardest = std::max(hardest, mover->mass() * along);
    }
    return hardest;
}

}  // namespace tovarra
