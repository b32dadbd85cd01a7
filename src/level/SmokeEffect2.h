#pragma once

#include <vector>

#include "engine/Archive.h"
#include "engine/Routine.h"
#include "engine/render/ParticleSystem.h"
#include "level/EffectAbstract.h"

namespace tovarra {

// A puff whose animation says when it is done (the "DonePlay" event). Without an animator of
// its own it is done when its particles are.
class SmokeEffect2 : public EffectAbstract {
    TOVARRA_COMPONENT(SmokeEffect2)
public:
    static constexpr const char* kDoneEvent = "DonePlay";

    eng::Handle<eng::ParticleSystem> ps;
    std::vector<eng::Handle<eng::ParticleSystem>> debris;

    void Reflect(eng::Archive& archive) override;
    void Awake() override;

    using EffectAbstract::Active;
    void Active(eng::Vec2 pos) override;
    void Active(eng::Vec2 pos, eng::Color color) override {}
    bool IsUsing() const override { return isUsing; }
    void DonePlay();

private:
    eng::Routine DoFinishWithParticles();
};

}  // namespace tovarra
