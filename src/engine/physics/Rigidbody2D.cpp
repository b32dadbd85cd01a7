/*
 * Ties one Box2D body to a game object while the component is enabled. EnsureBody makes the body
 * from the object's pose and the stored velocities; ReleaseBody saves the velocities and destroys
 * it. Before a step SyncFromTransform carries game changes and requested moves into the body;
 * after it FinishMoves restores the velocities and WriteToTransform copies the pose back. The
 * recorded transform version and local pose tell changes by game code from this class's own
 * writes.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "engine/Archive.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/physics/Box2DBridge.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {
namespace {

// Below this share of the body's inertia about its origin the central inertia is treated as
// zero: Box2D asserts on a non-positive inertia after removing the centre offset.
constexpr float kMinRelativeInertia = 1.0e-6f;

b2BodyType ToBodyType(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        case RigidbodyType2D::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

// Mass of the solid shapes at unit density, for bodies whose colliders have no density.
b2MassData AreaMassData(const b2Body& body) {
    // Braces would leave `center` unset: b2MassData is an aggregate and b2Vec2's constructor
    // does nothing. A body is made before its colliders join it, so with no shape at all that
    // stack garbage became its centre of mass, and any NaN in it its velocity.
    b2MassData total;
    total.mass = 0.0f;
    total.center.SetZero();
    total.I = 0.0f;
    b2Vec2 weightedCenter{0.0f, 0.0f};
    for (const b2Fixture* fixture = body.GetFixtureList(); fixture != nullptr;
         fixture = fixture->GetNext()) {
        b2Shape::Type type = fixture->GetType();
        // Edges and chains enclose no area and so have no mass to add.
        if (type != b2Shape::e_polygon && type != b2Shape::e_circle) {
            continue;
        }
        b2MassData part;
        fixture->GetShape()->ComputeMass(&part, 1.0f);
        total.mass += part.mass;
        // ComputeMass gives inertia about the body's origin, not the shape's centre, so the parts
        // can simply be summed.
        total.I += part.I;
        weightedCenter += part.mass * part.center;
    }
    if (total.mass > 0.0f) {
        // The mass-weighted mean: masses 1 and 3 at x = 0 and x = 2 give 6 / 4 = 1.5. Without any
        // solid shape the centre stays at the origin.
        total.center = (1.0f / total.mass) * weightedCenter;
    }
    return total;
}

}  // namespace

TOVARRA_REGISTER_COMPONENT(Rigidbody2D);

Rigidbody2D::~Rigidbody2D() {
    if (body_ != nullptr) {
        // On destruction pairs are released with Forget instead of SendExits, and the colliders
        // are not attached to another body.
        ReleaseBody(false);
    }
}

PhysicsWorld& Rigidbody2D::physics() const {
    return world().physics();
}

void Rigidbody2D::Reflect(Archive& archive) {
    archive.Field("bodyType", bodyType_);
    archive.Field("simulated", simulated_);
    archive.Field("useAutoMass", useAutoMass_);
    archive.Field("mass", mass_);
    archive.Field("gravityScale", gravityScale_);
    archive.Field("linearDrag", linearDrag_);
    archive.Field("angularDrag", angularDrag_);
    archive.Field("fixedRotation", fixedRotation_);
    archive.Field("collisionDetection", collisionDetection_);
    // Without a body the fields just wait: EnsureBody applies them when it creates one.
    if (archive.isReading() && body_ != nullptr) {
        ApplySettings();
    }
}

void Rigidbody2D::OnEnable() {
    if (EnsureBody()) {
        AdoptColliders();
    }
}

void Rigidbody2D::OnDisable() {
    if (body_ != nullptr) {
        ReleaseBody(true);
    }
}

bool Rigidbody2D::EnsureBody() {
    if (body_ != nullptr) {
        return true;
    }
    // No body is made for a disabled or dying component, so callers must check the result before
    // using body_.
    if (!isActiveAndEnabled() || isDestroying()) {
        return false;
    }
    GameObject& object = gameObject();
    Vec2 position = object.position();
    float rotation = object.rotation();
    if (!IsUsable(position) || !IsUsable(rotation)) {
        Log::Error("Rigidbody2D on '{}' is placed at an unusable position; it starts at the origin",
                   object.Path());
        position = {};
        rotation = 0.0f;
    }
    b2BodyDef definition;
    definition.type = ToBodyType(bodyType_);
    definition.position = eng::ToB2(position);
    definition.angle = rotation * kDegToRad;
    // Velocities kept by ReleaseBody or set while there was no body take effect here. Angular
    // values are degrees on this class's side and radians in Box2D.
    definition.linearVelocity = eng::ToB2(storedVelocity_);
    definition.angularVelocity = storedAngularVelocity_ * kDegToRad;
    definition.enabled = simulated_;
    definition.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = physics().box2d_->CreateBody(&definition);
    physics().AddBody(*this);
    // Marks the current pose as known, so the first SyncFromTransform does not take it for a
    // change.
    RecordSyncedTransform();
    syncedScale_ = object.lossyScale();
    filteredLayer_ = object.layer;
    needsWriteBack_ = false;
    // Until the first step has run, SyncFromTransform follows every transform change, a parent's
    // included, so an object can still be placed after it is enabled.
    stepped_ = false;
    ApplySettings();
    return true;
}

void Rigidbody2D::AdoptColliders() {
    for (Collider2D* collider : gameObject().GetComponentsInChildren<Collider2D>()) {
        // The search covers the whole subtree, so FindRigidbody has to confirm that a collider
        // belongs to this body and not to another one.
        if (collider->registered_ && collider->rigidbody_ != this &&
            collider->FindRigidbody() == this) {
            collider->Rehome();
        }
    }
}

void Rigidbody2D::ReleaseBody(bool rehomeColliders) {
    PhysicsWorld& world = physics();
    // Has to happen while body_ is still set, because both getters read the live body then.
    storedVelocity_ = velocity();
    storedAngularVelocity_ = angularVelocity();
    auto release =
        rehomeColliders ? Collider2D::PairRelease::SendExits : Collider2D::PairRelease::Forget;
    // Handles rather than pointers, since a collider may be gone once the exits have been flushed.
    std::vector<Handle<Collider2D>> released;
    // The loop runs over a moved-out list, so changes that the calls below make to colliders_
    // cannot disturb it.
    std::vector<Collider2D*> colliders = std::move(colliders_);
    colliders_.clear();
    for (Collider2D* collider : colliders) {
        collider->ReleaseShapes(release);
        collider->UnlinkFromBody();
        released.emplace_back(collider);
    }
    world.RemoveBody(*this);
    // Destroying a body also destroys its fixtures, so the colliders must have let go of their
    // shapes by now.
    world.DestroyBody(body_);
    body_ = nullptr;
    movePending_ = rotatePending_ = moveActive_ = false;
    if (!rehomeColliders) {
        return;
    }
    // Runs after body_ is cleared, so code reached from the flush finds this component without a
    // body.
    world.tracker_.FlushExits();
    // Colliders still enabled fall back to a parent's body or to bodies of their own.
    for (const Handle<Collider2D>& handle : released) {
        Collider2D* collider = handle.Get();
        // A collider that was disabled in the meantime, or has already found a body, is left as it
        // is.
        if (collider != nullptr && collider->registered_ && collider->isActiveAndEnabled() &&
            collider->body_ == nullptr) {
            collider->Attach();
        }
    }
}

// Corrects bad values in the fields even without a body, then pushes all of them into the body if
// there is one.
void Rigidbody2D::ApplySettings() {
    const std::string where = gameObject().Path();
    // The finite check is needed besides the comparison: NaN is not <= 0 and would slip through.
    if (!std::isfinite(mass_) || mass_ <= 0.0f) {
        Log::Error("Rigidbody2D on '{}' has a mass that is not a positive number; 1 is used",
                   where);
        mass_ = 1.0f;
    }
    if (!std::isfinite(gravityScale_)) {
        Log::Error("Rigidbody2D on '{}' has an unusable gravity scale; 1 is used", where);
        gravityScale_ = 1.0f;
    }
    if (!std::isfinite(linearDrag_) || linearDrag_ < 0.0f) {
        Log::Error("Rigidbody2D on '{}' has a negative or unusable linear drag; 0 is used", where);
        linearDrag_ = 0.0f;
    }
    if (!std::isfinite(angularDrag_) || angularDrag_ < 0.0f) {
        Log::Error("Rigidbody2D on '{}' has a negative or unusable angular drag; 0 is used", where);
        angularDrag_ = 0.0f;
    }
    if (body_ == nullptr) {
        return;
    }
    if (body_->GetType() != ToBodyType(bodyType_)) {
        body_->SetType(ToBodyType(bodyType_));
    }
    body_->SetLinearDamping(linearDrag_);
    body_->SetAngularDamping(angularDrag_);
    body_->SetGravityScale(gravityScale_);
    body_->SetFixedRotation(fixedRotation_);
    body_->SetBullet(collisionDetection_ == CollisionDetectionMode2D::Continuous);
    SetSimulated(simulated_);
    // Goes last because SetType and SetFixedRotation make Box2D recompute the mass from the
    // fixtures, which would replace a mass set by hand.
    UpdateMass();
}

// Has to run again whenever the shapes, the type or the rotation lock change, as each of them
// alters the mass data.
void Rigidbody2D::UpdateMass() {
    if (body_ == nullptr || body_->GetType() != b2_dynamicBody) {
        return;
    }
    // Gives the mass that follows from the collider densities. With useAutoMass_ that is the final
    // result; otherwise it supplies only the centre and the distribution that mass_ is spread
    // over.
    body_->ResetMassData();
    if (useAutoMass_) {
        return;
    }
    b2MassData shape;
    body_->GetMassData(&shape);
    if (shape.mass <= 0.0f) {
        shape = AreaMassData(*body_);
    }
    b2MassData result;
    result.mass = mass_;
    result.center = shape.center;
    result.I = 0.0f;
    if (shape.mass > 0.0f) {
        float centerSquared = b2Dot(shape.center, shape.center);
        // GetMassData reports inertia about the origin, so the centre offset is removed before
        // scaling. A 1 x 1 box of mass 1 centred at x = 2 has 4.167; minus 1 * 4 leaves 0.167, and
        // mass_ 3 makes it 0.5. The offset is then put back for the new mass: 0.5 + 3 * 4 = 12.5,
        // as SetMassData subtracts it again.
        float centralInertia = (shape.I - shape.mass * centerSquared) * (mass_ / shape.mass);
        // With fixed rotation the central part is zero apart from rounding, so result.I stays 0
        // and torque cannot turn the body.
        if (centralInertia > kMinRelativeInertia * (1.0f + mass_ * centerSquared)) {
            result.I = centralInertia + mass_ * centerSquared;
        }
    }
    body_->SetMassData(&result);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    bodyType_ = type;
    if (body_ != nullptr && body_->GetType() != ToBodyType(type)) {
        body_->SetType(ToBodyType(type));
        // SetType has just reset the mass from the fixtures, so a mass set by hand must be put
        // back.
        UpdateMass();
    }
}

void Rigidbody2D::SetSimulated(bool simulated) {
    simulated_ = simulated;
    // ApplySettings calls this with the current value each time, so an unchanged state must not
    // drop any contacts.
    if (body_ == nullptr || body_->IsEnabled() == simulated) {
        return;
    }
    body_->SetEnabled(simulated);
    if (!simulated) {
        for (Collider2D* collider : colliders_) {
            // Box2D destroys the contacts of a disabled body, so the tracker has to let go of its
            // pairs too. The flush waits until every collider has been dropped.
            physics().tracker_.DropCollider(*collider, true);
        }
        physics().tracker_.FlushExits();
    }
}

void Rigidbody2D::SetUseAutoMass(bool useAutoMass) {
    useAutoMass_ = useAutoMass;
    UpdateMass();
}

float Rigidbody2D::mass() const {
    // Box2D reports mass 0 for static and kinematic bodies, so those return the configured value.
    return body_ != nullptr && body_->GetType() == b2_dynamicBody ? body_->GetMass() : mass_;
}

void Rigidbody2D::SetMass(float mass) {
    mass_ = mass;
    ApplySettings();
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    ApplySettings();
}

void Rigidbody2D::SetLinearDrag(float drag) {
    linearDrag_ = drag;
    ApplySettings();
}

void Rigidbody2D::SetAngularDrag(float drag) {
    angularDrag_ = drag;
    ApplySettings();
}

void Rigidbody2D::SetFixedRotation(bool fixed) {
    fixedRotation_ = fixed;
    if (body_ != nullptr) {
        body_->SetFixedRotation(fixed);
        // Changing the lock makes Box2D recompute the mass data, which loses a mass set by hand.
        UpdateMass();
    }
}

void Rigidbody2D::SetCollisionDetection(CollisionDetectionMode2D mode) {
    collisionDetection_ = mode;
    if (body_ != nullptr) {
        body_->SetBullet(mode == CollisionDetectionMode2D::Continuous);
    }
}

Vec2 Rigidbody2D::velocity() const {
    return body_ != nullptr ? FromB2(body_->GetLinearVelocity()) : storedVelocity_;
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
    if (!IsUsable(velocity)) {
        Log::Error("Rigidbody2D on '{}' was given an unusable velocity", gameObject().Path());
        return;
    }
    if (body_ != nullptr) {
        body_->SetLinearVelocity(eng::ToB2(velocity));
    } else {
        // The stored value counts only while there is no body; ReleaseBody overwrites it with the
        // body's own velocity.
        storedVelocity_ = velocity;
    }
}

float Rigidbody2D::angularVelocity() const {
    return body_ != nullptr ? body_->GetAngularVelocity() * kRadToDeg : storedAngularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!IsUsable(degreesPerSecond)) {
        Log::Error("Rigidbody2D on '{}' was given an unusable angular velocity",
                   gameObject().Path());
        return;
    }
    if (body_ != nullptr) {
        body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
    } else {
        storedAngularVelocity_ = degreesPerSecond;
    }
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    // A force through the centre of mass adds no spin.
    AddForceAtPosition(force, worldCenterOfMass(), mode);
}

void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode) {
    if (body_ == nullptr) {
        return;
    }
    if (!IsUsable(force) || !IsUsable(worldPoint)) {
        Log::Error("Rigidbody2D on '{}' was given an unusable force", gameObject().Path());
        return;
    }
    if (mode == ForceMode2D::Impulse) {
        // An impulse changes the velocity at once, while a force is collected and acts over the
        // next step. The last argument wakes a sleeping body, which would otherwise ignore the
        // push.
        body_->ApplyLinearImpulse(eng::ToB2(force), eng::ToB2(worldPoint), true);
    } else {
        body_->ApplyForce(eng::ToB2(force), eng::ToB2(worldPoint), true);
    }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (body_ == nullptr) {
        return;
    }
    if (!IsUsable(torque)) {
        Log::Error("Rigidbody2D on '{}' was given an unusable torque", gameObject().Path());
        return;
    }
    if (mode == ForceMode2D::Impulse) {
        body_->ApplyAngularImpulse(torque, true);
    } else {
        body_->ApplyTorque(torque, true);
    }
}

// Only records the target. The body travels during the step after the next SyncFromTransform, and
// a second call before that replaces the first.
void Rigidbody2D::MovePosition(Vec2 position) {
    if (!IsUsable(position)) {
        Log::Error("Rigidbody2D on '{}' was asked to move to an unusable position",
                   gameObject().Path());
        return;
    }
    moveTarget_ = position;
    movePending_ = true;
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (!IsUsable(degrees)) {
        Log::Error("Rigidbody2D on '{}' was asked to turn to an unusable angle",
                   gameObject().Path());
        return;
    }
    rotateTarget_ = degrees;
    rotatePending_ = true;
}

Vec2 Rigidbody2D::position() const {
    return body_ != nullptr ? FromB2(body_->GetPosition()) : gameObject().position();
}

float Rigidbody2D::rotation() const {
    return body_ != nullptr ? body_->GetAngle() * kRadToDeg : gameObject().rotation();
}

void Rigidbody2D::SetPosition(Vec2 position) {
    if (!IsUsable(position)) {
        Log::Error("Rigidbody2D on '{}' was moved to an unusable position", gameObject().Path());
        return;
    }
    gameObject().SetPosition(position);
    if (body_ != nullptr) {
        Teleport(position, rotation());
        // Recorded after the write, or the next SyncFromTransform would see a changed version and
        // teleport the body again.
        RecordSyncedTransform();
    }
}

void Rigidbody2D::SetRotation(float degrees) {
    if (!IsUsable(degrees)) {
        Log::Error("Rigidbody2D on '{}' was turned to an unusable angle", gameObject().Path());
        return;
    }
    gameObject().SetRotation(degrees);
    if (body_ != nullptr) {
        Teleport(position(), degrees);
        RecordSyncedTransform();
    }
}

Vec2 Rigidbody2D::worldCenterOfMass() const {
    return body_ != nullptr ? FromB2(body_->GetWorldCenter()) : gameObject().position();
}

Vec2 Rigidbody2D::GetPointVelocity(Vec2 worldPoint) const {
    if (body_ == nullptr || !IsUsable(worldPoint)) {
        // Without a body the answer is zero, even if a stored velocity is waiting.
        return {};
    }
    return FromB2(body_->GetLinearVelocityFromWorldPoint(eng::ToB2(worldPoint)));
}

bool Rigidbody2D::IsTouching(const Collider2D& other) const {
    for (const Collider2D* collider : colliders_) {
        if (collider->IsTouching(other)) {
            return true;
        }
    }
    return false;
}

bool Rigidbody2D::IsTouchingLayers(LayerMask mask) const {
    for (const Collider2D* collider : colliders_) {
        if (collider->IsTouchingLayers(mask)) {
            return true;
        }
    }
    return false;
}

bool Rigidbody2D::IsSleeping() const {
    return body_ != nullptr && !body_->IsAwake();
}

void Rigidbody2D::Sleep() {
    if (body_ != nullptr) {
        body_->SetAwake(false);
    }
}

void Rigidbody2D::WakeUp() {
    if (body_ != nullptr) {
        body_->SetAwake(true);
    }
}

void Rigidbody2D::Teleport(Vec2 position, float degrees) {
    if (!IsUsable(position) || !IsUsable(degrees)) {
        // Logged once per component, so code that keeps setting a bad pose does not flood the log.
        if (!reportedBadPose_) {
            Log::Error("Rigidbody2D on '{}' was moved to an unusable position; the body stays",
                       gameObject().Path());
            reportedBadPose_ = true;
        }
        return;
    }
    body_->SetTransform(eng::ToB2(position), degrees * kDegToRad);
    if (bodyType_ == RigidbodyType2D::Dynamic) {
        body_->SetAwake(true);
    } else {
        // Bodies asleep on a moved platform would otherwise hang in the air where it used to be.
        WakeTouchingBodies();
    }
}

void Rigidbody2D::WakeTouchingBodies() {
    // Box2D drops outdated contacts only when it steps, so after a teleport this list still names
    // the bodies at the old place. It also holds pairs whose bounds merely overlap.
    for (b2ContactEdge* edge = body_->GetContactList(); edge != nullptr; edge = edge->next) {
        edge->other->SetAwake(true);
    }
}

void Rigidbody2D::SyncFromTransform(float deltaSeconds) {
    GameObject& object = gameObject();
    if (object.layer != filteredLayer_) {
        filteredLayer_ = object.layer;
        for (Collider2D* collider : colliders_) {
            // Colliders on child objects filter by their own object's layer, so this change does
            // not concern them.
            if (&collider->gameObject() == &object) {
                collider->Refilter();
            }
        }
    }
    if (object.transformVersion() != syncedVersion_) {
        syncedVersion_ = object.transformVersion();
        // The local pose stays equal when only a parent moved, although the version changes. That
        // is how the two cases are told apart.
        bool movedItself = object.localPosition() != syncedLocalPosition_ ||
                           object.localRotation() != syncedLocalRotation_;
        syncedLocalPosition_ = object.localPosition();
        syncedLocalRotation_ = object.localRotation();
        // Static and kinematic bodies follow their parents. A dynamic body that has stepped
        // ignores a parent's move: if the parent shifts by 1 m, the body stays and the object is
        // written back to it.
        if (movedItself || !stepped_ || bodyType_ != RigidbodyType2D::Dynamic) {
            Teleport(object.position(), object.rotation());
        } else {
            needsWriteBack_ = true;  // only a parent moved: the body stays where physics put it
        }
        Vec2 scale = object.lossyScale();
        if (scale != syncedScale_) {
            syncedScale_ = scale;
            // A copy, because a rebuild may change colliders_ during the loop.
            std::vector<Collider2D*> colliders = colliders_;
            for (Collider2D* collider : colliders) {
                collider->Rebuild();
            }
        }
    }
    if (movePending_ || rotatePending_) {
        // Both velocities are saved even if just one kind of move is pending, since FinishMoves
        // restores both.
        velocityBeforeMove_ = velocity();
        angularVelocityBeforeMove_ = body_->GetAngularVelocity();
        if (movePending_) {
            b2Vec2 travel = eng::ToB2(moveTarget_) - body_->GetPosition();
            // The velocity that covers the distance in one step: 0.1 m in 0.02 s gives 5 m/s.
            // deltaSeconds must be above zero. Contacts, gravity and drag still act, so a dynamic
            // body can miss the target.
            body_->SetLinearVelocity((1.0f / deltaSeconds) * travel);
        }
        if (rotatePending_) {
            // Angles are not wrapped: from 350 degrees a target of 370 turns 20 forward, while a
            // target of 10 turns 340 back.
            float turn = rotateTarget_ * kDegToRad - body_->GetAngle();
            body_->SetAngularVelocity(turn / deltaSeconds);
        }
        body_->SetAwake(true);
        moveActive_ = true;
        movePending_ = rotatePending_ = false;
    }
}

void Rigidbody2D::FinishMoves() {
    stepped_ = true;
    if (!moveActive_) {
        return;
    }
    moveActive_ = false;
    // Drops the speed used for the move, and with it whatever the step added, so the body does not
    // fly on past its target.
    body_->SetLinearVelocity(eng::ToB2(velocityBeforeMove_));
    body_->SetAngularVelocity(angularVelocityBeforeMove_);
}

bool Rigidbody2D::WriteToTransform() {
    // A sleeping body has not moved, so its object is left alone unless a parent's move displaced
    // it. Static bodies are never written back.
    if (bodyType_ == RigidbodyType2D::Static || (!body_->IsAwake() && !needsWriteBack_)) {
        return false;
    }
    needsWriteBack_ = false;
    GameObject& object = gameObject();
    object.SetPosition(FromB2(body_->GetPosition()));
    float degrees = body_->GetAngle() * kRadToDeg;
    if (object.rotation() != degrees) {
        object.SetRotation(degrees);
    }
    RecordSyncedTransform();
    // True means that child objects were carried along by this write.
    return object.childCount() > 0;
}

void Rigidbody2D::RecordSyncedTransform() {
    const GameObject& object = gameObject();
    syncedVersion_ = object.transformVersion();
    syncedLocalPosition_ = object.localPosition();
    syncedLocalRotation_ = object.localRotation();
}

bool Rigidbody2D::ObjectMovedSinceWrite() const {
    // Compares the version only, so a parent's move counts here as well.
    return gameObject().transformVersion() != syncedVersion_;
}

}  // namespace eng
