#pragma once

#include <vector>

#include "engine/Archive.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "level/EffectAbstract.h"

namespace tovarra {

// A puff of particles with an optional sound of its own; in use for as long as it plays.
class SmokeEffect : public EffectAbstract {
    TOVARRA_COMPONENT(SmokeEffect)
public:
    eng::Handle<eng::ParticleSystem> ps;
    std::vector<eng::Handle<eng::ParticleSystem>> otherPS;
    eng::Handle<eng::AudioSource> audioSource;

    void Reflect(eng::Archive& archive) override;
    void Awake() override;

    using EffectAbstract::Active;
    void Active(eng::Vec2 pos) override;
    void Active(eng::GameObject& parent) override;
    void Active(eng::SpriteRenderer& sr) override;
    bool IsUsing() const override;
};

}  // namespace tovarra
