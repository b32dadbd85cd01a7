#pragma once

#include <span>

#include "engine/physics/PhysicsTypes.h"

namespace eng {
class Rigidbody2D;
}

namespace tovarra {

// How hard a contact struck, in N*s. Box2D's continuous step stops a fast body at a static
// surface without storing the impulse it took, so besides the solver's impulses the blow is
// read from the momentum `mover` brought in along the contact normal (what a dead stop takes).
class ContactBlow {
public:
    // The largest over `points` (at least `floor`), and over the mover's momentum when it is a
    // dynamic body.
    static float Hardest(const eng::Collision2D& collision,
                         std::span<const eng::ContactPoint2D> points, const eng::Rigidbody2D* mover,
                         float floor);
};

}  // namespace tovarra
