#pragma once

#include "engine/Archive.h"
#include "engine/Handle.h"
#include "level/EffectAbstract.h"

namespace eng {
class ParticleSystem;
}

namespace tovarra {

// A pooled burst of fire, in use while its particles play.
class FirePS : public EffectAbstract {
    TOVARRA_COMPONENT(FirePS)
public:
    void Reflect(eng::Archive& archive) override;
    bool ReceivesContacts() const override { return false; }

    // At `pos` in its parent's space.
    void Active(eng::Vec2 pos) override;
    void Active(eng::Vec2 pos, eng::Color color) override;
    void Active(eng::Vec2 pos, eng::Vec2 direction) override;
    bool IsUsing() const override;

    eng::Handle<eng::ParticleSystem> ps;
};

}  // namespace tovarra
