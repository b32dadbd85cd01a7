#pragma once

#include "enemies/Impostor_Gunner.h"

namespace tovarra {

// The impostor that spits toxic globs. It differs from the gunner only in where it looks from:
// its sight lines start at the muzzle, so a hero pressed against its back is out of sight.
class Impostor_Toxic : public Impostor_Gunner {
    TOVARRA_COMPONENT(Impostor_Toxic)
public:
    eng::Vec2 SightOrigin() const override;
};

}  // namespace tovarra
