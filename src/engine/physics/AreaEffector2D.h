#pragma once

#include <cstdint>
#include <vector>

#include "engine/Layers.h"
#include "engine/physics/PhysicsComponent.h"

namespace eng {

class Rigidbody2D;

// Pushes every dynamic body touching one of this object's colliders that has usedByEffector
// (usually a trigger): a force at `forceAngle` degrees (relative to the object's rotation unless
// useGlobalAngle) of forceMagnitude newtons, varied at random by up to ±forceVariation, plus drag
// against the body's motion while it is inside.
class AreaEffector2D : public PhysicsComponent {
    TOVARRA_COMPONENT(AreaEffector2D)
public:
    float forceAngle = 0.0f;      // degrees
    float forceMagnitude = 0.0f;  // N
    float forceVariation = 0.0f;  // N
    bool useGlobalAngle = false;
    float drag = 0.0f;         // 1/s, as linear damping
    float angularDrag = 0.0f;  // 1/s
    bool useColliderMask = false;
    LayerMask colliderMask = LayerMask::All();

    void Reflect(Archive& archive) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    void ApplyForces();
    void Push(Rigidbody2D& body);
    bool reportedBadValues_ = false;
    std::vector<Rigidbody2D*> pushed_;
};

}  // namespace eng
