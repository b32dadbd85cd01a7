/*
 * Simulates a pool of liquid as many small frictionless circle bodies, with an optional
 * open-topped basin around them. Start builds the basin and the grid of drops once, and drops_
 * then holds a handle to each drop's object and body, which the other methods address by index.
 * Freezing takes two stages: FreezeDrop only marks a drop, and the next FixedUpdate makes its body
 * static. A drop's object or body may be destroyed meanwhile, so the handles are checked at each
 * use.
 */
#include "engine/physics/ParticleFluid.h"

#include <algorithm>
#include <cmath>

#include "engine/Archive.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/FluidDrop.h"
#include "engine/physics/Rigidbody2D.h"

namespace eng {

TOVARRA_REGISTER_COMPONENT(ParticleFluid);

namespace {
// The basin's walls reach this far above the pool's box, so a slosh does not spill over.
constexpr float kBasinRimUnits = 0.6f;
// Below this spacing the drops would start inside each other and burst apart.
constexpr float kMinSpacingPerRadius = 1.9f;
}  // namespace

void ParticleFluid::Reflect(Archive& archive) {
    archive.Field("size", size);
    archive.Field("fill", fill);
    archive.Field("dropRadius", dropRadius);
    archive.Field("spacing", spacing);
    archive.Field("dropDensity", dropDensity);
    archive.Field("linearDrag", linearDrag);
    archive.Field("dropTag", dropTag);
    archive.Field("basin", basin);
    archive.Field("reportContacts", reportContacts);
}

void ParticleFluid::Start() {
    // A repeated Start must not add a second basin and a second set of drops.
    if (spawned_) {
        return;
    }
    spawned_ = true;
    if (basin) {
        BuildBasin();
    }
    SpawnDrops();
}

void ParticleFluid::BuildBasin() {
    const Vec2 half = size * 0.5f;
    GameObject& cup = world().CreateObject("Basin", &gameObject());
    cup.layer = gameObject().layer;
    cup.SetLocalPosition({0.0f, 0.0f});
    EdgeCollider2D* edge = cup.AddComponent<EdgeCollider2D>();
    edge->SetFriction(0.0f);
    // Four points from rim to rim, left open at the top: a size of (4, 2) runs (-2, 1.6), (-2,
    // -1), (2, -1), (2, 1.6).
    edge->SetPoints({{-half.x, half.y + kBasinRimUnits},
                     {-half.x, -half.y},
                     {half.x, -half.y},
                     {half.x, half.y + kBasinRimUnits}});
}

void ParticleFluid::SpawnDrops() {
    const float radius = std::max(dropRadius, 0.01f);
    const float step = std::max(spacing, radius * kMinSpacingPerRadius);
    // Size (4, 2), radius 0.125, spacing 0.25 and fill 0.5 give a step of 0.25, floor(3.875 /
    // 0.25) = 15 columns and floor(1 / 0.25) = 4 rows, so 60 drops before the cap. A pool too
    // small for one step still gets one drop.
    const int columns = std::max(1, static_cast<int>(std::floor((size.x - step * 0.5f) / step)));
    const float filled = size.y * std::clamp(fill, 0.0f, 1.0f);
    const int rows = std::max(1, static_cast<int>(std::floor(filled / step)));
    int count = columns * rows;
    if (count > kMaxDrops) {
        Log::Warn("{}: a fluid of {} drops is cut to {}", gameObject().Path(), count, kMaxDrops);
        count = kMaxDrops;
    }
    // Centres the columns on the pool: 15 columns at a step of 0.25 run from -1.75 to 1.75. The
    // lowest row sits one radius above the floor.
    const float left = -static_cast<float>(columns - 1) * step * 0.5f;
    const float bottom = -size.y * 0.5f + radius;
    drops_.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // Rows fill from the bottom up, so a count cut to the cap loses the top of the pool.
        const int row = i / columns;
        const int column = i % columns;
        // Drops must be direct children of the pool, because FluidDrop finds another drop's pool
        // through its parent.
        GameObject& drop = world().CreateObject("Drop", &gameObject());
        drop.layer = gameObject().layer;
        drop.tag = dropTag;
        drop.SetLocalPosition(
            {left + static_cast<float>(column) * step, bottom + static_cast<float>(row) * step});
        Rigidbody2D* body = drop.AddComponent<Rigidbody2D>();
        body->SetFixedRotation(true);
        body->SetLinearDrag(linearDrag);
        CircleCollider2D* circle = drop.AddComponent<CircleCollider2D>();
        circle->SetRadius(radius);
        circle->SetFriction(0.0f);
        circle->SetBounciness(0.0f);
        circle->SetDensity(dropDensity);
        if (reportContacts) {
            drop.AddComponent<FluidDrop>()->pool = this;
        }
        // In a basin the drops start resting on it and on each other, so a still pool costs
        // nothing until something stirs it; poured drops fall from the start.
        if (basin) {
            body->Sleep();
        }
        drops_.push_back({&drop, body, false, false});
    }
}

void ParticleFluid::FixedUpdate() {
    // Bodies change type between steps, never inside the contact callbacks that freeze them.
    for (Drop& drop : drops_) {
        if (drop.frozen && !drop.settled) {
            // Set even when the body is gone, so each frozen drop is handled once.
            drop.settled = true;
            if (Rigidbody2D* body = drop.body.Get()) {
                body->SetVelocity({0.0f, 0.0f});
                body->SetBodyType(RigidbodyType2D::Static);
            }
        }
    }
}

// With a basin, or before drops exist, this is the pool's box plus the rim. Poured drops can run
// anywhere, so there it is the bounds of their centres, without their radius; a single drop gives
// an empty size.
Rect ParticleFluid::Reach() const {
    const Vec2 centre = gameObject().position();
    if (basin || drops_.empty()) {
        const Vec2 half = size * 0.5f;
        return {centre.x - half.x, centre.y - half.y, size.x, size.y + kBasinRimUnits};
    }
    Vec2 low = DropPosition(0);
    Vec2 high = low;
    for (std::size_t i = 1; i < drops_.size(); ++i) {
        const Vec2 at = DropPosition(i);
        low = {std::min(low.x, at.x), std::min(low.y, at.y)};
        high = {std::max(high.x, at.x), std::max(high.y, at.y)};
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

// An index out of range or a destroyed drop yields the pool's own position.
Vec2 ParticleFluid::DropPosition(std::size_t index) const {
    if (index < drops_.size()) {
        if (const GameObject* drop = drops_[index].object.Get()) {
            return drop->position();
        }
    }
    return gameObject().position();
}

bool ParticleFluid::IsDropFrozen(std::size_t index) const {
    return index < drops_.size() && drops_[index].frozen;
}

std::size_t ParticleFluid::IndexOf(const GameObject& drop) const {
    for (std::size_t i = 0; i < drops_.size(); ++i) {
        if (drops_[i].object.Get() == &drop) {
            return i;
        }
    }
    // The size stands for "not found"; DropPosition, IsDropFrozen and FreezeDrop all treat it as
    // out of range.
    return drops_.size();
}

void ParticleFluid::FreezeDrop(std::size_t index) {
    if (index < drops_.size()) {
        drops_[index].frozen = true;
    }
}

void ParticleFluid::Splash(Vec2 point, float radius, Vec2 impulse) {
    // Written as a negation so that NaN is turned away along with zero and negative radii, which
    // keeps the division below valid.
    if (!(radius > 0.0f)) {
        return;
    }
    for (Drop& drop : drops_) {
        Rigidbody2D* body = drop.body.Get();
        const GameObject* object = drop.object.Get();
        // A marked drop is left out at once, even before FixedUpdate has made it static.
        if (drop.frozen || body == nullptr || object == nullptr) {
            continue;
        }
        const float distance = Vec2::Distance(object->position(), point);
        if (distance < radius) {
            // Drops in a basin start asleep, so they are woken before the push. The impulse fades
            // linearly: at distance 1 of radius 4 a drop gets 0.75 of it, and at the radius
            // nothing.
            body->WakeUp();
            body->AddImpulse(impulse * (1.0f - distance / radius));
        }
    }
}

}  // namespace eng
