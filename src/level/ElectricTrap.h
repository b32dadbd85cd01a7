#pragma once

#include <vector>

#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/audio/AudioClip.h"

namespace eng {
class AudioSource;
class EdgeCollider2D;
}  // namespace eng

namespace tovarra {

class LightningEffect;

// An electric barrier between two poles: a crackling bolt with a humming loop, and a trigger
// line along it that kills a hero with the electric death. Nothing else is stopped by it.
class ElectricTrap : public eng::Component {
    TOVARRA_COMPONENT(ElectricTrap)
public:
    static constexpr const char* kDeathAnimation = "die_electric";

    void Reflect(eng::Archive& archive) override;
    void Awake() override;
    void Start() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;

    eng::Handle<LightningEffect> lightningEffect;
    eng::Handle<eng::GameObject> left;
    eng::Handle<eng::GameObject> right;
    eng::AudioClipPtr zap;
    eng::Handle<eng::AudioSource> audio;
    // Level data: the two poles drawn as a two-point polyline, in units from the barrier's
    // position. Empty keeps the prefab's poles.
    std::vector<eng::Vec2> points;

private:
    void PlacePoles();
    void OnSoundChanged(bool soundOn);
};

}  // namespace tovarra
