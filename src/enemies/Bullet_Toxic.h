#pragma once

#include <string_view>

#include "enemies/Bullet.h"

namespace tovarra {

// A toxic impostor's glob: it splashes green where it lands and kills with the plain death.
class Bullet_Toxic : public Bullet {
    TOVARRA_COMPONENT(Bullet_Toxic)
public:
    static constexpr int kToxicImpactEffect = 8;

protected:
    std::string_view KillAnimation() const override { return "die"; }
    int ImpactEffect() const override { return kToxicImpactEffect; }
};

}  // namespace tovarra
