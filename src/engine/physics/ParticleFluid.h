#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace eng {

class Archive;
class GameObject;
class Rigidbody2D;

// A pool of liquid made of small round Box2D bodies (drops) that settle, slosh and pour like a
// fluid. The drops are children created at start, on this object's layer, so the project's
// collision matrix decides what they flow against; a MetaballRenderer draws them as one blob.
// With `basin` on, an invisible cup around `size` keeps the pool together whatever ground lies
// under it.
class ParticleFluid : public Component {
    TOVARRA_COMPONENT(ParticleFluid)
public:
    // A drop of another fluid pool touched a drop of this one: (this pool's drop, the other).
    using DropContact = Event<GameObject&, GameObject&>;

    static constexpr int kMaxDrops = 400;  // a pool larger than this is cut, with a warning

    // The box the drops fill at start, centred on this object (world units).
    Vec2 size{3.0f, 1.0f};
    // How much of the box's height the drops fill at start (0..1): room left to slosh.
    float fill = 0.85f;
    float dropRadius = 0.09f;  // world units
    float spacing = 0.17f;     // between drop centres at start, world units
    float dropDensity = 1.0f;
    float linearDrag = 0.6f;
    std::string dropTag = "Untagged";
    bool basin = true;
    // Drops report touching drops of other pools through onDropContact (costs a contact
    // callback per touch, so only pools that react to each other turn it on).
    bool reportContacts = false;

    void Reflect(Archive& archive) override;
    void Start() override;
    void FixedUpdate() override;
    bool ReceivesContacts() const override { return false; }

    std::size_t DropCount() const { return drops_.size(); }
    // Where the drops can be, in world units: the basin (with its rim) for a pool that has one,
    // so asking costs nothing per drop; the box around every drop otherwise.
    Rect Reach() const;
    // World position of drop `index`; the pool's own position for an index out of range.
    Vec2 DropPosition(std::size_t index) const;
    bool IsDropFrozen(std::size_t index) const;
    // The drop's index in this pool, or DropCount() when it is not one of them.
    std::size_t IndexOf(const GameObject& drop) const;
    // A frozen drop stops where it is and stays there (lava turned to stone).
    void FreezeDrop(std::size_t index);
    // Pushes the drops within `radius` of `point` by `impulse`, weaker towards the edge.
    void Splash(Vec2 point, float radius, Vec2 impulse);

    DropContact& onDropContact() { return onDropContact_; }
    // Called by the drops themselves.
    void ReportContact(GameObject& own, GameObject& other) { onDropContact_.Invoke(own, other); }

private:
    struct Drop {
        Handle<GameObject> object;
        Handle<Rigidbody2D> body;
        bool frozen = false;
        bool settled = false;  // frozen and already made still
    };

    void SpawnDrops();
    void BuildBasin();

    std::vector<Drop> drops_;
    bool spawned_ = false;
    DropContact onDropContact_;
};

}  // namespace eng
