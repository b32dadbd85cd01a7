#pragma once

#include <cstdint>
#include <vector>

#include "engine/Layers.h"
#include "engine/Math.h"
#include "engine/physics/PhysicsComponent.h"
#include "engine/physics/PhysicsTypes.h"

class b2Body;

namespace eng {

class Collider2D;
class PhysicsWorld;

// A Box2D body for its object and every collider below it that has no nearer body. Dynamic bodies
// live in world space: physics writes the object's transform after each step and a moving parent
// does not drag them, while setting the object's own transform from code teleports the body.
// Kinematic and static bodies follow their object's transform (or, kinematic, their velocity).
// Angles are degrees, angular velocities degrees per second, counter-clockwise.
class Rigidbody2D : public PhysicsComponent {
    TOVARRA_COMPONENT(Rigidbody2D)
public:
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D type);
    bool simulated() const { return simulated_; }
    void SetSimulated(bool simulated);
    // With useAutoMass the colliders' densities give the mass; otherwise `mass` is used and the
    // colliders only shape the inertia.
    bool useAutoMass() const { return useAutoMass_; }
    void SetUseAutoMass(bool useAutoMass);
    float mass() const;
    void SetMass(float mass);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    float linearDrag() const { return linearDrag_; }
    void SetLinearDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool fixedRotation() const { return fixedRotation_; }
    void SetFixedRotation(bool fixed);
    CollisionDetectionMode2D collisionDetection() const { return collisionDetection_; }
    void SetCollisionDetection(CollisionDetectionMode2D mode);

    Vec2 velocity() const;
    void SetVelocity(Vec2 velocity);
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddImpulse(Vec2 impulse) { AddForce(impulse, ForceMode2D::Impulse); }
    void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    // Reaches the position (and rotation) by the end of the next step by moving through the
    // space between, so a kinematic platform carries and pushes what it meets.
    void MovePosition(Vec2 position);
    void MoveRotation(float degrees);

    Vec2 position() const;
    float rotation() const;
    // Teleports the body and its object.
    void SetPosition(Vec2 position);
    void SetRotation(float degrees);
    Vec2 worldCenterOfMass() const;
    Vec2 GetPointVelocity(Vec2 worldPoint) const;

    bool IsTouching(const Collider2D& other) const;
    bool IsTouchingLayers(LayerMask mask = LayerMask::All()) const;
    bool IsSleeping() const;
    bool IsAwake() const { return !IsSleeping(); }
    void Sleep();
    void WakeUp();

    const std::vector<Collider2D*>& attachedColliders() const { return colliders_; }
    bool hasBody() const { return body_ != nullptr; }

    void Reflect(Archive& archive) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AreaEffector2D;
    friend class Collider2D;
    friend class Joint2D;
    friend class PhysicsWorld;

    PhysicsWorld& physics() const;
    // Creates the body on first need (a collider may ask before this component's OnEnable).
    bool EnsureBody();
    void ReleaseBody(bool rehomeColliders);
    void AdoptColliders();
    void ApplySettings();
    void UpdateMass();
    void Teleport(Vec2 position, float degrees);
    void WakeTouchingBodies();
    // Steps.
    void SyncFromTransform(float deltaSeconds);
    // Returns whether it moved an object that has children (which may hold bodies of their own).
    bool WriteToTransform();
    void RecordSyncedTransform();
    bool ObjectMovedSinceWrite() const;
    void FinishMoves();

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    bool simulated_ = true;
    bool useAutoMass_ = false;
    float mass_ = 1.0f;
    float gravityScale_ = 1.0f;
    float linearDrag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool fixedRotation_ = false;
    CollisionDetectionMode2D collisionDetection_ = CollisionDetectionMode2D::Discrete;

    b2Body* body_ = nullptr;
    std::vector<Collider2D*> colliders_;
    // Velocities kept while there is no body, so a re-enabled body carries on.
    Vec2 storedVelocity_{};
    float storedAngularVelocity_ = 0.0f;

    // The object's transform as physics last saw or wrote it.
    uint32_t syncedVersion_ = 0;
    Vec2 syncedLocalPosition_{};
    float syncedLocalRotation_ = 0.0f;
    Vec2 syncedScale_{1.0f, 1.0f};
    int filteredLayer_ = 0;
    bool needsWriteBack_ = false;
    // Until its first step a body goes wherever its object is put, parents included, so a copy
    // placed right after instantiation arrives whole.
    bool stepped_ = false;
    bool reportedBadPose_ = false;

    bool movePending_ = false;
    bool rotatePending_ = false;
    bool moveActive_ = false;
    Vec2 moveTarget_{};
    float rotateTarget_ = 0.0f;
    Vec2 velocityBeforeMove_{};
    float angularVelocityBeforeMove_ = 0.0f;

    uint32_t effectorStamp_ = 0;
};

}  // namespace eng
