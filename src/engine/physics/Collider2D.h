#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Layers.h"
#include "engine/Math.h"
#include "engine/physics/PhysicsComponent.h"

class b2Body;
class b2Fixture;

namespace eng {

struct ShapeFrame;

class PhysicsWorld;
class PlatformEffector2D;
class Rigidbody2D;
class ShapeBuilder;

// Common part of every collider shape. A collider moves with the first enabled Rigidbody2D on
// its object or a parent (attachedRigidbody); without one it gets a static body of its own that
// follows the object. Shapes take the object's lossy scale and are rebuilt when it changes.
class Collider2D : public PhysicsComponent {
public:
    ~Collider2D() override;

    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 offset);
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool isTrigger);
    float friction() const { return friction_; }
    void SetFriction(float friction);
    float bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);
    float density() const { return density_; }
    void SetDensity(float density);
    bool usedByEffector() const { return usedByEffector_; }
    void SetUsedByEffector(bool used);

    Rigidbody2D* attachedRigidbody() const { return rigidbody_; }
    // The enabled PlatformEffector2D on this object, if any.
    PlatformEffector2D* platformEffector() const { return platform_; }
    // World-space bounds of the shapes; an empty rectangle at the object while not simulated.
    Rect bounds() const;
    // The point of the shapes nearest to `point` (the point itself when inside).
    Vec2 ClosestPoint(Vec2 point) const;
    bool OverlapPoint(Vec2 point) const;
    bool IsTouching(const Collider2D& other) const;
    bool IsTouchingLayers(LayerMask mask = LayerMask::All()) const;
    // Box2D shapes currently made for this collider (0 when disabled or when its fields were
    // unusable).
    int shapeCount() const { return static_cast<int>(fixtures_.size()); }
    // Rebuilds the shapes; setters call it, game code needs it only after changing fields of a
    // derived collider directly.
    void Refresh();

    void Reflect(Archive& archive) final;
    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider2D() = default;
    virtual void ReflectShape(Archive& archive) = 0;
    virtual void BuildShapes(ShapeBuilder& builder) const = 0;
    // "<Type> on '<path>'", for error lines.
    std::string Describe() const;

private:
    friend class AreaEffector2D;
    friend class ContactTracker;
    friend class PhysicsCallbacks;
    friend class PhysicsQueries;
    friend class PhysicsWorld;
    friend class PlatformEffector2D;
    friend class Rigidbody2D;

    enum class PairRelease { Reconcile, SendExits, Forget };

    PhysicsWorld& physics() const;
    Rigidbody2D* FindRigidbody() const;
    void Attach();
    void Detach(PairRelease release);
    // Drops fixtures and pairs but leaves the body links to the caller (a body being released).
    void ReleaseShapes(PairRelease release);
    void UnlinkFromBody();
    void Rebuild();
    // Moves to the body FindRigidbody names now (or a body of its own).
    void Rehome();
    void BuildFixtures();
    ShapeFrame ComputeFrame() const;
    uint64_t OffsetPoseSignature() const;
    void Refilter();
    // Steps: a collider with its own body follows its object; one on a child object of its body
    // rebuilds when its pose relative to the body changes. Either one notices being re-parented
    // under another body.
    void SyncOwnBody();
    void SyncOffsetPose();
    void LinkPlatformEffector();
    void OnFixtureLost(b2Fixture& fixture);
    // Whether the collider's object or `body`'s object holds a component that may want contact
    // callbacks; cached until their component lists change, and looked at once per step.
    bool HasContactReceivers(const Rigidbody2D* body, uint32_t step);

    Vec2 offset_{};
    bool isTrigger_ = false;
    float friction_ = 0.4f;
    float bounciness_ = 0.0f;
    float density_ = 1.0f;
    bool usedByEffector_ = false;

    b2Body* body_ = nullptr;
    Rigidbody2D* rigidbody_ = nullptr;
    PlatformEffector2D* platform_ = nullptr;
    std::vector<b2Fixture*> fixtures_;
    std::vector<uint32_t> contactPairs_;
    bool registered_ = false;
    bool ownsBody_ = false;
    bool offsetFromBody_ = false;
    bool builtAsTrigger_ = false;
    Vec2 builtScale_{1.0f, 1.0f};
    uint64_t builtPoseSignature_ = 0;
    uint32_t syncedVersion_ = 0;
    int filteredLayer_ = 0;

    // Which components the receiving objects held when receivers were last counted.
    struct ReceiverSignature {
        const void* ownObject = nullptr;
        std::size_t ownCount = 0;
        const void* ownLast = nullptr;
        const void* bodyObject = nullptr;
        std::size_t bodyCount = 0;
        const void* bodyLast = nullptr;
        bool operator==(const ReceiverSignature&) const = default;
    };
    ReceiverSignature receiverSignature_;
    bool hasReceivers_ = false;
    uint32_t receiversCheckedStep_ = 0;
    const Rigidbody2D* receiversCheckedBody_ = nullptr;
};

}  // namespace eng
