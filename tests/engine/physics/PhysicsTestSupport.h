/*
 * Helpers for filling a World with boxes and bodies, stepping it, and recording the contacts it
 * reports. A test builds objects with the Make functions, adds a PhysicsContactLog to those it
 * wants to listen on, steps the world and then reads the entries. The collision and trigger
 * callbacks feed two Note overloads, which append in the order of arrival. The Make functions
 * return references to objects that belong to the world, so they hold only as long as the object
 * does.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace eng::test {

// Runs exactly `steps` physics steps (one per frame).
inline void StepPhysics(World& world, int steps) {
    // Giving each frame exactly one fixed delta is what ties frames to steps one to one.
    world.StepFrames(steps, Time::kFixedDeltaSeconds);
}

// Records every contact callback it receives, with the step it came in.
class PhysicsContactLog : public Component {
    TOVARRA_COMPONENT(PhysicsContactLog)
public:
    // Trigger callbacks carry no contact data, so their entries keep the defaults from normal
    // onwards, including a null ownCollider.
    struct Entry {
        std::string what;   // e.g. "CollisionEnter", "TriggerExit"
        std::string other;  // name of the other collider's object
        uint32_t step = 0;
        Vec2 normal{};
        float normalImpulse = 0.0f;
        int contactCount = 0;
        Vec2 relativeVelocity{};
        Collider2D* ownCollider = nullptr;
    };
    std::vector<Entry> entries;

    // "CollisionEnter Ground" lines, for comparing whole sequences.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const Entry& entry : entries) {
            lines.push_back(entry.what + " " + entry.other);
        }
        return lines;
    }
    // Compares the whole string, so counting "CollisionEnter" leaves out stays and exits.
    int Count(const std::string& what) const {
        int count = 0;
        for (const Entry& entry : entries) {
            count += entry.what == what ? 1 : 0;
        }
        return count;
    }
    // Returns null when nothing matches. The pointer leads into entries, so a further step that
    // records a contact may invalidate it.
    const Entry* First(const std::string& what) const {
        for (const Entry& entry : entries) {
            if (entry.what == what) {
                return &entry;
            }
        }
        return nullptr;
    }

    void OnCollisionEnter2D(const Collision2D& c) override { Note("CollisionEnter", c); }
    void OnCollisionStay2D(const Collision2D& c) override { Note("CollisionStay", c); }
    void OnCollisionExit2D(const Collision2D& c) override { Note("CollisionExit", c); }
    void OnTriggerEnter2D(Collider2D& other) override { Note("TriggerEnter", other); }
    void OnTriggerStay2D(Collider2D& other) override { Note("TriggerStay", other); }
    void OnTriggerExit2D(Collider2D& other) override { Note("TriggerExit", other); }

private:
    void Note(const char* what, const Collision2D& collision) {
        // The name is copied as text, so the entry stays readable after the other object is
        // destroyed.
        Entry entry{what, collision.gameObject->name, world().physics().stepCount()};
        entry.contactCount = collision.contactCount();
        // A collision may arrive without contact points, and then there is no contact 0 to read;
        // normal and impulse stay zero.
        if (entry.contactCount > 0) {
            entry.normal = collision.GetContact(0).normal;
            for (const ContactPoint2D& point : collision.contacts) {
                // Impulses are summed over the points while the normal comes from the first: two
                // points with 1.5 and 2 give 3.5.
                entry.normalImpulse += point.normalImpulse;
            }
        }
        entry.relativeVelocity = collision.relativeVelocity;
        // In a Collision2D, otherCollider is the receiver's own side, not the object it ran into.
        entry.ownCollider = collision.otherCollider;
        entries.push_back(entry);
    }
    void Note(const char* what, Collider2D& other) {
        entries.push_back({what, other.gameObject().name, world().physics().stepCount()});
    }
};

// Adds no Rigidbody2D, so a box made this way is static unless it joins a body above it.
inline GameObject& MakeBox(World& world, std::string name, Vec2 position, Vec2 size,
                           GameObject* parent = nullptr) {
    GameObject& object = world.CreateObject(std::move(name), parent);
    object.SetPosition(position);
    object.AddComponent<BoxCollider2D>()->SetSize(size);
    return object;
}

inline Rigidbody2D& MakeBody(World& world, std::string name, Vec2 position, Vec2 size,
                             RigidbodyType2D type = RigidbodyType2D::Dynamic,
                             GameObject* parent = nullptr) {
    GameObject& object = world.CreateObject(std::move(name), parent);
    object.SetPosition(position);
    auto* body = object.AddComponent<Rigidbody2D>();
    // Body and type are set before the collider is added, so the collider arrives on an object
    // that already has its final body type.
    body->SetBodyType(type);
    object.AddComponent<BoxCollider2D>()->SetSize(size);
    return *body;
}

// A wide static floor whose top face is at y = 0.
inline GameObject& MakeGround(World& world, std::string name = "Ground") {
    // Centre -0.5 with height 1 puts the top at 0; the floor runs from x -20 to 20.
    return MakeBox(world, std::move(name), {0.0f, -0.5f}, {40.0f, 1.0f});
}

}  // namespace eng::test
