/*
 * Manages the life of a Box2D joint on behalf of the concrete joint components. Enabling, reading
 * from an archive or changing a field queues the component with the physics world, and TryCreate
 * later checks both bodies, works out the anchors and calls the subclass's Create. joint_ is the
 * shared state: it is null whenever no Box2D joint exists, and DestroyJoint and OnJointLost are
 * the two ways back to null.
 */
#include "engine/physics/Joint2D.h"

#include <box2d/box2d.h>
#include <fmt/format.h>

#include "engine/Archive.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/physics/Box2DBridge.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace eng {

Joint2D::~Joint2D() {
    DestroyJoint();
}

PhysicsWorld& Joint2D::physics() const {
    return world().physics();
}

std::string Joint2D::Describe() const {
    return fmt::format("{} on '{}'", TypeName(), gameObject().Path());
}

void Joint2D::Reflect(Archive& archive) {
    archive.Field("connectedBody", connectedBody_);
    archive.Field("anchor", anchor_);
    archive.Field("connectedAnchor", connectedAnchor_);
    archive.Field("autoConfigureConnectedAnchor", autoConfigureConnectedAnchor_);
    archive.Field("enableCollision", enableCollision_);
    // The subclass's fields must be read before Recreate, so that the new joint is built from a
    // complete set.
    ReflectJoint(archive);
    if (archive.isReading()) {
        Recreate();
    }
}

Rigidbody2D* Joint2D::connectedBody() const {
    return connectedBody_.Get();
}

void Joint2D::SetConnectedBody(Rigidbody2D* body) {
    connectedBody_ = body;
    Recreate();
}

void Joint2D::SetAnchor(Vec2 anchor) {
    anchor_ = anchor;
    Recreate();
}

void Joint2D::SetConnectedAnchor(Vec2 anchor) {
    connectedAnchor_ = anchor;
    Recreate();
}

void Joint2D::SetAutoConfigureConnectedAnchor(bool automatic) {
    autoConfigureConnectedAnchor_ = automatic;
    Recreate();
}

void Joint2D::SetEnableCollision(bool enable) {
    enableCollision_ = enable;
    Recreate();
}

void Joint2D::OnEnable() {
    // Made at the next step, once every body of a freshly loaded tree has its colliders and mass.
    physics().QueueJoint(*this);
}

void Joint2D::OnDisable() {
    DestroyJoint();
}

// The old joint goes at once and the new one comes later, so isConnected() is false in between.
// Several setters in a row still end in one joint, because TryCreate stops when joint_ is set.
void Joint2D::Recreate() {
    DestroyJoint();
    if (isActiveAndEnabled()) {
        physics().QueueJoint(*this);
    }
}

void Joint2D::DestroyJoint() {
    if (joint_ != nullptr) {
        physics().box2d_->DestroyJoint(joint_);
        joint_ = nullptr;
    }
}

// Only forgets the pointer, because the joint goes away along with its body; destroying it here as
// well would free it twice.
void Joint2D::OnJointLost() {
    joint_ = nullptr;
    if (isActiveAndEnabled() && !isDestroying()) {
        physics().QueueJoint(*this);
    }
}

// Waiting means a body is still missing and a later try may succeed; Abandoned means this attempt
// is over, and a new one needs the joint to be queued again.
Joint2D::Creation Joint2D::TryCreate() {
    if (joint_ != nullptr) {
        return Creation::Created;
    }
    if (!isActiveAndEnabled() || isDestroying()) {
        return Creation::Abandoned;
    }
    Rigidbody2D* own = GetComponent<Rigidbody2D>();
    if (own == nullptr) {
        // Waiting can bring the joint back here many times, so the flag keeps the log to one
        // message per component.
        if (!reportedMissingBody_) {
            Log::Error("{} needs a Rigidbody2D on its object", Describe());
            reportedMissingBody_ = true;
        }
        return Creation::Waiting;
    }
    if (own->body_ == nullptr) {
        return Creation::Waiting;
    }
    b2Body* connected = physics().groundBody_;
    const GameObject* connectedObject = nullptr;
    // A slot of 0 means no body was ever chosen, so the ground body stands in. A set slot whose
    // Get() is null means the chosen body is gone, and the joint must not fall back to the ground.
    if (connectedBody_.slot() != 0) {
        Rigidbody2D* other = connectedBody_.Get();
        if (other == nullptr) {
            return Creation::Abandoned;  // the connected body was destroyed
        }
        if (other == own) {
            Log::Error("{} is connected to its own body; the joint is skipped", Describe());
            return Creation::Abandoned;
        }
        if (other->body_ == nullptr) {
            return Creation::Waiting;
        }
        connected = other->body_;
        connectedObject = &other->gameObject();
    }
    // Anchors go through the bodies' poses, which lead the objects' until the step writes back.
    auto scaled = [](Vec2 v, Vec2 scale) { return Vec2{v.x * scale.x, v.y * scale.y}; };
    // Box2D poses hold only position and rotation, so the scale is applied by hand: anchor (0.5,
    // 0) on an object scaled by 2 becomes (1, 0).
    Vec2 ownAnchor = scaled(anchor_, gameObject().lossyScale());
    b2Vec2 worldAnchor = own->body_->GetWorldPoint(ToB2(ownAnchor));
    Vec2 connectedScale = connectedObject != nullptr ? connectedObject->lossyScale() : Vec2{1, 1};
    Vec2 connectedAnchor;
    if (autoConfigureConnectedAnchor_) {
        connectedAnchor = FromB2(connected->GetLocalPoint(worldAnchor));
        // Stored back in the units the field is read in, with the scale divided out: a body-space
        // anchor of (3, 0) on an object scaled by 3 is kept as (1, 0). A zero scale gives 0
        // instead of a division by zero.
        connectedAnchor_ =
            connectedObject == nullptr
                ? FromB2(worldAnchor)
                : Vec2{connectedScale.x != 0.0f ? connectedAnchor.x / connectedScale.x : 0.0f,
                       connectedScale.y != 0.0f ? connectedAnchor.y / connectedScale.y : 0.0f};
    } else {
        connectedAnchor = connectedObject != nullptr
                              ? scaled(connectedAnchor_, connectedScale)
                              : FromB2(connected->GetLocalPoint(ToB2(connectedAnchor_)));
    }
    if (!IsUsable(ownAnchor) || !IsUsable(connectedAnchor)) {
        Log::Error("{} has an unusable anchor; the joint is skipped", Describe());
        return Creation::Abandoned;
    }
    JointBodies bodies{own->body_, connected, ownAnchor, connectedAnchor};
    joint_ = Create(*physics().box2d_, bodies);
    if (joint_ == nullptr) {
        return Creation::Abandoned;
    }
    // Lets code that is handed only the b2Joint find its component. This and joint_ are set before
    // OnJointCreated, which reaches the joint through joint().
    joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
    OnJointCreated();
    return Creation::Created;
}

Vec2 Joint2D::reactionForce() const {
    if (joint_ == nullptr) {
        return {};
    }
    // Box2D keeps the impulse of the last step and multiplies it by the inverse step time to give
    // a force: 0.1 N*s over a step of 0.02 s is 5 N.
    return FromB2(joint_->GetReactionForce(1.0f / Time::kFixedDeltaSeconds));
}

void Joint2D::EnsureUsableSpring(float& frequency, float& dampingRatio) const {
    if (!IsUsable(frequency) || frequency < 0.0f || !IsUsable(dampingRatio) ||
        dampingRatio < 0.0f) {
        Log::Error("{} has a negative or unusable frequency or damping ratio; it is made rigid",
                   Describe());
        frequency = 0.0f;
        dampingRatio = 0.0f;
    }
}

}  // namespace eng
