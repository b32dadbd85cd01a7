#pragma once

#include "engine/Math.h"
#include "level/SmokeEffect.h"

namespace tovarra {

// The spark or splash where a bullet bursts. It counts as in use for a fixed time after it was
// placed rather than until its particles die, so a volley hitting one wall reuses few of them.
class BulletImpactEffect : public SmokeEffect {
    TOVARRA_COMPONENT(BulletImpactEffect)
public:
    static constexpr double kInUseSeconds = 0.5;

    using SmokeEffect::Active;
    void Active(eng::Vec2 pos) override;
    void Active(eng::GameObject& parent) override;
    void Active(eng::SpriteRenderer& sr) override;
    bool IsUsing() const override;

private:
    void MarkPlaced();

    // Game time of the last placement; none yet reads as long ago.
    double time_ = -kInUseSeconds;
};

}  // namespace tovarra
