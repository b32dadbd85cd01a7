#pragma once

#include <vector>

#include "engine/Archive.h"
#include "engine/anim/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "level/EffectAbstract.h"

namespace tovarra {

// A burst with flying debris and an optional "Explode" animation. It is free again after a
// fixed time, while the last debris may still be falling.
class ExplodeEffect : public EffectAbstract {
    TOVARRA_COMPONENT(ExplodeEffect)
public:
    static constexpr float kBusySeconds = 2.0f;
    static constexpr const char* kExplodeTrigger = "Explode";

    eng::Handle<eng::ParticleSystem> ps;
    std::vector<eng::Handle<eng::ParticleSystem>> debris;
    eng::Handle<eng::Animator> anim;

    void Reflect(eng::Archive& archive) override;

    using EffectAbstract::Active;
    void Active(eng::Vec2 pos) override;
    // Explosions keep their own colours.
    void Active(eng::Vec2 pos, eng::Color color) override {}
    bool IsUsing() const override { return isUsing; }
};

}  // namespace tovarra
