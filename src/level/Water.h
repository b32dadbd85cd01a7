#pragma once

#include <string>

#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "hero/IHeroWater.h"

namespace eng {
class BoxCollider2D;
class Collider2D;
class ParticleSystem;
class SpriteRenderer;
}  // namespace eng

namespace tovarra {

// A liquid volume, on a trigger tagged "Water". Hero `type` swims in it unharmed; any other
// hero drowns, and every hero drowns in water of type -1. A frost beam held on it for a second
// freezes it solid for good; taken away sooner, the ice melts as fast as it grew.
class Water : public eng::Component, public IHeroWater {
    TOVARRA_COMPONENT(Water)
public:
    static constexpr int kDeadlyToAll = -1;
    // Seconds of frost beam that freeze the water solid.
    static constexpr float kFreezeSeconds = 1.0f;
    // A body entering pushes the drops within this reach (world units) down by this impulse
    // (N*s per drop, at the centre of the reach).
    static constexpr float kSplashReach = 0.9f;
    static constexpr float kSplashImpulse = 0.03f;

    enum class FrostState { Liquid, Freezing, Thawing, Frozen };

    void Reflect(eng::Archive& archive) override;
    void Start() override;
    void Update() override;
    // A body falling in stirs the liquid's drops.
    void OnTriggerEnter2D(eng::Collider2D& other) override;

    // Whether the hero with `heroId` survives this water.
    bool IsSafeFor(int heroId) const override { return type != kDeadlyToAll && type == heroId; }

    // A frost beam has reached the water, or has left it. Frozen water ignores both.
    void OnFreeze();
    void OnNormal();

    FrostState frostState() const { return state_; }
    bool isFrozen() const { return !active; }
    float timer() const { return timer_; }

    int type = kDeadlyToAll;
    // The solid surface once frozen; the liquid picture it replaces; the ice picture whose
    // alpha shows how far the freeze has come.
    eng::Handle<eng::BoxCollider2D> iceCollider;
    eng::Handle<eng::GameObject> liquid;
    eng::Handle<eng::SpriteRenderer> iceSR;
    eng::Color c = eng::Color::White();
    std::string freezeSFX = "freeze";
    eng::Handle<eng::ParticleSystem> frostPS;
    bool active = true;

private:
    void ShowIce(float alpha);
    void FreezeSolid();

    FrostState state_ = FrostState::Liquid;
    float timer_ = 0.0f;
};

}  // namespace tovarra

TOVARRA_ENUM_NAMES(tovarra::Water::FrostState, "Liquid", "Freezing", "Thawing", "Frozen");
