#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"

namespace eng {

class ParticleFluid;

// One drop of a ParticleFluid that tells its pool when it touches a drop of another pool (the
// other pool need not report its own contacts).
class FluidDrop : public Component {
    TOVARRA_COMPONENT(FluidDrop)
public:
    Handle<ParticleFluid> pool;

    void OnCollisionEnter2D(const Collision2D& collision) override;
};

}  // namespace eng
