#pragma once

#include <vector>

#include "engine/Layers.h"
#include "engine/physics/PhysicsComponent.h"

class b2Contact;

namespace eng {

// Makes this object's colliders that have usedByEffector one-way: a body meeting them from
// below or from the side, or moving up through them, passes, while one landing from above is
// held. The solid surface faces the object's up direction turned by rotationalOffset degrees and
// spans surfaceArc degrees. A body let through keeps passing until it no longer touches.
class PlatformEffector2D : public PhysicsComponent {
    TOVARRA_COMPONENT(PlatformEffector2D)
public:
    // Slower upward motion than this still lands on the surface.
    static constexpr float kPassUpSpeed = 0.05f;  // m/s

    bool useOneWay = true;
    float surfaceArc = 180.0f;      // degrees
    float rotationalOffset = 0.0f;  // degrees
    bool useColliderMask = false;
    LayerMask colliderMask = LayerMask::All();

    void Reflect(Archive& archive) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsCallbacks;
    // `platformIsA` tells which fixture of the contact belongs to this effector's collider.
    void PreSolve(b2Contact& contact, bool platformIsA);
    void ForgetContact(b2Contact& contact);
    void LinkColliders(bool link);

    std::vector<b2Contact*> passing_;
};

}  // namespace eng
