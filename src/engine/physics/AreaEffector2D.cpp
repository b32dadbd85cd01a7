/*
 * While enabled, the effector is listed in the physics world, and ApplyForces pushes the bodies
 * its colliders touch. It finds them by walking Box2D's contact lists instead of running an
 * overlap query, and filters them by body type and, if asked, by layer. Push then applies the
 * force and the drag to one body.
 */
#include "engine/physics/AreaEffector2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/Archive.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "engine/physics/Box2DBridge.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace eng {

TOVARRA_REGISTER_COMPONENT(AreaEffector2D);

void AreaEffector2D::Reflect(Archive& archive) {
    archive.Field("forceAngle", forceAngle);
    archive.Field("forceMagnitude", forceMagnitude);
    archive.Field("forceVariation", forceVariation);
    archive.Field("useGlobalAngle", useGlobalAngle);
    archive.Field("drag", drag);
    archive.Field("angularDrag", angularDrag);
    archive.Field("useColliderMask", useColliderMask);
    archive.Field("colliderMask", colliderMask);
}

void AreaEffector2D::OnEnable() {
    world().physics().areaEffectors_.push_back(this);
}

// The world's list holds raw pointers, so the entry has to go before this component does.
void AreaEffector2D::OnDisable() {
    std::erase(world().physics().areaEffectors_, this);
}

void AreaEffector2D::ApplyForces() {
    bool usable = IsUsable(forceAngle) && IsUsable(forceMagnitude) && IsUsable(forceVariation) &&
                  IsUsable(drag) && IsUsable(angularDrag) && drag >= 0.0f && angularDrag >= 0.0f;
    if (!usable) {
        // The flag is not reset here, so bad values are logged once and not on each call.
        if (!reportedBadValues_) {
            Log::Error("AreaEffector2D on '{}' has unusable force or drag values; it does nothing",
                       gameObject().Path());
            reportedBadValues_ = true;
        }
        return;
    }
    // Holds the bodies already pushed in this call: one that touches through three fixtures, or
    // touches two of our colliders, is still pushed once.
    pushed_.clear();
    for (const auto& component : gameObject().components()) {
        auto* collider = dynamic_cast<Collider2D*>(component.get());
        if (collider == nullptr || !collider->usedByEffector() || collider->body_ == nullptr) {
            continue;
        }
        for (b2ContactEdge* edge = collider->body_->GetContactList(); edge != nullptr;
             edge = edge->next) {
            b2Contact* contact = edge->contact;
            b2Fixture* mine = contact->GetFixtureA();
            b2Fixture* theirs = contact->GetFixtureB();
            // Either fixture of a contact can be ours, so they are swapped if needed. The list
            // belongs to the whole body, which other colliders may share, so the check below drops
            // contacts that are not this collider's.
            if (ColliderOf(mine) != collider) {
                std::swap(mine, theirs);
            }
            if (ColliderOf(mine) != collider || !contact->IsTouching() ||
                edge->other->GetType() != b2_dynamicBody) {
                continue;
            }
            Rigidbody2D* body = RigidbodyOf(edge->other);
            if (body == nullptr ||
                std::find(pushed_.begin(), pushed_.end(), body) != pushed_.end() ||
                (useColliderMask &&
                 !colliderMask.Contains(ColliderOf(theirs)->gameObject().layer))) {
                continue;
            }
            pushed_.push_back(body);
            Push(*body);
        }
    }
}

void AreaEffector2D::Push(Rigidbody2D& body) {
    b2Body& target = *body.body_;
    float angle = useGlobalAngle ? forceAngle : forceAngle + gameObject().rotation();
    float magnitude = forceMagnitude;
    // With a magnitude of 10 and a variation of 2 the force lies between 8 and 12; without
    // variation no random number is drawn.
    if (forceVariation != 0.0f) {
        magnitude += random().Range(-forceVariation, forceVariation);
    }
    b2Vec2 force = ToB2(Vec2{1.0f, 0.0f}.Rotated(angle) * magnitude);
    // Drag as the force that linear damping of `drag` would apply.
    force -= (drag * target.GetMass()) * target.GetLinearVelocity();
    // Passing true wakes a sleeping body, which would otherwise ignore the force.
    target.ApplyForceToCenter(force, true);
    if (angularDrag > 0.0f) {
        target.ApplyTorque(-angularDrag * target.GetInertia() * target.GetAngularVelocity(), true);
    }
}

}  // namespace eng
