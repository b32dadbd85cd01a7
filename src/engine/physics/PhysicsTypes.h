#pragma once

#include <cstdint>
#include <limits>
#include <span>

#include "engine/Archive.h"
#include "engine/Layers.h"
#include "engine/Math.h"

namespace eng {

class Collider2D;
class GameObject;
class Rigidbody2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };
enum class CollisionDetectionMode2D { Discrete, Continuous };

// Queries skip the "Ignore Raycast" layer unless the caller asks for it.
inline constexpr LayerMask kDefaultRaycastLayers{~(1u << 2)};
inline constexpr float kUnlimitedDistance = std::numeric_limits<float>::infinity();

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Vec2 point{};
    // Surface normal at the hit; a ray that starts inside a collider gets the reversed ray
    // direction.
    Vec2 normal{};
    float distance = 0.0f;
    // Share of the requested distance travelled before the hit (0 when starting inside).
    float fraction = 0.0f;

    explicit operator bool() const { return collider != nullptr; }
};

struct ContactPoint2D {
    Vec2 point{};
    // Points from the other collider towards the receiving one: a box resting on the ground
    // sees (0, 1) in its own callbacks and (0, -1) in the ground's.
    Vec2 normal{};
    // Negative while the shapes overlap.
    float separation = 0.0f;
    // Impulses the solver applied at this point during the last step (N*s).
    float normalImpulse = 0.0f;
    float tangentImpulse = 0.0f;
};

// What a contact callback receives. The naming follows the usual engine convention: `collider`,
// `rigidbody` and `gameObject` belong to the other side (the one that was hit), `otherCollider`
// and `otherRigidbody` to the side receiving the callback. Valid only during the callback.
struct Collision2D {
    Collider2D* collider = nullptr;
    Collider2D* otherCollider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Rigidbody2D* otherRigidbody = nullptr;
    GameObject* gameObject = nullptr;
    // Velocity of the receiving side minus the other side's at the first contact point. For an
    // enter it is measured when the contact began, before the solver pushed the bodies apart.
    Vec2 relativeVelocity{};
    // Empty for exits.
    std::span<const ContactPoint2D> contacts;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint2D& GetContact(int index) const {
        return contacts[static_cast<std::size_t>(index)];
    }
};

}  // namespace eng

TOVARRA_ENUM_NAMES(eng::RigidbodyType2D, "Dynamic", "Kinematic", "Static");
TOVARRA_ENUM_NAMES(eng::ForceMode2D, "Force", "Impulse");
TOVARRA_ENUM_NAMES(eng::CollisionDetectionMode2D, "Discrete", "Continuous");
