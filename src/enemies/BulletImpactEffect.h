#pragma once

#include <vector>

#include "engine/Archive.h"
#include "engine/Handle.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "level/EffectAbstract.h"

namespace tovarra {

// The spark or splash where a bullet bursts. It counts as in use for a fixed time after it was
// placed rather than until its particles die, so a volley hitting one wall reuses few of them.
class BulletImpactEffect : public EffectAbstract {
    TOVARRA_COMPONENT(BulletImpactEffect)
public:
    static constexpr double kInUseSeconds = 0.5;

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

private:
    // Game time of the last placement; none yet reads as long ago.
    double time_ = -kInUseSeconds;
};

}  // namespace tovarra
