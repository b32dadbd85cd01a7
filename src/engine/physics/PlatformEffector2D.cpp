/*
 * Decides for each contact of a one-way platform whether the body passes or is held. Enabling the
 * component points the object's own colliders at it, and disabling undoes that. PreSolve weighs
 * the contact normal and the body's speed along the platform's up direction. A contact let through
 * goes into passing_ and is disabled again on every later PreSolve until ForgetContact removes it.
 */
#include "engine/physics/PlatformEffector2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/Archive.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/physics/Box2DBridge.h"
#include "engine/physics/Collider2D.h"

namespace eng {
namespace {

// A contact normal exactly on the edge of the arc (a side face with the default 180 degrees)
// counts as outside, so bodies pass through the platform's ends.
constexpr float kArcEdgeTolerance = 1.0e-3f;

}  // namespace

TOVARRA_REGISTER_COMPONENT(PlatformEffector2D);

void PlatformEffector2D::Reflect(Archive& archive) {
    archive.Field("useOneWay", useOneWay);
    archive.Field("surfaceArc", surfaceArc);
    archive.Field("rotationalOffset", rotationalOffset);
    archive.Field("useColliderMask", useColliderMask);
    archive.Field("colliderMask", colliderMask);
}

void PlatformEffector2D::OnEnable() {
    LinkColliders(true);
}

void PlatformEffector2D::OnDisable() {
    LinkColliders(false);
    // With the links gone nothing here tracks these contacts further, so a later enable starts
    // with no remembered ones.
    passing_.clear();
}

void PlatformEffector2D::LinkColliders(bool link) {
    for (const auto& component : gameObject().components()) {
        if (auto* collider = dynamic_cast<Collider2D*>(component.get())) {
            if (link) {
                collider->platform_ = this;
            } else if (collider->platform_ == this) {
                // Only a link to this effector is cleared; one that another effector has set
                // stays.
                collider->platform_ = nullptr;
            }
        }
    }
}

// Must run before Box2D frees the contact: its allocator reuses addresses, so a stale entry could
// let a new, unrelated contact through.
void PlatformEffector2D::ForgetContact(b2Contact& contact) {
    std::erase(passing_, &contact);
}

void PlatformEffector2D::PreSolve(b2Contact& contact, bool platformIsA) {
    if (!useOneWay) {
        return;
    }
    b2Fixture* platformFixture = platformIsA ? contact.GetFixtureA() : contact.GetFixtureB();
    b2Fixture* otherFixture = platformIsA ? contact.GetFixtureB() : contact.GetFixtureA();
    if (useColliderMask && !colliderMask.Contains(ColliderOf(otherFixture)->gameObject().layer)) {
        return;
    }
    if (std::find(passing_.begin(), passing_.end(), &contact) != passing_.end()) {
        // Box2D enables a contact again at each update, so one refusal does not last and has to be
        // repeated.
        contact.SetEnabled(false);
        return;
    }
    b2WorldManifold world;
    contact.GetWorldManifold(&world);
    b2Vec2 outward = platformIsA ? world.normal : -world.normal;  // from platform to the body
    Vec2 up = Vec2{0.0f, 1.0f}.Rotated(gameObject().rotation() + rotationalOffset);
    float halfArc = 0.5f * std::clamp(IsUsable(surfaceArc) ? surfaceArc : 180.0f, 0.0f, 360.0f);
    // With surfaceArc 90 the half arc is 45 degrees and its cosine about 0.707, so a normal tilted
    // 30 degrees from up (0.866) is held and one tilted 60 (0.5) passes.
    bool onSurface =
        Vec2::Dot(FromB2(outward), up) > std::cos(halfArc * kDegToRad) + kArcEdgeTolerance;

    const b2Body* platformBody = platformFixture->GetBody();
    const b2Body* otherBody = otherFixture->GetBody();
    b2Vec2 point =
        contact.GetManifold()->pointCount > 0 ? world.points[0] : otherBody->GetWorldCenter();
    // Relative speed, so a platform rising under a resting body does not count as the body moving
    // up.
    Vec2 relative = FromB2(otherBody->GetLinearVelocityFromWorldPoint(point) -
                           platformBody->GetLinearVelocityFromWorldPoint(point));
    bool movingUp = Vec2::Dot(relative, up) > kPassUpSpeed;

    if (!onSurface || movingUp) {
        passing_.push_back(&contact);
        contact.SetEnabled(false);
    }
}

}  // namespace eng
