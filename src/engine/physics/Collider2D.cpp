/*
 * Keeps a collider's Box2D fixtures in step with its fields and its object's transform. Attach
 * puts it on the nearest active Rigidbody2D up the parent chain or on a static body of its own,
 * and BuildFixtures turns the subclass's shapes into fixtures. Setters lead to Rebuild, while the
 * two Sync methods compare the object with values stored at build time and move, rebuild or rehome
 * as needed. Whoever drops fixtures chooses through PairRelease whether tracked contact pairs send
 * exits, are forgotten or stay with the tracker.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstring>

#include "engine/Archive.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/physics/Box2DBridge.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PlatformEffector2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/ShapeBuilder.h"

namespace eng {
namespace {

constexpr float kDefaultFriction = 0.4f;
constexpr float kDefaultDensity = 1.0f;  // kg/m^2

// An item that is not in the list is ignored, and the others keep their order.
template <typename T>
void EraseOne(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) {
        list.erase(it);
    }
}

// FNV-1a over raw bytes: cheap to compare every step, and exact (a changed bit is a change).
class PoseHash {
public:
    template <typename T>
    void Add(const T& value) {
        // Hashes the stored bytes, not the numeric value, so 0.0 and -0.0 count as different.
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (unsigned char byte : bytes) {
            hash_ = (hash_ ^ byte) * 1099511628211ull;
        }
    }
    uint64_t value() const { return hash_; }

private:
    uint64_t hash_ = 14695981039346656037ull;
};

bool HoldsReceiver(const GameObject& object) {
    return std::any_of(object.components().begin(), object.components().end(),
                       [](const auto& component) { return component->ReceivesContacts(); });
}

// `bad` is set but never cleared, so one flag can gather the result of several calls.
float UsableOr(float value, float fallback, float minimum, bool& bad) {
    if (!std::isfinite(value) || value < minimum) {
        bad = true;
        return fallback;
    }
    return value;
}

}  // namespace

// Destruction sends no exits. Pairs can outlast the body, so they are dropped from the tracker
// even when there is nothing to detach.
Collider2D::~Collider2D() {
    if (body_ != nullptr) {
        Detach(PairRelease::Forget);
    } else if (!contactPairs_.empty()) {
        physics().tracker_.DropCollider(*this, false);
    }
}

PhysicsWorld& Collider2D::physics() const {
    return world().physics();
}

std::string Collider2D::Describe() const {
    return fmt::format("{} on '{}'", TypeName(), gameObject().Path());
}

void Collider2D::Reflect(Archive& archive) {
    archive.Field("offset", offset_);
    archive.Field("isTrigger", isTrigger_);
    archive.Field("friction", friction_);
    archive.Field("bounciness", bounciness_);
    archive.Field("density", density_);
    archive.Field("usedByEffector", usedByEffector_);
    ReflectShape(archive);
    // Only reading changes the fields, so writing leaves the fixtures alone.
    if (archive.isReading()) {
        Refresh();
    }
}

void Collider2D::SetOffset(Vec2 offset) {
    offset_ = offset;
    Refresh();
}

void Collider2D::SetIsTrigger(bool isTrigger) {
    isTrigger_ = isTrigger;
    Refresh();
}

void Collider2D::SetFriction(float friction) {
    friction_ = friction;
    Refresh();
}

void Collider2D::SetBounciness(float bounciness) {
    bounciness_ = bounciness;
    Refresh();
}

void Collider2D::SetDensity(float density) {
    density_ = density;
    Refresh();
}

void Collider2D::SetUsedByEffector(bool used) {
    // No rebuild: the flag is not part of a fixture, and AreaEffector2D reads it each time it
    // applies forces.
    usedByEffector_ = used;
}

void Collider2D::OnEnable() {
    registered_ = true;
    Attach();
}

void Collider2D::OnDisable() {
    registered_ = false;
    Detach(PairRelease::SendExits);
}

// Starts at the collider's own object. A disabled or dying body does not stop the search, so a
// body further up can take over.
Rigidbody2D* Collider2D::FindRigidbody() const {
    for (const GameObject* node = &gameObject(); node != nullptr; node = node->parent()) {
        Rigidbody2D* body = node->GetComponent<Rigidbody2D>();
        if (body != nullptr && body->isActiveAndEnabled() && !body->isDestroying()) {
            return body;
        }
    }
    return nullptr;
}

void Collider2D::Attach() {
    if (body_ != nullptr) {
        return;
    }
    PhysicsWorld& world = physics();
    Rigidbody2D* body = FindRigidbody();
    // If the found Rigidbody2D cannot provide a body, the collider falls back to a static one of
    // its own.
    if (body != nullptr && body->EnsureBody()) {
        body_ = body->body_;
        rigidbody_ = body;
        body->colliders_.push_back(this);
        // On a child of the body's object the collider can move relative to the body, so it joins
        // the list of colliders whose offset pose has to be watched.
        offsetFromBody_ = &body->gameObject() != &gameObject();
        if (offsetFromBody_) {
            world.offsetColliders_.push_back(this);
        }
    } else {
        Vec2 position = gameObject().position();
        float rotation = gameObject().rotation();
        if (!IsUsable(position) || !IsUsable(rotation)) {
            Log::Error("{} is placed at an unusable position; it stays at the origin", Describe());
            position = {};
            rotation = 0.0f;
        }
        b2BodyDef definition;
        definition.type = b2_staticBody;
        definition.position = ToB2(position);
        definition.angle = rotation * kDegToRad;
        body_ = world.box2d_->CreateBody(&definition);
        ownsBody_ = true;
        world.ownBodyColliders_.push_back(this);
    }
    syncedVersion_ = gameObject().transformVersion();
    filteredLayer_ = gameObject().layer;
    LinkPlatformEffector();
    BuildFixtures();
    if (rigidbody_ != nullptr) {
        rigidbody_->UpdateMass();
    }
}

void Collider2D::Detach(PairRelease release) {
    if (body_ == nullptr) {
        // Without a body there are no fixtures to release, but the tracker may still hold pairs.
        if (release != PairRelease::Reconcile) {
            physics().tracker_.DropCollider(*this, release == PairRelease::SendExits);
        }
    } else {
        ReleaseShapes(release);
        // Copied because UnlinkFromBody clears rigidbody_, and the mass must be updated after this
        // collider has left the body's list.
        Rigidbody2D* body = rigidbody_;
        UnlinkFromBody();
        if (body != nullptr) {
            body->UpdateMass();
        }
    }
    // Exits go out last, so whatever they trigger finds the collider already detached.
    if (release == PairRelease::SendExits) {
        physics().tracker_.FlushExits();
    }
}

void Collider2D::ReleaseShapes(PairRelease release) {
    for (b2Fixture* fixture : fixtures_) {
        body_->DestroyFixture(fixture);
    }
    fixtures_.clear();
    // Reconcile leaves the tracked pairs in place, so replacing fixtures does not by itself end a
    // contact.
    if (release != PairRelease::Reconcile) {
        physics().tracker_.DropCollider(*this, release == PairRelease::SendExits);
    }
}

// Expects the fixtures to be released already. An own static body is destroyed; a Rigidbody2D's
// body stays and only loses this collider from its lists.
void Collider2D::UnlinkFromBody() {
    PhysicsWorld& world = physics();
    if (ownsBody_) {
        EraseOne(world.ownBodyColliders_, this);
        world.DestroyBody(body_);
    } else if (rigidbody_ != nullptr) {
        EraseOne(rigidbody_->colliders_, this);
        if (offsetFromBody_) {
            EraseOne(world.offsetColliders_, this);
        }
    }
    body_ = nullptr;
    rigidbody_ = nullptr;
    platform_ = nullptr;
    ownsBody_ = false;
    offsetFromBody_ = false;
}

// Only forgets the pointer and does not destroy the fixture, so ReleaseShapes will not destroy it
// a second time.
void Collider2D::OnFixtureLost(b2Fixture& fixture) {
    std::erase(fixtures_, &fixture);
}

// Before the collider is attached a setter changes just the field, and Attach builds from the new
// value later.
void Collider2D::Refresh() {
    if (registered_ && body_ != nullptr) {
        Rebuild();
    }
}

void Collider2D::Rebuild() {
    if (body_ == nullptr) {
        return;
    }
    // A trigger turning solid (or back) is a different kind of contact: end the old ones now.
    bool kindChanged = builtAsTrigger_ != isTrigger_;
    ReleaseShapes(kindChanged ? PairRelease::SendExits : PairRelease::Reconcile);
    // An own body takes the object's current pose along with the new shapes; if that pose is
    // unusable, the body keeps its old one.
    if (ownsBody_) {
        Vec2 position = gameObject().position();
        float rotation = gameObject().rotation();
        if (IsUsable(position) && IsUsable(rotation)) {
            body_->SetTransform(ToB2(position), rotation * kDegToRad);
        }
    }
    syncedVersion_ = gameObject().transformVersion();
    LinkPlatformEffector();
    BuildFixtures();
    if (rigidbody_ != nullptr) {
        rigidbody_->UpdateMass();
    }
    // Flushed only when the new fixtures and the mass are in place.
    if (kindChanged) {
        physics().tracker_.FlushExits();
    }
}

ShapeFrame Collider2D::ComputeFrame() const {
    ShapeFrame frame;
    frame.scale = gameObject().lossyScale();
    // Fixtures live in the body's space, so a child collider needs its pose relative to the body:
    // with an unrotated body at (10, 5) and the collider at (12, 5), the translation is (2, 0).
    if (offsetFromBody_) {
        const GameObject& bodyObject = rigidbody_->gameObject();
        float bodyRotation = bodyObject.rotation();
        Vec2 relative = (gameObject().position() - bodyObject.position()).Rotated(-bodyRotation);
        frame.rotation.Set((gameObject().rotation() - bodyRotation) * kDegToRad);
        frame.translation = ToB2(relative);
    }
    return frame;
}

// Covers each node from the collider up to, but not including, the body's object, plus that
// object's scale. Moving or turning the body itself leaves the value unchanged, while reparenting
// shows up through the node addresses. Needs a rigidbody_.
uint64_t Collider2D::OffsetPoseSignature() const {
    PoseHash hash;
    const GameObject* bodyObject = &rigidbody_->gameObject();
    for (const GameObject* node = &gameObject(); node != nullptr && node != bodyObject;
         node = node->parent()) {
        hash.Add(node);
        hash.Add(node->localPosition());
        hash.Add(node->localRotation());
        hash.Add(node->localScale());
    }
    hash.Add(bodyObject->lossyScale());
    return hash.value();
}

void Collider2D::BuildFixtures() {
    ShapeBuilder builder(ComputeFrame(), Describe());
    BuildShapes(builder);
    // Shared by the three checks, so several bad values give one message; a good value is still
    // used next to a bad one.
    bool badMaterial = false;
    float friction = UsableOr(friction_, kDefaultFriction, 0.0f, badMaterial);
    float bounciness = UsableOr(bounciness_, 0.0f, 0.0f, badMaterial);
    float density = UsableOr(density_, kDefaultDensity, 0.0f, badMaterial);
    if (badMaterial) {
        Log::Error(
            "{} has a negative or unusable friction, bounciness or density; defaults are "
            "used",
            Describe());
    }
    for (const ShapeBuilder::Entry& entry : builder.shapes()) {
        b2FixtureDef definition;
        definition.shape = entry.shape;
        definition.friction = friction;
        definition.restitution = bounciness;
        // Lets overlapping shapes share the weight: a capsule's end circles have a scale of 0.5,
        // so density 2 becomes 1 for them.
        definition.density = density * entry.densityScale;
        definition.isSensor = isTrigger_;
        // ColliderOf reads this pointer back to get from a fixture to its collider.
        definition.userData.pointer = reinterpret_cast<uintptr_t>(this);
        // Box2D copies the shape, so the builder's shapes need not outlive this function.
        fixtures_.push_back(body_->CreateFixture(&definition));
    }
    // The values these fixtures were built from; Rebuild and the Sync methods compare against them
    // to see what changed.
    builtAsTrigger_ = isTrigger_;
    builtScale_ = gameObject().lossyScale();
    builtPoseSignature_ = offsetFromBody_ ? OffsetPoseSignature() : 0;
}

void Collider2D::Refilter() {
    filteredLayer_ = gameObject().layer;
    for (b2Fixture* fixture : fixtures_) {
        // Makes Box2D check the fixture's existing contacts against the filter again and look for
        // new pairs, without a rebuild.
        fixture->Refilter();
    }
}

void Collider2D::SyncOwnBody() {
    const GameObject& object = gameObject();
    if (object.layer != filteredLayer_) {
        Refilter();
    }
    // The layer is compared before this early return because it is checked separately from the
    // transform version.
    if (object.transformVersion() == syncedVersion_) {
        return;
    }
    // Stored before the pose is checked, so an unusable position is reported once per change, not
    // on every call.
    syncedVersion_ = object.transformVersion();
    if (FindRigidbody() != nullptr) {
        Rehome();  // moved under a body
        return;
    }
    // Scale is baked into the shapes, so a new scale needs new fixtures, whereas a plain move only
    // shifts the body.
    if (object.lossyScale() != builtScale_) {
        Rebuild();
        return;
    }
    Vec2 position = object.position();
    float rotation = object.rotation();
    if (!IsUsable(position) || !IsUsable(rotation)) {
        Log::Error("{} was moved to an unusable position; it stays where it was", Describe());
        return;
    }
    body_->SetTransform(ToB2(position), rotation * kDegToRad);
    // Bodies asleep on a moved collider would otherwise hang in the air.
    for (b2ContactEdge* edge = body_->GetContactList(); edge != nullptr; edge = edge->next) {
        edge->other->SetAwake(true);
    }
}

void Collider2D::SyncOffsetPose() {
    if (gameObject().layer != filteredLayer_) {
        Refilter();
    }
    if (OffsetPoseSignature() != builtPoseSignature_) {
        // Reached only when the pose signature differs. The same body means the shapes just need
        // building at the new offset; another body, or none, means attaching afresh.
        if (FindRigidbody() != rigidbody_) {
            Rehome();  // moved out from under its body, or under a nearer one
        } else {
            Rebuild();
        }
    }
}

// Reconcile keeps the tracked pairs across the change of body, and no exits are flushed here.
void Collider2D::Rehome() {
    Detach(PairRelease::Reconcile);
    Attach();
}

void Collider2D::LinkPlatformEffector() {
    PlatformEffector2D* platform = gameObject().GetComponent<PlatformEffector2D>();
    // A disabled effector counts as none. The link is refreshed on attach and on rebuild.
    platform_ = platform != nullptr && platform->isActiveAndEnabled() ? platform : nullptr;
}

// Answers from two caches. A repeated question for the same body within one step returns at once;
// step 0 skips that shortcut. Otherwise the components are scanned only if the signature differs,
// that is, the objects, their component counts or their last components.
bool Collider2D::HasContactReceivers(const Rigidbody2D* body, uint32_t step) {
    if (step != 0 && step == receiversCheckedStep_ && body == receiversCheckedBody_) {
        return hasReceivers_;
    }
    receiversCheckedStep_ = step;
    receiversCheckedBody_ = body;
    const GameObject& own = gameObject();
    const GameObject* bodyObject = body != nullptr ? &body->gameObject() : nullptr;
    ReceiverSignature signature;
    signature.ownObject = &own;
    signature.ownCount = own.components().size();
    signature.ownLast = own.components().empty() ? nullptr : own.components().back().get();
    signature.bodyObject = bodyObject;
    if (bodyObject != nullptr) {
        signature.bodyCount = bodyObject->components().size();
        signature.bodyLast =
            bodyObject->components().empty() ? nullptr : bodyObject->components().back().get();
    }
    if (!(signature == receiverSignature_)) {
        receiverSignature_ = signature;
        hasReceivers_ = HoldsReceiver(own) ||
                        (bodyObject != nullptr && bodyObject != &own && HoldsReceiver(*bodyObject));
    }
    return hasReceivers_;
}

Rect Collider2D::bounds() const {
    // Without fixtures the result is an empty rectangle at the object's position.
    if (fixtures_.empty()) {
        Vec2 at = gameObject().position();
        return {at.x, at.y, 0.0f, 0.0f};
    }
    // b2Vec2's constructor leaves its members unset, so zero them before the first Combine.
    b2AABB total;
    total.lowerBound.SetZero();
    total.upperBound.SetZero();
    bool first = true;
    for (const b2Fixture* fixture : fixtures_) {
        const b2Shape* shape = fixture->GetShape();
        for (int32 child = 0; child < shape->GetChildCount(); ++child) {
            b2AABB box;
            shape->ComputeAABB(&box, body_->GetTransform(), child);
            // The first box replaces the zeroed total; combining with it would stretch the bounds
            // to the world origin.
            if (first) {
                total = box;
                first = false;
            } else {
                total.Combine(box);
            }
        }
    }
    // Turns corners into position and size: (1, 2) to (4, 3) becomes x 1, y 2, width 3, height 1.
    return {total.lowerBound.x, total.lowerBound.y, total.upperBound.x - total.lowerBound.x,
            total.upperBound.y - total.lowerBound.y};
}

Vec2 Collider2D::ClosestPoint(Vec2 point) const {
    // With no fixtures or an unusable point there is nothing to measure, so the caller gets its
    // own point back.
    if (fixtures_.empty() || !IsUsable(point)) {
        return point;
    }
    b2Vec2 target = ToB2(point);
    b2DistanceProxy pointProxy;
    pointProxy.Set(&target, 1, 0.0f);
    float bestDistance = std::numeric_limits<float>::infinity();
    Vec2 best = point;
    for (const b2Fixture* fixture : fixtures_) {
        // A point inside any fixture is its own closest point, so the search can stop.
        if (fixture->TestPoint(target)) {
            return point;
        }
        const b2Shape* shape = fixture->GetShape();
        for (int32 child = 0; child < shape->GetChildCount(); ++child) {
            b2DistanceInput input;
            input.proxyA.Set(shape, child);
            input.proxyB = pointProxy;
            input.transformA = body_->GetTransform();
            // The target is already in world space, so only the shape needs a transform.
            input.transformB.SetIdentity();
            // Measures to the rounded outer surface, so a circle's radius or a box's edge radius
            // counts.
            input.useRadii = true;
            b2SimplexCache cache;
            // b2Distance reads the cache as a starting guess; a count of zero tells it there is
            // none.
            cache.count = 0;
            b2DistanceOutput output;
            b2Distance(&output, &cache, &input);
            if (output.distance < bestDistance) {
                bestDistance = output.distance;
                best = FromB2(output.pointA);
            }
        }
    }
    return best;
}

bool Collider2D::OverlapPoint(Vec2 point) const {
    // A disabled body overlaps nothing, even while its fixtures still exist.
    if (body_ == nullptr || !body_->IsEnabled() || !IsUsable(point)) {
        return false;
    }
    return std::any_of(fixtures_.begin(), fixtures_.end(),
                       [&](const b2Fixture* f) { return f->TestPoint(ToB2(point)); });
}

bool Collider2D::IsTouching(const Collider2D& other) const {
    // Answered from the tracker's pairs, not by a new geometry test.
    return physics().tracker_.IsTouching(*this, other);
}

bool Collider2D::IsTouchingLayers(LayerMask mask) const {
    return physics().tracker_.IsTouchingLayers(*this, mask);
}

}  // namespace eng
