#pragma once

#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/physics/PhysicsComponent.h"

class b2Body;
class b2Joint;
class b2World;

namespace eng {

class PhysicsWorld;
class Rigidbody2D;

// The two Box2D bodies a joint is made between, with the anchors in each body's own space.
struct JointBodies {
    b2Body* own;        // the joint's object's body
    b2Body* connected;  // the connected body, or the world's fixed point
    Vec2 ownAnchor;
    Vec2 connectedAnchor;
};

// Common part of the joints. A joint needs a Rigidbody2D on its own object and joins it to
// `connectedBody`, or to a fixed point of the world when there is none. The Box2D joint is made
// at the next physics step once both bodies exist, goes away with either body, and comes back
// when a deactivated body returns; a connected body that was destroyed ends the joint for good.
//
// `anchor` is in the object's local space. With autoConfigureConnectedAnchor the connected anchor
// is placed under the anchor when the joint is made; otherwise `connectedAnchor` is in the
// connected object's local space, or in world space without a connected body.
class Joint2D : public PhysicsComponent {
public:
    ~Joint2D() override;

    Rigidbody2D* connectedBody() const;
    void SetConnectedBody(Rigidbody2D* body);
    Vec2 anchor() const { return anchor_; }
    void SetAnchor(Vec2 anchor);
    Vec2 connectedAnchor() const { return connectedAnchor_; }
    void SetConnectedAnchor(Vec2 anchor);
    bool autoConfigureConnectedAnchor() const { return autoConfigureConnectedAnchor_; }
    void SetAutoConfigureConnectedAnchor(bool automatic);
    bool enableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool enable);

    // Whether the Box2D joint currently exists.
    bool isConnected() const { return joint_ != nullptr; }
    Vec2 reactionForce() const;

    void Reflect(Archive& archive) final;
    void OnEnable() override;
    void OnDisable() override;

protected:
    Joint2D() = default;

    virtual void ReflectJoint(Archive& archive) = 0;
    virtual b2Joint* Create(b2World& world, const JointBodies& bodies) = 0;
    // Runs once joint() is set, for settings applied to the live joint.
    virtual void OnJointCreated() {}
    b2Joint* joint() const { return joint_; }
    // Makes the joint again at the next step, for fields Box2D cannot change in place.
    void Recreate();
    std::string Describe() const;
    // Springy joints: a negative or unusable frequency or damping ratio is logged and made rigid.
    void EnsureUsableSpring(float& frequency, float& dampingRatio) const;

private:
    friend class PhysicsCallbacks;
    friend class PhysicsWorld;

    enum class Creation { Created, Waiting, Abandoned };
    PhysicsWorld& physics() const;
    Creation TryCreate();
    void DestroyJoint();
    void OnJointLost();

    Handle<Rigidbody2D> connectedBody_;
    Vec2 anchor_{};
    Vec2 connectedAnchor_{};
    bool autoConfigureConnectedAnchor_ = true;
    bool enableCollision_ = false;
    b2Joint* joint_ = nullptr;
    bool reportedMissingBody_ = false;
};

}  // namespace eng
